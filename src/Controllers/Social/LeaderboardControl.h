#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The leaderboards.
// TODO(leaderboards): not built yet; behaves as a closed feature.
class LeaderboardControl : public Singleton<LeaderboardControl> {
public:
    /// Until it is, the lobby's buttons say that leaderboards are coming.
    bool isOpen() const { return false; }
    void show() {}
};

}
