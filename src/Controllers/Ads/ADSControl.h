#pragma once

#include "Controllers/Controller.h"

namespace casino {

enum class AdsInterstitialType { Bigwin = 1 };

/// Rewarded videos and interstitials.
// TODO(ads): not built yet; behaves as a closed feature.
class ADSControl : public Singleton<ADSControl> {
public:
    void initUser(const Value& loginReply) {}
    bool canShowAds(std::string_view place) { return false; }
    void showAds(AdsInterstitialType type) {}
    void addFreeUserIndex() {}
};

}
