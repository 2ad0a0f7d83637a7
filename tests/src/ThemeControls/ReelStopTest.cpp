// The order and pace in which the reels stop, and what they roll before that.

#include "Model/Theme/ThemeModel7.h"
#include "engine/audio/Audio.h"
#include "src/ThemeControls/SpinRig.h"

namespace casino {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using tools::json;

// Checks when and in which order the reels stop after a result arrives, how a fast stop and the
// wait for scatters change that, and which symbols roll by beforehand. Each test enters a machine,
// sets its switches, and calls spinTo, which returns while the reels are still rolling. The test
// then times the stops or calls fastStop, and in most cases ends by comparing the visible board
// with the result. Reels and rows count from 1, but the vector of stop times counts from 0.
constexpr int kClassic = 90201, kNewColumns = 90202, kStacked = 90203, kOwnStrips = 90204;

constexpr const char* kRecipes = R"(
machine: 90201
title: Stops
grid: 5x4
cell: 114x83
faces: 🍒 🍋
---
machine: 90202
like: 90201
cell: 109x73
scale: 0.3333
---
machine: 90203
like: 90201
play: {strips: [main_reel, free_reel], fill: [1 tall 3, 2..9]}
---
machine: 90204
like: 90202
play: {strips: [main_reel, free_reel]}
)";

// Wraps any machine model, so the old and the new kind of column share the same hooks for
// recording stops and refusing a fast one.
template <class Model>
class Stubborn : public Model {
public:
    /// The reel that will not be hurried.
    int refused = 0;
    // Grows with each spin until a test clears it.
    List<int> landed;

protected:
    void init() override { Model::init({.count = 10, .lines = 50, .grid = {.row = 4, .cellh = 83}}); }
    bool checkCanFastStopCol(int reel) override { return reel != refused; }
    void onReelStop(int reel) override { landed.push(reel); }
};

using Classic = Stubborn<Theme>;
using NewColumns = Stubborn<ThemeModel7>;

class Stacked final : public Stubborn<ThemeModel1> {
    void init() override {
        // Symbol 1 stands three cells high, as "1 tall 3" says in the recipe.
        addStack(1, 3);
        Stubborn::init();
    }
};

class OwnStrips final : public NewColumns {
    std::optional<ReelStrips> getLocalReels() override {
        // The first set is rolled in paid spins and the second in free ones. Each has two symbols,
        // so a look at a rolling reel tells which is in use.
        return ReelStrips{SymbolMatrix::filled(col, {7, 8}), SymbolMatrix::filled(col, {5, 6})};
    }
};

const RegisterTheme<Classic> classic{kClassic};
const RegisterTheme<NewColumns> newColumns{kNewColumns};
const RegisterTheme<Stacked> stacked{kStacked};
const RegisterTheme<OwnStrips> ownStrips{kOwnStrips};

// The tolerance is a little over two frames at 60 a second.
auto at(double seconds) {
    return DoubleNear(seconds, 0.04);
}

class ReelStopTest : public SpinRig {
protected:
    void SetUp() override { addRecipes(kRecipes); }

    /// Spins to a board whose bottom row is given, and waits for that result.
    void spinTo(std::string_view bottomRow = "7 8 9 4 5") {
        // Ends the spin before, so that a test can call this in a loop. The three fixed rows hold
        // no scatter, so the bottom row alone decides whether reels are held back.
        game.playOut();
        game.force(json(fmt::format(R"({{"board": ["4 5 6 7 8", "5 6 7 8 9", "6 7 8 9 4", "{}"]}})", bottomRow)));
        game.spin();
        game.waitUntil([] { return static_cast<bool>(ctl().rets); });
    }

    static bool hasLanded(int reel) { return !ctl().theme->spinLayer->spins[reel]->running; }

    void expectToEndOnTheResult() {
        // The limit turns a reel that never lands into a failure here. The assertion leaves this
        // helper only, and the calling test goes on.
        ASSERT_TRUE(game.tryUntil([] { return !ctl().spinning; }, 15));
        EXPECT_EQ(board(), ctl().getRetMatrix());
    }
};

TEST_F(ReelStopTest, AStopOrderIsKeptWithAndWithoutAnticipation) {
    Classic& machine = enterBare<Classic>(kClassic);
    machine.stopOrder = {2, 1, 5, 3, 4};
    // The second row has scatters on reels 1 and 2, the first two to stop in this order. Reels 5,
    // 3 and 4 are still rolling then and are the three held back.
    for (const char* row : {"7 8 9 4 5", "s s 9 4 5"}) {
        machine.landed.clear();
        spinTo(row);
        expectToEndOnTheResult();
        EXPECT_EQ(machine.landed, machine.stopOrder) << row;
    }
    // Without the pack of the flames each of the three is lit by the bundled layout, which stays for the spin.
    const auto effects = machine.animateNode().children();
    EXPECT_EQ(std::ranges::count_if(effects, [](const Ref<Node>& node) { return node->name() == "speedup"; }), 3);
}

TEST_F(ReelStopTest, TheSecondKindOfFastStopStaggersTheReelsAndEndsAnticipation) {
    enterBare(kClassic).newFastStop = true;
    spinTo("s s 9 4 5");
    ctl().fastStop();
    // Steps of 0.06 s, with the last reel at 0.24, although two scatters would otherwise hold back
    // the third reel.
    EXPECT_THAT(stopTimes(), ElementsAre(at(0), at(0.06), at(0.12), at(0.18), at(0.24)));
    expectToEndOnTheResult();
    EXPECT_FALSE(game.sees("speedup"));
}

TEST_F(ReelStopTest, AScatterFastStopEndsAtTheRefusedReelWhichIsThenAnticipated) {
    Classic& machine = enterBare<Classic>(kClassic);
    machine.scatterFastStop = true;
    // The fast stop may take reels 1 and 2 but not the third.
    machine.refused = 3;
    spinTo("s s 9 4 5");
    ctl().fastStop();
    const std::vector<double> times = stopTimes();
    EXPECT_LT(times[1], 0.05);
    // The times add up from the first reel, so more than a second here is the wait of the third
    // reel.
    EXPECT_GT(times[2], 1);
    expectToEndOnTheResult();
}

TEST_F(ReelStopTest, AScatterFastStopOnAReelThatIsAlreadyCalledStrandsNoLaterOne) {
    Classic& machine = enterBare<Classic>(kClassic);
    machine.scatterFastStop = true;
    for (int reel : {1, 3}) {
        machine.refused = reel;
        spinTo("s s 9 4 5");
        // Once reel 2 has landed, reel 3 has already been called to stop, which is the case in
        // question. Reel 1 is the first to be called and has none before it to wait for.
        if (reel > 1) game.waitUntil([&] { return hasLanded(reel - 1); });
        ctl().fastStop();
        expectToEndOnTheResult();
    }
}

TEST_F(ReelStopTest, NewColumnsFromARefusedOneOnFollowThroughTheirChain) {
    enterBare<NewColumns>(kNewColumns).refused = 3;
    spinTo("s s 9 4 5");
    ctl().fastStop();
    const std::vector<double> times = stopTimes();
    EXPECT_LT(times[1], 0.05);
    // Compares reels 4 and 3: the one after the refused reel is not stopped with it, but waits for
    // its own turn.
    EXPECT_GT(times[3] - times[2], 1);
    expectToEndOnTheResult();
}

TEST_F(ReelStopTest, EachScatterInReachRingsHigherAlsoOnTheLastReel) {
    enterBare(kClassic);
    spinTo("s 8 s 4 s");
    // The reels are still rolling, so this drops the earlier sounds and none of the landings.
    audio().takeStarted();
    game.waitUntil([] { return hasLanded(5); });
    std::vector<std::string> rings = audio().takeStarted();
    std::erase_if(rings, [](const std::string& file) { return !file.starts_with("audio/n5-"); });
    // Scatters on reels 1, 3 and 5 ring as 1, 2 and 3: the number follows the scatters landed, not
    // the reel.
    EXPECT_THAT(rings, ElementsAre("audio/n5-1.mp3", "audio/n5-2.mp3", "audio/n5-3.mp3"));
}

TEST_F(ReelStopTest, AStackedMachineRollsTwoMoreCellsAndNamesTheBottomSymbol) {
    Theme& machine = enterBare(kClassic);
    // Measures from the moment the result is applied to the landing of the first reel, so the time
    // taken by the answer is left out.
    const auto firstLanding = [&] {
        spinTo();
        return secondsUntil([] { return hasLanded(1); });
    };
    const double plain = firstLanding();
    // Switched on a machine that is already running, so both times come from the same one and
    // differ by the two cells alone.
    machine.isStacked = true;
    EXPECT_NEAR(firstLanding() - plain, 2 * machine.getDuration(), 0.02);
    // The bottom row is "7 8 9 4 5" by default, which puts 7 on the first reel.
    EXPECT_EQ(ctl().preLoadStatckedItems[1].key, 7);
    expectToEndOnTheResult();
}

TEST_F(ReelStopTest, OnTheServersStripsAStackHoldsNoReelAndFreeSpinsRollTheirOwn) {
    enterBare(kStacked);
    const Value strips = game.received("enter_theme")["theme_reels"];
    EXPECT_EQ(ctl().currentReels, toMatrix(strips["main_reel"]));
    // One position for each reel, counted from 0, with negative ones counted from the end: 5 is
    // entry 6, and -2 the last but one. The fourth reel must end on its result in spite of 9999.
    game.patch("batch_spin", json(R"({"reel_position": [0, -1, 5, 9999, -2]})"));
    // Symbol 1, the tall one, lies in the bottom row of reels 1, 2 and 5, where a stack could hold
    // a reel up.
    spinTo("1 1 9 4 1");
    expectToEndOnTheResult();
    // Above the result the strip goes on: from its entry 6 on the third reel, and round from its last but one on
    // the fifth, as only -1 asks for a position at random.
    const Value fifth = strips["main_reel"][5];
    // Rows 1 to 4 take entries 6 to 9, so row 5, just above the visible board, takes entry 10.
    EXPECT_EQ(ctl().theme->retCell({3, 5})->key, Symbol::fromValue(strips["main_reel"][3][10]));
    // On a strip of 30 entries, rows 1 to 4 would take 29, 30, 1 and 2. Row 5 is then 29 + 4 = 33,
    // which wraps to 3.
    EXPECT_EQ(ctl().theme->retCell({5, 5})->key,
              Symbol::fromValue(fifth[wrapIndex(fifth.size() - 1 + 4, fifth.size())]));

    game.force("free_spins");
    game.spin();
    // The strips change when the round begins and must be back once it is over.
    game.waitUntil([&] { return ctl().currentReels == toMatrix(strips["free_reel"]); });
    game.playOut();
    EXPECT_EQ(ctl().currentReels, toMatrix(strips["main_reel"]));
}

TEST_F(ReelStopTest, AMachinesOwnStripsWinOverTheServers) {
    enterBare(kOwnStrips);
    spinTo();
    EXPECT_FALSE(ctl().rets["reel_position"]);
    // Has to be read while the fifth reel still rolls: its result is 8, 9, 4 and 5, of which the
    // strip holds only the 8.
    EXPECT_THAT(board()[5], testing::Each(testing::AnyOf(Symbol(7), Symbol(8))));
    expectToEndOnTheResult();
}

TEST_F(ReelStopTest, NewColumnsLandOnTheirOldSymbolsWhenTheSpinIsRefused) {
    enterBare(kNewColumns);
    const SymbolMatrix before = board();
    // An empty list refuses the spin, so no result ever reaches the columns and they need the old
    // symbols to land on.
    game.reply("batch_spin", json(R"({"list": []})"));
    game.spin();
    game.playOut();
    EXPECT_EQ(board(), before);
}

// The bundled layout that lights a reel is made for cells 114 by 83 on four rows: on cells of another size it lights
// its own column whole, not a strip that starts past it.
TEST_F(ReelStopTest, TheBundledAnticipationLightsItsOwnColumnOnCellsOfAnotherSize) {
    Theme& machine = enterBare(kNewColumns);
    ASSERT_DOUBLE_EQ(machine.cellw, 109);
    machine.showFastSpeed(4);
    game.wait(0.5);
    Rect lit;
    machine.animateNode().walk([&](const Node& node) {
        if (node.describe().picture.find("fastBack/parts/") != std::string::npos) lit = node.worldBox();
    });
    // Stops here if no matching picture was found, as the checks below would then measure an empty
    // box.
    ASSERT_GT(lit.width, 0);
    const Node& layer = machine.animateNode();
    // The box is in world units, while the cell width is in those of the layer, so both corners
    // are converted first.
    const Vec2 low = layer.toLocal(lit.origin()), high = layer.toLocal({lit.right(), lit.top()});
    // Column 4 starts after three cells, at 327. With cells of 114 it would start at 342 and miss
    // part of the column.
    EXPECT_NEAR(low.x, 3 * 109, 1);
    EXPECT_NEAR(high.x - low.x, 109, 1);
}

}
}
