#pragma once

#include "plugins/ads/AdsWrapper.h"

namespace casino {

/// Tells videos from interstitials by their zone, and loads both by itself.
class Adcolony final : public Singleton<Adcolony, AdsWrapper> {
public:
    static constexpr int kFirstShell = 20160901;

    void preload() override {}
    void show() override;
    void showAds(std::optional<AdsInterstitialType> kind) override;

    void showV4VC();
    void trackRevenue() {}
    void trackEvent() {}

private:
    void init() override;

    std::string videoZoneId_;
    std::string adZoneId_;
};

}
