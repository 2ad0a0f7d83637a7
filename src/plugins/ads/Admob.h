#pragma once

#include "plugins/ads/AdsWrapper.h"

namespace casino {

/// With several interstitial units, on Android, it chooses the unit by the kind of interstitial.
class Admob final : public Singleton<Admob, AdsWrapper> {
public:
    /// True without an agent.
    bool isAdsReady() override;
    void showAds(std::optional<AdsInterstitialType> kind) override;

    bool isSupportMultiple();
    void requestFBAds(std::string_view placement, std::string_view extra = {});
    void destroyAds() {}

private:
    void init() override;
    void pollInterstitial();

    bool multiUnit_ = false;
    std::optional<bool> supportsMultiple_;
};

}
