/*
 * Runs a machine whose free spins add a step between the stop of the reels and the showing of
 * wins. onSpinStart sets four strips looping, and onSpinStop renames the server's outcomes to the
 * key of the step, which hands them to the strips one after another. A strip that lands on a wild
 * queues the matching cells in changeCellList, where an endless pulse swells them until
 * changeCells empties the list and swaps their pictures. The step ends with handOn, timed by
 * constants rather than by the animations, so the times at the top have to stay in step with each
 * other.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel3.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

#include <array>

namespace casino::little_jack {

constexpr int kThemeId = 30020;
constexpr int kSymbolFrames = 36;
/// Symbols 0 to 3 each have a roll window over the reels and a wild picture of their own.
constexpr int kRolls = 4;
constexpr double kArtScale = 0.3333;
constexpr Vec2 kBoardPos{127.8, 92.2};
constexpr double kCellWidth = 109, kCellHeight = 73;
/// The shared effects are drawn for cells of this size.
constexpr double kEffectCellWidth = 114, kEffectCellHeight = 83;
constexpr Vec2 kScreenCentre{400, 225};
/// A tablet shows the machine larger and cuts its sides: the windows beside the reels come closer and smaller.
constexpr double kTabletInset = 46, kTabletRollScale = 0.45, kFrameArtScale = 0.625;

// The rolling strip, in its window.
constexpr double kStripX = 40.5, kStripStart = 28, kStripStop = -28, kStripEnd = -84;
// A full pass covers 112 units in 0.2 s. The stop position is exactly halfway, so passing on
// covers 56 units in 0.1 s, the same speed, before the slower landing.
constexpr double kPassTime = 0.2, kLandTime = 0.27, kPassOnTime = 0.1;
constexpr double kWildEndAfter = 0.2, kWildTipAfter = 0.1;

// The step, in seconds from its start.
constexpr double kFirstRollStop = 0.5, kRollSpacing = 1.3;
// The fourth strip gets its outcome at 0.5 + 3 * 1.3 = 4.4 s. It may need 0.2 s to end its pass,
// then 0.27 s to land and 0.2 s before its cells are queued, about 5.07 s in all, so the change at
// 5.7 s comes after it. The early time only has to clear the third strip, at about 3.77 s.
constexpr double kChangeAt = 5.7, kEarlyChangeAt = 4.9;
// The new picture appears 0.3 s after the change begins, well inside the second that passes before
// the hand-on.
constexpr double kChangeUnscaleAfter = 0.1, kChangePictureAfter = 0.2, kHandOnAfterChange = 1;
constexpr int kTipFrames = 11, kChangeFrames = 14, kNotifyFrames = 13;

// The pulse of the cells about to change, one cycle of 0.9 s.
constexpr int kPulseSteps = 10;
// Two rests of 0.1 s and twenty steps of 0.035 s make up the cycle. The largest scale is 1 + 10 *
// 0.008 = 1.08.
constexpr double kPulseRest = 0.1, kPulseStepTime = 0.035, kPulseGrowth = 0.008;

/// Above plain cells and below scatters.
constexpr int kChangingBand = 30;

// checkIsPlayNotify refuses these symbols without asking the base class.
const SymbolSet kUnswollen{0, 1, 2, 3, "w"};

/// One of the four roll windows.
struct RollCell {
    Ref<Node> rollRoot;
    Ref<Node> rollNode;
    /// The outcome handed to it, which it stops on.
    std::optional<std::string> retIndex;
    // Runs once, after the strip has landed. A strip stops only when it has both this and
    // retIndex.
    Callback<> endCallfunc;
    // Goes false when the landing begins, not when it is over.
    bool isRoll = false;
};

/// A reel cell that waits to turn into its symbol's wild.
struct ChangeCell {
    CellPos pos;
    int symbol = 0;
};

/// Nine symbols drawn at three times their size on new columns of four rows. In free spins four windows over the
/// reels roll for the symbols 0 to 3, and each that the server turns wild stops on its wild: every cell of that symbol
/// pulses, and then shows its wild picture before the win is counted.
class ThemeLittleJack final : public ThemeModel3 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        boardPos = onScreen(kBoardPos);
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 1;
        frameAnimate = {{"wild/%d.png", kSymbolFrames}, {"scatter/%d.png", kSymbolFrames}};
        theme_musics_add = {"t1", "t2", "t3", "t4", "w1", "w2"};
        keepsCellScales = true;
        ThemeModel3::init({.id = kThemeId,
                           .count = 9,
                           .lines = 40,
                           .grid = {5, 4, kCellWidth, kCellHeight},
                           .specialKeys = {"w", "s"}});
        // The step bears the name of the reply key that onSpinStop sets; the two must match.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    }

    void initCellSize() override {
        ThemeModel3::initCellSize();
        // Shrinks the shared effects to this grid: 109 / 114 is about 0.96 across and 73 / 83
        // about 0.88 down.
        speedUpScaleX = notifyScaleX = winCellScaleX = kCellWidth / kEffectCellWidth;
        speedUpScaleY = notifyScaleY = winCellScaleY = kCellHeight / kEffectCellHeight;
    }

    // Cells: the pictures at a third, the experience symbol's cell narrowed instead.

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        Owned<ReelCell> cell = ThemeModel3::createCellSprite(key, slot);
        scaleCell(*cell);
        return cell;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // An update can turn a cell into the experience symbol or back, which moves the scaling
        // between cell and picture, so both scales are set again each time.
        ThemeModel3::updateCellSprite(cell, key, slot);
        scaleCell(cell);
    }

    void scaleCell(ReelCell& cell) const {
        const bool isDiamond = cell.key == "d";
        cell.setScale(isDiamond ? cellw / kEffectCellWidth : 1);
        cell.sprite->setScale(isDiamond ? 1 : kArtScale);
    }

    // Landing and anticipation.

    bool hasScatter(int reel) const {
        for (CellPos pos : ctl->specials.s.cells())
            if (pos.col == reel) return true;
        return false;
    }

    // The anticipation follows an unbroken chain of scatters from reel 2: reel 4 plays it only if
    // reels 2 and 3 both have one, and reels 1 and 5 never do.
    bool checkPlayNotifyInTheme(int reel) const {
        switch (reel) {
        case 2: return true;
        case 3: return hasScatter(2);
        case 4: return hasScatter(2) && hasScatter(3);
        default: return false;
        }
    }

    bool checkNotifyMusicState(int reel) override { return !checkPlayNotifyInTheme(reel); }

    void playNotifyPro(Symbol, CellPos pos) override {
        if (!checkPlayNotifyInTheme(pos.col) || !isInWindow(pos)) return;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("scatter_notify/%d.png"), .count = kNotifyFrames});
    }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        return show.cycling ? ItemAnimation(getSingleItemAnimate()) : ItemAnimation(getItemAnimate_4(key));
    }

    bool checkIsPlayNotify(CellPos pos) override {
        return !kUnswollen.contains(retSymbol(pos)) && ThemeModel3::checkIsPlayNotify(pos);
    }

    // The frame.

    void setControl(ThemeControl& control) override {
        ThemeModel3::setControl(control);
        initFrameNodeSelf();
        initFeatureAbout();
    }

    void initFrameNodeSelf() {
        // The layer's position is subtracted to turn a screen point into the layer's own
        // coordinates.
        floorBg = spinLayer->add<Sprite>(
            {.position = onScreen(kScreenCentre) - spinLayer->position(), .z = -1, .name = "floorBg"},
            getPic("theme_frame/floor.png"));
        frameNode = addScreenLayout(*this, spinLayer, "theme_frame/theme_frame", SpinLayer::kEffectsZ - 1);
        for (int index : range(1, kRolls)) {
            RollCell& roll = rollCellList[index - 1];
            // Windows and their nodes count from 1, while symbols and array slots count from 0:
            // window 1 rolls for symbol 0 and shows i_0.png.
            roll.rollRoot = frameNode->descendant(fmt::format("roll_root_{}", index));
            roll.rollNode = roll.rollRoot->descendant(fmt::format("roll_node_{}", index));
            tipCellList[index - 1] = frameNode->descendant<Sprite>(fmt::format("tip_{}", index));
            tipCellList[index - 1]->setPicture(getPic(fmt::format("i_{}.png", index - 1)));
            if (quor::padScaleY()) fitRollToTablet(*frameNode->descendant(fmt::format("roll_slot_{}", index)));
        }
        outFreeSpin();
    }

    static void fitRollToTablet(Node& slot) {
        // The slots are placed in the units of the frame art, so screen distances are divided by
        // its scale: the centre is 400 / 0.625 = 640, and a slot left of it moves right by 46 /
        // 0.625 = 73.6.
        const bool left = slot.x() < kScreenCentre.x / kFrameArtScale;
        slot.setX(slot.x() + (left ? kTabletInset : -kTabletInset) / kFrameArtScale);
        slot.setScale(kTabletRollScale);
    }

    void setFrameBackground(bool free) {
        frameNode->descendant<Sprite>("background")
            ->setPicture(getPic(free ? "theme_frame/background.png" : "theme_frame/beijing.png"));
    }

    void enterFrameFreeSpin() {
        setFrameBackground(true);
        resetAllRolls();
    }

    void outFreeSpin() {
        setFrameBackground(false);
        resetAllRolls();
    }

    void resetAllRolls() {
        for (int index : range(1, kRolls)) {
            resetRollTheRollCell(index, true);
            RollCell& roll = rollCellList[index - 1];
            roll.rollRoot->setVisible(false);
            tipCellList[index - 1]->setVisible(true);
        }
    }

    void resetRollTheRollCell(int index, bool dropsOutcome) {
        RollCell& roll = rollCellList[index - 1];
        // This also cancels the queued call to afterPass, or the rest of a landing, so a strip
        // that is reset cannot start itself again.
        roll.rollNode->stopAllActions();
        roll.rollNode->setPosition(kStripX, kStripStart);
        roll.isRoll = false;
        if (dropsOutcome) {
            roll.retIndex.reset();
            roll.endCallfunc = {};
        }
    }

    void beginRollCells() {
        for (int index : range(1, kRolls))
            beginRollTheRollCell(index);
    }

    void beginRollTheRollCell(int index) {
        RollCell& roll = rollCellList[index - 1];
        // A window that is still rolling keeps its one chain of passes; a second chain would move
        // the same strip.
        if (roll.isRoll) return;
        roll.isRoll = true;
        roll.retIndex.reset();
        roll.rollRoot->setVisible(true);
        tipCellList[index - 1]->setVisible(false);
        rollPass(index);
    }

    void rollPass(int index) {
        const Ref<Node> strip = rollCellList[index - 1].rollNode;
        strip->run(act::sequence(act::moveTo(kPassTime, {kStripX, kStripEnd}),
                                 strip->call([this, index] { afterPass(index); })));
    }

    void afterPass(int index) {
        RollCell& roll = rollCellList[index - 1];
        roll.rollNode->setPosition(kStripX, kStripStart);
        // Loops until an outcome has been handed over. One that arrives during a pass waits for
        // its end, at most about 0.2 s, so the landing starts from the top of the strip.
        if (!roll.retIndex || !roll.endCallfunc) return rollPass(index);
        // Read before retIndex is reset below. The callback is likewise moved into a local, which
        // leaves the window ready for another roll while the landing still plays.
        const bool wild = *roll.retIndex == "wild";
        Callback<> end = std::move(roll.endCallfunc);
        roll.endCallfunc = {};
        roll.retIndex.reset();
        roll.isRoll = false;
        const std::string tipPicture = getPic(fmt::format("i_{}{}.png", index - 1, wild ? "w" : ""));
        const auto showTip = [this, index, tipPicture] {
            tipCellList[index - 1]->setPicture(tipPicture);
            tipCellList[index - 1]->setVisible(true);
            rollCellList[index - 1].rollRoot->setVisible(false);
        };
        Node& strip = *roll.rollNode;
        // A wild stays at the halfway stop and reports 0.2 s after landing; anything else runs
        // past that stop to the end of the strip. In both cases the tip replaces the window last.
        if (wild) {
            strip.run(act::sequence(act::moveTo(kLandTime, {kStripX, kStripStop}), act::delay(kWildEndAfter),
                                    std::move(end), act::delay(kWildTipAfter), strip.call(showTip)));
        } else {
            strip.run(act::sequence(act::moveTo(kPassOnTime, {kStripX, kStripStop}),
                                    act::moveTo(kLandTime, {kStripX, kStripEnd}), std::move(end), strip.call(showTip)));
        }
    }

    /// The pulse runs for as long as the machine, over whichever cells wait to change.
    void initFeatureAbout() {
        changeCellList.clear();
        std::vector<Action> cycle{act::delay(kPulseRest)};
        for (int step : range(1, kPulseSteps))
            cycle.push_back(
                act::sequence(call([this, step] { pulseTo(1 + step * kPulseGrowth); }), act::delay(kPulseStepTime)));
        cycle.push_back(act::delay(kPulseRest));
        // Counts down to 0, so that each cycle leaves the cells at scale 1.
        for (int step = kPulseSteps - 1; step >= 0; --step)
            cycle.push_back(
                act::sequence(call([this, step] { pulseTo(1 + step * kPulseGrowth); }), act::delay(kPulseStepTime)));
        // The list is read afresh at every step, so a cell queued in mid-cycle joins at the
        // current scale and the pulses stay in unison.
        run(act::forever(act::sequence(std::move(cycle))));
    }

    void pulseTo(double scale) {
        for (const ChangeCell& change : changeCellList)
            if (const Ref<ReelCell> cell = retCell(change.pos)) cell->setScale(scale);
    }

    // Spins.

    void enterFreeSpin() override {
        // The frame and the windows are switched only on the first entry; hideFreeSpinNode clears
        // the flag for the next round.
        if (!std::exchange(isEnteredFree, true)) enterFrameFreeSpin();
        ThemeModel3::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        outFreeSpin();
        ThemeModel3::hideFreeSpinNode();
    }

    void onSpinStart() override {
        ThemeModel3::onSpinStart();
        // The strips start before the outcomes are known and loop until playFeature supplies them.
        if (inFreeSpins()) beginRollCells();
    }

    void onSpinStop(Value& rets) override {
        ThemeModel3::onSpinStop(rets);
        // Without feature data the key is not set here. Taking the data out also removes it from
        // the reply.
        if (const Value outcomes = rets.take("theme_feature_data")) rets.set("theme_deal_delay", outcomes);
    }

    void theme_deal_delay(Value& rets) {
        const Value outcomes = rets.take("theme_deal_delay");
        playFeature(outcomes);
    }

    // The index counts from 1. An outcome that is not text counts as no wild, and its window still
    // stops.
    static std::string outcomeOf(const Value& outcomes, int index) {
        const Value outcome = outcomes[index];
        return outcome.isText() ? outcome.asText() : std::string();
    }

    void playFeature(const Value& outcomes) {
        for (int index : range(1, kRolls)) {
            const std::string outcome = outcomeOf(outcomes, index);
            // Windows 1 to 4 get their outcomes at 0.5, 1.8, 3.1 and 4.4 s. Each text is captured
            // by value, because it is used long after this call returns.
            after(kFirstRollStop + (index - 1) * kRollSpacing, [this, index, outcome] {
                RollCell& roll = rollCellList[index - 1];
                roll.retIndex = outcome;
                roll.endCallfunc = call([this, index, outcome] { rollStopped(index, outcome); });
            });
        }
        // The longer wait is needed only if the fourth window has cells to change. If it stops on
        // a wild but no visible cell shows symbol 3, nothing of its own is queued and the early
        // time will do.
        const bool late = outcomeOf(outcomes, kRolls) == "wild" && showsSymbol(kRolls - 1);
        const double changeAt = late ? kChangeAt : kEarlyChangeAt;
        after(changeAt, [this] { changeCells(); });
        after(changeAt + kHandOnAfterChange, [this] {
            genSpecials();
            handOn();
        });
    }

    bool showsSymbol(int symbol) const {
        const SymbolMatrix matrix = ctl->getRetMatrix();
        for (int reel : matrix.indices())
            for (int row : matrix[reel].indices())
                if (isInWindow({reel, row}) && matrix[reel][row] == symbol) return true;
        return false;
    }

    void rollStopped(int index, const std::string& outcome) {
        if (outcome != "wild") return;
        const Node& window = *rollCellList[index - 1].rollRoot;
        // The window's position is relative to its parent, so it is converted to the effect
        // layer's coordinates.
        addFrameAnimation(animateNode(), {.pattern = getPic("theme_frame/effect_tip/%d.png"),
                                          .count = kTipFrames,
                                          .position = pointIn(animateNode(), *window.parent(), window.position()),
                                          .blend = Blend::Additive});
        playMusic(fmt::format("t{}", index));
        const int symbol = index - 1;
        const SymbolMatrix matrix = ctl->getRetMatrix();
        for (int reel : matrix.indices())
            for (int row : matrix[reel].indices()) {
                const CellPos pos{reel, row};
                if (!isInWindow(pos) || matrix[reel][row] != symbol) continue;
                // Raises the cell so that its swelling covers plain neighbours. Higher rows get
                // lower values: row 1 lies at 29 and row 4 at 26.
                retCell(pos)->setZOrder(kChangingBand - row);
                changeCellList.push({pos, symbol});
            }
    }

    void changeCells() {
        // Emptying the shared list first takes the cells out of the pulse; otherwise its next step
        // would overwrite the scale that is reset below.
        const List<ChangeCell> changing = std::exchange(changeCellList, {});
        for (const ChangeCell& change : changing) {
            after(kChangeUnscaleAfter, [this, change] {
                // The cell is looked up by position after each delay instead of being held, and a
                // position without a cell is skipped.
                const Ref<ReelCell> cell = retCell(change.pos);
                if (!cell) return;
                cell->setScale(1);
                playMusic("w2", true);
                addFrameAnimation(animateNode(), {.pattern = getPic("wild_change/%d.png"),
                                                  .count = kChangeFrames,
                                                  .position = getCellPos(change.pos),
                                                  .blend = Blend::Additive});
                after(kChangePictureAfter, [this, change] {
                    if (const Ref<ReelCell> changed = retCell(change.pos))
                        changed->sprite->setPicture(getPic(fmt::format("i_{}w.png", change.symbol)));
                });
            });
        }
    }

    std::array<RollCell, kRolls> rollCellList;
    /// What shows of a roll while its window is closed: its symbol, or the wild that it stopped on.
    std::array<Ref<Sprite>, kRolls> tipCellList;
    // Filled by rollStopped, read by the pulse and emptied by changeCells.
    List<ChangeCell> changeCellList;
    Ref<Sprite> floorBg;
    Ref<Layout> frameNode;
    bool isEnteredFree = false;

    // On the first screen, scatters can fill only reels 2 to 4, at most one on each.
    FillerFilter filter{
        *this,
        {{.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    // The same condition under which checkPlayNotifyInTheme accepts reel 4.
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
};

const RegisterTheme<ThemeLittleJack> registered{kThemeId};

}
