/*
 * Runs the shared spin flow of a machine with six reels and four rows, in which wilds far enough
 * apart in a row become a wild line. A spin's reply passes through onSpinStop, which notes where
 * wilds land and requests the step that init registers. That step, dealShow, finds the runs, has
 * showFeature animate them and turn their cells wild, and hands on once the lines have played. The
 * runs stay in featureData for the win drawing and are cleared as the next spin starts. Free spins
 * add a looping wild on each row of the last reel, kept in a layer of its own beneath the line
 * clips.
 */
#include "Themes_free/ZoziVeru2/WildLineFamily.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Star.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"
#include "shell/Files.h"

namespace casino {

namespace {

// The ladders hold amounts before this factor: a stored 50 means a total bet of 5,000.
constexpr int kLadderTimes = 100;
constexpr Coins kFreeWinFullUpTo = 10'000'000'000;
constexpr int kNotifyZ = 20;
// Seconds from the start of a wild line. The cells turn at 0.3 and the flight leaves at 0.6, both
// inside the 2.07 that dealShow waits, so the matrix is changed before the flow goes on.
constexpr double kLineWait = 2.07, kLineTurn = 0.3, kLineFlightAfter = 0.6;
constexpr double kScatterWin = 2.9;
constexpr int kTipButtons = 2, kTipButtonZ = 15;
constexpr double kTipButtonGap = 24;
// Along the frame's top, under the figure that it speaks of: the reels stay in view. Its top keeps just below the
// jackpot plates, which reach down to 366.
constexpr Vec2 kTipAt{400, 352};
constexpr int kTipZ = 100;
constexpr double kTipStays = 8, kTipFade = 0.5, kTipCloseFade = 0.7;

// Each entry gives one row per reel, counted from 0 to 3, unlike cell positions, which count from
// 1. The fifty entries must match the line count that init passes to the base.
PayLines lineTable() {
    return {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}, {0, 1, 2, 2, 1, 0},
            {3, 2, 1, 1, 2, 3}, {1, 2, 3, 3, 2, 1}, {2, 1, 0, 0, 1, 2}, {0, 1, 0, 0, 1, 0}, {3, 2, 3, 3, 2, 3},
            {1, 0, 1, 1, 0, 1}, {2, 3, 2, 2, 3, 2}, {1, 2, 1, 1, 2, 1}, {2, 1, 2, 2, 1, 2}, {0, 0, 1, 1, 0, 0},
            {3, 3, 2, 2, 3, 3}, {1, 1, 2, 2, 1, 1}, {2, 2, 1, 1, 2, 2}, {2, 2, 3, 3, 2, 2}, {1, 1, 0, 0, 1, 1},
            {1, 2, 2, 2, 2, 1}, {2, 1, 1, 1, 1, 2}, {1, 0, 0, 0, 0, 1}, {2, 3, 3, 3, 3, 2}, {3, 2, 2, 2, 2, 3},
            {0, 1, 1, 1, 1, 0}, {2, 0, 0, 0, 0, 2}, {1, 3, 3, 3, 3, 1}, {3, 1, 1, 1, 1, 3}, {0, 2, 2, 2, 2, 0},
            {2, 2, 0, 0, 2, 2}, {1, 1, 3, 3, 1, 1}, {0, 0, 2, 2, 0, 0}, {3, 3, 1, 1, 3, 3}, {3, 3, 0, 0, 3, 3},
            {0, 0, 3, 3, 0, 0}, {3, 2, 1, 0, 0, 0}, {0, 1, 2, 3, 3, 3}, {0, 0, 0, 1, 2, 3}, {3, 3, 3, 2, 1, 0},
            {2, 1, 0, 0, 0, 0}, {1, 2, 3, 3, 3, 3}, {0, 0, 0, 0, 1, 2}, {3, 3, 3, 3, 2, 1}, {3, 2, 1, 1, 1, 1},
            {0, 1, 2, 2, 2, 2}, {1, 1, 1, 1, 2, 3}, {2, 2, 2, 2, 1, 0}, {1, 3, 0, 0, 3, 1}, {2, 0, 3, 3, 0, 2}};
}

/// The levels at which the first ladder's amount changes; the stored rows between repeat it.
GrandBets firstLadder() {
    // Rows must stay in rising order of level, since jackpotMinBet takes the first match from the
    // end.
    return {{1, 50},       {10, 100},     {20, 200},      {30, 300},      {40, 500},      {50, 600},
            {75, 800},     {125, 1000},   {200, 2000},    {300, 3000},    {500, 5000},    {600, 7500},
            {700, 10000},  {800, 12000},  {900, 15000},   {1000, 20000},  {1200, 25000},  {1600, 35000},
            {2000, 50000}, {2400, 75000}, {3000, 100000}, {4000, 150000}, {6000, 375000}, {7800, 500000}};
}

// Rising levels here too, with its own steps: level 35 falls in the row for 30 and gives 15,000
// before the factor.
GrandBets secondLadder() {
    return {{1, 10000},         {30, 15000},       {40, 20000},       {50, 40000},        {100, 50000},
            {200, 100000},      {300, 150000},     {400, 200000},     {500, 300000},      {600, 400000},
            {700, 600000},      {900, 1000000},    {1000, 2000000},   {1100, 4000000},    {1600, 14000000},
            {2000, 15000000},   {2400, 20000000},  {2600, 30000000},  {3000, 40000000},   {3500, 60000000},
            {4000, 100000000},  {6000, 150000000}, {8000, 200000000}, {10000, 300000000}, {20000, 800000000},
            {30000, 1000000000}};
}

}

// Looks up the last row whose level the player has reached. With the first ladder, level 60 passes
// over the row for 75, stops at the row for 50 and gives 600 * 100 = 60,000.
Coins jackpotMinBet(int playerLevel, bool newerEconomy) {
    const GrandBets ladder = newerEconomy ? secondLadder() : firstLadder();
    // Lists here are indexed from 1, so the walk goes from size() down to 1 inclusive.
    for (int index = ladder.size(); index >= 1; --index)
        if (ladder[index].level <= playerLevel) return ladder[index].bet * kLadderTimes;
    // A level below the first row, such as 0, gets the lowest bet instead of none: 5,000 on the
    // first ladder.
    return ladder[1].bet * kLadderTimes;
}

// Yields at most one run per row, from the outermost wilds; what lies between them is not checked.
// Wilds on reels 2 and 5 give a run from 2 to 5 even if 3 and 4 hold other symbols.
List<WildRun> findWildRuns(const SymbolMatrix& matrix) {
    constexpr int kReels = WildLineFamily::kReels, kRows = WildLineFamily::kRows;
    List<WildRun> runs;
    for (int row = 1; row <= kRows; ++row) {
        std::optional<int> first, last;
        for (int reel = 1; reel <= std::min(kReels, matrix.size()); ++reel) {
            // A short matrix or reel counts as having no wild there, so an incomplete result
            // cannot be read past its end.
            if (row > matrix[reel].size() || matrix[reel][row] != "w") continue;
            if (!first)
                first = reel;
            else
                last = reel;
        }
        // A lone wild leaves last unset and makes no run. Two neighbours, say reels 3 and 4, do
        // make one, but spans() is false for it, so users of the list must still ask.
        if (first && last) runs.push({.row = row, .begCol = *first, .endCol = *last});
    }
    return runs;
}

// Sets the switches shared by the family, lets the machine adjust them in settings(), and only
// then starts the base. A value assigned after settings() would override the machine's choice.
void WildLineFamily::init() {
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1, 1}}}};
    isNewBonusGame = true;
    cellSpriteScale = 0.3125;
    baseMusic = "s4";
    theme_musics_add = {"s0", "s4"};
    roundLightIndex = 7;
    reelStopDur = 0.04;
    featurelines = 50;
    oneScatterAReelAtFirst = true;
    // A reel that is waited for shows the speed-up and its sound.
    showsFastSpeed = true;
    // Landing scatters play their own animation, and keep no blink.
    blinksScatters = false;
    specialPicFileList = {"spine/dan_fankui/dan_fankui.png",
                          "spine/guang/tanban_guoguang.png",
                          "spine/jindan-guang/guang.png",
                          "spine/jindan-huo/jindan-huo.png",
                          "spine/jindan-huo/jindan-huo2.png",
                          "spine/jindan-suilie/suilie.png",
                          "spine/scatter/scatter.png",
                          "spine/scatter/scatter2.png",
                          "spine/scatter_notify/scatter_tishi.png",
                          "spine/scatter_notify/scatter_tishi2.png",
                          "spine/scatter_notify/scatter_tishi3.png",
                          "spine/wild/wild.png",
                          "spine/wild/wild2.png",
                          "spine/wild/wild3.png",
                          "spine/wild/wild4.png",
                          "spine/wild/wild5.png",
                          "spine/wild_activate_nor/wild-chuxian.png",
                          "spine/wild_activate_nor/wild-chuxian2.png",
                          "spine/wild_activate_open/wild-chufa.png",
                          "spine/wild_activate_open/wild-chufa2.png",
                          "spine/wild_activate_open/wild-chufa3.png",
                          "spine/wild_hold/daiji.png",
                          "spine/wild_hold/daiji2.png",
                          "spine/wild_hold/liedengdai.png",
                          "spine/wild_notify/wild-tishi.png",
                          "spine/wild_notify/wild-tishi2.png"};
    settings();
    ThemeModel7::init({.id = family_.id,
                       .count = 11,
                       .lines = 50,
                       .grid = {.col = kReels, .row = kRows, .cellw = 109.5, .cellh = 75},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s"},
                       .lineTable = lineTable()});
    openNewScatterEffect();
    // Binds the step to the key that onSpinStop puts into the reply; the two names must stay
    // equal, or the wild lines are not shown.
    defineStep("theme_deal_show", [this](Value& rets) { dealShow(rets); });
}

Coins WildLineFamily::totalBet() const {
    return ctl ? ctl->getCurTotalBet() : 0;
}

// The base takes the control first; the machine's frame and jackpot display are then built before
// the tip and its buttons are added.
void WildLineFamily::setControl(ThemeControl& control) {
    if (family_.hidesStarOnPhones && star && !quor::padScaleY()) star->setVisible(false);
    ThemeModel7::setControl(control);
    initFrame();
    initJackpot();
    showTip();
    initTipButtons();
}

// The tip

void WildLineFamily::initTipButtons() {
    // The buttons share one column 24 units past the grid's right edge, at one third and two
    // thirds of its height.
    const double right = getWidth() + kTipButtonGap;
    for (int index = 1; index <= kTipButtons; ++index) {
        const Ref<Button> button = spinLayer->add<Button>(
            {.position = {right, getHeight() * index / (kTipButtons + 1)}, .z = kTipButtonZ, .name = "tipButton"},
            getPic(fmt::format("touch/{}.png", index)));
        button->onClick(call([this] { onTipTouch(); }));
        // They stand past the frame's right rim, where a tablet's side bar and its icons would cover them and take
        // their taps.
        if (padBar) padBar->keepClear(button);
    }
}

// Reuses the tip if there is one, otherwise creates it. The result is empty when the picture does
// not exist, so callers must check it.
Ref<Sprite> WildLineFamily::makeTip() {
    if (!frametip) {
        const std::string file = getPic(family_.tipFile);
        if (!files().exists(file)) return {};
        frametip = add<Sprite>({.position = onScreen(kTipAt), .scale = kArtScale, .z = kTipZ, .name = "tip"}, file);
    }
    return frametip;
}

void WildLineFamily::showTip() {
    if (const Ref<Sprite> shown = makeTip())
        shown->run(act::sequence(act::delay(kTipStays), act::fadeOut(kTipFade), act::removeSelf()));
}

// Taps alternate between showing and hiding, starting with showing, and do nothing during free
// spins.
void WildLineFamily::onTipTouch() {
    if (inFreeSpins()) return;
    const Ref<Sprite> shown = makeTip();
    if (!shown) return;
    // Ends any fade or timed removal still running, which would otherwise work against the new
    // one.
    shown->stopAllActions();
    if (tipToggle) {
        shown->run(act::fadeOut(kTipCloseFade));
    } else {
        shown->setOpacity(0);
        shown->run(
            act::sequence(act::fadeIn(kTipFade), act::delay(kTipStays), act::fadeOut(kTipFade), act::removeSelf()));
    }
    tipToggle = !tipToggle;
}

// A tip below full opacity is already fading or hidden, and is left to its own actions.
void WildLineFamily::fadeTipForSpin() {
    if (!frametip || frametip->opacity() < 255) return;
    frametip->stopAllActions();
    frametip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
}

// Restores the look of free spins that were still pending: background and held wilds return before
// the base handles the reply. isEnteredFree is not set here but in enterFreeSpin, which builds the
// held wilds anew.
EntryAnswer WildLineFamily::onEnterTheme(Value& reply) {
    const bool pending = reply["free_spins"].asInt() > 0;
    setBg(pending);
    if (pending) addHoldWilds();
    collect_feature = reply["collect_feature"].asInt();
    return ThemeModel7::onEnterTheme(reply);
}

// A spin

void WildLineFamily::onSpinStart() {
    featureData.clear();
    // Held wilds hidden under a wild line in the last spin come back here, moving again, before
    // the line clips that covered them are cleared away.
    if (isEnteredFree && isShouldResumeWild) {
        showOrHideHoldWilds(true);
        resumeOrStopWildsAni(true);
    }
    clearFeatureLayer();
    fadeTipForSpin();
    ThemeModel7::onSpinStart();
}

void WildLineFamily::onSpinStop(Value& rets) {
    // Both values are kept from earlier replies when this one omits them, so a missing field does
    // not reset the counter or the bet threshold.
    if (rets.has("collect_feature")) collect_feature = rets["collect_feature"].asInt();
    if (const std::optional<Coins> least = rets["min_tb"].optInt64()) curBet = least;
    // Reset for each result; showFeature sets it again if a line is formed.
    isShouldResumeWild = false;
    wildList.clear();
    const Value items = rets["item_list"];
    for (int reel = 1; reel <= std::min(kReels, items.size()); ++reel)
        for (int row = 1; row <= std::min(kRows, items[reel].size()); ++row)
            if (items[reel][row] == Value("w")) wildList.push({reel, row});
    // Must be in the reply before the base receives it, as it asks for the dealShow step.
    rets.set("theme_deal_show", true);
    ThemeModel7::onSpinStop(rets);
}

// Marks each wild of the stopping reel with a clip and a sound, using the positions that
// onSpinStop collected. The held reel of free spins skips this, as its wilds are already on show.
void WildLineFamily::onReelStop(int reel) {
    if (!isHeldReel(reel))
        for (const CellPos pos : wildList)
            if (pos.col == reel) {
                addThemeClip(*this, addAnimateNode(animateNode(), kNotifyZ), "wild_notify",
                             {.position = getCellPos(pos)});
                playMusic(family_.wildLandSound, true);
            }
    ThemeModel7::onReelStop(reel);
}

void WildLineFamily::playReelStopMusic(int reel, Callback<> landing) {
    if (!isHeldReel(reel)) ThemeModel7::playReelStopMusic(reel, std::move(landing));
}

// In free spins the held reel does not take part in the speed-up: the sound is stopped and no
// delay is given. A fast stop, or any other reel, goes by the base's rule.
std::optional<double> WildLineFamily::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (speedUp && !fastStopped && isHeldReel(reel)) {
        stopMusic("b1");
        return std::nullopt;
    }
    return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
}

// For the held reel no effect is played and the sounds n5-1 to n5-6 are silenced; on other reels
// the family's clip is added to the base's effect.
HideSelf WildLineFamily::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    if (isHeldReel(pos.col)) {
        for (int sound = 1; sound <= kReels; ++sound)
            stopMusic(fmt::format("n5-{}", sound));
        return {};
    }
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos)});
    return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
}

// Computes the wild lines, then marks where runWildAction may still play its own clip: not on a
// wild line, and not on the held reel in free spins, since those cells have clips already.
void WildLineFamily::dealShow(Value& rets) {
    rets.erase("theme_deal_show");
    featureData = findWildRuns(ctl->getRetMatrix());
    const double wait = featureData.empty() ? 0 : showFeature(rets.has("bonus_game"));
    canPlayNorWildData = List<List<bool>>::filled(kReels, List<bool>::filled(kRows, true));
    for (const WildRun& run : featureData)
        if (run.spans())
            for (int reel = run.begCol; reel <= run.endCol; ++reel)
                canPlayNorWildData[reel][run.row] = false;
    if (isEnteredFree)
        for (int row = 1; row <= kRows; ++row)
            canPlayNorWildData[kHeldReel][row] = false;
    const bool big = rets.has("big_win") || rets.has("mega_win") || rets.has("super_win");
    // Handing on waits until the lines are done, 2.07 seconds, or 0 without one. For a big, mega
    // or super win the held wilds are frozen just before.
    after(wait, [this, big] {
        if (big) resumeOrStopWildsAni(false);
        handOn();
    });
}

// Plays each run that spans and returns how long the caller must wait. For a run from reel 2 to 5,
// the end clip goes on 2 and 5 and the line clip on 3 and 4.
double WildLineFamily::showFeature(bool hasBonus) {
    cleanAnimateList();
    bool spans = false;
    const Ref<Node> lines = getFeatureLayer();
    for (const WildRun& run : featureData) {
        if (!run.spans()) continue;
        spans = true;
        // The held wild of this row would show beneath the line's clip; outside free spins the
        // call does nothing.
        showOrHideHoldWilds(false, run.row);
        for (int reel = run.begCol; reel <= run.endCol; ++reel) {
            const CellPos pos{reel, run.row};
            const bool end = reel == run.begCol || reel == run.endCol;
            // Clips hold their last frame, so the line stays visible until the feature layer is
            // cleared. Subtracting the row draws lower row numbers over higher ones.
            addThemeClip(*this, lines, end ? family_.lineEndClip : family_.lineClip,
                         {.position = getCellPos(pos), .z = SpinLayer::kEffectsZ - run.row, .end = ClipEnd::Hold});
            // The cells turn wild only once the clip covers them, and their own sprites are hidden
            // so that they do not show through.
            after(kLineTurn, [this, pos] {
                changeItemKey(pos, "w");
                hideTheItem(pos);
            });
        }
        // Dividing by 2.0 keeps the half: reels 2 to 5 give 3.5, the point between the two middle
        // reels.
        const Vec2 centre = getCellPos(run.row, (run.begCol + run.endCol) / 2.0);
        // Every spanning run sends its own flight. With a bonus game it carries kBurst; otherwise
        // no level, which leaves the display to take it from the counter.
        after(kLineFlightAfter, [this, centre, hasBonus] {
            flyToPhoenixEgg(centre, hasBonus ? std::optional<int>(kBurst) : std::nullopt);
        });
        playMusic(family_.lineSound, true);
        isShouldResumeWild = true;
    }
    return spans ? kLineWait : 0;
}

// Created on first use, one step below the feature layer, so wild lines are drawn over the held
// wilds.
Ref<Node> WildLineFamily::getHoldLayer() {
    if (!holdLayer) holdLayer = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 2});
    return holdLayer;
}

Ref<Node> WildLineFamily::getFeatureLayer() {
    if (!featureLayer) featureLayer = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1});
    return featureLayer;
}

void WildLineFamily::clearFeatureLayer() {
    if (featureLayer) featureLayer->removeAllChildren();
}

// Without a row it applies to all held wilds; with one, to that row alone.
void WildLineFamily::showOrHideHoldWilds(bool visible, std::optional<int> row) {
    if (!isEnteredFree) return;
    for (auto& [each, clip] : holdWildsAni)
        if (clip && (!row || *row == each)) clip->setVisible(visible);
}

// Free spins

void WildLineFamily::addHoldWilds() {
    clearHoldLayer();
    const Ref<Node> hold = getHoldLayer();
    for (int row = 1; row <= kRows; ++row)
        holdWildsAni[row] = addThemeClip(
            *this, hold, family_.heldClip,
            {.position = getCellPos({kHeldReel, row}), .z = SpinLayer::kEffectsZ - row, .end = ClipEnd::Loop});
}

void WildLineFamily::clearHoldLayer() {
    // The map is emptied along with the layer, so that no later call reaches clips that have been
    // removed.
    if (holdLayer) holdLayer->removeAllChildren();
    holdWildsAni.clear();
}

void WildLineFamily::resumeOrStopWildsAni(bool run) {
    if (!isEnteredFree) return;
    for (auto& [row, clip] : holdWildsAni) {
        if (!clip) continue;
        clip->play("animation", true);
        // A time scale of 0 leaves the clip in view but still; 1 lets the loop run.
        clip->setTimeScale(run ? 1 : 0);
    }
}

void WildLineFamily::enterFreeSpin() {
    // Setup runs once per series of free spins: a further call while they last goes straight to
    // the base.
    if (!isEnteredFree) {
        isEnteredFree = true;
        addHoldWilds();
        clearFeatureLayer();
        // Two scatters are enough during free spins; hideFreeSpinNode puts the three back, so the
        // two methods must change together.
        specialItemConfig["s"].minCnt = 2;
        setBg(true);
        if (family_.playsFreeMusic) playMusic("s0");
    }
    ThemeModel7::enterFreeSpin();
}

void WildLineFamily::hideFreeSpinNode() {
    // Cleared first, so that the held reel counts as an ordinary one from here on.
    isEnteredFree = false;
    clearHoldLayer();
    clearFeatureLayer();
    setBg(false);
    specialItemConfig["s"].minCnt = 3;
    if (family_.playsFreeMusic) stopMusic("s0");
    ThemeModel7::hideFreeSpinNode();
}

void WildLineFamily::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The held reel shows a plain symbol under its wilds while a free-spin win is counted.
    if (family_.freeReelSymbol && ctl && ctl->freewin && slot.col == kHeldReel) key = Symbol(*family_.freeReelSymbol);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

void WildLineFamily::drawAnimate(const WinLines& wins) {
    // Goes before the base's drawing because it empties the feature layer, to which runWildAction
    // also adds clips; run later, it would wipe those out.
    playWildsAni();
    ThemeModel7::drawAnimate(wins);
}

// Replaces the held last frames of the wild lines with looping wilds on the same cells.
void WildLineFamily::playWildsAni() {
    clearFeatureLayer();
    const Ref<Node> lines = getFeatureLayer();
    for (const WildRun& run : featureData)
        if (run.spans())
            for (int reel = run.begCol; reel <= run.endCol; ++reel)
                addThemeClip(*this, lines, "wild",
                             {.position = getCellPos({reel, run.row}),
                              .z = SpinLayer::kEffectsZ - run.row,
                              .end = ClipEnd::Loop});
}

// Only a playing scatter is animated; its return value is the 2.9 seconds to allow for it, and
// anything else returns 0.
std::optional<double> WildLineFamily::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != "s" || !play) return 0;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    playMusic(family_.scatterSound, true);
    return kScatterWin;
}

// Plays a wild that is part of a win but not of a wild line. It loops in the final stage and
// removes itself in the others.
void WildLineFamily::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    // The bounds are tested before the lookup, so a cell outside the table, or any cell while
    // dealShow has not filled it, is refused.
    const bool allowed = pos.col >= 1 && pos.col <= canPlayNorWildData.size() && pos.row >= 1 &&
                         pos.row <= canPlayNorWildData[pos.col].size() && canPlayNorWildData[pos.col][pos.row];
    if (!allowed) return;
    addThemeClip(*this, getFeatureLayer(), "wild",
                 {.position = getCellPos(pos),
                  .z = SpinLayer::kEffectsZ - pos.row,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    hideTheItem(pos);
    playMusic(family_.wildWinSound, true);
}

// While the wins are drawn, wild and scatter cells stay hidden under their animations.
void WildLineFamily::showAllItem(bool drawing) {
    // Goes two places beyond the four rows, skipping those without a cell. With drawing set, only
    // cells with a number key are restored, which excludes "w" and "s".
    for (int reel = 1; reel <= kReels; ++reel)
        for (int place = 1; place <= kRows + 2; ++place) {
            const Ref<ReelCell> cell = retCell({reel, place});
            if (!cell || (drawing && !cell->key.isNumber())) continue;
            cell->sprite->setVisible(true);
            cell->sprite->setOpacity(255);
        }
}

// Below the first celebration ratio no celebration follows, so the dialog brings the base music back itself.
bool WildLineFamily::isSmallFreeWin(Coins win) const {
    // False as well when there are no ratios or no bet, which also avoids dividing by zero. The
    // cast keeps fractions: a win of 750 on a bet of 500 compares as 1.5, not 1.
    const List<int>& ratios = economy().FREESPIN_WIN_RATIO;
    const Coins bet = totalBet();
    return !ratios.empty() && bet > 0 && static_cast<double>(win) / bet < ratios[1];
}

DialogAnswer WildLineFamily::getFreeSpinCollectDialog(const FreeSpinData& data) {
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([](Coins coins) {
                            // Exactly 10,000,000,000 is still written in full; only larger wins
                            // are shortened.
                            return FONTS::format(coins,
                                                 coins > kFreeWinFullUpTo ? NumberStyle::Short : NumberStyle::Full);
                        }),
                        .click_event = data.event,
                        .end_event = call([this, small = isSmallFreeWin(data.coins)] {
                            // Whether the win is small is settled when the dialog opens, so a bet
                            // changed before it closes has no effect.
                            if (small) playMusic("s4");
                        })},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

}
