/*
 * Keeps the player's switches in the preferences, carries each change over to sound, push
 * registration and announcements, and serves the support mail, the social login and the fan page.
 * Both ways of flipping a switch end in setData, which stores the value before acting on it;
 * setSettingStatus then adds the lobby music and the removal of the device's push registration.
 * The older dialog is held through setUI, and loadData fills it from the stored values.
 */
#include "Controllers/Settings/SettingControl.h"

#include "Commands.h"
#include "Controllers/Lobby/BoradcastManager.h"
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Settings/NewSettingDialog.h"
#include "UI/Settings/SettingDialog.h"
#include "UI/Social/FacebookLikeDialog.h"
#include "UI/Social/FacebookTip.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Text.h"
#include "engine/audio/Audio.h"
#include "plugins/Facebook.h"
#include "plugins/plugin_host.h"
#include "shell/Device.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::int64_t kIdsPerFamily = 100'000'000;
constexpr Coins kFlatLikeBonus = 500'000;

// KEY_REGISTER_GCM stays set after switching off, since setSettingStatus reads it afterwards to
// decide on the device's registration. Switching on clears it, so a later switch-off sends no
// cancellation unless it has been set again.
void switchNotifications(bool on) {
    if (!on && preferences().getBool(KEY_REGISTER_GCM)) {
        quor::potp().send(CANCEL_GCM, Value::map());
        // So that the first login with notifications on registers again.
        preferences().remove(kPushRegisteredAt);
    }
    if (on) preferences().setBool(KEY_REGISTER_GCM, false);
    LoginControl::getInstance().addLog("K0H", on ? "1" : "0");
}

void openPage(const std::string& link) {
    if (!link.empty()) quor::openLink(link);
}

}

void SettingControl::showSettingDialog() {
    if (!isNewResOpen()) return showOlderSettingDialog();
    create<NewSettingDialog>()->show();
}

void SettingControl::showOlderSettingDialog() {
    create<SettingDialog>()->show();
}

bool SettingControl::isNewResOpen() {
    if (LayoutNode::hasLayout(NewSettingDialog::kLayout)) return true;
    quor::downloadZip("newoptions", "res/newoptions");
    return false;
}

// The switches.

bool SettingControl::getSettingStatus(std::string_view key) {
    // A key that was never stored counts as on; a stored value other than 1 counts as off.
    return preferences().getInt(key, 1) == 1;
}

void SettingControl::setSettingStatus(std::string_view key, bool on) {
    setData(key, on);
    if (key == KEY_SOUND && on && quor::isInLobby()) quor::playBackgroundMusic();
    if (key == KEY_NOTIFICATION && !on && preferences().getBool(KEY_REGISTER_GCM)) device().removePushRegistration();
}

void SettingControl::setData(std::string_view key, bool on) {
    preferences().setInt(key, on ? 1 : 0);
    if (key == KEY_SOUND && !on) {
        audio().stopMusic();
        audio().stopAllEffects();
    } else if (key == KEY_NOTIFICATION) {
        switchNotifications(on);
    } else if (key == KEY_ANNOUNCEMENT) {
        BoradcastManager::getInstance().showBoradcastSetting = on ? 1 : 0;
    }
}

// The older dialog.

void SettingControl::setUI(Ref<SettingDialog> dialog) {
    ui_ = dialog;
}

// Needs a dialog from setUI first, because ui_ is used here without a check.
void SettingControl::loadData(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        ui_->setSwitchButton(key, getSettingStatus(key));
    ui_->setId(parseUserID());
    ui_->setFacebookStatus(getFacebookLoginStatus());
    // GAME_ID 4 shows the login state without the name.
    if (edition().GAME_ID == 4) return;
    if (const auto name = getFacebookName()) ui_->showFacebookName(*name);
}

void SettingControl::logInOutFacebook() {
    connectFacebook();
    if (ui_) ui_->hide();
}

// Support.

std::int64_t SettingControl::parseUserID() {
    // Each family gets a block of 100,000,000 ids: user 123 of GAME_ID 2 is shown as 100000123, of
    // GAME_ID 1 as 123. A user without an id yields the start of the block.
    return kIdsPerFamily * (edition().GAME_ID - 1) + User::getInstance().user_id.value_or(0);
}

void SettingControl::sendMail() {
    const std::string link = fmt::format("mailto:{}?subject=Feedback from {} User {}", edition().GAME_MAIL,
                                         edition().GAME_NAME, parseUserID());
    // On iOS every space in the link becomes %20, as in Feedback%20from; other characters pass
    // unchanged.
    quor::openLink(plugin::isIOS() ? quor::joinStr(quor::splitStr(link, " "), "%20") : link);
}

// The social account and the fan page.

void SettingControl::connectFacebook() {
    if (getFacebookLoginStatus())
        create<FacebookTip>(FacebookTip::Kind::Logout)->show();
    else
        Facebook::getInstance().login();
}

bool SettingControl::getFacebookLoginStatus() const {
    return Facebook::getInstance().isLoggedIn();
}

std::optional<std::string> SettingControl::getFacebookName() {
    if (!getFacebookLoginStatus()) return std::nullopt;
    const std::string name = Facebook::getInstance().getName();
    return name.empty() ? std::nullopt : std::optional(name);
}

void SettingControl::openFacebookLikePage() {
    openFacebookFanPage();
    preferences().setBool(FACEBOOK_LIKE_CLICK, true);
}

void SettingControl::openFacebookFanPage() {
    // Stored before the link is looked at, so the time moves on even when the edition has no fan
    // page and nothing opens.
    saveCurrentTime();
    openPage(edition().facebookfanpage);
}

void SettingControl::openFacebookGroup() {
    openPage(edition().facebookgrouppage);
}

Coins SettingControl::getFacebookLikebonus() const {
    if (edition().has(EditionFlag::FlatLikeBonus)) return kFlatLikeBonus;
    return FacebookLikeDialog::bonusForBalance(User::getInstance().coins);
}

void SettingControl::saveCurrentTime() {
    preferences().setDouble(KEY_FACEBOOK_TIME, static_cast<double>(unixTime()));
}

std::int64_t SettingControl::getPriviousTime() const {
    return preferences().getInt64(KEY_FACEBOOK_TIME, unixTime());
}

}
