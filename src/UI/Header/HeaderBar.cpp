/*
 * Runs the modes, buttons, experience flow and tips that both generations of the header share. A
 * mode is the pair `isLobby` and `lobbyAction_`: the lobby button runs whichever action a mode or
 * `setLobbyAction` stored last, and `setMode` then has the subclass redraw through `refresh`.
 * Experience goes from `setExp` through flying diamonds to `meter`, which moves shortly after the
 * first flight lands. The modes and the experience calls use parts that the subclass creates, so
 * they may run only once its `init` is done.
 */
#include "UI/Header/HeaderBar.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/BoradcastManager.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Settings/SettingControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "UI/Header/ExpMeter.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/Motion.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

constexpr std::string_view kNewerRedPoint = "tishi/tishi1.png";
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kMostFanDays = 10;
constexpr int kExpDiamonds = 7;
/// A leap beyond any that play brings, as a damaged experience total does, passes only its last levels: at 1.3 s a
/// level the bar would lap for hours.
constexpr int kMostLevelsPassed = 100;
// Flight time grows with distance: 300 points take 0.7 s, 150 points 0.35 s.
constexpr double kExpSecondsPerPoint = 0.7 / 300;
constexpr double kExpLandingTime = 0.35;

void returnToLobby() {
    GiftControl::getInstance().getGiftList();
    LobbyControl::getInstance().initScene(SCENE_NAME::PLAY);
}

/// Asks for the pack if not.
bool hasPack(const std::string& pack, std::string_view marker) {
    // One file stands for the whole pack. The call that asks for a download still answers false,
    // so the caller can go on only at a later call.
    if (files().exists(fmt::format("{}/{}", pack, marker))) return true;
    quor::downloadZip(pack, "res/" + pack);
    return false;
}

// Without both packs the reply is dropped and the player's data stays as it was. The dot on the
// settings button therefore never announces something whose pictures are still absent.
void onFanCoins(const Value& reply) {
    if (!hasPack("facebookfan", "bluered.png") || !hasPack("facebookcollectcoin", "tu.png")) return;
    const std::int64_t sinceVisit = unixTime() - SettingControl::getInstance().getPriviousTime();
    User& user = User::getInstance();
    // Counts whole days since the last visit: three and a half days give 3, 25 days give 10, and a
    // stored time in the future gives 0.
    user.facebookFanCount = static_cast<int>(std::clamp<std::int64_t>(sinceVisit / kSecondsPerDay, 0, kMostFanDays));
    user.isFacebookGoldGet = reply["fbf"] == Value(0);
    // The reply can arrive when no header is up; the values then wait in `User` until the next
    // header reads them in `init`.
    if (const Ref<Header>& header = HeaderControl::getInstance().header) header->refreshSettingRedPoint();
}

}

HeaderBar::HeaderBar(HeaderLook look, const Places& places, bool newer)
    : look(std::move(look)), places_(places), newer_(newer) {}

void HeaderBar::init() {
    // Out of sight until a mode brings it in.
    setY(quor::winSize().height);
    node = add<Layout>(look.folder + "header.csb");
    lobby = node->descendant<Button>("lobby");
    setting = node->descendant<Button>("setting");
    exproot = node->descendant("expPanel");
    if (const Ref<Node> line = node->findDescendant("hongxian")) line->setVisible(false);

    coinLabel = add<NumberFont>({.position = places_.balanceRight, .name = "balance"}, 2, 2000, NumberStyle::Full);
    coinLabel->setAnchorPoint(anchors::right);
    showCoinsEffect();
    refreshSettingRedPoint();

    container_ = add<Layer>();
    LevelUpControl::getInstance().setContainer(container_, newer_);
    VIPControl::getInstance().setHeaderStatus(newer_);
}

void HeaderBar::initEvent() {
    lobby->onClick(call([this] {
        // Empty until a mode is entered or an action is set; a tap before that makes no sound
        // either.
        if (!lobbyAction_) return;
        quor::playClickSound();
        lobbyAction_();
    }));
    setting->onClick(call([this] {
        quor::playClickSound();
        onClickSetting();
    }));
    const auto onExpTouched = [this] {
        quor::playClickSound();
        onClickExp();
        LoginControl::getInstance().addLog("K04");
    };
    exproot->addTouchListener({.ended = call(onExpTouched), .insideOnly = true, .isButton = true});
}

// `onExit` takes the container away from `LevelUpControl`, so a header that enters the scene again
// has to hand it over anew.
void HeaderBar::onEnter() {
    LevelUpControl::getInstance().setContainer(container_, newer_);
}

void HeaderBar::onExit() {
    LevelUpControl::getInstance().clearContainer();
}

void HeaderBar::enterLobby() {
    showEnterAnimation();
    setMode(true, call([this] { onClickVip(); }));
    registerFacebookMessage();
    // Drives the broadcasts from the lobby; `enterTheme` sets no such update.
    setUpdate(call([] { BoradcastManager::getInstance().update(); }));
}

void HeaderBar::enterTheme(bool slideIn) {
    if (slideIn)
        showEnterAnimation();
    else
        setPosition(0, quor::winSize().height - kHeight);
    setMode(false, call(returnToLobby));
}

// `refresh` reads `isLobby`, so the fields have to be set before it runs.
void HeaderBar::setMode(bool inLobby, Callback<> lobbyAction) {
    isLobby = inLobby;
    lobbyAction_ = std::move(lobbyAction);
    refresh();
}

void HeaderBar::showEnterAnimation() {
    setPosition(0, quor::winSize().height);
    // `y()` is read after the line above has put the bar just over the top edge. With a window 640
    // high it slides from 640 to 583, the same height at which `enterTheme` places it without a
    // slide.
    run(act::sequence(act::delay(0.1), act::moveTo(0.3, {0, y() - kHeight})));
}

void HeaderBar::setEnableLobby(bool on) {
    lobby->setTouchEnabled(on);
    lobby->setColor(on ? Color::white() : Color::grey(192));
}

// Expects a header in lobby mode, because undoing sets that mode whatever was there before. While
// the layer is open `isLobby` is false, and this doubles as the mark that there is still something
// to undo.
Callback<> HeaderBar::pop_layer_show_lobby(Callback<> onClose, bool enableBack) {
    // `wasEnabled` is captured here, before `setEnableLobby` below changes the button, so that
    // closing the layer brings back the state from before it opened.
    Callback<> restore = call([this, onClose, wasEnabled = lobby->isTouchEnabled()] {
        // The layer may call this again from inside `onClose`.
        if (isLobby) return;
        // The mode is set before `onClose` runs; otherwise a nested call would pass the check
        // above and call `onClose` again. The qualified name runs this class's `onClickVip` even
        // where a subclass overrides it.
        setMode(true, call([this] { HeaderBar::onClickVip(); }));
        setEnableLobby(wasEnabled);
        onClose();
    });
    setMode(false, restore);
    // The first generation ignores `enableBack`, and its button stays as it was.
    if (newer_) setEnableLobby(enableBack);
    return restore;
}

void HeaderBar::openStore() const {
    quor::playClickSound();
    StoreControl& store = StoreControl::getInstance();
    store.storelocation = "lobbyheader";
    const Owned<StoreScreen> dialog = store.getStoreDialog();
    // The store may have no dialog to give; the tap then ends with its click sound.
    if (!dialog) return;
    dialog->fromHeader = newer_;
    dialog->show();
}

void HeaderBar::onClickVip() {
    VIPControl::getInstance().showVipUI();
    LoginControl::getInstance().addLog("K05");
}

void HeaderBar::onClickSetting() {
    if (newer_)
        SettingControl::getInstance().showSettingDialog();
    else
        SettingControl::getInstance().showOlderSettingDialog();
    LoginControl::getInstance().addLog("K06");
}

void HeaderBar::onClickExp() {
    HeaderControl::getInstance().showTipNode();
}

void HeaderBar::setLevel(int level) {
    meter->setLevel(level);
}

void HeaderBar::setExp(const ExpChange& change) {
    // Without a flight only the percentage and the level are passed on, so `levelsGained` is 0 and
    // the bar passes no levels, whatever the change says.
    if (!change.flight) return meter->showExpAnimation({.percent = change.percent, .level = change.level});

    const auto show = [this, change] {
        const User& user = User::getInstance();
        // The player's total may have grown while the diamonds flew. This change is then out of
        // date: the label gets the player's present level and the bar is not animated.
        if (change.exp < user.exp) return meter->setLevel(user.level);
        if (change.levelsGained <= kMostLevelsPassed) return meter->showExpAnimation(change);
        ExpChange lastLevels = change;
        lastLevels.levelsGained = kMostLevelsPassed;
        // The meter has to start as many levels back as it will pass. A change to level 250 with
        // 240 levels gained sets level 150 first and then animates the last 100.
        meter->setLevel(change.level - kMostLevelsPassed);
        meter->showExpAnimation(lastLevels);
    };
    List<Vec2> sources = change.flight->from;
    if (sources.empty() && places_.expSource) sources.push(toWorld(*places_.expSource));
    // Nothing to fly from, so the bar moves at once. This also keeps the list below from being
    // empty, which `std::ranges::min` does not allow.
    if (sources.empty()) return show();

    Node& parent = change.flight->parent ? *change.flight->parent : *this;
    List<double> times;
    for (const Vec2 source : sources)
        times.push(bezierExp(source, parent));
    // Waits for the nearest source only. Flights of 300 and 600 points take 0.7 s and 1.4 s, so
    // the bar starts at 1.05 s while the second flight is still in the air.
    after(std::ranges::min(times) + kExpLandingTime, show);
}

double HeaderBar::bezierExp(Vec2 from, Node& parent) {
    // Both ends are converted to the space of `parent`, where the diamonds are drawn, so the
    // distance and the time that follows from it are in its units too.
    const Vec2 start = parent.toLocal(from);
    const Vec2 target = parent.toLocal(diamond->worldPosition());
    const double time = quor::getDistance(start, target) * kExpSecondsPerPoint;
    ANIMATE::bezier(parent, start, target, {.count = kExpDiamonds, .time = time, .pulse = diamond});
    return time;
}

Ref<Node> HeaderBar::addRedPoint(Node& button) const {
    // The newer picture is drawn at half size. A newer header that lacks it falls back to the
    // plain dot at full size.
    const bool large = newer_ && files().exists(kNewerRedPoint);
    if (!large && !files().exists(kPlainRedPoint)) return {};
    Ref<Node> point = button.add<Sprite>(
        {.position = {button.width() - 6, button.height() - 6}, .scale = large ? 0.5 : 1, .name = "redPoint"},
        large ? kNewerRedPoint : kPlainRedPoint);
    point->setVisible(false);
    return point;
}

void HeaderBar::registerFacebookMessage() {
    // The player keeps the answer, even when it comes after this header has gone.
    if (edition().faceBookFan) quor::potp().registerCmd("fb_fan_coins_available", User::getInstance().call(onFanCoins));
}

void HeaderBar::refreshSettingRedPoint() {
    if (!edition().faceBookFan) return;
    // Tried again at each call while there is no dot, so one can still appear after the picture's
    // pack has arrived.
    if (!spriteRed_) spriteRed_ = addRedPoint(*setting);
    if (!spriteRed_) return;
    const User& user = User::getInstance();
    // A missing setting counts as switched on. Once the gold has been collected, the dot shows
    // only with the setting on and at least one full day counted.
    const bool reminds = preferences().getInt("notification", 1) == 1 && user.facebookFanCount > 0;
    spriteRed_->setVisible(!user.isFacebookGoldGet || reminds);
}

void HeaderBar::showTipNode(std::string_view text) {
    if (!tipNode_) {
        tipNode_ = addChild(makeTextTip(text));
        tipNode_->place({.position = places_.tip, .name = "tip"});
        // The fade below acts on the tip's back; without cascading, the label on it would stay
        // opaque.
        quor::setEnableRecursiveCascading(*tipNode_, true);
        isTextTip_ = true;
    }
    // A level tip is left alone: the timing below is for text tips only.
    if (!isTextTip_) return;
    tipNode_->stopAllActions();
    // The tip may have been halfway through its fade, and stopping the actions alone would leave
    // it half transparent.
    tipNode_->setOpacity(255);
    tipNode_->run(act::sequence(act::delay(2), act::fadeOut(1), act::removeSelf()));
}

// A tip of either kind that is still up keeps its place, and the new level tip is dropped.
void HeaderBar::showTipNode(const LevelTip& tip) {
    if (tipNode_) return;
    tipNode_ = LevelUpControl::getInstance().showHeaderTips(tip.exp, tip.bonus);
    isTextTip_ = false;
}

Owned<Node> HeaderBar::makeTextTip(std::string_view text) const {
    Owned<Node> tip = create<Sprite>(look.art("tipBack"));
    const Ref<Label> label = FONTS::addLabel(tip, {.position = tip->size().center()}, 12, text, 18);
    label->setAlignment(TextAlign::Center);
    label->setLineHeight(30);
    label->setMaxLineWidth(500);
    return tip;
}

}
