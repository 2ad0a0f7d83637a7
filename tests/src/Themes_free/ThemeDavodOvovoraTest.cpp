#include "Themes_free/DavodOvovora/ThemeDavodOvovora.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Clipping.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/MachinePlay.h"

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

// An egg's worth is cut to three digits: whole below a thousand, one decimal with two digits before the point.
TEST(DavodOvovoraMapRules, EggWorthsAreCutToThreeDigits) {
    const std::pair<Coins, const char*> cases[] = {{500, "$500"},        {30'000, "$30K"},    {450'000, "$450K"},
                                                   {1'500'000, "$1.5M"}, {999'999, "$1000K"}, {10'050, "$10.0K"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(cashText(amount), text) << amount;
}

class DavodOvovoraPlay : public MachinePlay<ThemeDavodOvovora> {
protected:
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

    // A full bar stays full while the door free spins that it brought are still to come.
    game.patch("enter_theme",
               Value::map({{"theme_data", record(40, 40, 5)}, {"bonus_game", Value::map({{"game_type", 3}})}}));
    game.leave();
    game.open(kThemeId);
    game.waitUntil([] { return machine().midBar.level == 5; }, 10);
    EXPECT_DOUBLE_EQ(machine().midBar.barPercent(), 100);
    EXPECT_TRUE(machine().inDoorFreeSpins());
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

// Cut off in the door free spins from the last stop, they come back with their doors and badge, end on the door
// layout's collect page, and leave the map where the entry put it.
TEST_F(DavodOvovoraPlay, CutOffDoorFreeSpinsComeBackWithTheirDoors) {
    game.enter(kThemeId);
    game.force("door_free_spins");
    game.patch("batch_spin", Value::map({{"theme_data", record(40, 40, 20)}}));
    game.spin();
    game.waitFor("node_start/btn_start", 60);
    game.wait(2);
    game.tap("node_start/btn_start");
    game.waitUntil([] { return machine().play.doors().size() == 3; }, 60);
    game.wait(3);
    game.restart();
    game.patch("enter_theme", Value::map({{"theme_data", record(0, 40, 20)}}));
    game.open(kThemeId);
    game.waitUntil([] { return machine().play.doors().size() == 3; }, 60);
    EXPECT_TRUE(game.sees("averageBet"));
    game.waitFor("node_collect/btn_collect", 300);
    ASSERT_TRUE(machine().freeSpinConfig);
    EXPECT_NE(machine().freeSpinConfig->csb_file.find("doorFreespin"), std::string::npos);
    game.playOut();
    EXPECT_FALSE(machine().inDoorFreeSpins());
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_EQ(machine().midBar.level, 20);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Cut off while the map moves, before its ladder was built, the bonus is paid once at the next entry.
TEST_F(DavodOvovoraPlay, ABonusCutOffWhileTheMapMovesIsPaidOnce) {
    game.enter(kThemeId);
    game.force("ladder");
    game.spin();
    game.waitUntil([] { return !machine().midBar.isShow; }, 60);
    game.restart();
    game.enter(kThemeId);
    game.playOut();
    EXPECT_FALSE(game.sees("Button_5"));
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A respin and a classic slot from one spin: the map moves, the respin plays and pays, then the classic slot.
TEST_F(DavodOvovoraPlay, TheMapMovesBeforeTheRespinAndTheClassicSlotAfterIt) {
    game.enter(kThemeId);
    game.force(json(R"({"place": "6..7 9..16", "win": 0, "respin": true,
                        "bonus": {"game_type": 1, "items": [[[22, 25, 23, 26, 24], [30, 23, 27, 25, 22],
                                                             [28, 22, 24, 29, 26]]],
                                  "price_list": ["2x", "3x", "5x", "8x", "10x", "20x", "50x", "100x"],
                                  "bonus_value": "10x", "pays": "10x"}})"));
    game.spin();
    game.waitUntil([] { return !machine().midBar.isShow; }, 60);
    EXPECT_FALSE(machine().isRespinning());
    game.waitUntil([] { return machine().isRespinning(); }, 60);
    EXPECT_FALSE(game.sees("Button_5"));
    game.waitFor("node_collect/Panel_1/btn_collect", 300);
    game.wait(91.0 / 60 + 0.1);
    game.tap("node_collect/Panel_1/btn_collect");
    game.waitFor("Button_5", 60);
    EXPECT_FALSE(machine().isRespinning());
    game.playOut();
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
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

// The classic slot's record is stored once, as played, before its start page: its spins add nothing to it.
TEST_F(DavodOvovoraPlay, TheClassicSlotStoresNoSpin) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    const std::string key = fmt::format("bonus_game_data{}", kThemeId);
    const Value stored = game.db(key);
    ASSERT_TRUE(stored["end_game"]);
    EXPECT_FALSE(stored["click_Index"]);
    game.wait(1.5);
    game.tap("Button_5");
    game.waitFor("collect_btn", 120);
    EXPECT_EQ(game.db(key), stored);
    game.playOut();
}

// Each reel of the classic slot comes to rest with the three faces of its record on the bottom, middle and top rows.
TEST_F(DavodOvovoraPlay, TheClassicReelsRestOnTheirRecordsFaces) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    const Value spin = game.db(fmt::format("bonus_game_data{}", kThemeId))["items"][1];
    game.wait(1.5);
    game.tap("Button_5");
    // The page fades for 0.4 s, the reels start 0.3 s after the game shows and the last stops by 2.5 s.
    game.wait(0.4 + 0.3 + 2.8);
    std::function<Ref<ClipRect>(const Node&)> window = [&](const Node& node) -> Ref<ClipRect> {
        for (const Ref<Node>& child : node.children()) {
            if (const Ref<ClipRect> clip = child.as<ClipRect>()) return clip;
            if (const Ref<ClipRect> deeper = window(*child)) return deeper;
        }
        return {};
    };
    const Ref<Node> board = game.find("node_game");
    ASSERT_TRUE(board);
    const Ref<ClipRect> reels = window(*board);
    ASSERT_TRUE(reels);
    const std::vector<Ref<Node>> columns = reels->children();
    ASSERT_EQ(columns.size(), 3u);
    for (int col : range(1, 3)) {
        const Value& column = spin[col];
        // An off-line stop is left out: its faces lie half a row off the grid.
        if (column[1].asInt() == 30) continue;
        std::map<long, std::string> rows;
        const Node& reel = *columns[col - 1];
        for (const Ref<Node>& child : reel.children())
            if (const Ref<Sprite> face = child.as<Sprite>())
                rows[std::lround((reel.y() + face->y()) / 168)] = face->picture().name();
        for (const auto& [row, entry] : {std::pair{0L, 1}, {1L, 3}, {2L, 5}})
            EXPECT_EQ(rows[row], machine().getPic(fmt::format("classicItem/{}.png", column[entry].asInt())))
                << "reel " << col << " row " << row;
    }
}

// The jackpots stand over the classic slot from its start page on, and go back under the panels after it.
TEST_F(DavodOvovoraPlay, TheJackpotsStayOverTheClassicSlotFromItsStartPage) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    EXPECT_EQ(machine().play.topBar.node->zOrder(), 1001);
    game.playOut();
    EXPECT_EQ(machine().play.topBar.node->zOrder(), 50);
}

// The eggs left over fade in over 0.6 s, and the bet's badge stays until the collect page has faded.
TEST_F(DavodOvovoraPlay, TheLadderGivesTheBetBackOnceItsPageHasGone) {
    game.enter(kThemeId);
    game.force("ladder");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(1);
    for (int egg : {1, 2, 3}) {
        game.tap(fmt::format("egg_{}/jindan", egg));
        if (egg < 3) game.wait(2);
    }
    // The third egg's collect sign opens the others 2 s after the pick.
    game.wait(2 + 0.3);
    const Ref<Node> other = game.find("egg_4");
    ASSERT_TRUE(other);
    EXPECT_GT(other->opacity(), 60);
    EXPECT_LT(other->opacity(), 200);

    game.waitFor("node_collect/collect_btn", 30);
    game.wait(91.0 / 60 + 0.1);
    EXPECT_TRUE(game.sees("averageBet"));
    game.tap("node_collect/collect_btn");
    game.wait(0.1);
    EXPECT_TRUE(game.sees("averageBet"));
    game.waitUntil([this] { return !game.sees("averageBet"); }, 10);
    EXPECT_FALSE(game.find("node_collect"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A closed egg gives way under a finger while picks are open, and no longer once the collect sign has ended the game.
TEST_F(DavodOvovoraPlay, AClosedEggIsNotPressedOnceTheGameIsOver) {
    game.enter(kThemeId);
    game.force("ladder");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(1);
    const auto pressed = [this](std::string_view egg) {
        game.press(game.centerOf(fmt::format("{}/jindan", egg)));
        const double scale = game.find(fmt::format("{}/jindan", egg))->scale();
        game.move({0, 0});
        game.release();
        return scale;
    };
    EXPECT_DOUBLE_EQ(pressed("egg_9"), 0.9);
    for (int egg : {1, 2, 3}) {
        game.tap(fmt::format("egg_{}/jindan", egg));
        if (egg < 3) game.wait(2);
    }
    // The third pick is the collect sign; the other eggs stay closed until 2 s after it.
    game.wait(0.5);
    EXPECT_DOUBLE_EQ(pressed("egg_4"), 1);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// While the classic slot or the ladder is up, the back key does nothing.
TEST_F(DavodOvovoraPlay, TheBackKeyIsSpentWhileAMiniGameIsUp) {
    for (const char* episode : {"classic", "ladder"}) {
        game.enter(kThemeId);
        game.force(episode);
        game.spin();
        game.waitFor("Button_5", 60);
        game.back();
        game.wait(1);
        EXPECT_TRUE(game.sees("Button_5")) << episode;
        EXPECT_EQ(game.scene(), "PlayScene") << episode;
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins()) << episode;
        game.leave();
    }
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
    // Of the level decorations, only the current one shows.
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(game.sees(fmt::format("node_game/Node_{}", level)), level == 3) << level;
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

    // Cut off on a jackpot's page, in the midst of the count.
    game.force("jackpots");
    game.spin();
    game.waitFor("node_collect_jackpot", 300);
    game.restart();
    game.enter(kThemeId);
    game.playOut();
    EXPECT_FALSE(game.sees("node_collect_jackpot"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
