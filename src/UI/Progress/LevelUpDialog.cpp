/*
 * Shows a won level as a face with its bonus and rows, pays the bonus on claim, and then takes one
 * way on: an event, an unlocked theme, a purchase offer or a plain close. The path runs from open
 * through show and claim to followUp, and ends in complete, which runs the caller's callback.
 * version_ picks between layouts with different timing and payment. The flags claimed_ and
 * completed_ keep payment and callback to one run each, however taps, timers, a video reward and
 * the scene's end fall together. A second dialog can take over the record and the callback to
 * present the theme.
 */
#include "UI/Progress/LevelUpDialog.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Ads/ADSExitDialog.h"
#include "UI/Dialog/OpenOTADialog.h"
#include "UI/Header/Header.h"
#include "UI/Promotion/TopOffDialog.h"
#include "UI/Screen.h"
#include "Utils/ABTestTool.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "dataconfig/ThemeInfo.h"
#include "plugins/Facebook.h"
#include "shell/Preferences.h"

namespace casino {

// An amount that replyCoins cannot give counts as 0, so callers can compare and print without
// checking for a missing key.
Coins levelUpAmount(const Value& record, std::string_view key) {
    return replyCoins(record[key], fmt::format("the level-up {}", key)).value_or(0);
}
namespace {

constexpr std::string_view kLayout = "levelup/levelup";
constexpr std::string_view kParticles = "levelup/res/levelup.plist";
constexpr std::string_view kUnlockMarker = "gameunlock/version_1";
constexpr std::string_view kUnlockLayout = "gameunlock/unlock";
constexpr std::string_view kThanks = "Thanks for playing!";

constexpr int kShareFromLevel = 16;
/// The open-to-all promotion: announced at the first level, opened at the second, and no machine unlocks between.
constexpr int kOtaAnnounceLevel = 3;
constexpr int kOtaOpenLevel = 10;
constexpr int kTopOffAboveLevel = 20;
// Exclusive: 1,000,000 itself is still written in full, and 1,000,001 goes to the short format.
constexpr Coins kFamily2ShortAbove = 1'000'000;
constexpr int kCoinsFlown = 23;
constexpr double kCoinScale = 0.37;

bool sharesIn(int family) {
    return family >= 1 && family <= 3;
}

// A picture with "2x_" in its path is drawn at half scale, so that it takes the same room as one
// without.
void setRoundIcon(Sprite& sprite, int themeId) {
    const std::string icon = quor::getRoundIconByID(themeId);
    sprite.setPicture(icon);
    if (icon.find("2x_") != std::string::npos) sprite.setScale(0.5);
}

// Only levels divisible by four are logged: level 8 is, level 10 is not. Both dialogs call this
// just before they open the theme.
void logThemeOpened(int level, int themeId) {
    if (level % 4 != 0) return;
    LoginControl::getInstance().addLog("K0M", Value::map({{"action", "0"}, {"theme", std::to_string(themeId)}}));
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10UNLOCK_THEME", Value::map({{"action", "1"}}));
}

}

LevelUpDialog::LevelUpDialog(Value record, Callback<> callback)
    : LayoutNode(kLayout), record_(std::move(record)), callback_(std::move(callback)) {}

// An empty result means that the layout is not there: no dialog was made and the callback was not
// run here, so the caller has to carry on by itself.
Ref<LevelUpDialog> LevelUpDialog::open(const Value& record, Callback<> callback, Ref<Node> container) {
    if (!hasLayout(kLayout)) return {};
    Owned<LevelUpDialog> dialog = create<LevelUpDialog>(record, std::move(callback));
    dialog->show(std::move(container));
    return dialog.ref();
}

bool LevelUpDialog::isNewVersion() {
    return files().exists("levelup/res2/xiao.png");
}

// Asking has a side effect: without the marker file it requests the download and still answers
// false. A later call answers true once the marker is there.
bool LevelUpDialog::unlockIsOpen() {
    if (files().exists(kUnlockMarker)) return true;
    quor::downloadZip("gameunlock", "res/gameunlock");
    return false;
}

void LevelUpDialog::loadControls() {
    version_ = LevelUpControl::getInstance().getVersion();
    root = control("levelup");
    if (GuideControl::isOpen()) {
        GuideControl& guide = GuideControl::getInstance();
        guide.setTypeParent(GuideType::LevelUp, root);
        guide.notify(GuideMsg::LevelUp);
    }
}

void LevelUpDialog::show(Ref<Node> /*container*/) {
    const int level = record_["level"].asInt();
    // This only keeps followUp from presenting the theme. bindNewThemeFace unlocks it in the lobby
    // all the same.
    skipUnlock_ = (GuideControl::isOpen() && level == 5) || ABTestTool::NEWUSER_POPUP_UNLOCK::skipsUnlockDialog(level);
    if (OpenOTADialog::isDLD()) {
        // Level 3 gives programme 1, level 10 gives programme 2 and any other level 0, which claim
        // reads as no dialog. Levels 4 to 9 skip the unlock.
        otaProgramme_ = level == kOtaAnnounceLevel ? 1 : level == kOtaOpenLevel ? 2 : 0;
        if (level > kOtaAnnounceLevel && level < kOtaOpenLevel) skipUnlock_ = true;
    }

    // Hidden until introduce brings them in after the fade; shown from the start, they would
    // appear before their own entrance.
    if (version_ > 1) {
        control("guang")->setVisible(false);
        control("node1/levelup")->setVisible(false);
    }
    quor::playMusic("main4");
    showMask();
    addToScene();
    // The answer is not used: the call is made this early so that a needed download has time to
    // finish before followUp asks again.
    unlockIsOpen();

    const std::int64_t now = unixTime();
    // With no earlier level-up stored, last is -1 and the log gets -1 instead of a time span.
    const std::int64_t last = preferences().getInt64(LASTTIME_LEVELUP, -1);
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10LEVEL_UP",
                                        Value::map({{"levelupto", std::to_string(level)},
                                                    {"leveluptime", std::to_string(last < 0 ? -1 : now - last)}}));
    preferences().setInt(LASTTIME_LEVELUP, now);

    setShown("newgame", false);
    // The promotion face is not in every layout, so it is looked up with findControl first;
    // prepareTopOff does the same.
    if (findControl("promotion")) setShown("promotion", false);
    // Every tenth level can carry a badge. The second check overwrites the first, so the Christmas
    // picture wins when both events are on.
    if (level % 10 == 0) {
        const ActivityCenterControl& activities = ActivityCenterControl::getInstance();
        std::string badge;
        if (version_ > 1 && activities.isShowThanksgivingSpecialExp()) badge = "2hrpower/x10.png";
        if (activities.isShowChristmasSpecial3Exp()) badge = "christmasSpecial3Exp/shengjix10.png";
        if (!badge.empty()) {
            const Ref<Sprite> mark = root->add<Sprite>({.position = root->size().center()}, badge);
            mark->setOpacity(0);
            mark->run(act::sequence(act::delay(1), act::fadeIn(0.3)));
        }
    }

    setText("node1/levelup/levelLabel", std::to_string(level));
    setText("bonusLabel", FONTS::formatFull(levelUpAmount(record_, "level_up_bonus")));
    fillRows();
    prepareTopOff();

    onClick("claim", [this] { claim(); });
    // A tap on the button may reach claim by both handlers; claimed_ lets only the first through.
    if (version_ > 1) onTapAnywhere([this] { claim(); });
    if (version_ == 3) {
        if (ADSControl::getInstance().isSDKVideoReady()) {
            onClick("collect", [this] { playVideo(); });
        } else {
            // With no video ready, the claim button moves 30 down and the thanks line is added
            // here, because fillRows leaves it out for version 3.
            setShown("collect", false);
            const Ref<Node> button = control("claim");
            button->setY(button->y() - 30);
            FONTS::addLabel(root, {.position = {root->size().width / 2, 30}}, 12, kThanks);
        }
    }
    bindNewThemeFace();
    introduce();
}

void LevelUpDialog::fillRows() {
    const int level = record_["level"].asInt();
    const int family = edition().GAME_ID;
    const bool maxBetUp = static_cast<bool>(record_["maxBetUp"]);
    setShown("arrow1", maxBetUp);
    setShown("denghao", !maxBetUp);
    if (version_ > 1) {
        setShown("wenan2", maxBetUp);
        setShown("wenan1", !maxBetUp);
    }
    // Missing amounts read as 0, so a record with neither value shows no rise.
    const bool bonusUp = levelUpAmount(record_, "special_base_bonus") > levelUpAmount(record_, "special_base_before");
    setShown("arrow2", bonusUp);
    setShown("denghao2", !bonusUp);

    const Coins bet = levelUpAmount(record_, "bet_per_line");
    const Coins special = levelUpAmount(record_, "special_base_bonus");
    const auto family2 = [](Coins value) {
        return value > kFamily2ShortAbove ? FONTS::format(value) : FONTS::formatFull(value);
    };
    const bool shortened = family == 2 && version_ > 1;
    setText("maxBet", shortened ? family2(bet) : std::to_string(bet));
    setText("coinsLabel", shortened ? family2(special) : FONTS::formatFull(special));

    // Both conditions must hold: level 16 in family 3 shows the share row, level 15 or family 4
    // does not.
    const bool share = level >= kShareFromLevel && sharesIn(family);
    setShown("shareBtn", share);
    setShown("isShare", false);
    setShown("scwf", share);
    if (!share && version_ != 3) FONTS::addLabel(root, {.position = {root->size().width / 2, 40}}, 12, kThanks);
    if (share && version_ == 1) shareOn_ = Facebook::getInstance().isLoggedIn() && level % 5 == 0;
    setShown("isShare", shareOn_);
    if (share) {
        // Only the flag and its mark change here; claim reads the flag 0.3 seconds after the tap,
        // and shares then.
        onRelease("shareBtn", [this] {
            shareOn_ = !shareOn_;
            setShown("isShare", shareOn_);
        });
    }
}

// The offer needs a user level of 21 or more, read from the user and not from the record, a layout
// with the face, and no theme to unlock, since followUp would show the theme first.
void LevelUpDialog::prepareTopOff() {
    if (User::getInstance().level <= kTopOffAboveLevel || !findControl("promotion")) return;
    LevelUpControl& control = LevelUpControl::getInstance();
    if (control.g_levelupLimit || record_["unlock_theme"] || quor::isReveVir()) return;

    // The flag in LevelUpControl outlives this dialog, so later ones make no offer while it stays
    // set.
    control.g_levelupLimit = topOff_ = true;
    const StoreItem offer = TopOffDialog::getData();
    // Kept from the same offer that fills the labels, so that the button buys what the player was
    // shown.
    topOffProduct_ = offer.item;
    setText("promotion/label_coins", FONTS::formatFull(offer.coins));
    setText("promotion/label_pay", "$" + offer.price.text());
    setText("promotion/label_ratio", fmt::format("{}%", roundToInt64(offer.ratio)));
    onClick("promotion/btn_later", [this] { complete(); });
    onClick("promotion/btn_get", [this] {
        PurchaseControl::getInstance().buy({.productId = topOffProduct_, .buyTag = std::string(TAG_LEVEL_UP_BUY)});
        // The level ends at once, without waiting for the purchase to succeed or fail.
        complete();
    });
}

void LevelUpDialog::bindNewThemeFace() {
    if (!record_["unlock_theme"]) return;
    const int themeId = record_["unlock_theme"]["theme_id"].asInt();
    setRoundIcon(*control<Sprite>("newgame/node2/iconNode/theme"), themeId);
    onClick("newgame/node2/later", [this] { complete(); });
    onClick("newgame/node2/pin", [this] { openTheme(); });
    // Done as the dialog shows, not when the face turns up, so the theme is unlocked whichever way
    // followUp goes.
    LobbyControl::getInstance().unlockTheme(themeId);
}

// Version 1 plays its timeline once and then loops a later stretch, starting when the returned
// length has passed. The others fade in for half a second before the title, light and particles
// start.
void LevelUpDialog::introduce() {
    const auto particles = [this] { addChild(create<Particles>(std::string(kParticles)), -1); };
    if (version_ == 1) {
        const double intro = runTimeLine(0, 76);
        after(intro, [this] { loopTimeLine(86, 253); });
        particles();
        return;
    }
    node->setOpacity(0);
    node->run(act::fadeIn(0.5));
    after(0.5, [this, particles] {
        const Ref<Node> title = control("node1/levelup");
        title->setVisible(true);
        // The laid-out scale is read before it is changed: a title at 0.5 starts at 2 and shrinks
        // back to 0.5.
        const double scale = title->scale();
        title->setScale(scale * 4);
        title->run(act::scaleTo(0.3, scale));
        const Ref<Node> light = control("guang");
        light->setVisible(true);
        light->run(act::sequence(act::rotateBy(2, 180), act::hide()));
        particles();
    });
}

void LevelUpDialog::claim() {
    if (std::exchange(claimed_, true)) return;
    if (otaProgramme_) create<OpenOTADialog>(otaProgramme_)->show();
    // Version 1 goes on without paying or flying coins; onExit likewise pays only above version 1.
    if (version_ == 1) return followUp();

    quor::playMusic("game2");
    const Coins bonus = LevelUpControl::takeBonus(record_);
    const Ref<Node> icon = findControl("jinbi");
    const Ref<Node> label = control("bonusLabel");
    // The coins start at the coin picture where the layout has one, else at the middle of the
    // label's left edge.
    const Vec2 from = icon ? icon->worldPosition() : label->toWorld({0, label->size().height / 2});
    User& user = User::getInstance();
    // The flight must be set up before payBonus, because coinsBefore has to be the balance without
    // this bonus.
    if (const Ref<Header> header = quor::getHeader())
        header->flyCoins({.from = from,
                          .coinsBefore = user.coins,
                          .amount = bonus,
                          .parent = this,
                          .coinScale = kCoinScale,
                          .count = kCoinsFlown});
    payBonus(bonus, ShowCoins::Later);

    after(0.3, [this] {
        if (!shareOn_) return followUp();
        // The callback ignores the share's result, so a failed or cancelled share that reports
        // back still leads on to followUp.
        Facebook::getInstance().shareLevelUp(record_["level"].asInt(),
                                             call([this](int, const std::string&) { followUp(); }));
    });
}

// The order of the checks is the priority: event, theme, offer, plain close. One record takes only
// the first that applies, and each way must lead to complete or pass the callback on, or the
// caller waits.
void LevelUpDialog::followUp() {
    if (record_["event"]) {
        hide();
        // The wait is shorter than the 3.2 seconds that hide needs to finish, so the dialog is
        // still there to start the event.
        after(version_ == 1 ? 0.6 : 1,
              [this] { EventControl::getInstance().handleEvent(record_["event"], call([this] { complete(); })); });
        return;
    }
    if (record_["unlock_theme"] && !skipUnlock_) {
        quor::playMusic("main5");
        // Without the downloaded layout the theme is presented on this dialog's own face, whose
        // buttons bindNewThemeFace has already bound.
        if (!unlockIsOpen()) {
            turnTo("newgame");
            return;
        }
        if (version_ == 1) {
            hideMask(1.0 / 6);
            root->run(act::spawn(act::fadeOut(1.0 / 6), act::scaleTo(1.0 / 6, 0.7)));
            after(0.1, [this] {
                // The callback must be handed over before the removal; the other way round, onExit
                // would find the level not completed and end it early.
                showUnlockDialog();
                removeFromParent();
            });
            return;
        }
        hideMask(1.0 / 6);
        root->run(act::fadeOut(1.2));
        after(1, [this] {
            setVisible(false);
            after(2, [this] { removeFromParent(); });
            // During a quest no unlock dialog appears: the level completes 1.8 seconds after
            // followUp, ahead of the removal at 3 seconds.
            if (EventControl29::getInstance().isInQuest()) return after(0.8, [this] { complete(); }), void();
            showUnlockDialog();
        });
        return;
    }
    if (topOff_) {
        allowAds_ = true;
        quor::playMusic("main5");
        turnTo("promotion");
        return;
    }
    allowAds_ = true;
    if (version_ == 1) return complete();
    // The callback runs after one second, while hide is still fading; when the node goes later,
    // onExit finds completed_ set and does nothing more.
    after(1, [this] { complete(); });
    hide();
}

void LevelUpDialog::showUnlockDialog() {
    // The unlock dialog completes the record, also once this one has gone.
    completed_ = true;
    // Taking the callback out leaves the running of it to the new dialog alone.
    create<UnlockThemeDialog>(record_, callback_.take())->show();
}

// Turns like a card: the old face narrows to nothing in 0.25 seconds, and the new one waits that
// long before it widens. Despite its name, height is the new face's scale on both axes.
void LevelUpDialog::turnTo(std::string_view face) {
    const Ref<Node> from = control("levelup");
    const Ref<Node> to = control(face);
    const double height = to->scale();
    from->run(act::sequence(act::scaleTo(0.25, 0, from->scale()), act::hide()));
    to->setScale(0, height);
    to->run(act::sequence(act::delay(0.25), act::show(), act::scaleTo(0.25, height, height)));
}

void LevelUpDialog::playVideo() {
    if (std::exchange(videoUsed_, true)) return;
    ADSControl& ads = ADSControl::getInstance();
    // The reward is paid also when the dialog has gone by then, so the controller holds the wait.
    const Ref<LevelUpDialog> self = this;
    // Read now, because onVideoReward doubles the amount in the record; this copy stays the share
    // that the video earned.
    const Coins bonus = levelUpAmount(record_, "level_up_bonus");
    ads.addCallFunc(plugin::Ads::RETCODE_REWARD, ADS_REWARD_TYPE::LEVEL_UP,
                    LevelUpControl::getInstance().call([self, bonus] {
                        quor::potp().send(LEVELUP_AD_REWARD,
                                          Value::map({{"coins", bonus}, {"coins_string", std::to_string(bonus)}}));
                        // After a claim the doubled amount could no longer be paid with the bonus,
                        // so the video's share goes straight to the user.
                        if (!self || self->claimed_) {
                            User::getInstance().addCoins(bonus);
                            return User::getInstance().notePaidAhead(bonus);
                        }
                        self->onVideoReward(User::collectMark());
                    }),
                    bonus);
    ads.showVideo(ADS_REWARD_TYPE::LEVEL_UP, "level_up");
}

void LevelUpDialog::onVideoReward(std::uint64_t videoCollect) {
    const Ref<Control> button = control<Control>("collect");
    button->setEnabled(false);
    button->setColor({150, 150, 150});
    const Coins bonus = levelUpAmount(record_, "level_up_bonus");
    const Coins doubled = bonus * 2;
    // The record changes before the label does, so a tap on claim during the fade already finds
    // the doubled amount. From 5,000 it becomes 10,000, with 5,000 kept as the video's share.
    record_.set("level_up_bonus", doubled);
    videoBonus_ = bonus;
    videoCollect_ = videoCollect;
    const Ref<Node> label = control("bonusLabel");
    label->run(act::fadeOut(0.5));
    // The text is swapped when the label has faded out, so the figure never jumps in sight.
    after(0.5, [this, label, doubled] {
        setText("bonusLabel", FONTS::formatFull(doubled));
        label->run(act::fadeIn(1));
    });
    // If the player claimed within this half second, claimed_ turns this call away.
    after(0.5, [this] { claim(); });
}

// Does not complete the level itself; when the dialog goes with its scene, onExit does that.
void LevelUpDialog::openTheme() {
    const int themeId = record_["unlock_theme"]["theme_id"].asInt();
    logThemeOpened(record_["level"].asInt(), themeId);
    LobbyThemeControl::getInstance().openTheme(themeId);
}

// A dialog that goes with its scene (a lost connection, a machine opened from it) still pays and ends its level, so
// that the levels behind it are not held up for good.
void LevelUpDialog::onExit() {
    LayoutNode::onExit();
    if (completed_) return;
    // No coins fly from a dialog that is leaving, so the balance counts up instead of waiting for
    // them.
    if (!claimed_ && version_ > 1) payBonus(LevelUpControl::takeBonus(record_), ShowCoins::CountUp);
    // Set even where nothing was paid, so that a video reward arriving later is paid directly and
    // not through this dialog.
    claimed_ = true;
    complete();
}

void LevelUpDialog::payBonus(Coins bonus, ShowCoins show) {
    User& user = User::getInstance();
    user.addCoins(bonus, show);
    // Only the video's share is noted as paid ahead: of 10,000 with a video share of 5,000, 5,000
    // is noted. The minimum keeps the note from exceeding what was paid.
    user.notePaidAhead(std::min(bonus, videoBonus_), videoCollect_);
}

// Timers, buttons and onExit can all arrive here; the first one runs the callback and the rest
// return.
void LevelUpDialog::complete() {
    if (std::exchange(completed_, true)) return;
    callback_.take()();
}

void LevelUpDialog::hide() {
    if (!beginHiding()) return;
    hideMask(1);
    stopTimeLines();
    node->run(act::fadeOut(1.2));
    // The ad offer comes just before the final hide, once the fade of 1.2 seconds is long over.
    after(3.2, [this] {
        tryShowAds();
        LayoutNode::hide();
    });
}

void LevelUpDialog::tryShowAds() {
    // followUp grants this on its offer and plain ways out, not on those for an event or a theme.
    if (!allowAds_) return;
    ADSControl& ads = ADSControl::getInstance();
    if (ADSExitDialog::hasRes() && ads.isStoreVideoReady("level_up"))
        create<ADSExitDialog>(ADSExitDialog::Kind::LevelUp, ads.getVideoReward())->show();
}

UnlockThemeDialog::UnlockThemeDialog(Value record, Callback<> callback)
    : LayoutNode(kUnlockLayout), record_(std::move(record)) {
    // The callback goes into the inherited event, which an initializer list cannot set, hence the
    // assignment in the body.
    event = std::move(callback);
}

void UnlockThemeDialog::loadControls() {
    root = control("root");
    const int themeId = record_["unlock_theme"]["theme_id"].asInt();
    setRoundIcon(*control<Sprite>("logo"), themeId);
    LobbyControl::getInstance().unlockTheme(themeId);
    onClick("btn_close", [this] { hide(); });
    onClick("btn_back", [this] { hide(); });
    // Playing does not hide the dialog; if it then leaves with its scene, onExit runs the
    // callback.
    onClick("btn_play", [this, themeId] {
        logThemeOpened(record_["level"].asInt(), themeId);
        LobbyThemeControl::getInstance().openTheme(themeId);
    });
}

void UnlockThemeDialog::onExit() {
    LayoutNode::onExit();
    // Covers a dialog taken away without hide, which would otherwise leave the level that it took
    // over unfinished. While it is hiding, the callback is not run from here.
    if (!isHiding) event.take()();
}

void UnlockThemeDialog::show() {
    addToScene();
    showMask(1.0 / 6);
    popIn();
}

void UnlockThemeDialog::hide() {
    popOut();
}

}
