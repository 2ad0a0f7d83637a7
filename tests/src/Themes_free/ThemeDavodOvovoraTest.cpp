#include "Themes_free/DavodOvovora/ThemeDavodOvovora.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace davod_ovovora;
using tools::json;

TEST(DavodOvovoraMapRules, BarnsLabelsAndGlowsFollowTheStops) {
    struct Case {
        int stop, label;
        std::string_view clip;
    };
    for (const Case& c : {Case{2, 1, "3"}, {7, 2, "2"}, {13, 3, "1"}, {20, 4, "4"}}) {
        const std::optional<Building> building = buildingAt(c.stop);
        ASSERT_TRUE(building) << c.stop;
        EXPECT_EQ(building->label, c.label);
        EXPECT_EQ(building->clip, c.clip);
    }
    for (int plain : {1, 3, 6, 8, 12, 14, 19})
        EXPECT_FALSE(buildingAt(plain)) << plain;
    EXPECT_EQ(nextStop(0), 1);
    EXPECT_EQ(nextStop(19), 20);
    EXPECT_EQ(nextStop(20), 1);
    for (const auto& [line, glow] :
         {std::pair{1, "lan"}, {2, "lv"}, {6, "lv"}, {7, "zi"}, {12, "zi"}, {13, "hong"}, {19, "hong"}})
        EXPECT_EQ(lineGlow(line), glow) << line;
}

class DavodOvovoraPlay : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static ThemeDavodOvovora& machine() { return dynamic_cast<ThemeDavodOvovora&>(*ctl().theme); }
    static Value record(int progress, int goal, int rank) {
        return Value::map({{"cur_progress", progress}, {"goal", goal}, {"rank", rank}});
    }
};

// The bar never shows less than 6 %, also for a goal of 0, and a full bar whose bonus has been played starts empty.
TEST_F(DavodOvovoraPlay, TheBarShowsItsFloorAndTheServersShare) {
    struct Case {
        int progress, goal;
        bool pending;
        double shown;
    };
    game.enter(kThemeId);
    for (const Case& c :
         {Case{0, 40, false, 6}, {20, 40, false, 53}, {3, 0, false, 6}, {40, 40, false, 6}, {40, 40, true, 100}}) {
        Value reply = Value::map({{"theme_data", record(c.progress, c.goal, 3)}});
        if (c.pending) reply.set("bonus_game", Value::map({{"game_type", 1}}));
        machine().midBar.enter(reply);
        EXPECT_DOUBLE_EQ(machine().midBar.barPercent(), c.shown) << c.progress << "/" << c.goal;
    }
    game.patch("enter_theme", Value::map({{"theme_data", record(5, 0, 0)}}));
    game.leave();
    game.enter(kThemeId);
    EXPECT_DOUBLE_EQ(machine().midBar.barPercent(), 6);
}

// Each reel that holds eggs moves the bar by an equal share, so that the last one reaches the server's progress.
TEST_F(DavodOvovoraPlay, TheBarClimbsInEqualStepsReelByReel) {
    game.enter(kThemeId);
    MidBar& bar = machine().midBar;
    bar.enter(Value::map({{"theme_data", record(47, 94, 3)}}));
    ASSERT_DOUBLE_EQ(bar.lastPercent, 47);
    const Cells eggs = {{1, 2}, {3, 1}, {3, 3}, {4, 2}};
    bar.dealRetData(Value::map({{"theme_data", record(94, 94, 3)}}), eggs);
    EXPECT_DOUBLE_EQ(bar.countPercent, 47.0 / 3);
    int step = 0;
    for (int column : {1, 2, 3, 4}) {
        bar.collectJackpotAnimation(column, true, eggs);
        if (column == 2) continue;
        ++step;
        game.wait(0.6 + 2.0 / 3 + 0.05);
        EXPECT_NEAR(bar.prePercent, 47 + step * 47.0 / 3, 1e-9) << column;
    }
    EXPECT_NEAR(bar.barPercent(), 100, 1e-9);
}

// After the last stop the next is the first again, which is plain; before a barn its logo shows.
TEST_F(DavodOvovoraPlay, TheLogoNamesTheNextPrize) {
    game.enter(kThemeId);
    MidBar& bar = machine().midBar;
    for (const auto& [rank, logo] :
         {std::pair{20, "logo_0"}, {1, "logo_1"}, {6, "logo_2"}, {12, "logo_3"}, {19, "logo_4"}, {3, "logo_0"}}) {
        bar.theme_data = record(0, 40, rank);
        bar.freshLevel(true);
        for (int each = 0; each <= 4; ++each) {
            const std::string name = fmt::format("logo_{}", each);
            EXPECT_EQ(bar.midBar->descendant(name)->isVisible(), name == logo) << rank << " " << name;
        }
    }
}

// The grand lock's look follows the bet of the entry, and its button goes no higher than the player's top bet.
TEST_F(DavodOvovoraPlay, TheGrandLockFollowsTheEntryBetAndItsButtonStaysInRange) {
    game.toLobby();
    User::getInstance().level = 20;
    const List<Bet> bets = User::getInstance().unlockBets;
    const Bet least = grandBetNow();
    std::optional<Bet> below, above;
    for (Bet bet : bets) {
        if (bet < least)
            below = bet;
        else if (!above)
            above = bet;
    }
    ASSERT_TRUE(below && above);
    for (const auto& [built, entered] :
         {std::pair{*below, *below}, {*above, *below}, {*below, *above}, {*above, *above}}) {
        User::getInstance().default_bet = built;
        game.patch("enter_theme", Value::map({{"default_bet", entered.value()}}));
        game.enter(kThemeId);
        game.wait(0.5);
        const bool locked = entered < least;
        const std::string trace = fmt::format("{} {}", built.value(), entered.value());
        EXPECT_EQ(game.sees("Node_bar/button"), locked) << trace;
        EXPECT_EQ(game.sees("grandTip"), !locked) << trace;
        game.leave();
    }

    game.enter(kThemeId);
    ctl().unlockBets.removeIf([&](Bet bet) { return bet >= least; });
    ASSERT_GE(ctl().unlockBets.size(), 2);
    ctl().changeBet(1);
    game.wait(0.5);
    for (int tap = 0; tap < 2; ++tap) {
        game.tap("Node_bar/button");
        game.wait(0.5);
        EXPECT_EQ(ctl().bet, ctl().unlockBets.size()) << "tap " << tap;
    }
}

// A record of a type that the machine has no game for opens nothing, and the spin goes on at once.
TEST_F(DavodOvovoraPlay, AGameTypeOutsideTheTableEndsTheSpin) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 7, "pays": 3}})"));
    game.spin();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
    EXPECT_FALSE(game.sees("Button_5"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Door free spins from the last stop multiply by 5 to 100 and start the map again after them; from any other stop
// they multiply by 2 to 10 and leave the map where it is.
TEST_F(DavodOvovoraPlay, DoorFreeSpinsNameTheirMultipliersAndTheLastStopResetsTheMap) {
    struct Case {
        int rank;
        std::string_view low, high;
        int after;
    };
    for (const Case& c : {Case{20, "X5", "X100", 0}, {5, "X2", "X10", 5}}) {
        game.enter(kThemeId);
        game.force("door_free_spins");
        game.patch("batch_spin", Value::map({{"theme_data", record(40, 40, c.rank)}}));
        game.spin();
        game.waitFor("node_start/btn_start", 60);
        EXPECT_EQ(game.text("label_min"), c.low) << c.rank;
        EXPECT_EQ(game.text("label_max"), c.high) << c.rank;
        game.playOut();
        EXPECT_FALSE(machine().inDoorFreeSpins());
        EXPECT_EQ(machine().midBar.level, c.after) << c.rank;
        EXPECT_DOUBLE_EQ(machine().midBar.barPercent(), 6);
        game.leave();
    }
}

// The classic slot is stored as played from the start: cut off, it is paid at the next entry and never replayed.
TEST_F(DavodOvovoraPlay, ACutOffClassicSlotIsPaidOnce) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    EXPECT_TRUE(game.db(fmt::format("bonus_game_data{}", kThemeId))["end_game"]);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(2);
    EXPECT_FALSE(ctl().footer->node->isVisible());
    game.restart();
    game.enter(kThemeId);
    game.playOut();
    EXPECT_FALSE(game.sees("Button_5"));
    EXPECT_TRUE(ctl().footer->node->isVisible());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A ladder cut off after two arrows comes back on its third level with both arrows shown, and pays once.
TEST_F(DavodOvovoraPlay, ALadderResumesAtItsLevel) {
    game.enter(kThemeId);
    game.force("ladder");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(1);
    for (int egg : {2, 5}) {
        game.tap(fmt::format("egg_{}/jindan", egg));
        game.wait(2);
    }
    EXPECT_EQ(game.db(fmt::format("bonus_game_data{}", kThemeId))["clicked_items"].asInts(), (List<int>{2, 5}));
    game.resumeSaved(kThemeId);
    game.waitFor("egg_2/jian", 30);
    EXPECT_TRUE(game.sees("egg_5/jian"));
    EXPECT_TRUE(game.sees("beijing3"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The respin is not saved: cut off, its total is the server's, paid at the next entry without a replay.
TEST_F(DavodOvovoraPlay, ACutOffRespinPaysOnce) {
    game.enter(kThemeId);
    game.force("respin");
    game.spin();
    game.waitUntil([] { return machine().isRespinning(); }, 60);
    game.wait(6);
    game.restart();
    game.enter(kThemeId);
    game.playOut();
    EXPECT_FALSE(machine().isRespinning());
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
