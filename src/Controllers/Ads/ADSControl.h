#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Rewarded videos and interstitials.
// TODO(ads): not built yet; behaves as a closed feature.
class ADSControl : public Singleton<ADSControl> {
public:
    void initUser(const Value& loginReply) {}
};

}
