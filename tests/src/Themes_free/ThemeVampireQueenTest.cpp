#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VampireQueen/Coffin.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kVampireQueen = 10096;

/// The coffin of the free spins, its bats and the vampire.
class VampireQueenCoffin : public PlainMachineRig {
protected:
    VampireQueenCoffin() { open(kVampireQueen); }

    vampire_queen::Coffin& coffin() const { return *theme->spinLayer->findChild("coffin").as<vampire_queen::Coffin>(); }
    int bats() const { return countNamed(*theme->spinLayer, "bat"); }

    void enterWith(std::string_view data) {
        Value reply = tools::json(fmt::format(R"({{"free_spins": 6, "theme_data": {}}})", data));
        theme->adjustTheme(reply);
        enterReply = reply;
        ctl->freewin = 0;
        theme->enterFreeSpin();
    }

    Value enterReply;
};

TEST_F(VampireQueenCoffin, TheVampireWaitsForEachBatAndEveryTargetEndsWild) {
    struct Case {
        int bats;
        std::string targets;
        double seconds;
    };
    for (const Case& test : {Case{3, "[[1, 1]]", 5.05 + 0.7 + 2 * 0.2}, Case{1, "[[1, 1], [2, 3], [5, 2]]", 5.05 + 0.7},
                             Case{2, "[[3, 2], [4, 1]]", 5.05 + 2 * 0.7}}) {
        SCOPED_TRACE(test.targets);
        enterWith(fmt::format(R"({{"coffin_col": 2, "bat_cnt": {}}})", test.bats + 1));
        ASSERT_EQ(coffin().batCnt(), test.bats);
        take("7 / 7 / 7 / 7 / 7", fmt::format(R"({{"win_lines": [], "bat_to_wild_list": {}}})", test.targets));
        ASSERT_TRUE(ctl->rets["theme_deal_delay"]);
        EXPECT_NEAR(runStep("theme_deal_delay"), test.seconds, 0.05);
        for (const Value& cell : tools::json(test.targets))
            EXPECT_EQ(ctl->getRetMatrix()[cell[1].asInt()][cell[2].asInt()], "w");
        // The round's end takes the coffin and its bats off the reels, so that it hides no reel of the paid spins.
        theme->hideFreeSpinNode();
        EXPECT_FALSE(coffin().isVisible());
        EXPECT_EQ(bats(), 0);
        ctl->freewin.reset();
    }
}

TEST(VampireQueenStreak, TurnsBackToTheBatAndIsMirroredWhenTheCellLiesLeftOfIt) {
    struct Case {
        Vec2 bat, cell;
        double angle;
        bool flipped;
    };
    for (const Case& test : {Case{{100, 300}, {200, 200}, 45, false}, Case{{500, 300}, {400, 200}, 45, true},
                             Case{{100, 100}, {200, 200}, -45, false}, Case{{300, 300}, {300, 100}, 0, false}}) {
        const vampire_queen::StreakTurn turn = vampire_queen::getRotateSelf(test.bat, test.cell);
        EXPECT_NEAR(turn.angle, test.angle, 1e-9);
        EXPECT_EQ(turn.flipped, test.flipped);
    }
}

TEST_F(VampireQueenCoffin, EachBatsStreakReachesFromItsCellBackToTheBat) {
    enterWith(R"({"coffin_col": 2, "bat_cnt": 2})");
    ASSERT_EQ(coffin().batCnt(), 1);
    const Ref<Node> bat = theme->spinLayer->findChild("bat");
    const Vec2 hovered = bat->position();
    // A cell on the far side of the reels from the bat.
    const CellPos target{hovered.x < theme->getCellPos({3, 2}).x ? 5 : 1, 1};
    take("7 / 7 / 7 / 7 / 7",
         fmt::format(R"({{"win_lines": [], "bat_to_wild_list": [[{}, {}]]}})", target.col, target.row));
    theme->findStep("theme_deal_delay")(ctl->rets);
    // The bat sets off at 4.75 s and its streak shows 0.1 s later.
    game.wait(4.75 + 0.15);
    const Ref<Node> streak = theme->spinLayer->findChild("batStreak");
    ASSERT_TRUE(streak);
    const Vec2 far = theme->spinLayer->toLocal(streak->toWorld({0, streak->size().height / 2}));
    const Vec2 cell = theme->getCellPos(target);
    EXPECT_NEAR(far.x, hovered.x, 2);
    EXPECT_NEAR(far.y, hovered.y, 2);
    EXPECT_NE(cell.x, far.x);
}

TEST_F(VampireQueenCoffin, AResumedSeriesPutsTheCoffinBackWithOneBatToCome) {
    enterWith(R"({"coffin_col": 3, "bat_cnt": 4})");
    EXPECT_EQ(coffin().col, 3);
    EXPECT_FALSE(coffin().isOpen);
    EXPECT_EQ(coffin().batCnt(), 3);
    EXPECT_EQ(enterReply["free_spins"], 6);

    // The first spin brings the last bat in with the flash.
    coffin().closeSelf(4, std::nullopt);
    game.wait(1);
    EXPECT_EQ(bats(), 4);
}

TEST_F(VampireQueenCoffin, ADamagedBatCountGathersAtMostOneBatForEachCell) {
    struct Case {
        std::string count;
        int atEntry, afterSpin;
    };
    for (const Case& test :
         {Case{"50000", 14, 15}, Case{R"("9223372036854775807")", 14, 15}, Case{"-2147483648", 0, 0}}) {
        SCOPED_TRACE(test.count);
        enterWith(fmt::format(R"({{"coffin_col": 3, "bat_cnt": {}}})", test.count));
        EXPECT_EQ(coffin().batCnt(), test.atEntry);
        // A spin start brings the bats of the latest result in with the flash.
        take("7 / 7 / 7", fmt::format(R"({{"win_lines": [], "coffin_col": 3, "bat_cnt": {}}})", test.count));
        coffin().closeSelf(ctl->rets["bat_cnt"].asInt(), 3);
        game.wait(1);
        EXPECT_EQ(bats(), test.afterSpin);
        theme->hideFreeSpinNode();
        ctl->freewin.reset();
    }
}

TEST_F(VampireQueenCoffin, DamagedColumnsAndTargetsLeaveTheCoffinAndTheReelsInOrder) {
    // A column that is neither a reel of the coffin nor the place past them counts as none: the intro puts the coffin
    // on the second reel, and the first free spin starts when it would there.
    take("7 / 7 / 7", R"({"win_lines": [], "coffin_col": -1000, "bat_cnt": 2})");
    ctl->freewin = 0;
    bool started = false;
    theme->spinControl(theme->call([&started] { started = true; }), SpinReason::NewFreeSpin);
    EXPECT_NEAR(secondsUntil([&started] { return started; }), 0.2 + 2 * 0.5 + 5.0 / 3, 0.1);
    EXPECT_EQ(coffin().col, 2);
    game.wait(1);
    ASSERT_EQ(coffin().batCnt(), 2);

    // Targets off the reels are passed over: the two bats fly to the one cell there is.
    take("7 / 7 / 7", R"({"win_lines": [], "bat_to_wild_list": [[-1, 2147483647], [2, 3], "x", [6, 1]]})");
    EXPECT_NEAR(runStep("theme_deal_delay"), 5.05 + 0.7 + 0.2, 0.05);
    EXPECT_EQ(ctl->getRetMatrix()[2][3], "w");
    ctl->freewin.reset();
}

TEST_F(VampireQueenCoffin, ACoffinPastTheReelsLeavesOneFreeSpin) {
    enterWith(R"({"coffin_col": 5, "bat_cnt": 2})");
    EXPECT_EQ(enterReply["free_spins"], 1);
    EXPECT_EQ(coffin().col, 4);
    EXPECT_TRUE(coffin().isOpen);
    ctl->freespin = 6;
    coffin().closeSelf(2, std::nullopt);
    EXPECT_EQ(ctl->freespin, 1);
    EXPECT_EQ(coffin().col, 5);
    EXPECT_FALSE(coffin().isOpen);

    // Spins won on that last spin are played out: the coffin off the reels only gathers bats.
    ctl->freespin = 8;
    take("7 / 7 / 7", R"({"win_lines": [], "coffin_col": 5, "bat_cnt": 3})");
    EXPECT_FALSE(ctl->rets["after_notify_deal_show"]);
    coffin().closeSelf(3, 5);
    game.wait(1);
    EXPECT_EQ(ctl->freespin, 8);
    EXPECT_EQ(bats(), 3);
}

TEST_F(VampireQueenCoffin, AResultOnAnotherColumnOpensTheCoffinAndItsReelPlaysOneEffect) {
    enterWith(R"({"coffin_col": 2, "bat_cnt": 1})");
    take("7 / 7 / 7", R"({"win_lines": [], "coffin_col": 2})");
    EXPECT_FALSE(ctl->rets["after_notify_deal_show"]);
    take("7 / 7 / 7", R"({"win_lines": [], "coffin_col": 3})");
    ASSERT_TRUE(ctl->rets["after_notify_deal_show"]);
    EXPECT_NEAR(runStep("after_notify_deal_show"), 25.0 / 12, 0.05);
    EXPECT_TRUE(coffin().isOpen);

    theme->clearAnimate();
    const WinShow opening{.stage = WinStage::Forever};
    EXPECT_FALSE(theme->getItemAnimate(5, {2, 1}, opening).action);
    EXPECT_TRUE(theme->getItemAnimate(5, {2, 3}, opening).action);
    EXPECT_EQ(effectPictures().size(), 1U);

    // The next spin closes it and moves it on, and the bats that come with the move flash in while it fades across.
    coffin().closeSelf(3, 3);
    EXPECT_FALSE(coffin().isOpen);
    EXPECT_EQ(coffin().col, 3);
    game.wait(2.5);
    EXPECT_EQ(coffin().position(), theme->getCellPos({3, 2}));
    EXPECT_EQ(coffin().opacity(), 255);
    EXPECT_EQ(bats(), 3);
}

}
}
