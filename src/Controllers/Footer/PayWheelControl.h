#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The wheel of the mega bonus, and the golden one that is sold after it.
// TODO(pay wheel): not built yet; only its switch is here.
class PayWheelControl : public Singleton<PayWheelControl> {
public:
    bool isOpen() const { return true; }
    void onEnterLobby() {}
};

}
