/*
 * Celebrates a big, mega or super win in two styles, each with an art pack of its own. The level
 * picks the title, while the win's multiple of the total bet sets how long the count runs. The
 * static `isAvailable`, `preload` and `play` serve the routes in the header; `play` creates the
 * dialog and calls `show`, which schedules everything else by delays from its own start. The coin
 * loops test `isHiding`, so closing ends the fountains without cancelling the loop.
 */
#include "UI/Dialog_effect/HugeWinDialog.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

std::string_view nameOf(WinLevel level) {
    return level == WinLevel::Super ? "super" : level == WinLevel::Mega ? "mega" : "big";
}

namespace first {

enum Set { Title = 1, Fountain };

// The title frames depend on the level, the coin frames do not. That is why `hasPack` can ask with
// any level and still answer for the three of them.
CelebrationArt artOf(WinLevel level) {
    return {"commonEffect/win_1/",
            {{fmt::format("effect_{}_win/%d.png", nameOf(level)), 22, 24}, {"effect_coins/%d.png", 19, 12}}};
}

bool hasPack() {
    return artOf(WinLevel::Big).has("effect_coins/1.png");
}

}

namespace second {

enum Set { Title = 1, TitleFollowUp, BarGlow, Fountain };
enum Z { BackSparksZ = 1, TitleZ, LabelZ, BarZ, CoinsZ, FrontSparksZ };
constexpr double kFountainScale = 1.2;

CelebrationArt artOf(WinLevel level) {
    return {"commonEffect/win_2/",
            {{fmt::format("{}_win/effect_1/%d.png", nameOf(level)), 7, 24},
             {fmt::format("{}_win/effect_2/%d.png", nameOf(level)), 9, 24},
             {"common_effect/effect_1/%d.png", 14, 24},
             {"common_effect/effect_2/%d.png", 38, 24}}};
}

// Both `show` and `onClose` take the name from here, so the sound that is stopped is the one that
// was started.
std::string_view loopingSound(WinLevel level) {
    return level == WinLevel::Big ? "win4" : "win6";
}

std::string_view levelSound(WinLevel level) {
    return level == WinLevel::Super ? "win8" : level == WinLevel::Mega ? "win7" : "win5";
}

}

}

// The count takes one second per multiple, up to 100 s: a win of 25 bets runs for 25 s, one of 300
// bets for 100 s.
HugeWinDialog_1::HugeWinDialog_1(ThemeControl& control, const CelebratedWin& win, CelebrationArt celebrationArt,
                                 Callback<> ended)
    : CountUpDialog(control, win.coins, std::move(celebrationArt), std::move(ended)),
      duration_(std::min(multipleOf(win.totalBet), 100.0)) {}

// The theme's flag governs the single-spin routes; the free-spin pair below asks for the pack
// alone.
bool HugeWinDialog_1::isAvailable(ThemeControl& ctl) {
    return ctl.theme->isShowWinNotify && first::hasPack();
}

void HugeWinDialog_1::preload(WinLevel level) {
    first::artOf(level).preload();
}

// Callers must have checked that the pack is there: `tryPlay` does it through `isAvailable`,
// `playFreespinWinDialog` through `hasPack`.
void HugeWinDialog_1::play(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    const CelebrationArt art = first::artOf(win.level);
    create<HugeWinDialog_1>(ctl, win, art, art.endCallback(ctl, std::move(done)))->show();
}

void HugeWinDialog_1::checkLoadFreespinWinRes(ThemeControl&, WinLevel level) {
    if (first::hasPack()) preload(level);
}

bool HugeWinDialog_1::playFreespinWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    if (!first::hasPack()) return false;
    play(ctl, win, std::move(done));
    return true;
}

void HugeWinDialog_1::show() {
    addToContent();
    addLayoutNodeEventListener();
    quor::playMusic("halden1");
    showBiggerMask(0.2);
    addRoundLight();
    winLabel = addFaintLabel(this, {.position = {400, 179.5}, .z = 3, .name = "amount"}, "modify/ziti28.fnt", "0");
    winLabel->setScale(0.65, 0.8);
    art.play(this, first::Title, {.position = kCenter, .z = 2, .end = FrameEnd::Hold});

    // The title's 22 frames at 24 a second end at 11/12 s, and the count takes over from there.
    // Skipping waits until 3 s, when the count is well under way.
    after(11.0 / 12, [this] {
        updateLabel(duration_);
        winLabel->run(act::fadeIn(0.3));
        beginPlayCoinsFallLoop();
    });
    after(3, [this] { allowSkip(); });
}

// The flattening sits on a holder and the turning on its child, so the light spins inside an
// ellipse that keeps still. Scaled on the sprite itself, the ellipse would turn with it.
void HugeWinDialog_1::addRoundLight() {
    const Ref<Node> holder = add<Node>({.position = {400, 272}});
    holder->setScaleY(0.57);
    holder->setCascadeOpacity(true);
    const Ref<Sprite> light = holder->add<Sprite>({.scale = 0.5}, art.path("modify/round_light.png"));
    light->setBlend(Blend::Additive);
    light->setOpacity(0);
    // The endless turn runs as an action of its own, since nothing placed after it in a sequence
    // would ever start.
    light->run(act::forever(act::rotateBy(4, 360)));
    light->run(act::sequence(act::delay(0.5), act::spawn(act::fadeIn(0.1), act::scaleTo(0.16, 1))));
}

void HugeWinDialog_1::beginPlayCoinsFallLoop() {
    const auto spout = [this] {
        constexpr double kScale = 1.15;
        quor::playMusic("halden2");
        if (isHiding) return;
        playFountain(first::Fountain, 180, kScale, 10);
        after(0.1, [this] { playFountain(first::Fountain, 620, kScale, 11); });
    };
    // The first fountain comes 1 s after the loop begins, and the later ones follow at 2.5 s
    // intervals.
    run(act::forever(act::delay(1), call(spout), act::delay(1.5)));
}

void HugeWinDialog_1::onClose(double) {
    themeCtr->checkAdjustWin();
    burstAway(*this, kLingerTime, 0.2, 0.3);
}

// The count takes 0.6 s per multiple, held between 5 and 15 s: 5 bets take 5 s, 20 take 12 s, and
// from 25 bets on it stays at 15 s.
HugeWinDialog_2::HugeWinDialog_2(ThemeControl& control, const CelebratedWin& win, CelebrationArt celebrationArt,
                                 Callback<> ended)
    : CountUpDialog(control, win.coins, std::move(celebrationArt), std::move(ended)), level_(win.level),
      duration_(std::clamp(0.6 * multipleOf(win.totalBet), 5.0, 15.0)) {}

bool HugeWinDialog_2::isAvailable(ThemeControl& ctl) {
    return ThemeEffectControl::getInstance().g_loadStateList.contains("winRes") && ctl.theme->isShowWinNotify &&
           second::artOf(WinLevel::Big).has("common_effect/effect_1/1.png");
}

void HugeWinDialog_2::preload(WinLevel level) {
    const CelebrationArt art = second::artOf(level);
    art.preload();
    art.preloadSounds({"win1", "win2", "win3", second::loopingSound(level), second::levelSound(level)});
}

void HugeWinDialog_2::play(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    // The glow and the coins serve every level, and stay loaded.
    const CelebrationArt art = second::artOf(win.level);
    create<HugeWinDialog_2>(ctl, win, art, art.endCallback(ctl, std::move(done), second::TitleFollowUp))->show();
}

// The title comes in two parts on one sprite: the first holds its last frame until 1 s, then
// `TitleFollowUp` replaces it. Its 9 frames at 24 a second end at 1.375 s, which is when the bar
// starts to glow.
void HugeWinDialog_2::show() {
    using namespace second;
    addToContent();
    addLayoutNodeEventListener();
    showBiggerMask(0.2);
    winLabel = addFaintLabel(this, {.position = {406, 183}, .scale = 0.5, .z = LabelZ, .name = "amount"},
                             "modify/ziti28.fnt", "0");
    const Ref<Sprite> title = art.play(this, Title, {.position = kCenter, .z = TitleZ, .end = FrameEnd::Hold});
    art.playSound("win2");
    art.playSound(loopingSound(level_), true);

    // Five title frames at 24 a second pass before the shake and the first coins, so a new frame
    // rate for the title means changing this too.
    constexpr double kImpact = 5.0 / 24;
    after(kImpact, [this] { PlayCoinsFallBreak(); });
    after(kImpact + 0.7, [this] { art.playSound(levelSound(level_)); });
    after(1, [this, title] { art.replay(*title, TitleFollowUp); });
    after(1.375, [this] { art.play(this, BarGlow, {.position = {399, 190}, .z = BarZ, .blend = Blend::Additive}); });
    after(37.0 / 24, [this] {
        updateLabel(duration_);
        winLabel->run(act::fadeIn(0.3));
        beginPlayCoinsFallLoop();
        addBackEmitter("modify/lizi.plist", BackSparksZ);
        addFrontEmitter("modify/lizi.plist", FrontSparksZ);
    });
    // Skipping opens just after the count starts at about 1.54 s, so a skip finds a count that is
    // already running.
    after(1.6, [this] {
        allowSkip();
        addCloseButton("modify/");
    });
}

void HugeWinDialog_2::PlayCoinsFallBreak() {
    using namespace second;
    shake(0.2, 10);
    playFountain(Fountain, 180, kFountainScale, CoinsZ);
    playFountain(Fountain, 620, kFountainScale, CoinsZ);
    art.playSound("win3");
}

// The loop waits before it spouts, as `PlayCoinsFallBreak` has already thrown coins at the impact;
// its first fountain comes about 4 s into the dialog.
void HugeWinDialog_2::beginPlayCoinsFallLoop() {
    using namespace second;
    const auto spout = [this] {
        if (isHiding) return;
        playFountain(Fountain, 200, kFountainScale, CoinsZ);
        after(0.2, [this] { playFountain(Fountain, 600, kFountainScale, CoinsZ); });
        art.playSound("win3");
    };
    run(act::forever(act::delay(2.5), call(spout)));
}

// The looping sound and the sparks last through `delay`, and the dialog bursts away `kLingerTime`
// after they stop.
void HugeWinDialog_2::onClose(double delay) {
    themeCtr->checkAdjustWin();
    after(delay, [this] {
        art.stopSound(second::loopingSound(level_));
        stopEmitters();
    });
    burstAway(*this, delay + kLingerTime, 0.3, 0.4);
}

}
