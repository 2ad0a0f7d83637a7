#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The fan-page pop-up.
// TODO(fan page): not built yet; behaves as a closed feature.
class FanPageControl : public Singleton<FanPageControl> {
public:
    bool isOpen(const Value& loginReply = {}) const { return false; }
    bool isResDownLoad() const { return false; }
    void showPage() {}
};

}
