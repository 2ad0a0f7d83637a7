#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The store's stamp card.
// TODO(store): not built yet; behaves as a closed feature.
class StampMeControl : public Singleton<StampMeControl> {
public:
    void onExitLobby() {}
};

}
