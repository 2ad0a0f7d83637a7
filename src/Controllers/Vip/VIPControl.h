#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// VIP points and the VIP room.
// TODO(vip): not built yet; behaves as a closed feature.
class VIPControl : public Singleton<VIPControl> {
public:
    void initialize() {}
    /// The machines of the VIP room.
    List<int> getThemeIds() const { return {}; }
    /// Runs a new VIP room scene.
    void runRoomScene() {}
};

}
