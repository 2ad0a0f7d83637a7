/*
 * Dresses the shared hold-wild machine with a progress bar, a pool label, a tip and flying
 * lanterns, and hands the base class its rules and look as plain data. The bar and the pool are
 * fed from `theme_data`: on entry they are set almost at once, while after a spin the pool is put
 * aside in `onSpinStop` and shown with the new bar ratio once the last reel has stopped and the
 * lanterns have landed. `cache_jp_percent` links the two paths, so an unchanged ratio starts no
 * movement. Free spins swap the background, hide the jackpot node and stop the glow, and leaving
 * them undoes all three. `initJackpotBar` must have run before any of this, since it fills the
 * nodes that the other methods use unchecked.
 */
#include "Themes_free/HoldWild/ThemeRiveduduVevuDevu.h"

#include "Model/Numbers.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Star.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Progress.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"

#include <cmath>

namespace casino::rivedudu_vevu_devu {
namespace {

using hold_wild::HoldWildLook;
using Beneath = HeldWilds::Beneath;

constexpr double kCellWidth = 109.5, kCellHeight = 75;
constexpr int kFloorZ = -1, kTopBarZ = 20, kTipZ = 100, kFlightZ = 15, kFeedbackZ = 100, kLightZ = 5;
constexpr Coins kFullUpTo = 10'000'000;
constexpr double kGlowRate = 100;

constexpr int kBarSteps = 30;
constexpr double kBarTime = 0.8;
// A lantern waits 0.25 s, flies for 0.5 s and is gone 0.02 s later, 0.77 s in all. `kCoinsWait`
// has to stay above that sum, or the bar would move before the lanterns reach it.
constexpr double kCoinsWait = 1.3, kCollected = 0.25, kCoinFlight = 0.5, kCoinArc = 150, kCoinGone = 0.02;
constexpr double kFade = 0.2, kTipScale = 0.8;
constexpr Vec2 kCollectPoint{150, 388}, kCollectPointTablet{150, 398};
// On the bar, between its coin and the pool, so that for its eight seconds the tip covers no reel.
constexpr Vec2 kTipAt{258, 392}, kTipAtTablet{258, 394};
constexpr Vec2 kLightShift{7, 3};

// The three changes differ in small ways that matter: only `toWild` skips cells already held, only
// `backToWild` drops the win animation, and both `toScatter` and `backToWild` drop the held wild.
// `toWild` and `backToWild` share the clip `sw` but leave their still picture at different depths,
// 4 and 6.
HeldWilds::CellRules heldRules() {
    return {.holdDepth = -1,
            .featureDepth = 2,
            .heldReadsAsWild = true,
            .toWild = {.clip = "sw",
                       .stays = false,
                       .stillAfter = 0.3,
                       .stillDepth = 4,
                       .beneath = Beneath::Wild,
                       .skipsHeld = true,
                       .dropsCelebration = true,
                       .sound = "w_change"},
            .toScatter = {.clip = "ws",
                          .beneath = Beneath::Hidden,
                          .dropsHeld = true,
                          .dropsCelebration = true,
                          .sound = "w_change"},
            .backToWild = {.clip = "sw",
                           .stays = false,
                           .stillAfter = 0.1,
                           .stillDepth = 6,
                           .beneath = Beneath::Hidden,
                           .hiddenFor = 1.5,
                           .dropsHeld = true,
                           .dropsWinAnimation = true,
                           .sound = "w_wchange"},
            .settle = 1.5};
}

// `shortAbove` uses the same limit as `coinText`, so the base class and the pool label change to
// short numbers at the same amount.
HoldWildLook lookOf() {
    return {.notifyLoops = false,
            .wildClipPerKind = true,
            .wildDepth = 20,
            .plainDepth = 10,
            .calmsFirstBoard = true,
            .coinLabelShare = 1,
            .restartWait = 1.5,
            .celebration = 3.1,
            .celebratesS3 = true,
            .topRowFirst = true,
            .celebrationDepth = 10,
            .celebrationSound = "ssss",
            .celebrationStopsMusic = true,
            .coinsFirst = 1.5,
            .moreShownFor = 4,
            .startSound = "fs_start",
            .shortAbove = kFullUpTo,
            .collectSounds = {"s3", "fs_end"}};
}

// Each name is a folder under `spine/`; `init` turns it into the path of that skeleton's picture
// for the special picture list.
constexpr const char* kSkeletons[] = {
    "i_0",           "i_1",       "i_2",     "i_3",       "i_4",       "i_5", "i_6", "i_7", "i_8", "i_9",
    "symbol_light",  "wild_xiao", "wild_da", "s1_notify", "s2_notify", "s1",  "s2",  "sw",  "ws",  "denglongshouji",
    "shouji_fankui", "box",       "guang",   "guangshu"};

}

// The limit itself is still written in full: 10,000,000 is full, 10,000,001 is short.
std::string coinText(Coins coins) {
    return coins > kFullUpTo ? FONTS::format(coins) : FONTS::formatFull(coins);
}

ThemeRiveduduVevuDevu::ThemeRiveduduVevuDevu() : HoldWildMachine(heldRules(), lookOf()) {}

// The sounds and the picture list are filled before the base `init` runs, while the stop interval,
// the slow win effect and the free spin dialogs are set after it, so nothing in that call can
// overwrite them.
void ThemeRiveduduVevuDevu::init() {
    theme_musics_add = {"s0", "s4", "s6"};
    bgm = {"s6"};
    baseMusicDelay = 4;
    for (const char* skeleton : kSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    HoldWildMachine::init(hold_wild::holdWildSpec(kThemeId, kCellWidth, kCellHeight));
    stopInterval = 0.041;
    isShowSlowWinEffect = true;
    freeSpinConfig = {
        .gen_path = getPic("fsDlg/"),
        .csb_file = getPic("fsDlg/fsdlg"),
        .start = FreeSpinFrames{.in = {0, 110}, .inTime = 1.2, .out = {167, 178}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 85}, .inTime = 1.2, .out = {167, 178}, .outTime = 0.2, .closeTime = 4},
        .collect = FreeSpinFrames{.in = {0, 136}, .inTime = 1.6, .out = {167, 178}, .outTime = 0.2}};
}

std::pair<std::string, std::string> ThemeRiveduduVevuDevu::plainClip(int key) const {
    return {fmt::format("i_{}", key), "animation"};
}

// Only keys 3 to 5 get a light, and the animation number is one above the key: key 3 plays
// `animation4`. The clip loops and is not removed here.
void ThemeRiveduduVevuDevu::onPlainWin(int key, CellPos pos) {
    if (key < 3 || key > 5) return;
    Vec2 at = getCellPos(pos);
    at.x += kLightShift.x;
    at.y += kLightShift.y;
    addThemeClip(*this, animateNode(), "symbol_light",
                 {.position = at,
                  .z = kLightZ - pos.row,
                  .animation = fmt::format("animation{}", key + 1),
                  .end = ClipEnd::Loop});
}

// The frame, the bar and the tip.

void ThemeRiveduduVevuDevu::setControl(ThemeControl& control) {
    HoldWildMachine::setControl(control);
    initFrameNodeSelf();
}

// The frame must exist before `setBg` looks up its two backgrounds. The first tip is put off with
// a zero delay, so it opens after this setup has finished.
void ThemeRiveduduVevuDevu::initFrameNodeSelf() {
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floor", kFloorZ);
    frame_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kColumnsZ + 1);
    setBg(false);
    initJackpotBar();
    after(0, [this] { toggleTip(); });
    quor::addClickEvent(topBar_->descendant("tf_jdtbaitian"), call([this] { toggleTip(); }));
}

void ThemeRiveduduVevuDevu::setBg(bool free) {
    frame_->descendant("bg")->setVisible(!free);
    frame_->descendant("bg_fs")->setVisible(free);
}

void ThemeRiveduduVevuDevu::initJackpotBar() {
    topBar_ = addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ);
    jackpotNode_ = topBar_->descendant("Node_1");
    // Lets the fades of `jackpotNode_` reach the nodes inside it.
    jackpotNode_->setCascadeOpacity(true);
    bar_ = topBar_->descendant<Progress>("loading_bar");
    bar_->setPercent(0);
    pool_.attach(topBar_->descendant<Label>("jackpot_counts"), &coinText);
    // The glow covers the filled part of the bar only.
    Owned<Sprite> stencil = create<Sprite>(getPic("theme_frame/res_163/q_jackpot2.png"));
    // Anchored at its left edge, the stencil grows to the right as its x scale goes from 0 to 1,
    // in step with the bar.
    stencil->setAnchor({0, 0.5});
    stencil->setScaleX(0);
    // The reference is kept before ownership moves into the clip node below; afterwards the local
    // `stencil` no longer holds the sprite.
    stencil_ = stencil;
    const Ref<Node> place = topBar_->descendant("glow_place");
    const auto clip = place->add<ClipStencil>({}, std::move(stencil));
    glow_ = addThemeParticles(*this, clip, "lizi/jinyantiao", {.position = {stencil_->width() / 2, 0}});
    setGlow(true);
    // The pool shows 1 until a server reply brings the real amount.
    toNum(1, 0.01);
}

void ThemeRiveduduVevuDevu::setGlow(bool on) {
    glow_->setEmissionRate(on ? kGlowRate : 0);
}

// Starts from what the bar shows now, so a new target in mid-move goes on without a jump. From 40
// to 70 each step adds 1, and step 10 sets 50 after about 0.27 s.
void ThemeRiveduduVevuDevu::toPercent(double percent) {
    const double from = bar_->percent();
    const double step = (percent - from) / kBarSteps;
    // Drops the steps still waiting from an earlier move, which would otherwise pull the bar
    // towards the old target.
    bar_->stopAllActions();
    for (int index : range(1, kBarSteps))
        bar_->after(kBarTime / kBarSteps * index, [this, from, step, index] {
            bar_->setPercent(from + step * index);
            stencil_->setScaleX(bar_->percent() / 100);
        });
}

// `duration` counts only when rolling.
void ThemeRiveduduVevuDevu::toNum(Coins value, double duration, bool roll) {
    if (roll)
        pool_.countTo(value, duration);
    else
        pool_.jumpTo(value);
}

// A full bar is driven to 100 whatever the last ratio was; below that, only a changed ratio moves
// it. A ratio of 0.25 goes to 25 percent.
void ThemeRiveduduVevuDevu::freshJackpotBar(double ratio) {
    if (ratio >= 1)
        toPercent(100);
    else if (ratio != cache_jp_percent)
        toPercent(100 * ratio);
    // The raw ratio is kept, not the capped one: 1.2 fills the bar but is stored as 1.2.
    cache_jp_percent = ratio;
}

// Sets bar and stencil at once, without steps, and stores the ratio so that the first spin
// animates only if it has changed.
void ThemeRiveduduVevuDevu::onEnterJackPotBar(double ratio) {
    bar_->stopAllActions();
    bar_->setPercent(100 * std::min(ratio, 1.0));
    stencil_->setScaleX(std::min(ratio, 1.0));
    cache_jp_percent = ratio;
}

// The animated count lasts as long as the bar's move, so both end together. The other case still
// counts, but over 0.02 s.
void ThemeRiveduduVevuDevu::freshJackpotLabel(Coins value, bool animated) {
    toNum(value, animated ? kBarTime : 0.02);
}

Vec2 ThemeRiveduduVevuDevu::collectPoint() const {
    return onScreen(quor::padScaleY() ? kCollectPointTablet : kCollectPoint);
}

void ThemeRiveduduVevuDevu::back() {
    addThemeClip(*this, *this, "shouji_fankui", {.position = collectPoint(), .z = kFeedbackZ, .scale = 0.3125});
}

void ThemeRiveduduVevuDevu::toggleTip() {
    if (tip_.shown()) return tip_.hide();
    const Vec2 at = onScreen(quor::padScaleY() ? kTipAtTablet : kTipAt);
    const auto tip =
        add<Sprite>({.position = at, .scale = kTipScale, .z = kTipZ, .name = "frametip"}, getPic("tips/bar_tips.png"));
    // The second picture is a child of the tip and has to fade along with it.
    tip->setCascadeOpacity(true);
    tip->add<Sprite>({.position = {tip->width() / 2, tip->height() / 2}}, getPic("tips/ts.png"));
    tip_.show(tip);
}

// Coins.

void ThemeRiveduduVevuDevu::addFlyGlim(CellPos pos) {
    // The clip holds its last frame because the sequence below still has to move it and then
    // remove it.
    const Ref<Clip> lantern =
        addThemeClip(*this, *this, "denglongshouji",
                     {.position = getCellScenePos(pos), .z = kFlightZ - pos.row, .end = ClipEnd::Hold});
    playMusic("w_progressive_collect", true);
    const Vec2 from = getCellScenePos(pos), to = collectPoint();
    // Both control points of the curve are this one point, halfway in x and 150 less than the
    // smaller y. With ends at (400, 200) and (150, 388) it is (275, 50).
    const Vec2 dip{(from.x + to.x) / 2, std::min(from.y, to.y) - kCoinArc};
    // The cell's picture changes at the moment the lantern leaves, so the coin seems to be lifted
    // out of it. The feedback clip starts on arrival, 0.75 s after the reel stop.
    lantern->run(act::sequence(act::delay(kCollected), call([this, pos] {
                                   modify_item_c(pos);
                                   playMusic("w_progressive_fly");
                               }),
                               act::spawn(act::bezierTo(kCoinFlight, dip, dip, to), act::scaleTo(kCoinFlight, 0.5)),
                               call([this] { back(); }), act::delay(kCoinGone), act::removeSelf()));
}

void ThemeRiveduduVevuDevu::modify_item_c(CellPos pos) {
    retCell(pos)->sprite->setPicture(getPic("i_cc.png"));
}

// Play.

EntryAnswer ThemeRiveduduVevuDevu::onEnterTheme(Value& reply) {
    if (!quor::padScaleY() && star) star->setVisible(false);
    HoldWildMachine::onEnterTheme(reply);
    if (!reply["free_spins"]) {
        jackpotNode_->setOpacity(255);
        setGlow(true);
        setBg(false);
    }
    Value data = reply["theme_data"];
    // The check on `goal` keeps the division from meeting zero; without a usable goal the bar
    // stays as it is.
    if (data.has("cur_progress") && data.has("goal") && data["goal"].asDouble() > 0)
        onEnterJackPotBar(data["cur_progress"].asDouble() / data["goal"].asDouble());
    if (data) {
        // A missing pool is shown as 0 here, whereas after a spin it leaves the label untouched.
        freshJackpotLabel(replyCoins(data["theme_jackpot_pool"], "jackpot pool").value_or(0), false);
        data.erase("theme_jackpot_pool");
    }
    return EntryAnswer::GoOn;
}

// Sets the free spin look directly, with no fade, unlike `enterFreeSpin`, which changes over
// during play.
void ThemeRiveduduVevuDevu::enterWithFreeSpins(const Value&) {
    jackpotNode_->setOpacity(0);
    setGlow(false);
    setBg(true);
}

void ThemeRiveduduVevuDevu::onSpinStart() {
    tip_.hideIfOpaque();
    HoldWildMachine::onSpinStart();
}

// The pool is saved in `curCoins` before it is erased, and waits there for the last reel. A reply
// without `theme_data` clears it, so an old amount is not shown again.
void ThemeRiveduduVevuDevu::onSpinStop(Value& rets) {
    rets.erase("5ofakind");
    Value data = rets["theme_data"];
    curCoins = data ? replyCoins(data["theme_jackpot_pool"], "jackpot pool") : std::nullopt;
    if (data) data.erase("theme_jackpot_pool");
    HoldWildMachine::onSpinStop(rets);
}

// Nothing of its own happens until the last reel, `col`; then the lanterns of all coin cells start
// together.
void ThemeRiveduduVevuDevu::onReelStop(int reel) {
    if (reel == col) {
        for (CellPos pos : coinCells())
            addFlyGlim(pos);
        const Value data = ctl->rets["theme_data"];
        if (data) {
            const std::optional<Coins> pool = curCoins;
            // `data` and `pool` are captured by value, so a later spin that replaces `curCoins`
            // during the wait cannot change what is shown. Without coins there is nothing to wait
            // for and the delay is 0.
            jackpotNode_->after(coinCells().empty() ? 0 : kCoinsWait, [this, data, pool] {
                if (data.has("cur_progress") && data.has("goal") && data["goal"].asDouble() > 0)
                    freshJackpotBar(data["cur_progress"].asDouble() / data["goal"].asDouble());
                if (pool) freshJackpotLabel(*pool, true);
            });
        }
    }
    HoldWildMachine::onReelStop(reel);
}

void ThemeRiveduduVevuDevu::enterFreeSpin() {
    // The change of look and music is skipped once `held` reports that free spins have been
    // entered, so later calls go straight to the base class.
    if (!held.enteredFree()) {
        setBg(true);
        jackpotNode_->run(act::fadeOut(kFade));
        setGlow(false);
        playMusic("s0");
    }
    HoldWildMachine::enterFreeSpin();
}

void ThemeRiveduduVevuDevu::hideFreeSpinNode() {
    jackpotNode_->run(act::fadeIn(kFade));
    setGlow(true);
    setBg(false);
    HoldWildMachine::hideFreeSpinNode();
    // The background music is stopped before `s4` starts, so the two do not overlap.
    quor::stopBackgroundMusic();
    playMusic("s4");
}

// Constructed during static initialisation, this ties the class to its theme id; no other code
// here refers to it.
const RegisterTheme<ThemeRiveduduVevuDevu> registered{kThemeId};

}
