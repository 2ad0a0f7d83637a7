/*
 * Checks the meter that gathers symbols towards a jackpot: what a stopped reel adds, how long the
 * flight or the wild conversion holds up the steps after it, and what the label reads. A test
 * builds the meter from a made-up entry reply, deals a board with `take`, and either reports the
 * reels stopped or runs the conversion step. The running count and the label are checked apart,
 * because the count may pass the target while the label may not.
 */
#include "src/Themes_free/PlainMachineRig.h"

#include "UI/common/CollectJackpot.h"

namespace casino {
namespace {

using namespace machines;
using tools::json;

class CollectMeterMachines : public PlainMachineRig {
protected:
    // Builds the meter directly from a reply, so a test can start at any count without playing up
    // to it. The doubled braces are literal ones for `fmt::format`. The assertion at the end
    // leaves only this helper: a failure is recorded, but the calling test runs on.
    void openWithMeter(Machine machine, int target, int count) {
        open(machine);
        Value reply = json(fmt::format(R"({{"theme_jackpot_symbol_target": {}, "theme_jackpot_symbol_count": {},
                                             "theme_jackpot_pool": 100000, "theme_jackpot_symbol_percentage": 10}})",
                                       target, count));
        theme->initCollectJackpot(reply);
        ASSERT_TRUE(theme->collectJackpot);
    }
};

TEST_F(CollectMeterMachines, EveryScatterFliesToTheMeterBeforeTheOtherSteps) {
    struct Case {
        Machine machine;
        const char* tip;
    };
    for (const auto& [machine, tip] : {Case{Zerez, "Collect 1000 Scatters\n& Win Zerez Jackpot!"},
                                       {Roses, "Collect 1000 Roses\n& Win Rose Jackpot!"}}) {
        SCOPED_TRACE(int(machine));
        // Three scatters on top of 998 make 1001, one past the target, which tells the uncapped
        // count from the capped label.
        openWithMeter(machine, 1000, 998);
        EXPECT_EQ(theme->collectJackpot->tipStr, tip);

        take("s / 4 / 5 s / 6 / 7 7 s");
        for (int reel : range(1, 5))
            theme->onReelStop(reel);
        EXPECT_TRUE(ctl->rets.has("theme_deal_delay"));
        EXPECT_NEAR(runStep("theme_deal_delay"), 1.3, 0.05);
        EXPECT_EQ(theme->colJackItemNum, 1001);
        game.wait(0.5);
        // The bar never reads more than the target; only the server pays the meter.
        EXPECT_EQ(game.text("itemNum"), "1000/1000");

        take("4 / 4 / 5 / 6 / 7");
        for (int reel : range(1, 5))
            theme->onReelStop(reel);
        EXPECT_FALSE(ctl->rets.has("theme_deal_delay"));
    }
}

// A target of a thousand makes the longest counts: each still reads whole, clear of the icon and of the bar.
TEST_F(CollectMeterMachines, ACountOfAThousandStandsClearOfTheIconAndTheBar) {
    for (const Machine machine : {Zerez, Roses})
        for (const int count : {0, 350, 999}) {
            SCOPED_TRACE(fmt::format("{} {}", int(machine), count));
            openWithMeter(machine, 1000, count);
            game.wait(0.5);
            const CollectJackpot& meter = *theme->collectJackpot;
            const Ref<Node> label = meter.control("itemNum");
            ASSERT_EQ(game.text("itemNum"), fmt::format("{}/1000", count));
            const Rect box = label->worldBox();
            for (const char* other : {"item", "diceng"}) {
                SCOPED_TRACE(other);
                EXPECT_FALSE(box.intersects(meter.control(other)->worldBox()));
            }
            const Rect plate = meter.control("shangceng")->worldBox();
            // Two opposite corners inside an upright rectangle put the whole label inside it.
            EXPECT_TRUE(plate.contains(box.origin()) && plate.contains({box.right(), box.top()}));
        }
}

TEST_F(CollectMeterMachines, AMachineWithoutItsMeterMarksNothing) {
    open(Zerez);
    take("s / s / s");
    theme->onReelStop(1);
    EXPECT_FALSE(theme->collectJackpot);
    EXPECT_FALSE(ctl->rets.has("theme_deal_delay"));
}

// The conversions take 3 s, whatever their number; then the framed cell of reel 3 is tested on the final matrix.
TEST_F(CollectMeterMachines, AWildThatEndsInTheFramedCellAddsABasketball) {
    struct Case {
        const char* board;
        const char* changes;
        int collected;
        double handOn;
        const char* reel3;
    };
    // Changes are zero-based pairs of reel and row, so [2, 0] is the first cell of reel 3. A wild
    // there adds one, whether it was dealt or converted, and a second wild below it adds nothing.
    // The delay depends on the conversions alone: the last case collects with no wait, as its list
    // is empty.
    for (const auto& [board, changes, collected, handOn, reel3] :
         {Case{"7 / 7 / 5 s 7", "[[2, 0], [2, 1]]", 1, 3, "w w 7"},
          {"7 / 7 / w 6 7", "[[0, 1]]", 1, 3, "w 6 7"},
          {"7 / 7 / 5 6 7", "[]", 0, 0, "5 6 7"},
          {"7 / 7 / w 6 7", "[]", 1, 0, "w 6 7"}}) {
        SCOPED_TRACE(fmt::format("{} {}", board, changes));
        openWithMeter(Basketball, 20, 4);
        take(board, fmt::format(R"({{"win_lines": [], "symbol_update_to_wild": {}}})", changes));
        EXPECT_NEAR(runStep("symbol_update_to_wild"), handOn, 0.05);
        EXPECT_EQ(theme->colJackItemNum, 4 + collected);
        game.wait(1.5);
        EXPECT_EQ(game.text("itemNum"), fmt::format("{}/20", 4 + collected));
        EXPECT_EQ(theme->retColumn(3), reelOf(reel3));
        // A scatter that turned wild no longer counts as its reel's scatter.
        EXPECT_FALSE(ctl->specials.s.has({3, 2}));
    }
}

}
}
