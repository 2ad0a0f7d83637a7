/*
 * Checks the cupid's shots that turn cells wild, from the aiming arithmetic to the timed step run
 * after a spin. The aim test calls a static function and needs no game. The other tests use a
 * fixture that opens the machine first, then feed it boards and replies and compare the step's
 * game time, the result matrix and the shown cells.
 */
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/features/CupidShots.h"

namespace casino {
namespace {

using namespace machines;

class CupidShotMachine : public PlainMachineRig {
protected:
    void SetUp() override { open(RuduVavuva); }

    static std::string cells(std::string_view list) {
        // The list is pasted in as raw JSON pairs, so an empty string gives an empty array;
        // doubled braces are fmt's escape for literal ones.
        return fmt::format(R"({{"win_lines": [], "symbol_update_to_wild": [{}]}})", list);
    }
};

TEST(CupidAim, FacesTheTargetAndTiltsTheCupidOverTheArrow) {
    struct Case {
        Vec2 target;
        double arrow;
        int facing;
    };
    const Vec2 from{100, 100};
    for (const auto& [target, arrow, facing] : {Case{{200, 100}, 0, 1},
                                                // Above is counter-clockwise, so negative.
                                                {{200, 200}, -45, 1},
                                                {{0, 200}, 45, -1},
                                                {{0, 0}, -45, -1},
                                                {{100, 300}, -90, 1}}) {
        SCOPED_TRACE(fmt::format("{} {}", target.x, target.y));
        const CupidShots::Aim aim = CupidShots::getRotateSelf(from, target, CupidShots::kCupidTilt);
        EXPECT_EQ(aim.facing, facing);
        EXPECT_NEAR(aim.arrow, arrow, 1e-9);
        EXPECT_NEAR(aim.cupid, arrow + facing * CupidShots::kCupidTilt, 1e-9);
    }
}

TEST_F(CupidShotMachine, EverySpinRunsTheStepForAsLongAsItsShotsTake) {
    struct Case {
        std::string_view list;
        double seconds;
    };
    // The first shot adds 3 seconds to the 0.01 of an empty list, and each further one 1.2: three
    // shots take 0.01 + 3 + 2 * 1.2 = 5.41.
    for (const auto& [list, seconds] :
         {Case{"", 0.01}, {"[0, 0]", 3.01}, {"[0, 0], [4, 2]", 4.21}, {"[1, 1], [2, 0], [3, 2]", 5.41}}) {
        SCOPED_TRACE(list);
        take("1 1 1 / 2 2 2 / 3 3 3 / 4 4 4 / 5 5 5", cells(list));
        ASSERT_TRUE(ctl->rets.has(CupidShots::kStep));
        EXPECT_NEAR(runStep(CupidShots::kStep), seconds, 0.03);
        EXPECT_FALSE(ctl->rets.has(CupidShots::kStep));
    }
    // A reply without the list takes no longer than one with an empty list.
    take("1 1 1", R"({"win_lines": []})");
    EXPECT_NEAR(runStep(CupidShots::kStep), 0.01, 0.03);
}

TEST_F(CupidShotMachine, TheCellCountsAsWildAtTheReleaseAndShowsItSoonAfter) {
    const CellPos pos{3, 2};
    // Reply cells count from zero, so [2, 1] is column 3, row 2.
    take("1 1 1 / 2 2 2 / 3 3 3", cells("[2, 1]"));
    theme->findStep(CupidShots::kStep)(ctl->rets);
    const double start = game.elapsed();
    game.waitUntil([&] { return ctl->getRetMatrix()[pos.col][pos.row] == "w"; });
    EXPECT_NEAR(game.elapsed() - start, 0.01 + 1.583, 0.03);
    // The matrix already holds the wild while the shown cell keeps its old symbol.
    EXPECT_EQ(theme->retCell(pos)->key, 3);

    game.wait(0.55);
    EXPECT_EQ(theme->retCell(pos)->key, "w");
    EXPECT_EQ(theme->retCell(pos)->sprite->opacity(), 0);
    game.wait(0.55);
    EXPECT_EQ(theme->retCell(pos)->sprite->opacity(), 255);
}

TEST_F(CupidShotMachine, WildsComeOnlyFromArrowsAndScattersOnlyOnOddReels) {
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("w", {.col = reel}).key == "w"; }), "");
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel}).key == "s"; }), "135");
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel, .index = 1}).key == "s"; }), "12345");
    // Scatters on reels 1 and 3 speed up reel 5; on reels 2 and 3 they speed up none.
    for (const auto& [board, spedUp] : {std::pair("s / 1 / s / 2", "5"), {"1 / s / s", ""}}) {
        take(board);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
}

}
}
