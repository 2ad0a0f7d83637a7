#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Links that opened the app.
// TODO(deep links): not built yet; behaves as a closed feature.
class DeepLinkControl : public Singleton<DeepLinkControl> {
public:
    void checkoutReward() {}
    /// `place` is "initScene", "enterLobby" or "onForeground". True when a pending link was followed.
    bool parseDpGuide(std::string_view place) { return false; }
};

}
