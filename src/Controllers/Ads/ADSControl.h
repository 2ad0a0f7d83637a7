#pragma once

#include "dataconfig/Economy.h"
#include "plugins/ads/AdsWrapper.h"
#include "plugins/plugin_host.h"

#include <map>
#include <vector>

namespace casino {

class HeldCoins;

inline constexpr const char* COLLECT_AD_REWARD = "collect_ads_reward";
inline constexpr const char* LEVELUP_AD_REWARD = "levelup_ads_reward";
/// The videos that one of the two rotating networks serves in its turn.
inline constexpr int VIDEO_CHANGE_INTERVAL = 3;

/// Rewarded videos and interstitials: who serves them, when they may be shown, and what a video pays.
class ADSControl : public Singleton<ADSControl> {
public:
    /// Chooses the networks, at every login.
    void initUser();

    // Rewarded videos. The placement ("store", "lobbyfooter", "exit_game"...) only names the analytics events.
    /// Whether the player's level allows videos.
    bool canShowStoreVideo(std::string_view placement = "store");
    bool isSDKVideoReady();
    bool isStoreVideoReady(std::string_view placement = "store");
    /// Whether the store's next video is skipped and pays half.
    bool hasFreeReward() const;
    /// Without a kind, `type` stands.
    void showVideo(std::optional<ADS_REWARD_TYPE> kind = {}, std::string_view placement = {});
    Coins getVideoReward() const;
    /// The videos ever started on this device.
    int getVideoTimes() const;
    void onVideoCallBack(plugin::Ads code);

    /// A level-up or daily-bonus video is paid by the function registered for its reward, once. `pays` is what that
    /// function pays: a reward kept for the next login is paid with it when the function is gone by then.
    void addCallFunc(plugin::Ads code, ADS_REWARD_TYPE kind, Callback<> func, Coins pays = 0);
    void doAddedFunc(plugin::Ads code, ADS_REWARD_TYPE kind);

    // Interstitials.
    bool isAdsReady();
    bool canShowAds(std::string_view placement = {});
    void showAds(AdsInterstitialType kind);

    // The hooks of a player scoring that is switched off.
    void onPurchase() {}
    void resetUser() {}
    void addSocialIndex() {}
    void addFreeUserIndex() {}
    int getFreeUserScore() const { return 0; }

    /// The kind of the video being shown or last asked for.
    ADS_REWARD_TYPE type = ADS_REWARD_TYPE::LOBBY_VIDEO;

private:
    void initVideoProvider();
    void initAdsProvider();
    void payFreeReward();
    void onVideoClosed();
    void onVideoRewarded();
    void payOrDefer(ADS_REWARD_TYPE kind, Coins reward);
    void payRewardsAfterLogin();
    void onVideoReward(ADS_REWARD_TYPE kind, Coins reward);
    void payBonusDouble(ADS_REWARD_TYPE kind, Coins bonus);
    void showRewardDialogLater(HeldCoins held);
    static void showRewardDialog(HeldCoins reward, Callback<> next = {});
    void addShowVideoCount();
    void logAtPlace(std::string_view happening, const Value& params = {}) const;

    Ref<AdsWrapper> videoProvider_;
    Ref<AdsWrapper> adsProvider_;
    std::string videoType_ = "store";
    std::optional<std::int64_t> loginTime_;
    std::optional<std::int64_t> last_ads_time_;
    /// A video has been shown whose reward has not been reported yet.
    bool rewardDue_ = false;
    /// Only changes of the readiness are logged.
    bool wasReady_ = true;
    std::map<std::pair<plugin::Ads, ADS_REWARD_TYPE>, Callback<>> adFuncList_;
    /// What the registered level-up and daily-bonus functions pay, by kind.
    std::map<ADS_REWARD_TYPE, Coins> bonusDoubles_;
};

}
