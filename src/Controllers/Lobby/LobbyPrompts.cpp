/*
 * Decides, from preferences, the user's state and other controllers, which prompts a lobby entry
 * puts up at once. The functions do not call each other and share no variables. What has to
 * outlast an entry goes into preferences: the day of the last like prompt, the level last seen and
 * the new-player flag. Each of these is read before it is overwritten, because the old value makes
 * the decision.
 */
#include "Controllers/Lobby/LobbyPrompts.h"

#include "Config.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Promotion/SaleControl.h"
#include "Controllers/Settings/BindEmailControl.h"
#include "Controllers/Settings/NewRateUsControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Ads/ADSExitDialog.h"
#include "UI/Dialog/WelComeDialog.h"
#include "UI/Social/FacebookConnectDialog.h"
#include "UI/Social/FacebookLikeDialog.h"
#include "Utils/ABTestTool.h"
#include "Utils/Timers.h"
#include "dataconfig/Economy.h"
#include "plugins/Facebook.h"
#include "shell/Preferences.h"

#include <ctime>

namespace casino::lobby_prompts {
namespace {

constexpr const char* kLikeShownOn = "OPEN_FACEBOOKLIKE_TIME";
constexpr const char* kLevelLastSeen = "UserPreLevel";
constexpr const char* kIsNewUser = "isNewUser";

// The local calendar date as month/day/year: 5 March 2024 gives "03/05/24". tm_mon counts from 0,
// hence the + 1.
std::string today() {
    const std::time_t now = unixTime();
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:02}/{:02}/{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
}

// One condition is enough, and the limits are strict: 50 spins do not count, 51 do.
bool mayWantLikeBonus() {
    constexpr int kManySpins = 50;
    constexpr int kLongSession = 1800;
    constexpr Coins kLowBalance = 100'000;
    return LoginControl::getInstance().getDBWithKey(DB_KEY_SPININDEX)["spin_index"].asInt64() > kManySpins ||
           unixTime() - quor::GameStartTime() > kLongSession || User::getInstance().coins < kLowBalance;
}

// The dialog is created inside the timer's callback, not during this call.
void showConnectPanel(void (FacebookConnectDialog::*show)()) {
    const auto open = [show] { (*create<FacebookConnectDialog>().*show)(); };
    TimerCallFunc::getInstance().addCallFunc(LobbyControl::getInstance().call(open), 0);
}

}

void showFbConnect() {
    constexpr int kPromptLevel = 5;
    constexpr int kNeverSeen = -1;
    if (!quor::isFreePkg() || !FacebookConnectDialog::hasRes() || Facebook::getInstance().isLoggedIn()) return;

    const User& user = User::getInstance();
    if (preferences().getInt("showEnterGameConnect") == 1 && user.login_count == 1)
        showConnectPanel(&FacebookConnectDialog::showEnterGame);

    const int lastSeen = preferences().getInt(kLevelLastSeen, kNeverSeen);
    // Once level 5 or more is stored, the level panel is never due again.
    if (lastSeen >= kPromptLevel) return;
    // Only a rise seen between two entries counts: 4 stored and level 5 now shows the panel, while
    // a first look at level 7 just stores 7.
    if (lastSeen != kNeverSeen && user.level >= kPromptLevel) showConnectPanel(&FacebookConnectDialog::showReachFive);
    preferences().setInt(kLevelLastSeen, user.level);
}

void showFacebookLikeDialog() {
    if (preferences().getBool(FACEBOOK_LIKE_CLICK) || preferences().getString(kLikeShownOn, "0") == today()) return;
    if (!mayWantLikeBonus() || !FacebookLikeDialog::hasRes()) return;
    // Stored only after every check has passed, so an entry that shows nothing does not use up the
    // day.
    preferences().setString(kLikeShownOn, today());
    create<FacebookLikeDialog>()->show();
}

void showSaleIcon() {
    if (const Ref<Node> icon = SaleControl::getInstance().getSaleIcon()) icon->setPosition(-36, -43);
}

void showOneRequest() {
    VIPControl& vip = VIPControl::getInstance();
    // An owed VIP greeting skips the guide check and the other two requests; otherwise an
    // unfinished guide holds back all three.
    const bool owesVipGreeting = vip.isBrenlow() && vip.getStatusForTickets() == 0;
    if (!owesVipGreeting) {
        GuideControl& guide = GuideControl::getInstance();
        if (guide.isOpen() && !guide.isOverGuide(GuideType::AllOver)) return;
        // A request that returns true takes this entry, and those after it are not asked.
        if (NewRateUsControl::getInstance().onEnterLobby() || BindEmailControl::getInstance().onEnterLobby()) return;
    }
    vip.onEnterLobby();
}

bool welcomeNewPlayer() {
    const User& user = User::getInstance();
    const bool isNew =
        user.exp == 0 && user.coins == economy().NEW_USER_DEFAULT_COINS && preferences().getBool(kIsNewUser, true);
    // Cleared at every call, so later entries return false even if the player still has not
    // played.
    preferences().setBool(kIsNewUser, false);
    if (isNew && !quor::isFreePkg()) create<WelComeDialog>()->show();
    return isNew;
}

void offerAdvertisement() {
    constexpr const char* kPlace = "back_lobby";
    ADSControl& ads = ADSControl::getInstance();
    // The dialog with the video reward is only a fallback for when no interstitial may be shown.
    if (ads.canShowAds(kPlace)) {
        ads.showAds(AdsInterstitialType::Back_To_Lobby);
        Facebook::getInstance().logEvent("InterstitialAd - BackLobby", 1);
    } else if (!ABTestTool::CLOSE_OPEN_ADSPOPUP::ifClosePop() && ADSExitDialog::hasRes() &&
               ads.isStoreVideoReady(kPlace)) {
        create<ADSExitDialog>(ADSExitDialog::Kind::BackToLobby, ads.getVideoReward())->show();
    }
}

}
