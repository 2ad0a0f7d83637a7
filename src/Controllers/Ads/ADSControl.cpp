#include "Controllers/Ads/ADSControl.h"

#include "Commands.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/ServerReach.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/HeldCoins.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Ads/ADSRewardDialog.h"
#include "UI/Social/FacebookLoginScene.h"
#include "Utils/ABTestTool.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "plugins/Facebook.h"
#include "plugins/Nuvi.h"
#include "plugins/ads/Adcolony.h"
#include "plugins/ads/Admob.h"
#include "plugins/ads/Applovin.h"
#include "plugins/ads/Vungle.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using plugin::Ads;

constexpr std::string_view kShowDate = "video_show_date";
constexpr std::string_view kShowCount = "video_show_count";
constexpr std::string_view kShownTimes = "store_video_shown_times";
constexpr std::string_view kFreeReward = "has_free_reward";
/// Rewards that came while the connection was lost or a login awaited its answer, paid at the next login of their
/// player. They are kept on the device, so that a kill before that login loses none.
constexpr std::string_view kRewardsAfterLogin = "ads_rewards_after_login";

constexpr int kLastShellWithoutVungle = 20180606;
constexpr int kLastShellWithoutAdmob = 20161212;

constexpr int kVideoLevel = 6;
constexpr int kLateVideoLevel = 9;
constexpr double kRewardDialogDelay = 0.5;
constexpr double kFooterRecheckDelay = 3;

// Seconds without interstitials.
constexpr int kDay = 86'400;
constexpr int kQuietAfterLogin = 180;
constexpr int kQuietAfterAd = 300;

std::int64_t userId() {
    return User::getInstance().user_id.value_or(0);
}

void keepForLogin(ADS_REWARD_TYPE kind, Coins reward) {
    LoginControl& database = LoginControl::getInstance();
    Value waiting = database.getDBWithKey(kRewardsAfterLogin).clone();
    if (!waiting.isList()) waiting = Value::list();
    waiting.push(Value::map({{"user_id", userId()}, {"type", static_cast<int>(kind)}, {"reward", reward}}));
    database.saveDBWithKey(kRewardsAfterLogin, waiting);
}

std::string today() {
    return quor::localTimeText("%m/%d/%y");
}

bool shellHasVungle() {
    return config().apiVersion > kLastShellWithoutVungle;
}

bool canUseAdmob() {
    return config().apiVersion > kLastShellWithoutAdmob && !edition().ADMOB_APP_IDS.empty();
}

AdsWrapper& rotatingVideoProvider() {
    if (preferences().getString(kShowDate) != today()) preferences().setInt(kShowCount, 0);
    const bool secondTurn = preferences().getInt(kShowCount) % (2 * VIDEO_CHANGE_INTERVAL) >= VIDEO_CHANGE_INTERVAL;
    if (secondTurn && config().apiVersion >= Adcolony::kFirstShell) return Adcolony::getInstance();
    return Applovin::getInstance();
}

AdsWrapper& chooseVideoProvider() {
    if (Nuvi::isNuvi()) return Nuvi::getInstance();
    if (shellHasVungle() && !edition().VUNGLE_APP_ID.empty()) return Vungle::getInstance();
    if (canUseAdmob()) return Admob::getInstance();
    return rotatingVideoProvider();
}

AdsWrapper* chooseInterstitialProvider() {
    if (Nuvi::isNuvi()) return &Nuvi::getInstance();
    if (!edition().VUNGLE_APP_ID.empty()) return shellHasVungle() ? &Vungle::getInstance() : nullptr;
    return canUseAdmob() ? &Admob::getInstance() : nullptr;
}

Coins baseReward() {
    switch (economy().NUMBERICAL_VALUE_VERSION) {
    case 1: return 10'000;
    case 2: return 21'500;
    default: return economy().ADS_VIDEO_REWARD;
    }
}

/// The videos that double a bonus, which the feature that offered them pays.
bool doublesABonus(ADS_REWARD_TYPE kind) {
    return kind == ADS_REWARD_TYPE::LEVEL_UP || kind == ADS_REWARD_TYPE::DAILY_BONUS;
}

void logVideoKind(ADS_REWARD_TYPE kind) {
    static constexpr std::string_view kNames[] = {"LobbyVideo", "OfferWall", "StoreVideo", "TreasureBox",
                                                  "LevelUp",    "MegaBonus", "DailyBonus"};
    if (kind == ADS_REWARD_TYPE::WATCH_POPUP) return;
    Facebook::getInstance().logEvent(fmt::format("ShowVideoType-{}", kNames[static_cast<int>(kind)]));
}

}

void ADSControl::initUser() {
    loginTime_ = unixTime();
    initVideoProvider();
    initAdsProvider();
    payRewardsAfterLogin();
}

void ADSControl::payRewardsAfterLogin() {
    LoginControl& database = LoginControl::getInstance();
    Value others = Value::list();
    std::vector<std::pair<ADS_REWARD_TYPE, Coins>> ours;
    for (const Value& waiting : database.getDBWithKey(kRewardsAfterLogin)) {
        if (waiting["user_id"].asInt64() == userId())
            ours.emplace_back(static_cast<ADS_REWARD_TYPE>(waiting["type"].asInt()), waiting["reward"].asInt64());
        else
            others.push(waiting);
    }
    // Off the device before they are paid: a kill in between loses a reward rather than paying it twice.
    database.saveDBWithKey(kRewardsAfterLogin, others.empty() ? Value() : others);
    for (const auto& [kind, reward] : ours)
        onVideoReward(kind, reward);
}

void ADSControl::initVideoProvider() {
    AdsWrapper& chosen = chooseVideoProvider();
    if (videoProvider_ == &chosen) return;
    videoProvider_ = chosen;
    chosen.setUserID(userId());
    chosen.preload();
}

void ADSControl::initAdsProvider() {
    adsProvider_ = chooseInterstitialProvider();
    if (adsProvider_) adsProvider_->setUserID(userId());
}

// Rewarded videos.

bool ADSControl::canShowStoreVideo(std::string_view placement) {
    videoType_ = placement;
    return User::getInstance().level >= (edition().has(EditionFlag::LateVideo) ? kLateVideoLevel : kVideoLevel);
}

bool ADSControl::isSDKVideoReady() {
    const bool ready = videoProvider_ && videoProvider_->is_ready();
    if (std::exchange(wasReady_, ready) != ready)
        Facebook::getInstance().logEvent(ready ? "ads_video_ready" : "ads_video_unready");
    return ready;
}

bool ADSControl::isStoreVideoReady(std::string_view placement) {
    return canShowStoreVideo(placement) && isSDKVideoReady();
}

bool ADSControl::hasFreeReward() const {
    return preferences().getInt(kFreeReward) == 1;
}

Coins ADSControl::getVideoReward() const {
    return roundCoins(quor::getCoinRatio(User::getInstance().level) * static_cast<double>(baseReward()));
}

int ADSControl::getVideoTimes() const {
    return preferences().getInt(kShownTimes);
}

void ADSControl::showVideo(std::optional<ADS_REWARD_TYPE> kind, std::string_view placement) {
    type = kind.value_or(type);
    if (placement == "store" && type == ADS_REWARD_TYPE::STORE_VIDEO && hasFreeReward()) return payFreeReward();
    if (!videoProvider_) return;

    rewardDue_ = true;
    videoProvider_->show();
    preferences().setInt(kShownTimes, getVideoTimes() + 1);
    logVideoKind(type);
    Facebook::getInstance().logEvent("ShowVideo-TotalCount");
    logAtPlace("Reward starts");
}

void ADSControl::payFreeReward() {
    preferences().setInt(kFreeReward, 0);
    StoreControl::getInstance().checkOutNextVideo();
    payOrDefer(type, roundCoins(static_cast<double>(getVideoReward()) / 2));
    logVideoKind(type);
}

void ADSControl::onVideoCallBack(Ads code) {
    switch (code) {
    case Ads::RETCODE_SHOW: return audio().pauseMusic();
    case Ads::RETCODE_HIDE: return onVideoClosed();
    case Ads::RETCODE_REWARD: return onVideoRewarded();
    default: return;
    }
}

void ADSControl::onVideoClosed() {
    addShowVideoCount();
    if (type == ADS_REWARD_TYPE::LOBBY_VIDEO) {
        TimerCallFunc::getInstance().addCallFunc(call([] { LobbyFooterControl::getInstance().handleVideo(); }),
                                                 kFooterRecheckDelay);
    } else if (type == ADS_REWARD_TYPE::STORE_VIDEO || type == ADS_REWARD_TYPE::TREASURE_BOX) {
        if (videoProvider_) videoProvider_->preload();
        if (type == ADS_REWARD_TYPE::STORE_VIDEO) StoreControl::getInstance().checkOutNextVideo();
    }
    audio().resumeMusic();
}

void ADSControl::addShowVideoCount() {
    const int count = preferences().getInt(kShowCount) + 1;
    preferences().setInt(kShowCount, count);
    preferences().setString(kShowDate, today());
    if (count % VIDEO_CHANGE_INTERVAL == 0) initVideoProvider();
}

void ADSControl::onVideoRewarded() {
    // One reward for each video shown: a network may report it twice, or long after the video.
    if (!std::exchange(rewardDue_, false)) return;
    payOrDefer(type, doublesABonus(type) ? bonusDoubles_[type] : getVideoReward());
}

void ADSControl::payOrDefer(ADS_REWARD_TYPE kind, Coins reward) {
    // What is sent while the connection is lost never reaches the server, while the player would see the coins come;
    // what is sent before the login's answer misses the balance that it brings.
    if (canReachServer())
        onVideoReward(kind, reward);
    else
        keepForLogin(kind, reward);
}

void ADSControl::onVideoReward(ADS_REWARD_TYPE kind, Coins reward) {
    // What the feature that asked for the video pays is its own business.
    Value paid;
    if (doublesABonus(kind)) {
        // After a restart, or a new login, the feature's function has gone with its owner.
        if (adFuncList_[{Ads::RETCODE_REWARD, kind}])
            doAddedFunc(Ads::RETCODE_REWARD, kind);
        else if (reward > 0)
            payBonusDouble(kind, reward);
    } else if (kind == ADS_REWARD_TYPE::MEGA_BONUS) {
        quor::potp().send(EXTRA_MEGA_BONUS, Value::map({{"extra_mega_bonus", 1}}));
    } else {
        // The server knows every paid video as a store video.
        quor::potp().send(COLLECT_AD_REWARD,
                          Value::map({{"type", static_cast<int>(ADS_REWARD_TYPE::STORE_VIDEO)}, {"reward", reward}}));
        // Held from now on, as the server's balance counts it: a raise in the meantime leaves it to the dialog. The
        // dialog comes whatever scene runs by then, since a scene left in that time must not take the reward with it.
        HeldCoins held;
        held.hold(reward, User::collectMark());
        showRewardDialogLater(held);
        paid = Value::map({{"COINS", reward}});
    }
    // Queued results were worked out from the old balance.
    if (const auto spins = EventControl::getInstance().themeCtl) spins->cleanCacheSpins();
    logAtPlace("Reward Video complete", paid);
}

void ADSControl::payBonusDouble(ADS_REWARD_TYPE kind, Coins bonus) {
    // What the level-up dialog and the daily-bonus page would have sent, and the coins in the video reward dialog.
    Value payload = Value::map({{"coins", bonus}});
    if (kind == ADS_REWARD_TYPE::LEVEL_UP) payload.set("coins_string", std::to_string(bonus));
    quor::potp().send(LEVELUP_AD_REWARD, payload);
    HeldCoins held;
    held.hold(bonus, User::collectMark());
    showRewardDialogLater(held);
}

void ADSControl::showRewardDialogLater(HeldCoins held) {
    // Before the run's first lobby the login's own scene gives way to it, and would take the dialog with it.
    const Ref<Node> running = engine().runningScene();
    if (!running || running->name() == "LaunchScene" || Scene::current().as<FacebookLoginScene>()) {
        LobbyControl::getInstance().insertLoginPopDialog(
            call([held](Callback<> next) { showRewardDialog(held, std::move(next)); }));
        return;
    }
    quor::laterCall(kRewardDialogDelay, call([held] { showRewardDialog(held); }));
}

void ADSControl::showRewardDialog(HeldCoins reward, Callback<> next) {
    // Nothing is left when a login or a machine's entry has brought a balance that holds it. The dialog keeps the hold
    // until it pays, since an entry answered meanwhile may bring a balance without it.
    if (reward.amount() <= 0 || !quor::scene()) {
        if (const Coins unpaid = reward.take()) User::getInstance().addCoins(unpaid);
        return next();
    }
    const Owned<ADSRewardDialog> dialog = create<ADSRewardDialog>(reward);
    if (next) dialog->addExitHandler(std::move(next));
    dialog->show();
}

void ADSControl::logAtPlace(std::string_view happening, const Value& params) const {
    const std::string_view place = videoType_ == "lobbyfooter" ? "Lobby" : videoType_ == "store" ? "Store" : "Dialog";
    AddLogControl::getInstance().addLog(LogTarget::Facebook, fmt::format("{} {}", place, happening), params);
}

void ADSControl::addCallFunc(Ads code, ADS_REWARD_TYPE kind, Callback<> func, Coins pays) {
    adFuncList_[{code, kind}] = std::move(func);
    if (code == Ads::RETCODE_REWARD) bonusDoubles_[kind] = pays;
}

void ADSControl::doAddedFunc(Ads code, ADS_REWARD_TYPE kind) {
    adFuncList_[{code, kind}].take()();
}

// Interstitials.

bool ADSControl::isAdsReady() {
    return adsProvider_ && adsProvider_->isAdsReady();
}

bool ADSControl::canShowAds(std::string_view placement) {
    const User& user = User::getInstance();
    const std::int64_t now = unixTime();
    if (user.last_purchase > 0) return false;
    if (now - user.registerTime < (ABTestTool::DELAY_ADS::ifDelayADS() ? 7 * kDay : kDay)) return false;
    if (placement != "exit_game") {
        if (!loginTime_) loginTime_ = now;
        if (now - *loginTime_ < kQuietAfterLogin) return false;
    }
    if (last_ads_time_ && now - *last_ads_time_ < kQuietAfterAd) return false;
    return isAdsReady() && placement != "level_up";
}

void ADSControl::showAds(AdsInterstitialType kind) {
    if (!isAdsReady()) return;
    adsProvider_->showAds(kind);
    last_ads_time_ = unixTime();
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Automatic Video start play");
    Facebook::getInstance().logEvent("InterstitialAd - TotalCount");
}

}
