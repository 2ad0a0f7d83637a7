#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The leaderboards.
// TODO(leaderboards): not built yet; behaves as a closed feature.
class LeaderboardControl : public Singleton<LeaderboardControl> {
public:
    void show() {}
};

}
