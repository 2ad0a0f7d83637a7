#pragma once

#include "plugins/SdkWrapper.h"

namespace casino {

enum class AdsInterstitialType { Back_To_Lobby = 0, Bigwin = 1, Level_Up = 2, Close_Store = 3, Close_Game = 4 };

/// One advertising network. Outcomes go to `ADSControl::onVideoCallBack`. Each operation defaults to the agent function
/// that most networks have for it.
class AdsWrapper : public SdkWrapper {
public:
    virtual void setUserID(std::int64_t userId) {}

    // Rewarded videos.
    virtual void preload() { invoke("preloadVideo"); }
    virtual bool is_ready() { return invokeBool("isReady"); }
    virtual void show() { invoke("show"); }

    // Interstitials.
    virtual bool isAdsReady() { return invokeBool("isAdsReady"); }
    virtual void showAds(std::optional<AdsInterstitialType> kind) { invoke("showAds"); }

protected:
    void forwardOutcomes();
};

}
