/*
 * Runs a slot machine with a jackpot bar. When the last reel stops, the flowers on the board fly
 * to the bar, and the progress and rank from the spin's data then move the girl and the fill along
 * it. A progress of 1 or more opens the chest and lights a bar. c_count, the flower count of the
 * latest stop, paces these moves, so it must be set before the bar is updated. The cached progress
 * decides whether the bar moves at all, and the cached rank picks the tip picture. Most overrides
 * extend a HoldWildMachine step and call it as well.
 */
#include "Themes_free/HoldWild/ThemeVeruvUrezo.h"

#include "Model/Numbers.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Progress.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"

#include <cmath>

namespace casino::veruv_urezo {
namespace {

using hold_wild::HoldWildLook;
using Change = HeldWilds::CellChange;
using Beneath = HeldWilds::Beneath;

constexpr double kCellWidth = 86.5, kCellHeight = 69;
constexpr double kLayerLowered = 22;
constexpr int kFloorZ = -1, kBarZ = 10, kTipZ = 100, kFlightZ = 15;
constexpr Vec2 kTipAt{400, 270}, kFlowerTarget{154.375, 380.625}, kLightAt{41, 40.5};
constexpr Coins kShortAbove = 100'000'000;

// The bar.
constexpr double kGirlFrom = 100, kGirlSpan = 560;
constexpr double kMoveBase = 0.7, kMovePerFlower = 0.15;
constexpr int kFillSteps = 30, kBars = 3;
constexpr double kGlowFade = 0.2, kChestSound = 0.3, kBarLights = 1;
// Seconds from the last reel's stop, tuned to the flower times below: a flower sets off at 0.5,
// lands at 1.3 and is gone at 1.46. The light answers at 1.35 and the bar moves at 1.85, so a
// change to the flight has to be carried over here.
constexpr double kFeedbackAfter = 1.35, kUpdateAfter = 1.85, kLightLoop = 5, kRollTime = 1.5;
constexpr double kFlowerCollected = 0.5, kFlowerFlight = 0.8, kFlowerLinger = 0.16;

// One clip serves the three changes: "animation1" for both turns into a wild, "animation2" for the
// turn into a scatter. Only toWild skips held cells; the other two drop the held state.
HeldWilds::CellRules heldRules() {
    return {.holdDepth = -2,
            .featureDepth = -3,
            .toWild = {.clip = "sw_change",
                       .animation = "animation1",
                       .beneath = Beneath::Hidden,
                       .skipsHeld = true,
                       .sound = "w_change"},
            .toScatter = {.clip = "sw_change",
                          .animation = "animation2",
                          .dropsHeld = true,
                          .dropsCelebration = true,
                          .sound = "w_change"},
            .backToWild = {.clip = "sw_change",
                           .animation = "animation1",
                           .dropsHeld = true,
                           .dropsWinAnimation = true,
                           .sound = "w_change"},
            .raisesUnheldScatters = true,
            .settle = 1.2};
}

HoldWildLook lookOf() {
    return {.shortAbove = kShortAbove};
}

// Folder names under "spine/", from which init builds the picture list. The clips that this code
// adds by name, such as "fly_flower" and "jackpot_girl", are among them, so a new or renamed clip
// belongs here too.
constexpr const char* kSkeletons[] = {"i_0",         "i_1",          "i_2",         "symbol",        "wild",
                                      "s1",          "s1_notify",    "s2",          "s2_notify",     "sw_change",
                                      "fly_flower",  "jackpot_girl", "jackpot_box", "jackpot_guang", "jackpot_fankui",
                                      "click",       "highlight",    "jackpot_bar", "fireworks",     "idle_glow",
                                      "jackpot_rise"};

}

// Linear along the bar: 0 gives 100, 0.5 gives 380 and 1 gives 660. It does not clamp, so callers
// cap the progress at 1 themselves.
double girlX(double progress) {
    return kGirlFrom + kGirlSpan * progress;
}

double moveTime(int flowers) {
    return kMoveBase + kMovePerFlower * flowers;
}

// The limit itself is still written in full: 100,000,000 goes through formatFull, 100,000,001
// through format.
std::string poolText(Coins pool) {
    return pool > kShortAbove ? FONTS::format(pool) : FONTS::formatFull(pool);
}

ThemeVeruvUrezo::ThemeVeruvUrezo() : HoldWildMachine(heldRules(), lookOf()) {}

void ThemeVeruvUrezo::init() {
    theme_musics_add = {"b_click",
                        "b_clickarrow",
                        "b_clicknumber",
                        "b_heart",
                        "b_jackpot",
                        "n1",
                        "n6",
                        "n7",
                        "s0",
                        "s1",
                        "s2",
                        "s3",
                        "s4",
                        "s5",
                        "w1",
                        "w_change",
                        "w_chestnumber",
                        "w_chestopen",
                        "w_roseeffect",
                        "w_rosefly"};
    // The entries look like "spine/jackpot_girl/spine.png" and are added before the base init
    // runs.
    for (const char* skeleton : kSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    HoldWildMachine::init(hold_wild::holdWildSpec(kThemeId, kCellWidth, kCellHeight));
    // The three dialogs share their frames: 0 to 60 in one second to come in, 80 to 87 in 0.2 to
    // go out. Only `more` also sets a close time.
    freeSpinConfig = {.gen_path = getPic("game/"),
                      .csb_file = getPic("game/freespin"),
                      .start = FreeSpinFrames{.in = {0, 60}, .inTime = 1, .out = {80, 87}, .outTime = 0.2},
                      .more =
                          FreeSpinFrames{.in = {0, 60}, .inTime = 1, .out = {80, 87}, .outTime = 0.2, .closeTime = 3},
                      .collect = FreeSpinFrames{.in = {0, 60}, .inTime = 1, .out = {80, 87}, .outTime = 0.2}};
}

// Keys 0 to 2 have a clip each, so key 1 gives "i_1" with "animation". Higher keys are animations
// inside the shared "symbol" clip, so key 5 gives "symbol" with "i_5".
std::pair<std::string, std::string> ThemeVeruvUrezo::plainClip(int key) const {
    if (key <= 2) return {fmt::format("i_{}", key), "animation"};
    return {"symbol", fmt::format("i_{}", key)};
}

void ThemeVeruvUrezo::setControl(ThemeControl& control) {
    HoldWildMachine::setControl(control);
    initFrameNodeSelf();
}

// The order matters: the spin layer is lowered before any layout is placed by it, and
// initJackpotBar must run before the click targets are looked up, because it sets bar_.
void ThemeVeruvUrezo::initFrameNodeSelf() {
    spinLayer->setY(spinLayer->y() - kLayerLowered);
    frame_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", animateNode().zOrder() - 2);
    fsBg_ = frame_->descendant("fs_bg");
    fsBg_->setVisible(false);
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floor", kFloorZ);
    initJackpotBar();
    // Put off until setup has returned, so the tip opens by itself and picks its picture from the
    // cache_jp_index of that later moment.
    after(0, [this] { toggleTip(); });
    for (const char* target : {"bar_night", "bar_flower", "tf_kong"})
        quor::addClickEvent(bar_->descendant(target), call([this] { toggleTip(); }));
}

// The jackpot tip.

void ThemeVeruvUrezo::toggleTip() {
    // A shown tip makes this call a hide, so one handler serves both the opening and the closing
    // tap.
    if (tip_.shown()) return tip_.hide();
    // Only a cached index of exactly 2 selects the second picture; any other value shows the
    // first.
    const std::string picture = getPic(fmt::format("tips/{}.png", cache_jp_index == 2 ? 2 : 1));
    tip_.show(add<Sprite>({.position = onScreen(kTipAt), .scale = kArtScale, .z = kTipZ}, picture));
}

void ThemeVeruvUrezo::fadeTip() {
    tip_.hideIfOpaque();
}

// The jackpot bar.

void ThemeVeruvUrezo::initJackpotBar() {
    jackpotLayout_ = addScreenLayout(*this, spinLayer, "theme_frame/jackpot", kBarZ);
    bar_ = jackpotLayout_->descendant("Node_1");
    // Listed from back to front: "bar_box" gets depth 1 and "bar_shadow" depth 10. The girl and
    // chest below copy the depths of their placeholders, so this loop has to come first.
    const char* kDepths[] = {"bar_box",  "tf_hw", "tf_hw_Copy", "bar_flower", "loading_cirrus",
                             "bar_girl", "bar_1", "bar_2",      "bar_3",      "bar_shadow"};
    int depth = 1;
    for (const char* child : kDepths)
        bar_->descendant(child)->setZOrder(depth++);
    // The layout's node only marks a place. It is hidden, and the animated clip takes over its
    // position and depth; the chest is done the same way.
    const Ref<Node> girlPlace = bar_->descendant("bar_girl");
    girlPlace->setVisible(false);
    girl_ = addThemeClip(
        *this, bar_, "jackpot_girl",
        {.position = girlPlace->position(), .z = girlPlace->zOrder(), .animation = "animation1", .end = ClipEnd::Loop});
    const Ref<Node> chestPlace = bar_->descendant("bar_box");
    chestPlace->setVisible(false);
    chest_ = addThemeClip(*this, bar_, "jackpot_box",
                          {.position = chestPlace->position(),
                           .z = chestPlace->zOrder(),
                           .animation = "animation1",
                           .end = ClipEnd::Loop});
    light_ = addThemeClip(*this, bar_->descendant("bar_flower"), "jackpot_guang",
                          {.position = kLightAt, .scale = 1, .end = ClipEnd::Hold});
    idleLight();
    progress_ = bar_->descendant<Progress>("loading_cirrus");
    progress_->setPercent(0);
    pool_ = bar_->descendant<Label>("jackpot_counts");
    shadow_ = bar_->descendant("bar_shadow");
    // The glow starts out transparent; walkTo fades it in and out again.
    bar_->descendant("bar_daylight")->setOpacity(0);
    for (int number : range(1, kBars))
        lightBar(number, false);
}

// Replays the light's animation every five seconds. The time scale is put back first because
// stillLight leaves it at 0, and the old actions are stopped so that repeated calls don't stack
// several loops.
void ThemeVeruvUrezo::idleLight() {
    light_->setTimeScale(1);
    light_->play("animation");
    light_->stopAllActions();
    light_->run(
        act::forever(act::sequence(act::delay(kLightLoop), light_->call([this] { light_->play("animation"); }))));
}

// Freezes the light: with the replay loop stopped and a time scale of 0, the animation that is
// started here doesn't advance.
void ThemeVeruvUrezo::stillLight() {
    light_->stopAllActions();
    light_->setTimeScale(0);
    light_->play("animation");
}

// Holds the light still while a separate clip plays over the same spot, then resumes idling after
// five seconds.
void ThemeVeruvUrezo::lightFeedback() {
    stillLight();
    addThemeClip(*this, bar_->descendant("bar_flower"), "jackpot_fankui", {.position = kLightAt, .scale = 1});
    light_->after(kLightLoop, [this] {
        // Checked when the wait ends, not when it starts: if free spins were entered meanwhile,
        // the light must stay still.
        if (!held.enteredFree()) idleLight();
    });
}

// Swaps the picture: bar 2 uses "jackpot/white_2.png" when lit and "jackpot/black_2.png" when not.
void ThemeVeruvUrezo::lightBar(int number, bool lit) {
    bar_->descendant<Sprite>(fmt::format("bar_{}", number))
        ->setPicture(getPic(fmt::format("jackpot/{}_{}.png", lit ? "white" : "black", number)));
}

// Sets the bar without any movement, for entry. The rank is the number of lit bars: a rank of 2
// lights bars 1 and 2 and darkens 3. What is drawn stops at a progress of 1, while the cache keeps
// the value as given.
void ThemeVeruvUrezo::onEnterJackPotBar(double progress, int rank) {
    cache_jp_percent = progress;
    cache_jp_index = rank;
    girl_->setX(girlX(std::min(progress, 1.0)));
    for (int number : range(1, kBars))
        lightBar(number, number <= rank);
    progress_->setPercent(100 * std::min(progress, 1.0));
}

void ThemeVeruvUrezo::walkTo(double progress) {
    const double time = moveTime(c_count);
    const Ref<Node> glow = bar_->descendant("bar_daylight");
    glow->stopAllActions();
    // The glow lasts exactly as long as the walk: with three flowers, 0.2 in, 0.75 held and 0.2
    // out make 1.15 seconds. The max guards the delay should the walk ever be shorter than the two
    // fades.
    glow->run(act::sequence(act::fadeIn(kGlowFade), act::delay(std::max(0.0, time - 2 * kGlowFade)),
                            act::fadeOut(kGlowFade)));
    // An unfinished walk is dropped, so its closing step can't switch the girl back to
    // "animation1" in the middle of the new one.
    girl_->stopAllActions();
    girl_->setToSetupPose();
    girl_->play("animation2", true);
    girl_->run(act::sequence(act::moveTo(time, {girlX(progress), girl_->y()}), girl_->call([this] {
        girl_->setToSetupPose();
        girl_->play("animation1", true);
    })));
    playMusic("w_roseeffect");
}

// Moves the fill in thirty equal steps from wherever it stands now. From 40 to 70 percent each
// step adds 1, and the last lands on the target as the girl arrives.
void ThemeVeruvUrezo::fillTo(double percent) {
    const double time = moveTime(c_count);
    const double from = progress_->percent();
    const double step = (percent - from) / kFillSteps;
    progress_->stopAllActions();
    for (int index : range(1, kFillSteps))
        progress_->after(time / kFillSteps * index,
                         [this, from, step, index] { progress_->setPercent(from + step * index); });
}

// Plays the bar's move after a spin. In the full case `rank` counts the bars lit before this fill;
// otherwise it is the present count and is cached unchanged.
void ThemeVeruvUrezo::freshJackpotBar(double progress, int rank) {
    const double time = moveTime(c_count);
    // The sound comes at 0.3 seconds, the chest opens as the girl arrives, and the bar lights a
    // second after that. With a rank of 1, bar 2 lights and the cached index becomes 2. The bar
    // then stays full until resetJackpotBar is called.
    if (progress >= 1) {
        walkTo(1);
        fillTo(100);
        after(kChestSound, [this] { playMusic("w_chestopen"); });
        after(time, [this] { chest_->play("animation2"); });
        after(time + kBarLights, [this, rank] {
            // The clamp keeps the number within the three bars that have nodes and pictures.
            lightBar(std::clamp(rank + 1, 1, kBars), true);
            playMusic("w_chestnumber");
        });
        cache_jp_index = rank + 1;
    } else {
        // Unchanged progress, as after a spin that adds nothing, leaves the girl and the fill
        // where they are.
        if (progress != cache_jp_percent) {
            walkTo(progress);
            fillTo(100 * progress);
        }
        cache_jp_index = rank;
    }
    cache_jp_percent = progress;
}

// The girl walks back at the pace of the latest flower count, while the fill drops to 0 at once
// and the chest returns to its looping "animation1".
void ThemeVeruvUrezo::resetJackpotBar(bool full) {
    walkTo(0);
    progress_->stopAllActions();
    progress_->setPercent(0);
    chest_->play("animation1", true);
    if (full)
        for (int number : range(1, kBars))
            lightBar(number, false);
}

// Remembers the new value whether or not it rolls, so the next roll starts from what is shown now.
void ThemeVeruvUrezo::freshJackpotLabel(Coins value, bool roll) {
    const Coins from = std::exchange(poolShown_, value);
    // Only growth is rolled, over 1.5 seconds. A smaller or equal pool is written directly, after
    // clearing any count still running, which could otherwise overwrite it.
    if (roll && value > from)
        LABEL::update(pool_, from, value - from,
                      {.duration = kRollTime, .text = call([](Coins coins) { return poolText(coins); })});
    else {
        pool_->clearUpdate();
        pool_->setText(poolText(value));
    }
}

// Flowers.

void ThemeVeruvUrezo::addFlyFlower(CellPos pos) {
    const Vec2 at = getCellScenePos(pos);
    // Two clips start on the same cell: this one stays in place, while the one below is held so
    // that it can travel to the bar. Lower row numbers are drawn in front, as the row is taken
    // from the depth.
    addThemeClip(*this, *this, "fly_flower", {.position = at, .z = kFlightZ - pos.row, .animation = "animation2"});
    const Ref<Clip> flower =
        addThemeClip(*this, *this, "fly_flower",
                     {.position = at, .z = kFlightZ - pos.row, .animation = "animation1", .end = ClipEnd::Hold});
    // The cell changes its picture just as the flower leaves it, at 0.5 seconds, so the flower
    // seems to be lifted off. The clip removes itself at the end because ClipEnd::Hold keeps it on
    // screen.
    flower->run(act::sequence(act::delay(kFlowerCollected), call([this, pos] { modify_item_c(pos); }),
                              act::moveTo(kFlowerFlight, onScreen(kFlowerTarget)), act::delay(kFlowerLinger),
                              act::removeSelf()));
    playMusic("w_rosefly", true);
}

void ThemeVeruvUrezo::modify_item_c(CellPos pos) {
    retCell(pos)->sprite->setPicture(getPic("i_cc.png"));
}

// Turns each effect's frame into a delay: frame 23 fires after 23 / 60, about 0.38 seconds.
void ThemeVeruvUrezo::showBoardEffects(const List<BoardEffect>& effects) {
    for (const BoardEffect& effect : effects) {
        const Ref<Node> parent = effect.parent;
        const std::string file = fmt::format("partical/particle_{}", effect.particle);
        const std::optional<Vec2> position = effect.position;
        // Parent, file and position are captured by value, as the list may be gone when the delay
        // ends. Without a position the particles go to the middle of the parent, measured at that
        // time.
        parent->after(effect.frame / 60.0, [this, parent, file, position] {
            const Vec2 at = position.value_or(Vec2{parent->width() / 2, parent->height() / 2});
            addThemeParticles(*this, parent, file, {.position = at});
        });
    }
}

// Each kind of dialog has its own root and its own node names, so the frames and names below must
// match that dialog's layout.
void ThemeVeruvUrezo::onDialogShown(FreeSpinKind kind, hold_wild::HoldWildDialog& dialog) {
    const Ref<Node> root = kind == FreeSpinKind::Start  ? dialog.startRoot.node
                           : kind == FreeSpinKind::More ? dialog.moreRoot.node
                                                        : dialog.collectRoot.node;
    const auto at = [&root](std::string_view name) { return root->descendant(name); };
    switch (kind) {
    case FreeSpinKind::Start:
        showBoardEffects({{"congratulation", 23, at("01_Copy_Copy")},
                          {"youwin", 28, at("02_Copy_Copy")},
                          {"freespin", 40, at("fg_Copy_Copy")}});
        break;
    case FreeSpinKind::More:
        showBoardEffects({{"congratulation", 20, at("01")},
                          {"youwin", 28, at("02")},
                          {"additional", 43, at("fg_Copy")},
                          {"freespin", 43, at("fg")}});
        break;
    case FreeSpinKind::Collect: {
        const Ref<Node> banner = at("fg_Copy");
        // The third burst sits 132 to the left of the banner's middle, so it needs a position of
        // its own.
        showBoardEffects({{"congratulation", 23, at("01_Copy")},
                          {"youwin", 29, at("02_Copy")},
                          {"congratulation", 43, banner, Vec2{banner->width() / 2 - 132, banner->height() / 2}}});
        break;
    }
    }
}

// Play.

EntryAnswer ThemeVeruvUrezo::onEnterTheme(Value& reply) {
    HoldWildMachine::onEnterTheme(reply);
    if (!reply["free_spins"]) shadow_->setVisible(false);
    const Value data = reply["theme_data"];
    // The goal must be above 0 because it divides: 30 of 120 gives 0.25, which puts the girl at
    // 240 and the fill at 25 percent. With a field missing, the bar keeps its initial state.
    if (data.has("cur_progress") && data.has("goal") && data.has("rank") && data["goal"].asDouble() > 0)
        onEnterJackPotBar(data["cur_progress"].asDouble() / data["goal"].asDouble(), data["rank"].asInt());
    if (reply.has("theme_jackpot_pool")) {
        // On entry the pool is set without rolling, and an amount that can't be read counts as 0.
        // The entry is then erased, so code that handles the reply afterwards won't find it.
        freshJackpotLabel(replyCoins(reply["theme_jackpot_pool"], "jackpot pool").value_or(0), false);
        reply.erase("theme_jackpot_pool");
    }
    return EntryAnswer::GoOn;
}

void ThemeVeruvUrezo::enterWithFreeSpins(const Value&) {
    shadow_->setVisible(true);
}

void ThemeVeruvUrezo::onSpinStart() {
    fadeTip();
    HoldWildMachine::onSpinStart();
}

void ThemeVeruvUrezo::onSpinStop(Value& rets) {
    HoldWildMachine::onSpinStop(rets);
    if (rets.has("theme_jackpot_pool")) {
        freshJackpotLabel(replyCoins(rets["theme_jackpot_pool"], "jackpot pool").value_or(0), true);
        rets.erase("theme_jackpot_pool");
    }
}

void ThemeVeruvUrezo::onReelStop(int reel) {
    // Only the last reel's stop counts, when the whole board can be searched for flowers.
    if (reel == col) {
        for (CellPos pos : coinCells())
            addFlyFlower(pos);
        // Must be set before freshJackpotBar runs, since moveTime reads it. It keeps its value
        // until the next last-reel stop, so a later reset uses it too.
        c_count = coinCells().size();
        if (c_count > 0) after(kFeedbackAfter, [this] { lightFeedback(); });
        const Value data = ctl->rets["theme_data"];
        // The data is captured now, so the delayed update works with this spin's result. Without
        // flowers there is no flight to wait for, and the delay is 0.
        bar_->after(c_count > 0 ? kUpdateAfter : 0, [this, data] {
            if (!data.has("cur_progress") || !data.has("goal") || !data.has("rank") || data["goal"].asDouble() <= 0)
                return;
            freshJackpotBar(data["cur_progress"].asDouble() / data["goal"].asDouble(), data["rank"].asInt());
        });
    }
    HoldWildMachine::onReelStop(reel);
}

void ThemeVeruvUrezo::enterFreeSpin() {
    // Asked before the base step runs, so the background, shadow and still light are set on the
    // first entry and not again while free spins are under way.
    if (!held.enteredFree()) {
        fsBg_->setVisible(true);
        shadow_->setVisible(true);
        stillLight();
    }
    HoldWildMachine::enterFreeSpin();
}

void ThemeVeruvUrezo::hideFreeSpinNode() {
    fsBg_->setVisible(false);
    shadow_->setVisible(false);
    // The light stays still for five more seconds before it idles again.
    light_->after(kLightLoop, [this] { idleLight(); });
    HoldWildMachine::hideFreeSpinNode();
}

// Constructed at program start, which registers the machine under its id.
const RegisterTheme<ThemeVeruvUrezo> registered{kThemeId};

}
