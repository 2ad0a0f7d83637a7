#pragma once

#include "plugins/ads/AdsWrapper.h"

namespace casino {

/// Tells videos from interstitials by their placement. Asking for one that is not loaded starts its loading.
class Vungle final : public Singleton<Vungle, AdsWrapper> {
public:
    void preload() override;
    bool is_ready() override;
    void show() override;
    /// True without an agent.
    bool isAdsReady() override;
    void showAds(std::optional<AdsInterstitialType> kind) override;

    void setIncentivized(bool on);

private:
    void init() override;
    bool checkOrLoad(const std::string& placement);
};

}
