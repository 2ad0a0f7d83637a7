/*
 * Dresses the shared hold-wild machine with a jackpot bar, a free-spin panel, tips and a
 * celebration that counts free spins up cell by cell. The bar and the panel share one place and
 * fade against each other: the celebration or an entry into running free spins brings the panel
 * up, and hideFreeSpinNode brings the bar back. When the last reel stops, coin cells send lanterns
 * to the bar, and the bar takes its new progress after they land. The timings are constants that
 * depend on one another, so a change to one has to be checked against the rest.
 */
#include "Themes_free/HoldWild/ThemeDazevurOdid.h"

#include "Model/Numbers.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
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

namespace casino::dazevur_odid {
namespace {

using hold_wild::HoldWildLook;
using Beneath = HeldWilds::Beneath;

constexpr double kCellWidth = 86.5, kCellHeight = 69;
constexpr double kLayerLowered = 22;
constexpr int kFloorZ = -1, kBarZ = 10, kPanelZ = 10, kLightZ = 100, kTipZ = 100, kFlightZ = 15, kNumberZ = 30,
              kCountBackZ = 31, kFeedbackZ = 100, kBurstZ = 5;
// The pool label and the collect dialog share this limit: 10,000,000 is still written in full, and
// one coin more in short form.
constexpr Coins kFullUpTo = 10'000'000;
constexpr Vec2 kLightAt{400, 225}, kTipAt{400, 248.75}, kLanternTarget{154.875, 379.375}, kFeedbackAt{59, 67};
constexpr Vec2 kNumberTarget{312.5, 370}, kCountBackAt{314.375, 378.75};
// A number starts from its cell's place on the reels, moved by this into the scene.
constexpr Vec2 kNumberShift{138.75, 72.5};
constexpr double kTipFirst = 1.2;
constexpr double kLightLoop = 3.5, kLightBack = 5, kFade = 0.2;

// The bar.
constexpr int kBarSteps = 30;
// The bar moves for 0.8 s, bursts at 0.8 and about 1.63 s, and lights up at about 3.27 s, all
// timed from the same start. kLightUp repeats the 0.8 as a number, so a new kBarMove has to be
// carried over by hand.
constexpr double kBarMove = 0.8, kSecondBurst = 0.8333, kLightUp = 0.8 + 1.6667 + 0.8, kSoundAgain = 0.8;
// A lantern lands about 0.83 s after it appears, close to the feedback at 0.8 s and well before
// the bar is updated at 1.3 s.
constexpr double kLanternCollected = 0.4333, kLanternFlight = 0.4, kLanternLinger = 0.02;
constexpr double kFeedbackAfter = 0.8, kUpdateAfter = 1.3;

// The celebration.
constexpr double kRestart = 1.5, kLanternsFirst = 1.5, kStep = 0.8, kNumberAfter = 1 / 3.0;
// 4.8 is kStep times six reels, so the second animation starts just as the numbers of reel 6 begin
// to swell.
constexpr double kSecondAnimation = 4.8, kTail = 0.8;
constexpr double kNumberScale = 0.6, kNumberFade = 0.3, kSwell = 0.2, kSwellScale = 1.2, kNumberFlight = 0.5,
                 kArrivedScale = 0.75, kNumberGone = 0.02, kCountAfter = 0.1;

HeldWilds::CellRules heldRules() {
    // Both ways to a wild play "animation1" of one skeleton, and "animation2" leads to the
    // scatter. The 1.5 s of settle and hiddenFor equal kRestart, the time that animateItem allows
    // after asking for a change.
    return {.holdDepth = -2,
            .featureDepth = -3,
            .heldReadsAsWild = true,
            .toWild = {.clip = "sw_change",
                       .animation = "animation1",
                       .beneath = Beneath::Wild,
                       .skipsHeld = true,
                       .dropsCelebration = true,
                       .sound = "w_wchange"},
            .toScatter = {.clip = "sw_change",
                          .animation = "animation2",
                          .beneath = Beneath::Hidden,
                          .dropsHeld = true,
                          .dropsCelebration = true,
                          .sound = "w_wchange"},
            .backToWild = {.clip = "sw_change",
                           .animation = "animation1",
                           .beneath = Beneath::Hidden,
                           .hiddenFor = 1.5,
                           .dropsHeld = true,
                           .dropsWinAnimation = true,
                           .sound = "w_wchange"},
            .settle = 1.5};
}

HoldWildLook lookOf() {
    // Fields left out keep their defaults, so celebrated adds no s3 cells and leaves the rows of a
    // reel unsorted; celebrate sorts them itself. moreShownFor equals the closeTime of the
    // retrigger frames in init.
    return {.notifyLift = 0.3,
            .wildClipPerKind = true,
            .wildSound = "t1_w",
            .calmsFirstBoard = true,
            .coinLabelShare = 0.3,
            .restartWait = kRestart,
            .moreShownFor = 4,
            .shortAbove = kFullUpTo};
}

// init turns each name into a picture path: "symbol" becomes spine/symbol/spine.png.
constexpr const char* kSkeletons[] = {"symbol",
                                      "wild_xiao",
                                      "wild_da",
                                      "s1",
                                      "s2",
                                      "s1_notify",
                                      "s2_notify",
                                      "sw_change",
                                      "denglongshouji",
                                      "shouji_fankui",
                                      "jackpot_guang",
                                      "jackpot_tiao",
                                      "lantern_1",
                                      "lantern_4",
                                      "lantern_5",
                                      "lion_3",
                                      "lion_4",
                                      "lion_1",
                                      "lion_2",
                                      "lantern_burst"};

}

std::string moneyText(Coins coins) {
    return coins > kFullUpTo ? FONTS::format(coins) : FONTS::formatFull(coins);
}

// The index cancels out, which leaves kStep times the sum of values and reel. With five values, a
// number on reel 2 begins to swell at 0.8 * 7 = 5.6 s wherever it stands in the order, so the
// numbers of one reel leave together.
double numberFlightAt(int values, int index, int reel) {
    const double starts = kStep * (index - 1);
    const double delay = kStep * values - kStep * (index - 1) + kStep * reel - kNumberAfter;
    return starts + kNumberAfter + delay;
}

ThemeDazevurOdid::ThemeDazevurOdid() : HoldWildMachine(heldRules(), lookOf()) {}

void ThemeDazevurOdid::init() {
    theme_musics_add = {"n1",
                        "n6",
                        "n7",
                        "s0",
                        "s2",
                        "s3",
                        "s4",
                        "s5",
                        "t1_w",
                        "w_collect",
                        "w_endgame",
                        "w_fscollect",
                        "w_fstimes",
                        "w_highlight",
                        "w_highlight1",
                        "w_lanternclick",
                        "w_lanternwin",
                        "w_playagain",
                        "w_progressiveend",
                        "w_speciallantern",
                        "w_wchange"};
    baseMusicDelay = 4;
    for (const char* skeleton : kSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    HoldWildMachine::init(hold_wild::holdWildSpec(kThemeId, kCellWidth, kCellHeight));
    freeSpinConfig = {
        .gen_path = getPic("game/"),
        .csb_file = getPic("game/free_spin"),
        .start = FreeSpinFrames{.in = {0, 80}, .inTime = 1.2, .out = {180, 190}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 80}, .inTime = 1.2, .out = {180, 190}, .outTime = 0.2, .closeTime = 4},
        .collect = FreeSpinFrames{.in = {0, 105}, .inTime = 1.6, .out = {80, 87}, .outTime = 0.2}};
}

std::pair<std::string, std::string> ThemeDazevurOdid::plainClip(int key) const {
    // The plain symbols share one skeleton, in which the key itself, "0" to "9", names the
    // animation.
    return {"symbol", std::to_string(key)};
}

// The frame, the bar, the panel and the tip.

void ThemeDazevurOdid::setControl(ThemeControl& control) {
    HoldWildMachine::setControl(control);
    initFrameNodeSelf();
}

void ThemeDazevurOdid::initFrameNodeSelf() {
    // The layer moves before anything is placed on it, because initJackpotBar works out the
    // light's place from the layer's position.
    spinLayer->setY(spinLayer->y() - kLayerLowered);
    frame_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", animateNode().zOrder() - 2);
    fsBg_ = frame_->descendant("fs_bg");
    fsBg_->setVisible(false);
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floorScene", kFloorZ);
    initJackpotBar();
    initShowTipsFS();
    // Going through toggleTip means that no tip appears if an entry into running free spins has
    // cleared isCanShowTip by then.
    after(kTipFirst, [this] { toggleTip(); });
    quor::addClickEvent(bar_->descendant("tip_bg"), call([this] { toggleTip(); }));
}

void ThemeDazevurOdid::initJackpotBar() {
    bar_ = addScreenLayout(*this, spinLayer, "theme_frame/jackpot", kBarZ);
    // showPanel fades only the bar's own node; this passes the opacity on to its children.
    bar_->setCascadeOpacity(true);
    const char* kDepths[] = {"tip_bg", "bar_5",       "bar_4",  "bar_3",         "bar_2",
                             "bar_1",  "loading_bar", "shadow", "jackpot_counts"};
    // The names run from back to front, so bar_1 lies over bar_5 and the pool label over the rest.
    int depth = 1;
    for (const char* child : kDepths)
        bar_->descendant(child)->setZOrder(depth++);
    for (int number : range(1, kBars))
        lightBar(number, false);
    bar_->descendant<Progress>("loading_bar")->setPercent(0);
    // The light is a child of spinLayer, so the layer's position is taken off the scene point.
    const Vec2 lightAt = onScreen(kLightAt) - spinLayer->position();
    light_ = addThemeClip(*this, spinLayer, "jackpot_guang", {.position = lightAt, .z = kLightZ, .end = ClipEnd::Hold});
    loopLight();
    pool_.attach(bar_->descendant<Label>("jackpot_counts"), &moneyText);
    // The counter starts at 0, and its tick writes nothing while value and target agree. A target
    // of 1 makes the first tick replace the layout's own text.
    pool_.countTo(1, 0.01);
}

void ThemeDazevurOdid::initShowTipsFS() {
    panel_ = addScreenLayout(*this, spinLayer, "theme_frame/special", kPanelZ);
    panel_->setCascadeOpacity(true);
    panel_->setOpacity(0);
    setFreeSpinsTipsStr(0);
}

void ThemeDazevurOdid::setFreeSpinsTipsStr(int count) {
    // The count is kept as a number because each flying label adds its value to it on arrival.
    panelCount_ = count;
    panel_->descendant<Label>("BitmapFontLabel_1")->setText(std::to_string(count));
    panel_->descendant("S")->setVisible(count != 1);
}

void ThemeDazevurOdid::showPanel(bool shown, double fade) {
    // An unfinished fade would work against the new one, or undo the values set at once when the
    // fade is 0.
    bar_->stopAllActions();
    panel_->stopAllActions();
    if (fade == 0) {
        bar_->setOpacity(shown ? 0 : 255);
        panel_->setOpacity(shown ? 255 : 0);
        return;
    }
    bar_->run(shown ? act::fadeOut(fade) : act::fadeIn(fade));
    panel_->run(shown ? act::fadeIn(fade) : act::fadeOut(fade));
}

void ThemeDazevurOdid::loopLight() {
    // Stopping the old actions keeps two loops from running side by side. The speed is set back to
    // 1 because stillLight leaves it at 0.
    light_->stopAllActions();
    light_->setTimeScale(1);
    light_->play("animation");
    light_->run(
        act::forever(act::sequence(act::delay(kLightLoop), light_->call([this] { light_->play("animation"); }))));
}

void ThemeDazevurOdid::stillLight() {
    light_->stopAllActions();
    // At speed 0 the clip starts but doesn't advance, so the light rests at the beginning of its
    // animation.
    light_->setTimeScale(0);
    light_->play("animation");
}

void ThemeDazevurOdid::toggleTip() {
    // Hiding comes before the permission check, so a tip that is already up can be sent away even
    // when new ones are barred.
    if (tip_.shown()) return tip_.hide();
    if (!isCanShowTip) return;
    const std::string picture = getPic(fmt::format("tips/{}.png", cache_jp_index == 4 ? 2 : 1));
    tip_.show(add<Sprite>({.position = onScreen(kTipAt), .scale = kArtScale, .z = kTipZ}, picture));
}

void ThemeDazevurOdid::lightBar(int number, bool lit) {
    bar_->descendant<Sprite>(fmt::format("bar_{}", number))
        ->setPicture(getPic(fmt::format("jackpot/{}_{}.png", lit ? "white" : "black", number)));
}

void ThemeDazevurOdid::moveProgress(double percent) {
    const Ref<Progress> progress = bar_->descendant<Progress>("loading_bar");
    // The move starts from what the bar shows now, even in the middle of an earlier move, whose
    // timers are then stopped. From 40 to 70 each of the 30 steps adds 1. A step is worked out
    // from the start value, not from the step before, so errors don't add up.
    const double from = progress->percent();
    const double step = (percent - from) / kBarSteps;
    progress->stopAllActions();
    for (int index : range(1, kBarSteps))
        progress->after(kBarMove / kBarSteps * index,
                        [progress, from, step, index] { progress->setPercent(from + step * index); });
}

void ThemeDazevurOdid::playAni() {
    const Ref<Node> progress = bar_->descendant("loading_bar");
    addThemeClip(*this, progress, "jackpot_tiao",
                 {.position = {progress->width() / 2, progress->height() / 2 + 13}, .z = kBurstZ, .scale = 1});
    playMusic("w_progressiveend");
}

void ThemeDazevurOdid::onEnterJackPotBar(double progress, int rank) {
    for (int number : range(1, kBars))
        lightBar(number, number <= rank);
    // The picture stops at 100, while the cache below keeps the progress as it came, for
    // freshJackpotBar to compare with.
    bar_->descendant<Progress>("loading_bar")->setPercent(100 * std::min(progress, 1.0));
    cache_jp_percent = progress;
    cache_jp_index = rank;
}

void ThemeDazevurOdid::freshJackpotBar(double progress, int rank) {
    if (progress >= 1) {
        moveProgress(100);
        after(kBarMove, [this] { playAni(); });
        after(kBarMove + kSecondBurst, [this] { playAni(); });
        // rank counts the bars lit before this fill, so with kBars - 1 of them the fill completes
        // the row and gets its own sound.
        const std::string sound = rank == kBars - 1 ? "w_highlight1" : "w_highlight";
        after(kLightUp, [this, rank, sound] {
            lightBar(std::clamp(rank + 1, 1, kBars), true);
            playMusic(sound);
            after(kSoundAgain, [this, sound] { playMusic(sound); });
        });
        // The new rank counts at once, though its bar lights up only after kLightUp. A tip opened
        // in between already goes by the new rank.
        cache_jp_index = rank + 1;
    } else {
        // An unchanged progress starts no move. The cache is written after this test, or the two
        // would always be equal.
        if (progress != cache_jp_percent) moveProgress(100 * progress);
        cache_jp_index = rank;
    }
    cache_jp_percent = progress;
}

void ThemeDazevurOdid::resetJackpotBar(bool full) {
    const Ref<Progress> progress = bar_->descendant<Progress>("loading_bar");
    // Steps of a move still under way would otherwise set the bar again after it has been emptied.
    progress->stopAllActions();
    progress->setPercent(0);
    freshJackpotLabel(0, false);
    if (full)
        for (int number : range(1, kBars))
            lightBar(number, false);
}

void ThemeDazevurOdid::freshJackpotLabel(Coins value, bool roll) {
    // 0.8 s spreads the change over about five ticks. 0.02 s is less than one tick, so the step
    // passes the target and the next tick lands on it.
    pool_.countTo(value, roll ? 0.8 : 0.02);
}

// Lanterns.

void ThemeDazevurOdid::addFlyGlim(CellPos pos) {
    const Ref<Clip> lantern =
        addThemeClip(*this, *this, "denglongshouji",
                     {.position = getCellScenePos(pos), .z = kFlightZ - pos.row, .end = ClipEnd::Hold});
    // The cell's picture changes at 0.43 s, as the lantern sets off. The lantern hangs on the
    // machine and not on the reels, so its flight is given in scene points.
    lantern->run(act::sequence(
        act::delay(kLanternCollected), call([this, pos] { retCell(pos)->sprite->setPicture(getPic("i_cc.png")); }),
        act::moveTo(kLanternFlight, onScreen(kLanternTarget)), act::delay(kLanternLinger), act::removeSelf()));
    playMusic("w_collect", true);
}

// The celebration: the scatters of the run award their free spins one by one.

std::optional<double> ThemeDazevurOdid::animateItem(Symbol kind, CellPos pos, bool play) {
    double wait = 0;
    if (ctl->freewin) {
        for (CellPos scatter : held.s3Cells())
            held.runWildToS2(scatter);
        wait = kRestart;
    }
    // Other kinds and cells only get the time for the held wilds to change. The celebration hangs
    // on the one cell that genSpecials marks.
    if (kind != "s" || pos != CellPos{1, 1} || !play) return wait;
    stopMusic(ctl->freewin ? "s0" : "s4");
    if (!coinCells().empty()) wait += kLanternsFirst;
    const int values = ctl->rets["free_spin_data"].size();
    after(wait, [this, values] { celebrate(values); });
    // Five values in a first win without coins take 4 + 4.8 + 0.8 = 9.6 s. Coins add 1.5 s, and so
    // does a win during free spins.
    return wait + kStep * values + kSecondAnimation + kTail;
}

void ThemeDazevurOdid::celebrate(int values) {
    showPanel(true, kFade);
    stillLight();
    isCanShowTip = false;
    FSShowMusic.clear();
    FSShowBack.clear();
    celebrations_.clear();
    Cells order = celebrated();
    // The values of free_spin_data are matched to the cells by place, so this order, reels from
    // the left and top row first, has to be the order of the data.
    std::ranges::stable_sort(order,
                             [](CellPos a, CellPos b) { return a.col != b.col ? a.col < b.col : a.row > b.row; });
    const Value shares = ctl->rets["free_spin_data"];
    for (s_ani_index = 1; s_ani_index <= order.size(); ++s_ani_index) {
        // The callbacks run after the loop has moved the member on, so they take this copy.
        const int index = s_ani_index;
        const CellPos cell = order[index];
        const int value = shares[index].asInt();
        after(kStep * (index - 1), [this, cell, index, value, values] {
            held.featureLayer().removeChildByTag(HeldWilds::tagOf(cell));
            const Ref<Clip> clip =
                addThemeClip(*this, held.featureLayer(), celebrationClip(keyAt(cell)),
                             {.position = getCellPos(cell), .z = 5 - cell.row, .end = ClipEnd::Hold});
            clip->setTag(HeldWilds::tagOf(cell));
            celebrations_.push(clip);
            if (const Ref<Node> still = held.holdLayer().findChildByTag<Node>(HeldWilds::tagOf(cell)))
                still->removeFromParent();
            retCell(cell)->sprite->setVisible(false);
            // This leaves the wait from the number's own appearance to its swell. For the fifth of
            // five cells, on reel 4, it is 7.2 - 3.2 - 0.33 = 3.67 s.
            const double delay = numberFlightAt(values, index, cell.col) - kStep * (index - 1) - kNumberAfter;
            after(kNumberAfter, [this, cell, delay, value] {
                // Cells of one reel come one after another, so the first to get here marks the
                // reel, and only its number sets off the feedback at the panel.
                const bool first = !FSShowBack.contains(cell.col);
                FSShowBack.insert(cell.col);
                addFlyLabel(getCellPos(cell) + onScreen(kNumberShift), delay, value, cell.col, first);
            });
        });
    }
    after(kStep * values + kSecondAnimation, [this] {
        for (const Ref<Clip>& clip : celebrations_)
            if (clip) {
                // The pose that the first animation ended in is cleared, so that nothing of it
                // stays in parts that the second doesn't move.
                clip->setToSetupPose();
                clip->play("animation2");
            }
    });
}

void ThemeDazevurOdid::addFlyLabel(Vec2 position, double delay, int value, int reel, bool firstOfReel) {
    const auto number = add<Label>({.position = position, .scale = kNumberScale, .z = kNumberZ}, std::to_string(value),
                                   Font{getPic("font/ziti10.fnt")});
    number->setOpacity(0);
    playMusic("w_fstimes");
    // The fade-in counts as part of the delay, so the swell begins delay seconds after the label
    // appears. The label grows from 0.6 to 0.72 and back, flies for 0.5 s and fades, and the
    // panel's count rises 0.1 s later.
    number->run(act::sequence(
        act::fadeIn(kNumberFade), act::delay(std::max(0.0, delay - kNumberFade)),
        act::scaleTo(kSwell, kNumberScale * kSwellScale), act::scaleTo(kSwell, kNumberScale), call([this, reel] {
            // insert reports true only for the first number of a reel, so numbers that leave
            // together make one sound.
            if (FSShowMusic.insert(reel).second) playMusic("w_fscollect");
        }),
        act::spawn(act::moveTo(kNumberFlight, onScreen(kNumberTarget)), act::scaleTo(kNumberFlight, kArrivedScale)),
        act::fadeOut(kNumberGone), call([this, firstOfReel] {
            if (firstOfReel) addFSCountBack();
        }),
        act::delay(kCountAfter), call([this, value] { setFreeSpinsTipsStr(panelCount_ + value); }), act::removeSelf()));
}

void ThemeDazevurOdid::addFSCountBack() {
    addThemeClip(*this, *this, "shouji_fankui", {.position = onScreen(kCountBackAt), .z = kCountBackZ});
}

// Play.

EntryAnswer ThemeDazevurOdid::onEnterTheme(Value& reply) {
    HoldWildMachine::onEnterTheme(reply);
    if (!reply["free_spins"]) {
        showPanel(false, 0);
        isCanShowTip = true;
    }
    const Value data = reply["theme_data"];
    // The bar keeps its state when a field is missing, and a goal of 0 never becomes a divisor.
    if (data.has("cur_progress") && data.has("goal") && data.has("rank") && data["goal"].asDouble() > 0)
        onEnterJackPotBar(data["cur_progress"].asDouble() / data["goal"].asDouble(), data["rank"].asInt());
    if (reply.has("theme_jackpot_pool")) {
        freshJackpotLabel(replyCoins(reply["theme_jackpot_pool"], "jackpot pool").value_or(0), false);
        reply.erase("theme_jackpot_pool");
    }
    return EntryAnswer::GoOn;
}

void ThemeDazevurOdid::enterWithFreeSpins(const Value& reply) {
    const int left = reply["free_spins"].asInt() - 1;
    // A reply of 8 shows 7. The call is put off, so that it comes after whatever else this entry
    // writes to the panel.
    after(0, [this, left] { setFreeSpinsTipsStr(left); });
    showPanel(true, 0);
    stillLight();
    isCanShowTip = false;
}

void ThemeDazevurOdid::onSpinStart() {
    s_ani_index = 1;
    FSShowMusic.clear();
    FSShowBack.clear();
    tip_.hideIfOpaque();
    HoldWildMachine::onSpinStart();
}

void ThemeDazevurOdid::onSpinStop(Value& rets) {
    HoldWildMachine::onSpinStop(rets);
    if (rets.has("theme_jackpot_pool")) {
        freshJackpotLabel(replyCoins(rets["theme_jackpot_pool"], "jackpot pool").value_or(0), true);
        rets.erase("theme_jackpot_pool");
    }
}

void ThemeDazevurOdid::onReelStop(int reel) {
    if (reel == col) {
        for (CellPos pos : coinCells())
            addFlyGlim(pos);
        if (!coinCells().empty())
            after(kFeedbackAfter, [this] {
                addThemeClip(*this, bar_->descendant("tip_bg"), "shouji_fankui",
                             {.position = kFeedbackAt, .z = kFeedbackZ, .scale = 1});
            });
        const Value data = ctl->rets["theme_data"];
        // With coins the bar waits for the lanterns to land. The data is captured by value, so the
        // update belongs to this spin even if the control's result has changed by then.
        bar_->after(coinCells().empty() ? 0 : kUpdateAfter, [this, data] {
            if (!data.has("cur_progress") || !data.has("goal") || !data.has("rank") || data["goal"].asDouble() <= 0)
                return;
            freshJackpotBar(data["cur_progress"].asDouble() / data["goal"].asDouble(), data["rank"].asInt());
        });
    }
    HoldWildMachine::onReelStop(reel);
}

void ThemeDazevurOdid::enterFreeSpin() {
    if (!held.enteredFree()) {
        fsBg_->setVisible(true);
        setFreeSpinsTipsStr(ctl->freespin);
    }
    HoldWildMachine::enterFreeSpin();
}

void ThemeDazevurOdid::showFreeSpinNode(int spinsLeft, bool slideIn) {
    setFreeSpinsTipsStr(spinsLeft);
    HoldWildMachine::showFreeSpinNode(spinsLeft, slideIn);
}

void ThemeDazevurOdid::hideFreeSpinNode() {
    isCanShowTip = true;
    fsBg_->setVisible(false);
    showPanel(false, kFade);
    // The light stays still for 5 s more while the bar is already fading back in.
    light_->after(kLightBack, [this] { loopLight(); });
    HoldWildMachine::hideFreeSpinNode();
}

const RegisterTheme<ThemeDazevurOdid> registered{kThemeId};

}
