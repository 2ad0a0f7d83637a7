/*
 * Plays the wheel bonus from its intro to the payout, and draws the machine's start banner and
 * collect panel. A tap takes one stop out of the record's `items` and spins the next wheel to it;
 * after the stop the game is saved, and then either the layout grows for another tap or the
 * collect begins. `isClicked_` shuts out taps while something moves, and `collecting_` lets the
 * collect begin once, so any new delayed call on `layer_` has to respect both. The machine's panel
 * pays through one callback of the game and ends the game through the other.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/TabletStage.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/CrazyMoney/CrazyMoney.h"
#include "Themes_free/features/PrizeWheel.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/LayoutNode.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino::crazy_money {
namespace {

// On the machine the collect panel and the banner, at 110, cover the wheels' layer at 100.
constexpr int kBonusZ = 100, kBannerZ = 110;
constexpr FrameSpan kIntro{0, 210};
// The length of `kIntro` at 60 frames a second: 210 / 60 = 3.5. Taps open after this time, so it
// has to change together with the frames.
constexpr double kIntroTime = 3.5;
constexpr double kStopShow = 2;
// Both growth spans are 25 frames long, and 25 / 60 = 0.4167. The finger and the next tap wait for
// this time, not for the timeline itself.
constexpr double kGrowTime = 0.4167;
constexpr Vec2 kFingerAt{50, 0};
constexpr std::array<const char*, kTiers> kTierNames{"grand", "major", "minor", "mini"};
// The most digits with which each pool is still written in full, in the order of `kTierNames`.
// With 9 for the major, 999,999,999 stays whole and 1,000,000,000 is shortened.
constexpr std::array<int, kTiers> kFullDigits{11, 9, 8, 6};
constexpr Color kLockedGrey = Color::grey(84);

/// Where the pointer meets the first boundary, and how far past each one it still ticks.
struct PointInfo {
    double firstTouchAngle;
    double missTouchAngle;
};

// One row for each wheel, read at `wheel.index - 1`, since wheels count from 1.
struct WheelSettings {
    double timeScale;
    double startOffset;
    PointInfo pointInfo;
    Vec2 winSpot;
    // Frames played after this wheel's stop when the record holds another one. The last wheel has
    // none, and `becomeBig` then returns 0.
    std::optional<FrameSpan> growth;
};
constexpr std::array<WheelSettings, kWheels> kWheelSettings{{
    {2, 4, {2, 7}, {640, 460}, FrameSpan{250, 275}},
    {1, 6, {4, 7}, {640, 446}, FrameSpan{350, 375}},
    {1, 8, {6, 7}, {640, 350}, std::nullopt},
}};

/// The sounds of the intro, by the second at which each starts.
constexpr std::pair<double, const char*> kIntroSounds[] = {{0.4167, "w_wheelchange"}, {0.9167, "w_wheelchange"},
                                                           {1.3333, "w_wheelchange"}, {1.8333, "s5"},
                                                           {2.0, "w_getready"},       {2.9167, "w_goodluck"}};

/// Where a machine with one win clip for its wheels plays it.
constexpr Vec2 kSharedWinSpot{640, 350};
constexpr double kShineDelay = 0.2833;
constexpr int kRaisedButtonZ = 10;

constexpr const char* kSpinSounds[] = {"w_wheelspin1_1", "w_wheelspin2", "w_wheelspin3"};
constexpr double kSecondSpinSound = 9;

std::string poolText(Coins value, int fullDigits) {
    return "$" + (value < std::pow(10.0, fullDigits) ? FONTS::formatFull(value)
                                                     : FONTS::format(value, NumberStyle::TwoDecimals));
}

}

/// Up to three wheels, stacked in one layout, each spun by a tap to the stop that the record names. The codes of
/// their segments are the machine's own.
class BonusGameCrazyMoney final : public BonusGame {
public:
    using BonusGame::BonusGame;

    // Nothing is left to do on entering: `init` builds the layer and starts the intro, which opens
    // the game to taps by itself.
    void enterBonusGame() override {}

    // A resumed game spins no wheel again; it goes straight to paying the recorded `bonus_value`.
    // Any `selectValue_` that is not negative picks the plain collect panel, so 1 serves here.
    void resumeBonusGame() override {
        selectValue_ = 1;
        showCollect();
    }

private:
    struct Wheel {
        int index = 0;
        Owned<PrizeWheel> spinner;
        Ref<Node> node;
        // Degrees by which the wheel's art is turned at the start. The spinner gets the same angle
        // as its offset, and the two must agree or the wheel would come to rest on another
        // segment.
        double fixAngle = 0;
        int selectIndex = 0;
    };

    /// A lock or a key, named by its segment within its group.
    static Ref<Node> segmentMark(const Wheel& wheel, std::string_view group, int segment) {
        // The result is empty when the wheel has no such group, so callers test it before use.
        const Ref<Node> marks = wheel.node->findDescendant(group);
        return marks ? marks->findChild(std::to_string(segment)) : Ref<Node>();
    }

    // The cast is to a reference, so it throws `std::bad_cast` when the game is registered for a
    // theme that is not a `CrazyMoneyMachine`.
    CrazyMoneyMachine& machine() const { return dynamic_cast<CrazyMoneyMachine&>(*theme); }

    void init() override {
        BonusGame::init();
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_wheel/wheel"));
        // The reference is taken before `made` is moved into the theme, which owns the layer from
        // then on.
        layer_ = made;
        quor::exShadow(layer_->node);
        layer_->node->setScale(kArtScale);
        theme->addChild(std::move(made), kBonusZ);
        fillTabletScreen(*theme, *layer_);
        initLayout();
        keepBlastNodeOffPlaques();
    }

    void initLayout() {
        initWheels();
        const int level = machine().betLevel();
        for (int tier : range(1, kTiers)) {
            const auto label = layer_->control<Label>(kTierNames[tier - 1]);
            label->setText(poolText(machine().jackpotSumPool()[tier - 1], kFullDigits[tier - 1]));
            // At bet level 3, for example, `tier < 3` locks the grand and the major, while the
            // minor and the mini stay open.
            const bool locked = tierLocked(tier, level);
            label->setColor(locked ? kLockedGrey : Color::white());
            layer_->setShown(fmt::format("{}_grey", kTierNames[tier - 1]), locked);
        }
        layer_->addTouchEvent(layer_->control<Control>("clickArea"), call([this] { onTap(); }));
        isClicked_ = true;
        layer_->runTimeLine(kIntro.first, kIntro.last);
        for (const auto& [at, sound] : kIntroSounds)
            layer_->after(at, [this, sound] { theme->playMusic(sound); });
        // Opens the first wheel to taps and hides the top bar's labels, which `exitBonusGame`
        // shows again.
        layer_->after(kIntroTime, [this] {
            // A resumed game is already at its collect.
            if (collecting_) return;
            isClicked_ = false;
            machine().showTopBarLabels(false);
            showFinger();
        });
    }

    /// The wheels' jackpot plaques come to stand in the column left of the reels, where the footer's blast node draws
    /// over the shadow that dims the rest of the machine: it finds its room around where the intro leaves them.
    void keepBlastNodeOffPlaques() {
        if (!theme->sidesStand()) return;
        // The last frame has to be showing while the room is measured. The first is put back
        // afterwards, so that the intro is not seen to begin at its end.
        layer_->node->showFrame(kIntro.last);
        keepBlastNodeBesideReels(*theme);
        layer_->node->showFrame(kIntro.first);
    }

    void initWheels() {
        const Coins totalBet = theme->ctl->getCurTotalBet();
        const int level = machine().betLevel();
        const SegmentTable& table = machine().tables().segments;
        for (int index : range(1, kWheels)) {
            const WheelSettings& settings = kWheelSettings[index - 1];
            const std::vector<int>& codes = table[index - 1];
            const int n = static_cast<int>(codes.size());
            // The division needs a list of codes that is not empty, and the draw below needs at
            // least two, as its range runs from 1 to `n / 2`.
            const double sector = 360.0 / n;
            Wheel wheel{.index = index, .node = layer_->control(fmt::format("wheel{}", index))};
            // Turns the wheel by whole segments plus its own small offset, so it starts
            // differently from game to game. With 12 segments a sector is 30 degrees, and the
            // first wheel starts at 34, 64 and so on up to 184.
            wheel.fixAngle = rng().between(1, n / 2) * sector + settings.startOffset;
            wheel.node->child("art")->setRotation(-wheel.fixAngle);
            WheelLook look{.segments = n,
                           .firstRest = -sector / 2,
                           .spin = {.motion = WheelMotion::WindUp, .fullTurns = 5, .timeScale = settings.timeScale},
                           .pointer = WheelPointer{.firstPeg = settings.pointInfo.firstTouchAngle,
                                                   .window = settings.pointInfo.missTouchAngle}};
            wheel.spinner = create<PrizeWheel>(look, wheel.node, layer_->control("pointer"));
            wheel.spinner->setOffset(wheel.fixAngle);
            for (int segment = 1; segment <= n; ++segment) {
                const int code = codes[segment - 1];
                // The number shown is the code times the total bet. Keys and jackpots, at 0 and
                // below, get no text.
                if (code > 0)
                    wheel.node->descendant<Label>(fmt::format("label_coins{}", segment))
                        ->setText(FONTS::format(timesCoins(totalBet, code)));
                if (index > 1 && code < 0)
                    if (const Ref<Node> lock = segmentMark(wheel, "locks", segment))
                        lock->setVisible(std::abs(code) >= level);
            }
            // `rotateWheel` and `onStop` hold references to these elements across delays, so the
            // vector must not grow or shrink once this loop is done.
            wheels_.push_back(std::move(wheel));
        }
    }

    void showFinger() {
        finger_ =
            addThemeClip(*theme, layer_->control("touch"), "finger", {.position = kFingerAt, .end = ClipEnd::Loop});
    }

    void onTap() {
        if (isClicked_ || collecting_) return;
        if (finger_) finger_->removeFromParent();
        Value items = data["items"];
        // With no stop left, or after the third wheel, a tap leads to the plain collect panel
        // instead of a spin.
        if (items.empty() || next_ > kWheels) {
            selectValue_ = 1;
            return showCollect();
        }
        Wheel& wheel = wheels_[next_ - 1];
        const std::vector<int>& codes = machine().tables().segments[wheel.index - 1];
        // A stop off the wheel ends the game with what is won so far.
        const std::optional<int> stop = replyInt(items.removeAt(1), 1, static_cast<int>(codes.size()), "wheel stop");
        if (!stop) {
            selectValue_ = 1;
            return showCollect();
        }
        // The wheel counts as used before it turns, so the next accepted tap goes to the one after
        // it.
        ++next_;
        wheel.selectIndex = *stop;
        // Stops count from 1 and codes from 0. The value outlives the spin: `playAnimation` reads
        // it for the key, and the collect panel for the jackpot, so the last wheel spun decides
        // which panel shows.
        selectValue_ = codes[*stop - 1];
        isClicked_ = true;
        rotateWheel(wheel);
    }

    void rotateWheel(Wheel& wheel) {
        theme->playMusic(kSpinSounds[wheel.index - 1]);
        // The first wheel has a second sound, which starts 9 seconds into its spin.
        if (wheel.index == 1) layer_->after(kSecondSpinSound, [this] { theme->playMusic("w_wheelspin1_2"); });
        wheel.spinner->spin(wheel.selectIndex, call([this, &wheel] { onStop(wheel); }));
    }

    // The win shows for `kStopShow` seconds before anything else happens. Saving comes ahead of
    // the branch, so it takes place after the last wheel too. Taps stay shut until the growth is
    // over.
    void onStop(Wheel& wheel) {
        playAnimation(wheel);
        layer_->after(kStopShow, [this, &wheel] {
            saveBonus();
            if (data["items"].empty()) return showCollect();
            const double grow = becomeBig(wheel);
            layer_->after(grow, [this] { isClicked_ = false; });
        });
    }

    void playAnimation(const Wheel& wheel) {
        const WheelSettings& settings = kWheelSettings[wheel.index - 1];
        // With one shared clip the wheels play `animation1` to `animation3` of it. Otherwise the
        // first two share `wheel_win` as `animation1` and `animation2`, and the third plays
        // `animation1` of `wheel3_win`.
        if (machine().shape().oneWheelWin) {
            const std::string animation = fmt::format("animation{}", wheel.index);
            addThemeClip(*theme, layer_->node, "wheel_win",
                         {.position = kSharedWinSpot, .z = kBonusZ, .scale = 1, .animation = animation});
        } else {
            const char* clip = wheel.index < kWheels ? "wheel_win" : "wheel3_win";
            const std::string animation = wheel.index == 2 ? "animation2" : "animation1";
            addThemeClip(*theme, layer_->node, clip,
                         {.position = settings.winSpot, .z = kBonusZ, .scale = 1, .animation = animation});
        }
        // A code of 0 is a key on the first two wheels, where there is a next wheel to open. Every
        // other stop, a plain prize included, gets the jackpot sound.
        if (wheel.index < kWheels && selectValue_ == 0) {
            if (const Ref<Node> key = segmentMark(wheel, "keys", wheel.selectIndex)) key->setVisible(false);
            addThemeClip(*theme, layer_->node, "key", {.position = settings.winSpot, .z = kBonusZ, .scale = 1});
            theme->playMusic("w_key");
        } else {
            theme->playMusic("w_jackpotget");
        }
    }

    // Returns the seconds until the next tap may count. Without a growth span there is no finger
    // either, and the caller reopens taps at once.
    double becomeBig(const Wheel& wheel) {
        const std::optional<FrameSpan> growth = kWheelSettings[wheel.index - 1].growth;
        if (!growth) return 0;
        layer_->runTimeLine(growth->first, growth->last);
        theme->playMusic("w_wheelchange");
        layer_->after(kGrowTime, [this] { showFinger(); });
        return kGrowTime;
    }

    void showCollect() {
        // The intro's end, a tap and a resume can each lead here or run beside it; the exchange
        // lets the first call through and drops the rest.
        if (std::exchange(collecting_, true)) return;
        isClicked_ = true;
        // An unreadable `bonus_value` pays 0, so the game still comes to its end.
        const Coins win = replyCoins(data["bonus_value"], "bonus value").value_or(0);
        machine().showBonuesCollect(selectValue_, win, call([this, win](Node& button) {
                                        return ctl->collectFinalCoins(quor::scene(), button.worldPosition(), win);
                                    }),
                                    call([this] { exitBonusGame(); }));
    }

    // Runs when the collect panel has closed. The layer is taken down before `finish` reports the
    // win.
    void exitBonusGame() {
        machine().showTopBarLabels(true);
        machine().afterBonus();
        const Coins win = replyCoins(data["bonus_value"], "bonus value").value_or(0);
        if (layer_) layer_->removeFromParent();
        finish(win);
    }

    Ref<LayoutNode> layer_;
    std::vector<Wheel> wheels_;
    Ref<Clip> finger_;
    int next_ = 1;
    int selectValue_ = 1;
    bool isClicked_ = true;
    bool collecting_ = false;
};

// Shows the opening banner for 3.5 seconds in all. The start, jackpot and collect faces share one
// layout, so the two not wanted are hidden first. The closing frames, 100 to 107, start at 3.0 and
// have half a second before the banner is removed.
void CrazyMoneyMachine::showBonuesStartLayer() {
    const Ref<Layout> banner =
        add<Layout>({.position = {0, quor::winFixY()}, .scale = kArtScale, .z = kBannerZ, .name = "bonusBanner"},
                    getPic("bonus_wheel/banner"));
    const Ref<Node> start = banner->descendant("start");
    banner->descendant("jackpot")->setVisible(false);
    banner->descendant("collect")->setVisible(false);
    const Ref<Clip> flag =
        addThemeClip(*this, start, "banner", {.position = {640, 380}, .z = 2, .scale = 1, .end = ClipEnd::Hold});
    const Ref<Clip> glow =
        addThemeClip(*this, start, "glow", {.position = {640, 380}, .scale = 1, .end = ClipEnd::Hold});
    banner->play(0, 67);
    playMusic("w_presidentbonus");
    banner->after(
        0.5, [glow] { glow->play("animation2"); }, glow);
    banner->after(
        3.0,
        [banner, flag, glow] {
            flag->play("animation3");
            glow->play("animation3");
            banner->play(100, 107);
        },
        flag);
    banner->after(3.5, [banner] { banner->removeFromParent(); });
}

void CrazyMoneyMachine::showBonuesCollect(int selectValue, Coins win, Callback<double(Node&)> pay, Callback<> done) {
    quor::stopMusic();
    // The money tree's panel stands on the running scene, over whatever the machine shows.
    Node& host = shape_.collectOnScene ? *quor::scene() : static_cast<Node&>(*this);
    const Ref<Layout> panel =
        host.add<Layout>({.position = {0, quor::winFixY()}, .scale = kArtScale, .z = kBannerZ, .name = "bonusCollect"},
                         getPic("bonus_wheel/banner"));
    panel->descendant("start")->setVisible(false);
    const bool jackpot = selectValue < 0;
    const Ref<Node> shown = panel->descendant(jackpot ? "jackpot" : "collect");
    panel->descendant(jackpot ? "collect" : "jackpot")->setVisible(false);
    shown->setVisible(true);
    if (jackpot) {
        // Code -4 gives tier 1, the grand, and -1 gives tier 4, the mini, so of the four titles
        // just the matching one stays visible.
        const int tier = tierOfCode(selectValue);
        for (int title : range(1, kTiers))
            shown->descendant(fmt::format("title{}", title))->setVisible(title == tier);
    }
    playMusic(jackpot ? "w_jackpot" : "s3");
    // Exactly 1,000,000,000 is still written in full; the short form starts above it.
    shown->descendant<Label>("coins")->setText("$" +
                                               (win > 1'000'000'000 ? FONTS::format(win) : FONTS::formatFull(win)));
    panel->play(0, 58);
    const auto button = shown->descendant<Control>("btn_collect");
    if (shape_.collectOnScene) {
        button->setZOrder(kRaisedButtonZ);
        panel->after(kShineDelay, [this, shown] { addDialogEffects(shown); });
    }
    quor::addBtnClickEvent(button, call([this, panel, button, pay, done] {
                               // The flag keeps a second press from paying twice. It belongs to
                               // the machine, which outlives the panel, so it is cleared again
                               // below for the next bonus.
                               if (std::exchange(collected_, true)) return;
                               const double flight = pay(*button);
                               // The panel waits until the coins have landed, then plays its
                               // closing frames: 7 frames take about 0.12 seconds, inside the
                               // delay of 1/6. The game ends before the music is chosen, and the
                               // panel removes itself last, since the sequence runs on it.
                               panel->run(act::sequence(act::delay(flight),
                                                        panel->call([panel] { panel->play(100, 107); }),
                                                        act::delay(1.0 / 6), panel->call([this, done] {
                                                            collected_ = false;
                                                            done();
                                                            playMusic(inFreeSpins() ? "s0" : "s4");
                                                        }),
                                                        act::removeSelf()));
                           }));
}

// One class serves all the registrations; where the machines differ, it asks `shape()` and
// `tables()`.
const RegisterBonusGame<BonusGameCrazyMoney> crazyMoney{30043};
const RegisterBonusGame<BonusGameCrazyMoney> radododoZiduVeri2{40066};
/// The money tree's wheels differ only in what the machine's shape says.
using DuzurIvadUrevir = BonusGameCrazyMoney;
const RegisterBonusGame<DuzurIvadUrevir> moneyTree{30045};

}
