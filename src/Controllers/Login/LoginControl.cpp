/*
 * Runs the session from socket to lobby: it logs in when the socket opens, keeps the credential,
 * and starts the other controllers once the reply arrives. onSocketOpen calls login, and the reply
 * comes back through the command registered in initPotpCmd to onLoginReply. temp_log_time_ carries
 * the start of the current stage from one step to the next for the timing logs. The rest handles
 * push registration, the clearing of account data, the move to and from the background, and the
 * Facebook prompt.
 */
#include "Controllers/Login/LoginControl.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Settings/DeepLinkControl.h"
#include "Controllers/Settings/FCMControl.h"
#include "Controllers/Settings/SettingControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/Database.h"
#include "Model/User.h"
#include "UI/Login/LoginScene.h"
#include "UI/Social/FacebookConnectDialog.h"
#include "UI/Social/FacebookLoginScene.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Timers.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "plugins/Adjust.h"
#include "plugins/Facebook.h"
#include "plugins/Mixpanel.h"
#include "plugins/Nuvi.h"
#include "plugins/Splunk.h"
#include "shell/Device.h"
#include "shell/Files.h"
#include "shell/Preferences.h"
#include "shell/ProtectedStorage.h"
#include "shell/Shell.h"

namespace casino {
namespace {

// Shells up to and including this apiVersion skip the foreground and background handling below.
constexpr int kLastShellWithoutLifecycle = 20160901;
/// On Android a registration older than this many seconds is renewed.
constexpr int kPushRenewalAge = 3;
constexpr double kFbPromptPollInterval = 0.2;

// Android asks the device to register, while iOS reads a token stored in the preferences. Other
// platforms give an empty text, which stops the sending.
std::string pushToken() {
    if (quor::isAndroid()) return device().registerForPush();
    return quor::isIOS() ? preferences().getString("ios_push_token") : "";
}

}

LoginControl::LoginControl() = default;
LoginControl::~LoginControl() = default;

void LoginControl::init() {
    initPotpCmd();
    database_ = create<Database>("spinindex.db");
    fileDownloadConfig = PackLists::standard();
    initTime_ = unixTime();
    chooseScreens();
}

// Login hangs on the socket's opening, so a reconnection logs in again without any further call.
void LoginControl::initPotpCmd() {
    quor::potp().registerCmd("login", call([this](const Value& reply) { onLoginReply(reply); }));
    quor::potp().registerDelegate(*this, call([this](MessageType state) {
        if (state == MessageType::socket_open) onSocketOpen();
    }));
}

std::string LoginControl::credential() {
    // Earlier installs kept it in the preferences.
    if (preferences().has(QUOR_LOGIN_DEFAULT_KEY)) {
        ProtectedStorage& storage = Shell::current().protectedStorage();
        std::string legacy = preferences().getString(QUOR_LOGIN_DEFAULT_KEY);
        // A value already in protected storage wins over the older one, which is then just
        // removed.
        const bool wanted = !legacy.empty() && storage.get(QUOR_LOGIN_DEFAULT_KEY).empty();
        // If the copy fails, the preference stays, so this session can still log in and the next
        // call tries the move again.
        if (wanted && !storage.set(QUOR_LOGIN_DEFAULT_KEY, legacy)) return legacy;
        preferences().remove(QUOR_LOGIN_DEFAULT_KEY);
    }
    return Shell::current().protectedStorage().get(QUOR_LOGIN_DEFAULT_KEY);
}

void LoginControl::setCredential(std::string_view credential) {
    // The old preference must go too. Otherwise, after the credential is cleared, credential()
    // would find it and copy it back into protected storage.
    preferences().remove(QUOR_LOGIN_DEFAULT_KEY);
    ProtectedStorage& storage = Shell::current().protectedStorage();
    if (credential.empty())
        storage.remove(QUOR_LOGIN_DEFAULT_KEY);
    else
        storage.set(QUOR_LOGIN_DEFAULT_KEY, credential);
}

Value LoginControl::getSysInfo() {
    return Value::map(
        {{"macaddr", device().macAddress()}, {"duid", device().imei()}, {"referrer", device().referrer()}});
}

void LoginControl::onSocketOpen() {
    if (credential().empty()) device().registerForPush();
    login();
    // The two events measure the time from the start of the game to the first login, so later
    // socket openings don't log them again.
    if (temp_log_time_) return;
    for (const char* event : {"login_send_login_to_server", "login_send_login"})
        Facebook::getInstance().logEvent(event, static_cast<double>(unixTime() - quor::GameStartTime()));
    // The starting point for login_receive_login, which onLoginReply logs.
    temp_log_time_ = unixTime();
}

// Does nothing while disconnected; onSocketOpen logs in once there is a connection. The identity
// sent is the caller's Facebook id, else the stored credential, else the device's own data.
void LoginControl::login(const Value& fields) {
    if (!quor::potp().isConnected()) return;

    Value payload;
    if (fields.has("facebook_id"))
        payload.set("referrer", device().referrer());
    else if (const std::string stored = credential(); !stored.empty())
        payload.set("credential", stored);
    else
        payload = getSysInfo();
    payload.set("spin_ack", getDBWithKey(DB_KEY_SPININDEX));
    payload.merge(fields);

    // Set after the merge, so the caller's fields can't replace the values from here on.
    payload.set("package", config().package);
    payload.set("version", config().version);
    // exchange returns the old flag while setting it: the first login sends 1, and a later one
    // sends 0 as long as the flag stays set.
    payload.set("is_real_login", std::exchange(hasLogin_, true) ? 0 : 1);
    if (!quor::isIOS()) payload.set("android_id", device().deviceId());
    payload.set("duid", device().imei());
    if (files().exists("store_v2/ziti20.png")) payload.set("use_new_number", 2);
    quor::potp().request("login", payload);
    loggingIn_ = true;

    Mixpanel::getInstance().addLoginMixPanelLog("LOGIN_REQ");
    Adjust::getInstance().trackEvent(edition().adjust.ADJUST_LOGIN_CODE);
    Adjust::getInstance().trackEvent(edition().adjust.ADJUST_CODE_A);
}

void LoginControl::onLoginReply(const Value& reply) {
    loggingIn_ = false;
    // Stored before the check below, so a credential is kept even when the reply sends the player
    // to the Facebook scene. An empty one leaves the stored credential alone.
    if (const std::string issued = reply["credential"].asText(); !issued.empty()) setCredential(issued);
    // Leaves before any feature is started or any download begins.
    if (reply["relogin_with_facebook_or_local_user"]) return create<FacebookLoginScene>()->run();

    forgetOtherAccountsSpin(reply);
    startFeatures(reply);
    addStampPacks();
    startLoginDownloads(reply["sale_name"] ? reply["sale_name"] : Value("theme3"));
    PurchaseControl::getInstance().onLogin();
    sendGcmIdOrDeviceTokenToServer();
    Adjust::getInstance().trackCallback(edition().adjust.ADJUST_SENDUSERINFO_CODE,
                                        Value::map({{"userid", reply["user_id"].asText("0")}}));
    ADSControl::getInstance().initUser();

    AddLogControl::getInstance().addLog(LogTarget::Facebook, "App_Launch");
    Mixpanel::getInstance().addLoginMixPanelLog("LOGIN_REC");
    // Must come before the next line, which moves the starting point to now; in the other order
    // the logged time would be about 0.
    logMilestone("login_receive_login");
    temp_log_time_ = unixTime();
    if (quor::isFreePkg() && FacebookConnectDialog::hasRes()) addFbConnect();
}

void LoginControl::startFeatures(const Value& reply) {
    User::getInstance().oncmd("login", reply);
    Splunk::checkLoading(Splunk::Loading::recv_login);
    HousePrizeControl::getInstance().initData(reply["hp_data"]);
    EventControl::getInstance().oncmd("login", reply);
    LobbyControl::getInstance().sendcmd();
    GiftControl::getInstance().getGiftList();

    Facebook& facebook = Facebook::getInstance();
    facebook.getMe();
    facebook.requestFriends();
    facebook.requestInvitableFriends();

    VIPControl::getInstance().initialize();
    Nuvi::getInstance().guestLogin();
    LuckyCodeControl::getInstance().initData(reply);
}

// Logs the seconds since temp_log_time_: set at 100 and called at 104, it sends 4. With no
// starting point it sends 0.
void LoginControl::logMilestone(std::string_view event) const {
    Facebook::getInstance().logEvent(event, static_cast<double>(unixTime() - temp_log_time_.value_or(unixTime())));
}

void LoginControl::relogin() {
    // The scene is shown from a timer with no delay rather than by a direct call, so code after
    // relogin() can't count on the new scene being up.
    TimerCallFunc::getInstance().addCallFunc(kReloginTimer, call([this] { showLoginScene(); }), 0, *this);
}

void LoginControl::showLoginScene() {
    const auto scene = create<LoginScene>();
    // Set before run(), so that the handler is in place when the scene hands over its view.
    scene->add_enter_func = call([this](Ref<LoginView> view) { setLoadingUI(view); });
    scene->run();
}

// A stored time of 0 means not registered. On Android, a registration made at 1000 still stands at
// 1003 and is renewed from 1004; elsewhere a stored time stops further sending.
void LoginControl::sendGcmIdOrDeviceTokenToServer() {
    std::int64_t registeredAt = preferences().getInt64(kPushRegisteredAt);
    if (quor::isAndroid() && unixTime() - registeredAt > kPushRenewalAge) {
        registeredAt = 0;
        device().removePushRegistration();
    }
    if (registeredAt != 0 || !SettingControl::getSettingStatus(KEY_NOTIFICATION)) return;

    const std::string token = pushToken();
    // The text "false" counts as no token, just like an empty one.
    if (token.empty() || token == "false") return;
    addLog("K0N", "0");
    quor::potp().send(GCM, Value::map({{"gcm_id", token}, {"package", config().package}}));
    // Written only after a token has been handed over for sending, so a call that found none
    // leaves the way open for a later try.
    preferences().setInt(kPushRegisteredAt, unixTime());
    preferences().setBool(KEY_REGISTER_GCM, true);
}

void LoginControl::cleanAllDataInstance() {
    GiftControl::removeInstance();
    LobbyFooterControl::getInstance().removeData();
    StampControl::removeInstance();
    DailyMissionControl::removeInstance();
    // Made again at once, empty, so that the answers already on their way still arrive: the server has acted on them.
    // A mission's collect, the gift list that collect-all pays from, a wild stamp's points and stamp.
    GiftControl::getInstance();
    StampControl::getInstance();
    DailyMissionControl::getInstance();
    saveSpinIndex({});
}

void LoginControl::onEnterForeground() {
    if (config().apiVersion <= kLastShellWithoutLifecycle) return;
    device().clearAllNotifications();
    enterForegroundTime = unixTime();
    quor::potp().send("keepalive", Value::map());
    // On iOS the sound is stopped and the background music started anew, but not while
    // EventControl holds a themeCtl, whose sound is left as it is.
    if (quor::isIOS() && !EventControl::getInstance().themeCtl) {
        audio().stopAllEffects();
        audio().stopMusic();
        quor::playBackgroundMusic();
    }

    DeepLinkControl::getInstance().checkoutReward();
    DeepLinkControl::getInstance().parseDpGuide("onForeground");
    FCMControl& push = FCMControl::getInstance();
    // The bonus waits for a player who has been in the lobby; until then its key isn't dealt with
    // here.
    if (!User::getInstance().neverEnterLobby && push.isFindKey(FCM_KEYS::Day3Bonus)) push.dealKey(FCM_KEYS::Day3Bonus);
}

void LoginControl::onEnterBackground() {
    if (config().apiVersion <= kLastShellWithoutLifecycle) return;
    addNotications();
    // An iOS app is usually ended in the background, without another word.
    if (quor::isIOS()) logLeaving();
}

// The notifications and leaving logs come first because quit() ends the game; the flush sends out
// the Facebook events that are still held, App_Close among them.
void LoginControl::exitGame() {
    addNotications();
    logLeaving();
    AddLogControl::getInstance().addLog({{LogTarget::Mixpanel, "10LEAVE"}, {LogTarget::Facebook, "App_Close"}});
    Facebook::getInstance().eventFlush();
    engine().quit();
}

void LoginControl::addFbConnect() {
    // The prompt is due at the first login, or when either stored flag says that the last session
    // ended by logging out or during login.
    const bool due = User::getInstance().login_count == 1 || preferences().getInt("LogOutLastTime") == 1 ||
                     preferences().getInt("ExitInLogin") == 1;
    // The prompt may still be up from before a reconnection.
    if (!due || isShowFBLogin || Facebook::getInstance().isLoggedIn()) return;

    const auto owned = create<FacebookConnectDialog>();
    const Ref dialog = owned;
    dialog->showLogin();
    state_Fbdialog = FbDialogState::Wait;
    // The flag blocks a new prompt in the check above, so it is cleared both here and after a
    // successful login.
    dialog->addExitHandler(call([this] { isShowFBLogin = false; }));
    quor::loopCall(kFbPromptPollInterval, dialog->call([this, dialog] {
        // Both conditions must hold: a dialog that has gone without a Facebook login, or a login
        // while the dialog is still waiting, keeps the poll running.
        if (state_Fbdialog != FbDialogState::Gone || !Facebook::getInstance().isLoggedIn()) return Loop::Continue;
        isShowFBLogin = false;
        // The game's entry is checked before the dialog is removed, and Break then ends the poll
        // so that this happens once.
        checkEnterGame();
        dialog->removeFromParent();
        return Loop::Break;
    }));
}

}
