/*
 * Shows a gained level, pays its bonus and then runs what the level brings with it. The
 * constructor picks one of two forms, a pop-up or a tip under the header, and show() branches on
 * it. The pop-up pays through collect(), the tip through a timer, and both mark the level as
 * credited. hide() then hands the record and its completion to dealOtherData() on a timer of the
 * controller, because the dialog itself is about to go. If the scene goes first, onExit() pays
 * what is still unpaid and runs the completion, so the queue of levels is not held up.
 */
#include "UI/Progress/LevelUpDialog_v4.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Quests/EventControl29.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Progress/LevelUpDialog.h"
#include "UI/Screen.h"
#include "Utils/DownloadManager.h"
#include "dataconfig/ThemeInfo.h"

namespace casino {
namespace {

// The tip layout serves two users: the level-up tip hides its Panel_3, and the unlock banner hides
// its Panel_2.
constexpr std::string_view kPopup = "lvup_v4/levelup01";
constexpr std::string_view kTip = "lvup_v4/levelup02";
constexpr std::string_view kExpTip = "lvup_v4/levelup03";
constexpr std::string_view kFolder = "lvup_v4/";
constexpr double kArtScale = 0.625;

// From these values on, labels use the shortened form. The bonus has limits of its own, since the
// tip shortens it much earlier: 25,000,000 is written in full on the pop-up and shortened on the
// tip.
constexpr Coins kShortFrom = 100'000;
constexpr Coins kPopupCoinsShortFrom = 1'000'000'000'000;
constexpr Coins kTipCoinsShortFrom = 10'000'000;

constexpr double kTipDrop = 390;
constexpr double kBannerDrop = 100;
// Shorter than the 0.5 s that hide() waits before removing the dialog, so the follow-ups start
// while it is still fading.
constexpr double kFollowUpDelay = 0.4;

/// In full below the threshold, shortened from it.
std::string shown(Coins value, Coins threshold, NumberStyle shortening = NumberStyle::TwoDecimals) {
    // The threshold itself is already shortened: with 100,000 as the limit, 99,999 is written in
    // full and 100,000 is not.
    return value < threshold ? FONTS::formatFull(value) : FONTS::format(value, shortening);
}

void setRoundIcon(Sprite& sprite, int themeId) {
    const std::string icon = quor::getRoundIconByID(themeId);
    sprite.setPicture(icon);
    // A picture whose path contains 2x_ is drawn at half scale; another one keeps the scale that
    // the sprite already has.
    if (icon.find("2x_") != std::string::npos) sprite.setScale(0.5);
}

/// A short stay of the follow-ups on the controller, which outlives the dialogs and scenes.
void later(double seconds, std::function<void()> run) {
    LevelUpControl& control = LevelUpControl::getInstance();
    // Both the wrapped call and the timer group belong to the controller, so the removal of a
    // dialog does not cancel the run.
    TimerCallFunc::getInstance().addCallFunc(control.call(std::move(run)), seconds, TimerGroup(control));
}

/// The banner and the experience tip stand just under the header, as the level-up tip hangs from it: a layout lies
/// winFixY up, in the middle of a taller screen, and these go up with the header by as much again.
void riseWithTheHeader(Node& panel) {
    panel.setY(panel.y() + quor::winFixY());
}

/// The banner that names a machine that a level has opened.
class ThemeUnlockBanner final : public LayoutNode {
public:
    ThemeUnlockBanner(int themeId, bool lower) : LayoutNode(kTip), themeId_(themeId), lower_(lower) {}

private:
    // The banner adds itself to the scene and times its own end, so creating it is enough and
    // showThemeUnlock() makes no further call.
    void init() override {
        LayoutNode::init();
        node->setScale(kArtScale);
        riseWithTheHeader(*this);
        // Another level waiting in the queue will hang its tip under the header, so the banner
        // leaves that place free by standing 100 lower.
        if (lower_) setY(y() - kBannerDrop);
        addToScene();
        runTimeLine(180, 210);
        after(5, [this] { hide(); });
    }

    void loadControls() override {
        setShown("Panel_2", false);
        setRoundIcon(*control<Sprite>("round"), themeId_);
        // The lobby hears of the unlock as the controls load, not on a tap, so a player who
        // ignores the banner does not hold it back.
        LobbyControl::getInstance().unlockTheme(themeId_);
        const Ref<Node> shine = control("dadi");
        addSpinAnimation(shine, {.path = std::string(kFolder) + "lvupLiuguang",
                                 .position = shine->size().center(),
                                 .keep = true,
                                 .loop = true});
        // The button queues the machine's pack, theme_resource/theme12 for machine 12, and closes
        // the banner without waiting for the download.
        onClick("Button_1", [this] {
            const std::string pack = "theme_resource/theme" + std::to_string(themeId_);
            DownloadManager::getInstance().addTask(pack, pack, DownloadManager::Kind::Pack);
            hide();
        });
    }

    // Left empty so that the base's listener is not set up for a banner, as the level-up tip also
    // does without it.
    void addLayoutNodeEventListener() override {}

    void hide() override {
        // The button and the five-second timer both end here; the first one through closes the
        // banner and the later one does nothing.
        if (!beginHiding()) return;
        stopTimeLines();
        runTimeLine(220, 250);
        after(0.5, [this] { LayoutNode::hide(); });
    }

    int themeId_;
    bool lower_;
};

/// What the next level takes, shown when the header's experience bar is tapped.
class ExpTipNode final : public LayoutNode {
public:
    ExpTipNode(LevelUpDialog_v4::ExpTip tip, Callback<> done)
        : LayoutNode(kExpTip), tip_(tip), done_(std::move(done)) {}

private:
    void init() override {
        LayoutNode::init();
        node->setScale(kArtScale);
        riseWithTheHeader(*this);
        runTimeLine(20);
        addToScene();
        // Transparent before the fade starts, so the tip does not flash up at full strength.
        node->setOpacity(0);
        node->run(act::fadeIn(0.25));
        after(20, [this] { hide(); });
    }

    void loadControls() override {
        // The experience still needed is a fraction-carrying double and is rounded to a whole
        // number for the label.
        setText("label_levelup", FONTS::formatFull(roundToInt64(tip_.exp)));
        setText("label_coins", FONTS::formatFull(tip_.bonus));
        control("diamond")->add<Sprite>("header/baoshi.png");
        onTapAnywhere([this] { hide(); });
    }

    void hide() override {
        if (!beginHiding()) return;
        node->run(act::fadeOut(0.5));
        after(0.5, [this] {
            // The completion is moved into a local before the base hides the node, so it can still
            // run last without touching a member of a tip that may be gone.
            Callback<> done = done_.take();
            LayoutNode::hide();
            done();
        });
    }

    LevelUpDialog_v4::ExpTip tip_;
    Callback<> done_;
};

}

// The controller is asked once, for the layout, and tip_ is read back from the chosen path. The
// form and its layout therefore agree even if the controller's answer changes later.
LevelUpDialog_v4::LevelUpDialog_v4(Value record, Callback<> done)
    : LayoutNode(LevelUpControl::getInstance().isUseHeaderTips() ? kTip : kPopup), record_(std::move(record)),
      done_(std::move(done)), tip_(layoutPath == kTip) {}

bool LevelUpDialog_v4::canShow() {
    return hasLayout(kPopup);
}

void LevelUpDialog_v4::open(const Value& record, Callback<> done) {
    create<LevelUpDialog_v4>(record, std::move(done))->show();
}

void LevelUpDialog_v4::init() {
    LayoutNode::init();
    node->setScale(kArtScale);
}

void LevelUpDialog_v4::addLayoutNodeEventListener() {
    // The pop-up keeps the base's listener; the tip goes without it.
    if (!tip_) LayoutNode::addLayoutNodeEventListener();
}

void LevelUpDialog_v4::loadControls() {
    fillLabels();
    if (tip_) {
        setShown("Panel_3", false);
        // The root differs by form, and the glow is centred on it, so it must be set before the
        // delayed effect runs.
        root = control("banzi");
        after(0.35, [this] {
            addSpinAnimation(
                root, {.path = std::string(kFolder) + "tipsKuang", .position = root->size().center(), .keep = true});
        });
        return;
    }

    root = control("panel");
    // Of the badges under this node, the one named after the player's VIP level stays visible:
    // level 3 leaves VIP3. With no badge of that name, none is shown.
    const std::string badge = "VIP" + std::to_string(User::getInstance().vip_level);
    for (const Ref<Node>& child : control("2")->children())
        child->setVisible(child->name() == badge);
    control("guang")->run(act::forever(act::rotateBy(4.5, 360)));
    after(2.5, [this] {
        const Ref<Node> button = control("btn_collect");
        addSpinAnimation(
            button,
            {.path = std::string(kFolder) + "ansg", .position = button->size().center(), .keep = true, .loop = true});
    });
    after(0.8, [this] {
        root->add<Particles>({.position = root->size().center(), .scale = 1.6, .z = -1},
                             std::string(kFolder) + "particle/levelup.plist");
    });
    // For the first two seconds a touch elsewhere on the panel is ignored, so a stray tap does not
    // collect at once. The button itself works from the start.
    after(2, [this] { touchOpen_ = true; });
    // Auto-spin must not wait for a tap, so the bonus is collected after six seconds; if the
    // player was quicker, collected_ turns this call into nothing.
    if (LevelUpControl::getInstance().isAutoSpin()) after(6, [this] { collect(); });
    onClick("btn_collect", [this] { collect(); });
    // The panel fills the screen, so a touch anywhere is a touch on it.
    onTapAnywhere([this] {
        if (touchOpen_) collect();
    });
}

// Both forms show the same values under different label names. The amounts go through
// levelUpAmount(), so a damaged one reads as nothing, in line with what is paid.
void LevelUpDialog_v4::fillLabels() {
    const Value& r = record_;
    const Coins bonus = levelUpAmount(r, "level_up_bonus");
    setText("label_level", shown(r["level"].asInt64(), kShortFrom));
    setText("label_coins", shown(bonus, tip_ ? kTipCoinsShortFrom : kPopupCoinsShortFrom));
    setText(tip_ ? "label_coins3" : "label_1", shown(levelUpAmount(r, "bet_per_line"), kShortFrom));
    setText(tip_ ? "label_vip" : "label_2", shown(levelUpAmount(r, "vip_points_delta"), kShortFrom));
    setText(tip_ ? "label_coins1" : "label_3",
            shown(levelUpAmount(r, "special_base_bonus"), kShortFrom, NumberStyle::Floor));
    setText(tip_ ? "label_coins2" : "label_4",
            shown(levelUpAmount(r, "special_mega_bonus"), kShortFrom, NumberStyle::Floor));
}

void LevelUpDialog_v4::show() {
    if (tip_) return showTip();
    showPopup();
}

void LevelUpDialog_v4::showPopup() {
    // Added unseen and revealed together with the start of its time line, so the panel is not seen
    // standing still first.
    addToScene();
    setVisible(false);
    after(0.1, [this] {
        setVisible(true);
        runTimeLine(0, 150);
    });
    if (GuideControl::isOpen()) {
        GuideControl& guide = GuideControl::getInstance();
        // The guide is given the panel to attach to before it is notified, so the parent is in
        // place when it reacts.
        guide.setTypeParent(GuideType::LevelUp, root);
        guide.notify(GuideMsg::LevelUp);
    }
}

void LevelUpDialog_v4::showTip() {
    const Ref<Header> header = quor::getHeader();
    if (!header) {
        // Nowhere to hang the tip: the level is paid and done at once, so that the queue goes on.
        User::getInstance().addCoins(LevelUpControl::takeBonus(record_));
        // Taking the completion leaves done_ empty, which makes a later onExit() return early
        // instead of paying again.
        dealOtherData(record_, done_.take());
        return removeFromParent();
    }
    // A z of -1 puts the tip behind the header, so that it seems to come out from under it.
    header->addChild(this, -1);
    // The layout lies winFixY up in its node, as every layout does; under the header, on tablets too, it must not.
    setPosition(-header->worldPosition().x, -kTipDrop - quor::winFixY());
    runTimeLine(20, 50);

    // The tip pays by itself after a second. credited_ is set before the coins fly; if the scene
    // goes within that first second, it is still false and onExit() pays instead.
    after(1, [this] {
        const Ref<Node> coin = control("jinbi");
        credited_ = true;
        quor::flyCoinsFrom(coin->worldPosition(), quor::getHeader(), LevelUpControl::takeBonus(record_), 0.2);
        quor::stopMusic("game3");
        quor::playMusic("pop_small", {.folder = std::string(kFolder) + "music/"});
        addSpinAnimation(coin,
                         {.path = std::string(kFolder) + "tipsJinbi", .position = coin->size().center(), .scale = 4});
    });
    // The second part of the time line starts 4.5 s after the tip appears, and the tip leaves at
    // 8.5 s.
    after(4.5, [this] { runTimeLine(65, 120); });
    after(8.5, [this] { hide(); });
}

void LevelUpDialog_v4::collect() {
    // The button, a touch on the panel and the auto-spin timer can all arrive here; the exchange
    // lets the first through, so the bonus is taken once.
    if (tip_ || std::exchange(collected_, true)) return;
    setTouchable("btn_collect", false);
    credited_ = true;
    // The flight of the coins returns its length, which is how long the pop-up stays before it
    // closes.
    after(quor::flyCoinsOnButton(control("btn_collect"), LevelUpControl::takeBonus(record_)), [this] { hide(); });
}

void LevelUpDialog_v4::hide() {
    if (!beginHiding()) return;
    if (tip_) {
        stopTimeLines();
        runTimeLine(140, 160);
    } else {
        node->run(act::fadeOut(0.5));
    }
    // The completion is moved out of the dialog here. From now on onExit() finds done_ empty and
    // leaves the rest to the controller's timer.
    later(kFollowUpDelay,
          [record = record_, done = done_.take()]() mutable { dealOtherData(record, std::move(done)); });
    after(0.5, [this] { LayoutNode::hide(); });
}

// Gone with its scene before it closed: the level is paid and done, so that the levels behind it go on.
void LevelUpDialog_v4::onExit() {
    LayoutNode::onExit();
    // An empty done_ means that the level was already handed on, by hide() or by the branch of
    // showTip() without a header. Otherwise the completion runs directly, without the record's
    // event or unlock banner.
    if (!done_) return;
    if (!credited_) User::getInstance().addCoins(LevelUpControl::takeBonus(record_));
    credited_ = true;
    done_.take()();
}

void LevelUpDialog_v4::dealOtherData(Value record, Callback<> done) {
    if (const Value event = record["event"]) {
        // Erased before it is handled: when the event is over, this method is entered again with
        // the same record, finds no event and goes on to the unlock.
        record.erase("event");
        EventControl::getInstance().handleEvent(event, LevelUpControl::getInstance().call([record, done]() mutable {
            dealOtherData(record, done.take());
        }));
        return;
    }
    if (record["unlock_theme"]) {
        // During a quest the banner is left out, but the music still changes and `done` still
        // runs.
        if (!EventControl29::getInstance().isInQuest())
            showThemeUnlock(record["unlock_theme"]["theme_id"].asInt(), LevelUpControl::getInstance().hasQueued());
        quor::playMusic("main5");
    }
    done();
}

void LevelUpDialog_v4::showThemeUnlock(int themeId, bool moreQueued) {
    if (!canShow()) return;
    // Lowered only if another level is queued and will come as a tip; a pop-up does not use the
    // place under the header.
    create<ThemeUnlockBanner>(themeId, moreQueued && LevelUpControl::getInstance().isUseHeaderTips());
}

Ref<Node> LevelUpDialog_v4::showHeaderTips(ExpTip tip, Callback<> done) {
    // Without the art `done` is not called here, so the caller has to look at the empty result.
    // Otherwise the tip adds itself to the scene, and the returned node is just a handle to it.
    if (!hasLayout(kExpTip)) return {};
    Owned<ExpTipNode> node = create<ExpTipNode>(tip, std::move(done));
    return node.ref();
}

}
