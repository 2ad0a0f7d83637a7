/*
 * Checks how one reel column spins, brings a result in and comes to rest, in both its classic and
 * its new form. A small machine notes the cells that the column dresses, while the fixture starts
 * reel 1, hands it a result and measures game time until the column reports that it has stopped.
 * Expected times are sums of steps and bounce legs, compared within one and a half frames. Each
 * test has to call open() first, since the machine and the column come from it.
 */
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

using testing::ElementsAre;

constexpr double kFrame = 1.0 / 60;
constexpr double kStep = 0.05;

class Recorder final : public Theme {
public:
    // init() passes this on to the base, so the build callback has to fill it in before init()
    // runs.
    Grid grid;
    int holdSteps = 0;
    List<int> dressed;
    SymbolList rolled;
    int stops = 0;

    void init() override { Theme::init({.id = 90001, .count = 10, .grid = grid}); }
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        dressed.push(slot.index);
        rolled.push(key);
        Theme::updateCellSprite(cell, key, slot);
    }
    // Refuses the stop holdSteps times and then agrees for good, as the counter goes on falling
    // below zero: with 4, the fifth call is the first to return true.
    bool checkColEnterStop(const SymbolList&, int) override { return holdSteps-- <= 0; }
    void onReelStop(int) override { ++stops; }
};

class ReelColumnTest : public MachineRig {
protected:
    void open(bool newColumns, int rows) {
        machine = build<Recorder>([=](Recorder& fresh) {
            fresh.newSpinCol = newColumns;
            fresh.grid = {.row = rows, .cellh = 100};
        });
        column = theme->spinLayer->spins[1];
    }

    /// Spins with the result known from the start, and gives the time until the report.
    double land(const SymbolList& result, const ColumnStop& how = {}) {
        // Dropping the notes of an earlier landing makes both lists describe this spin alone.
        machine->dressed.clear();
        machine->rolled.clear();
        column->spin(kStep, false, theme->call([] {}));
        column->setRet(result, how);
        return secondsUntil([this] { return !column->running; });
    }

    void expectAtRest() {
        // Row 1 is the lowest. The offset of the moving node and the place of the cell count
        // together, so with cells 100 high the centres must come out at 50, 150, 250 and so on.
        for (int row : range(1, theme->row))
            EXPECT_NEAR(column->spinNode->y() + column->getRetCell(row)->y(), 100 * (row - 0.5), 1e-6) << row;
    }

    void useStrip() {
        ctl->currentReels = SymbolMatrix::filled(5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        ctl->currentReelsIndex = List<int>::filled(5, 1);
    }

    Ref<Recorder> machine;
    Ref<ReelColumn> column;
};

TEST_F(ReelColumnTest, AClassicColumnBringsItsResultInStepByStepAndReportsAfterTheBounce) {
    open(false, 3);
    // With the five steps before it the landing takes 0.25 + 0.36 = 0.61 seconds.
    const double bounce = 0.08 + 0.04 + 0.04 + 0.2;
    EXPECT_NEAR(land({"w", 1, 2}), 5 * kStep + bounce, 1.5 * kFrame);
    EXPECT_THAT(machine->dressed, ElementsAre(0, 1, 2, 3, -1, -2));
    EXPECT_THAT(shown(1, 1, 3), ElementsAre("w", 1, 2));
    EXPECT_EQ(machine->stops, 1);
    expectAtRest();
}

TEST_F(ReelColumnTest, AClassicColumnNamesItsResultCellsDuringTheBounceToo) {
    open(false, 3);
    column->spin(kStep, false, theme->call([] {}));
    column->setRet({"w", "s", "b"});
    // At 0.40 seconds the steps are over and about 0.21 seconds of the bounce remain.
    game.wait(5 * kStep + 0.15);
    EXPECT_TRUE(column->running);
    EXPECT_THAT(shown(1, 1, 3), ElementsAre("w", "s", "b"));
}

TEST_F(ReelColumnTest, ANewColumnReportsAsItsBounceStartsAndAFastStopIsAStepShorter) {
    open(true, 4);
    const SymbolList result{"w", 1, 2, 3};
    EXPECT_NEAR(land(result), 7 * kStep, 1.5 * kFrame);
    EXPECT_EQ(shown(1, 1, 4), result);

    // Started again in mid-bounce, it must still come to rest on the grid.
    game.wait(0.1);
    // Stopped fast, the column needs 0.30 seconds instead of 0.35.
    EXPECT_NEAR(land(result, {.stopIndex = 0}), 6 * kStep, 1.5 * kFrame);
    game.wait(1);
    EXPECT_EQ(shown(1, 1, 4), result);
    expectAtRest();

    // The column has already reported, so this result must not be kept for the next spin.
    column->setRet({1, 1, 1, 1});
    EXPECT_FALSE(column->ret);
}

TEST_F(ReelColumnTest, TheSineBounceOfThreeRowsReportsAfterItsFirstLeg) {
    open(true, 3);
    theme->reelStopDur = 0.1;
    EXPECT_NEAR(land({1, 2, 3}), 6 * kStep + 0.1, 1.5 * kFrame);
    game.wait(1);
    expectAtRest();
}

TEST_F(ReelColumnTest, TheStripEntriesBeforeAPositionLeadAClassicResultIn) {
    open(false, 3);
    useStrip();
    land({"w", "w", "w"}, {.reel_position = 6});
    // The first key rolled is left out of the comparison. Position 6 puts the result on entries 6
    // to 8, so entries 3 to 5 lead in with 2, 3, 4, and entries 9 and 10 follow with 8 and 9.
    machine->rolled.popFront();
    EXPECT_THAT(machine->rolled, ElementsAre(2, 3, 4, "w", "w", "w", 8, 9));
}

struct StripStop {
    int position;
    /// The keys of the two cells that lead the result in, and of the first above it. Strip entry k shows k - 1.
    int leadIn1, leadIn2, above;
};

class StripFrameTest : public ReelColumnTest, public testing::WithParamInterface<StripStop> {};

TEST_P(StripFrameTest, ANewColumnFramesItsResultWithTheStripAroundThePosition) {
    const StripStop stop = GetParam();
    open(true, 3);
    useStrip();
    land({"w", "w", "w"}, {.reel_position = stop.position});
    EXPECT_THAT(shown(1, 0, 4), ElementsAre(stop.leadIn2, "w", "w", "w", stop.above));
    const SymbolList dressed{stop.leadIn1, stop.leadIn2, "w", "w", "w", stop.above};
    // Other keys may roll before and after, so the six are looked for as one unbroken run.
    EXPECT_FALSE(std::ranges::search(machine->rolled, dressed).empty());
}

// The first position leads in from the strip's end, and continues after the result.
INSTANTIATE_TEST_SUITE_P(Positions, StripFrameTest, testing::Values(StripStop{6, 3, 4, 8}, StripStop{1, 8, 9, 3}));

TEST_F(ReelColumnTest, TheMachineCanHoldAStopBackAndALateResultChangesNothing) {
    open(false, 3);
    machine->holdSteps = 4;
    column->spin(kStep, false, theme->call([] {}));
    column->setRet({1, 2, 3});
    // Four refusals and the agreeing call make five steps, 0.25 seconds.
    EXPECT_NEAR(secondsUntil([this] { return column->begStopTag; }), 5 * kStep, 1.5 * kFrame);
    column->setRet({7, 7, 7});
    game.wait(1);
    EXPECT_THAT(shown(1, 1, 3), ElementsAre(1, 2, 3));
    EXPECT_FALSE(column->ret);
}

TEST_F(ReelColumnTest, ItRollsEvenlyMakesNoNodesAndCanBeSpedUp) {
    open(true, 3);
    column->spin(0.04);
    game.step();
    // Counted once the reel is rolling: the same number at the end shows that cells are used again
    // and not created.
    const int nodes = Node::liveCount();
    const auto expectSpeed = [this](double stepTime) {
        for (int frame = 0; frame < 30; ++frame) {
            const double before = column->spinNode->y();
            game.step();
            // A step moves one cell height of 100, so a frame moves 41.7 at 0.04 seconds a step
            // and 83.3 at 0.02.
            ASSERT_NEAR(before - column->spinNode->y(), 100 * kFrame / stepTime, 1e-4);
        }
    };
    expectSpeed(0.04);
    column->setDuration(0.02);
    game.wait(0.1);
    expectSpeed(0.02);
    EXPECT_EQ(Node::liveCount(), nodes);
}

}
}
