/*
 * Checks how the machine models choose what their reels show and when: the parts of tall symbols,
 * the keys that roll in beside a result, the anticipation states and the delay before a stop. All
 * tests but one wrap a model in the same set of bars, stacks and scatter and call its methods
 * directly, without spinning a reel. Keys that are still to roll wait in the controller's caches
 * for each reel, so the queue tests fill the cache of reel 1 before a call and compare the caches
 * after it.
 */
#include "Model/Theme/ThemeModel2.h"
#include "Model/Theme/ThemeModel3.h"
#include "Model/Theme/ThemeModel5.h"
#include "Model/Theme/ThemeModel6.h"
#include "Model/Theme/ThemeModel7.h"
#include "engine/audio/Audio.h"
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Four rows, with the bars 0 (three cells) and 1 (two), the stacked 2 (three) and a special scatter.
template <class Model>
class Shaped final : public Model {
public:
    // The shapes are declared before the model's own init() runs. A bar's numbers are the anchors
    // at which its parts hang, from the lowest part up, and a stack takes only its height.
    void init() override {
        this->addBar(0, {1.0 / 6, 0.5, 5.0 / 6});
        this->addBar(1, {0.25, 0.75});
        this->addStack(2, 3);
        this->up_pic = this->specials_pic = {"s"};
        Model::init({.id = 90003, .count = 10});
    }
};

class ThemeModelsTest : public MachineRig {
protected:
    template <class Model>
    Shaped<Model>& open() {
        return build<Shaped<Model>>([](Model&) {});
    }
};

// Numbers above 2 are plain here: 0 and 1 are bars, 2 is the stack, and the scatter and the wild
// are text.
MATCHER(IsFiller, "") {
    return arg.isNumber() && arg.number() > 2;
}

TEST_F(ThemeModelsTest, EachRowOfABarShowsItsPart) {
    auto& machine = open<ThemeModel1>();
    machine.isRandomBar = false;
    // Parts count from the bottom, and -1 means no bar. A bar that touches the bottom row is cut
    // below, so 0, 0, 5, 5 shows parts 2 and 3; one that touches the top is cut above and shows 1
    // and 2. In 1, 1, 1, 0 the bar must end under the 0, which gives 2, 1, 2 and then part 1 of
    // the next bar.
    const std::pair<SymbolList, List<int>> cases[] = {{{0, 0, 5, 5}, {2, 3, -1, -1}}, {{5, 5, 0, 0}, {-1, -1, 1, 2}},
                                                      {{5, 0, 0, 0}, {-1, 1, 2, 3}},  {{1, 1, 1, 1}, {2, 1, 2, 1}},
                                                      {{1, 1, 1, 0}, {2, 1, 2, 1}},   {{5, 1, 1, 1}, {-1, 1, 2, 1}}};
    for (const auto& [result, parts] : cases)
        EXPECT_EQ(machine.generateBarPosCache(result), parts);
    // The run ends below the 5, so rows 2 to 4 are a whole bar and row 1 is the top part of
    // another.
    EXPECT_THAT(machine.generateBarPosCache_2({0, 0, 0, 0, 5}), ElementsAre(3, 1, 2, 3, -1));
    // Row 3 holds a 5, so there is no part of bar 0 to name there.
    EXPECT_EQ(machine.getBarPos({0, 0, 5, 5}, {1, 3}, 0), -1);
}

TEST_F(ThemeModelsTest, CellsHangBarsByTheirPartAndAreOrderedByClassAndRow) {
    auto& machine = open<ThemeModel1>();
    machine.big_pic = {0};
    // A key may name its part itself: "0_3" is part 3 of bar 0, and the cell keeps just the 0 as
    // its key.
    const auto built = machine.createCellSprite("0_3", {.col = 1, .index = 3, .initial = true});
    EXPECT_EQ(built->key, 0);
    EXPECT_EQ(built->sprite->anchor().y, 5.0 / 6);
    EXPECT_EQ(built->zOrder(), 12);

    ctl->rets = tools::json(R"({"item_list": [[0, 0, 5, 5]]})");
    ReelCell& cell = *machine.retCell({1, 1});
    // Here the key names no part. Row 2 of the result 0, 0, 5, 5 is part 3, and the cell takes the
    // part and its anchor from there.
    machine.updateCellSprite_2(cell, 0, {.col = 1, .index = 2});
    EXPECT_EQ(cell.wPos, 3);
    EXPECT_EQ(cell.anthor, 5.0 / 6);
    EXPECT_EQ(cell.zOrder(), 28);

    for (const auto& [key, index, z] : {std::tuple<Symbol, int, int>{"s", 0, 40}, {5, -1, 5}, {5, -3, 13}}) {
        machine.updateCellSprite(cell, key, {.col = 1, .index = index});
        EXPECT_EQ(cell.zOrder(), z);
        // The same cell held a bar part before, so its anchor has to go back to the middle.
        EXPECT_EQ(cell.anthor, 0.5);
    }
}

TEST_F(ThemeModelsTest, ARetainedBarStaysBelowTheWindowOnlyByItsTopPart) {
    auto& machine = open<ThemeModel1>();
    machine.retain_pic = {1};
    ReelCell& cell = *machine.retCell({2, 1});
    // Each round dresses the cell with the leaving symbol and then moves it above the window. The
    // case that leaves a copy comes last, because the checks after the loop need that copy.
    for (const auto& [leaving, stays] : {std::pair<Symbol, bool>{5, false}, {"1_1", false}, {"1_2", true}}) {
        machine.updateCellSprite(cell, leaving, {.col = 2});
        machine.updateCellSprite(cell, 6, {.col = 2, .index = CellSlot::kSecondAbove});
        ASSERT_EQ(static_cast<bool>(machine.belowItem[2]), stays) << leaving.text();
    }
    // The copy stands in a holder that is cut like the reel's cells.
    ASSERT_EQ(machine.belowItem[2]->children().size(), 1U);
    EXPECT_EQ(machine.belowItem[2]->children().front()->position(), machine.getCellPos({2, 0}));
    machine.onReelStart(2);
    EXPECT_FALSE(machine.belowItem[2]);
}

TEST_F(ThemeModelsTest, StripsHoldBarsAndStacksOnlyWhole) {
    auto& machine = open<ThemeModel1>();
    std::string text;
    for (Symbol key : machine.getFrames(1, 2000))
        text += key.text() + " ";
    EXPECT_THAT(text, testing::MatchesRegex("(0_1 0_2 0_3 |1_1 1_2 |2 2 2 |[3-9ws] )+"));
    // Plain symbols alone would match the pattern too, so a bar must be seen to occur.
    EXPECT_THAT(text, testing::HasSubstr("0_1"));
}

TEST_F(ThemeModelsTest, AClassicStopWaitsForWhatRollsByAndFramesItsResult) {
    auto& machine = open<ThemeModel1>();
    // Rolls reel 1 as a column would: it takes keys until the machine lets the result in, and
    // returns what passed by.
    const auto rolledBefore = [&](const SymbolList& queue, const SymbolList& result) {
        machine.cleanStatus(false);
        ctl->caches[1] = queue;
        SymbolList rolled;
        while (!machine.checkColEnterStop(result, 1))
            rolled.push(ctl->getNextSprite(1));
        return rolled;
    };
    // The bar that has begun to roll is finished, while the queued "0_1", which would begin
    // another, is dropped.
    EXPECT_THAT(rolledBefore({"0_2", "0_3", "0_1"}, {5, 5, 5, 5}), ElementsAre("0_2", "0_3"));
    EXPECT_THAT(ctl->caches[1], IsEmpty());
    // Four stacked cells are one whole stack of three and one cell over, which needs two more. The
    // queued 7 gives way to two 2s that lead in, and two others wait to follow above.
    EXPECT_THAT(rolledBefore({2, 2, 7}, {2, 2, 2, 2}), ElementsAre(2, 2, 2, 2));
    EXPECT_THAT(ctl->caches[1], ElementsAre(2, 2));
    // Rows 1 and 2 are parts 2 and 3 of the bar, so part 1 has to roll in before them.
    EXPECT_THAT(rolledBefore({}, {0, 0, 1, 5}), ElementsAre("0_1"));
    EXPECT_THAT(rolledBefore({}, {5, "s", 0, 0}), ElementsAre(IsFiller()));
    // Rows 3 and 4 hold parts 1 and 2, so the third is queued to come in above the window.
    EXPECT_THAT(ctl->caches[1], ElementsAre("0_3"));
    rolledBefore({}, {5, 5, 5, "s"});
    EXPECT_THAT(ctl->caches[1], ElementsAre(IsFiller()));

    machine.newFastStop = ctl->isFastStopped = true;
    EXPECT_THAT(rolledBefore({"0_2", "0_3"}, {5, 5, 5, 5}), IsEmpty());

    machine.newFastStop = false;
    machine.cleanStatus(false);
    ctl->currentReels = SymbolMatrix::filled(5, {4, 5});
    EXPECT_TRUE(machine.checkColEnterStop({2, 5, 5, 5}, 1)) << "the server's strips never use the queue up";
}

TEST_F(ThemeModelsTest, TheFourthModelQueuesTheRestOfWhatRollsByAndThenTheResultsOwn) {
    auto& machine = open<ThemeModel4>();
    const auto queued = [&](const SymbolList& queue, int leadIn, const SymbolList& result) {
        machine.cleanStatus(false);
        ctl->caches[1] = queue;
        machine.adjustStopColKeyCache(1, leadIn, result);
        return ctl->caches[1];
    };
    // The two lead-in cells are the rest of the rolling bar and part 1 of the bar in rows 1 and 2.
    // The two 2s complete the stack that starts in row 4.
    EXPECT_THAT(queued({"1_2"}, 2, {0, 0, 5, 2}), ElementsAre("1_2", "0_1", 2, 2));
    // Only part 3 is in the window and one cell leads in, so it must be part 2, and the 7 gives
    // way.
    EXPECT_THAT(queued({7}, 1, {0, 5, 5, 5}), ElementsAre("0_2"));
    EXPECT_THAT(queued({2}, 2, {5, 5, 5, 5}), ElementsAre(2, testing::_));
}

TEST_F(ThemeModelsTest, TheSeventhModelLetsNoCutBarOrSecondSpecialRollInBesideAResult) {
    auto& machine = open<ThemeModel7>();
    const auto cached = [&](const SymbolList& rolling, int leadIn, const SymbolList& result) {
        machine.cleanStatus(false);
        ctl->caches[1] = rolling;
        machine.adjustStopColKeyCache(1, leadIn, result);
        return ctl->stopCaches[1];
    };
    EXPECT_THAT(cached({"0_3"}, 2, {0, 5, 5, 2}), ElementsAre("0_3", "0_2", 2, 2));
    // A "0_1" with no room for its other parts is replaced, while the scatter may stay, as the
    // result has none of its own.
    EXPECT_THAT(cached({"0_1", "s"}, 2, {5, 5, 5, 5}), ElementsAre(IsFiller(), "s"));
    // The result brings a scatter in its top row, so the rolling one turns into a filler and
    // another filler follows above.
    EXPECT_THAT(cached({"s", 7}, 2, {2, 2, 2, "s"}), ElementsAre(IsFiller(), 7, IsFiller()));

    std::set<int> starts;
    for (int draw = 0; draw < 300; ++draw)
        starts.insert(machine.getReelRandomIndex(1, {4, 2, 2, 2, "0_1", "0_2", "s", "w2", 5, 5}, true));
    // Left out are the 2s and the 5 that their like follows, the "0_1" that "0_2" follows, and the
    // scatter. With 300 draws an allowed start is hardly ever missed.
    EXPECT_THAT(starts, ElementsAre(1, 4, 6, 8, 10));
    // Rows count from zero here and are mirrored as 3 minus the row: 0, 1, 3 becomes 3, 2, 0.
    EXPECT_EQ(machine.getOppositeLines({{0, 1, 3}}), (PayLines{{3, 2, 0}}));
}

/// Three rows of plain symbols and a scatter, on the third model.
class ThreeRows final : public ThemeModel3 {
public:
    void init() override {
        up_pic = {"s"};
        ThemeModel3::init({.id = 90004, .count = 10, .grid = {5, 3, 114, 83}});
    }
};

TEST_F(ThemeModelsTest, TheThirdModelStartsAllReelsTogetherAndStopsAtOnce) {
    auto& machine = build<ThreeRows>([](ThreeRows&) {});
    EXPECT_TRUE(machine.newSpinCol);
    EXPECT_EQ(machine.duration, 0.055);
    EXPECT_EQ(machine.stopInterval, 0);
    for (int reel : range(1, 5)) {
        EXPECT_EQ(machine.getSpinDelay(reel), 0);
        EXPECT_TRUE(machine.checkColEnterStop({5, 6, 7}, reel));
    }
    const size_t before = machine.animateNode().children().size();
    EXPECT_EQ(machine.animateItem("s", {2, 2}, false), 0);
    // The scatter gets no animation of its own on this model: no time is asked for and no node is
    // added.
    EXPECT_EQ(machine.animateNode().children().size(), before);
}

TEST_F(ThemeModelsTest, TheNewerModelsScaleTheirArtAndKeepItThroughTheReset) {
    auto& machine = open<ThemeModel5>();
    // Half of a cell that is 109 wide and 73 high.
    EXPECT_EQ(machine.getCellPos({1, 1}), (Vec2{54.5, 36.5}));
    EXPECT_EQ(machine.winCellScaleY, 73.0 / 83);
    EXPECT_EQ(machine.stopInterval, 0.041);
    machine.cleanStatus(false);
    ReelCell& cell = *machine.retCell({1, 1});
    EXPECT_EQ(cell.sprite->scale(), 0.3333);

    machine.pics["d"] = "common/5X4_d.png";
    machine.updateCellSprite(cell, "d", {.col = 1});
    // The shared picture keeps its own size, and the cell is scaled by 109/114 in its place.
    EXPECT_EQ(cell.scale(), 109.0 / 114);
    EXPECT_EQ(cell.sprite->scale(), 1);
}

TEST_F(ThemeModelsTest, AnticipationStatesFollowTheRuleAndTheScattersSoFar) {
    auto& machine = open<ThemeModel6>();
    // Puts a scatter in row 2 of the named reels and returns one digit for each reel, the number
    // of its state. The check cache is emptied first, or the answers for the previous matrix could
    // be given again.
    const auto states = [&](const List<int>& colSet, const List<int>& scatterReels) {
        machine.specialItemConfig["s"].colSet = colSet;
        SymbolMatrix matrix = SymbolMatrix::filled(5, {5, 5, 5, 5});
        for (int reel : scatterReels)
            matrix[reel][2] = "s";
        ctl->rets = Value::map({{"item_list", matrix}});
        machine.cleanItemListCheckCache();
        machine.checkSpeedUp(4);
        std::string digits;
        for (const auto& [reel, items] : machine.getStopItemsState())
            digits += std::to_string(static_cast<int>(items.at("s").state));
        return digits;
    };
    const List<int> any{1, 1, 1, 1, 1}, firstThree{1, 1, 1, 0, 0};
    EXPECT_EQ(states(any, {1, 2, 3}), "22166");
    EXPECT_EQ(states(any, {1}), "22223");
    EXPECT_EQ(states(firstThree, {}), "23333");
    EXPECT_EQ(states(firstThree, {1, 2}), "22133");
    EXPECT_EQ(states(firstThree, {1, 2, 3}), "22144");
    EXPECT_EQ(states(any, {1, 3}), "22211");
    // These last checks read what the call just above left behind, with scatters on reels 1 and 3,
    // so that call has to stay the last.
    EXPECT_EQ(machine.getSpeedup(3), kNoSpeedUp);
    EXPECT_EQ(machine.getSpeedup(4), 4);
    EXPECT_EQ(machine.getStopNotifyState().at(3).at("s"), (Cells{{3, 2}}));
    EXPECT_FALSE(machine.getStopNotifyState().contains(2));
}

}
}

namespace casino {
namespace {

TEST_F(ThemeModelsTest, TheFifthModelHoldsAWaitedReelBehindTheFastSpeedLookOutsideFreeSpins) {
    auto& machine = open<ThemeModel5>();
    const auto waitSound = [&] { return testing::Contains("audio/b1.mp3"); };
    EXPECT_EQ(machine.getReelStopDelay(3, true, false), 1.0);
    EXPECT_THAT(audio().playingEffects(), waitSound());
    EXPECT_EQ(machine.getReelStopDelay(4, false, false), std::nullopt);
    // Asking about a reel that is not waited for also ends the sound that the reel before it
    // started.
    EXPECT_THAT(audio().playingEffects(), testing::Not(waitSound()));
    EXPECT_EQ(machine.getReelStopDelay(3, true, true), std::nullopt);

    // A freewin of 0 already counts as being in free spins.
    ctl->freewin = 0;
    EXPECT_EQ(machine.getReelStopDelay(3, true, false), std::nullopt);
    machine.waitsInFreeSpins = true;
    EXPECT_EQ(machine.getReelStopDelay(3, true, false), 1.0);

    // After the last reel the sound goes on a little.
    machine.stopAllItemNotifyWithFinalCol(5);
    game.wait(0.1);
    EXPECT_THAT(audio().playingEffects(), waitSound());
    game.wait(0.15);
    EXPECT_THAT(audio().playingEffects(), testing::Not(waitSound()));

    machine.showsFastSpeed = false;
    EXPECT_EQ(machine.getReelStopDelay(3, true, false), std::nullopt);
}

}
}
