#include "Themes_free/RozoRazedade/ThemeRozoRazedade.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CloudPick.h"
#include "UI/Slot/PlayScene.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace rozo_razedade;

TEST(CloudCodes, EachCodeSaysWhatItsCellDoes) {
    struct Case {
        int code;
        bool clouded, thrown, spreads, scatterWild, appears;
        Symbol face;
    };
    for (const Case& c : {Case{21, true, false, false, false, true, {}},
                          {22, true, true, false, false, true, {}},
                          {23, true, false, true, false, true, "c"},
                          {24, true, true, true, false, true, "c"},
                          {25, false, false, false, false, true, {}},
                          {26, false, false, false, true, true, "s"},
                          {27, true, false, false, true, true, "s"},
                          {28, true, true, false, true, true, "s"},
                          {29, true, false, false, false, false, 7},
                          {20, false, false, false, false, false, 20}}) {
        const CloudCode code = cloudCodeOf(c.code);
        EXPECT_EQ(code.isClouded(), c.clouded) << c.code;
        EXPECT_EQ(code.isThrown(), c.thrown) << c.code;
        EXPECT_EQ(code.spreads(), c.spreads) << c.code;
        EXPECT_EQ(code.turnsScatterWild(), c.scatterWild) << c.code;
        EXPECT_EQ(code.appears(), c.appears) << c.code;
        // The plain codes draw any plain symbol afresh.
        if (c.face) EXPECT_EQ(dealResultOfSymbolShow(c.code, 9), c.face) << c.code;
    }
    EXPECT_FALSE(cloudCodeOf("s").isCode());
}

TEST(RozoRazedadeRules, TheStripsKeepTheirCountsAndRuns) {
    const int lengths[] = {200, 200, 200, 199, 199};
    const int scatters[] = {0, 6, 5, 7, 0};
    const SymbolMatrix strips = localStrip();
    ASSERT_EQ(strips.size(), 5);
    for (int reel : strips.indices()) {
        const SymbolList& strip = strips[reel];
        EXPECT_EQ(strip.size(), lengths[reel - 1]) << reel;
        int scatterCount = 0, lastScatter = -100;
        for (int at = 1; at <= strip.size();) {
            int run = 1;
            while (at + run <= strip.size() && strip[at + run] == strip[at])
                ++run;
            EXPECT_TRUE(run == 1 || run == 2 || run == 4) << "reel " << reel << " at " << at << " run " << run;
            if (strip[at] == Symbol("s")) {
                EXPECT_GE(at - lastScatter, 8) << reel;
                lastScatter = at;
                scatterCount += run;
            }
            at += run;
        }
        EXPECT_EQ(scatterCount, scatters[reel - 1]) << reel;
        EXPECT_NE(strip.front(), strip.back()) << reel;
    }
}

TEST(RozoRazedadeRules, OnlyCloudsBelowTheTopRowGuardTheBet) {
    SymbolMatrix grid = SymbolMatrix::filled(5, SymbolList::filled(6, Symbol(3)));
    EXPECT_FALSE(cloudsGuardBet(grid));
    grid[2][6] = 21;
    EXPECT_FALSE(cloudsGuardBet(grid));
    grid[4][1] = 25;
    EXPECT_TRUE(cloudsGuardBet(grid));
}

TEST(RozoRazedadeRules, TheTipsOfferTheFirstBetThatReachesTheTotal) {
    const List<Bet> bets{Bet::of(100), Bet::of(200), Bet::of(500)};
    EXPECT_EQ(minBetIndex(bets, 50, 10'000), 2);
    EXPECT_EQ(minBetIndex(bets, 50, 5'000), 1);
    EXPECT_EQ(minBetIndex(bets, 50, 25'000), 3);
    EXPECT_EQ(minBetIndex(bets, 50, 25'001), std::nullopt);
}

Value prizes(std::initializer_list<std::pair<int, int>> items) {
    Value list = Value::list();
    for (const auto& [type, value] : items)
        list.push(Value::map({{"item_type", type}, {"item_value", value}}));
    return list;
}

TEST(CloudPickRules, EachPickTakesTheNextPrizeInTheServersOrder) {
    const Value items = prizes({{1, 2}, {2, 3}, {2, 1}, {2, 1}});
    CloudPickCounters counters{.clicked = 0, .picks = 2, .freeSpins = 5};
    const CloudPrize first = takeCloudPick(items, counters);
    EXPECT_EQ(first.kind, CloudPrizeKind::Picks);
    EXPECT_EQ(counters.picks, 3);
    EXPECT_EQ(takeCloudPick(items, counters).value, 3);
    EXPECT_EQ(counters.freeSpins, 8);
    takeCloudPick(items, counters);
    EXPECT_EQ(counters.picks, 1);
    EXPECT_EQ(cloudPrizeText({.value = 2}), "+2");
}

// A list shorter than the picks ends the game on its last prize; a list used up already reveals 0.
TEST(CloudPickRules, AListThatRunsOutEndsTheGame) {
    const Value items = prizes({{2, 2}});
    CloudPickCounters counters{.clicked = 0, .picks = 3, .freeSpins = 5};
    EXPECT_EQ(takeCloudPick(items, counters).value, 2);
    EXPECT_EQ(counters.picks, 0);
    EXPECT_EQ(counters.freeSpins, 7);

    CloudPickCounters empty{.clicked = 0, .picks = 3, .freeSpins = 5};
    const CloudPrize missing = takeCloudPick(Value::list(), empty);
    EXPECT_EQ(missing.value, 0);
    EXPECT_EQ(empty.picks, 0);
    EXPECT_EQ(empty.freeSpins, 5);
}

using RozoRazedadePlay = tools::GameTest;

/// Clouds rise from below the screen; the newest may not be in view yet.
void tapCloud(tools::Harness& game) {
    constexpr double kLowest = 60, kHighest = 390;
    for (int tries = 0; tries < 40; ++tries) {
        if (game.sees("btn_cloud")) {
            const Vec2 at = game.centerOf("btn_cloud");
            if (at.y > kLowest && at.y < kHighest) return game.tap(at);
        }
        game.wait(0.25);
    }
    FAIL() << "no cloud came into view";
}

// The saved counters come back after a kill, and the game skips its start but clears the shade as the start does, so
// that the machine shows undimmed behind the collect panel.
TEST_F(RozoRazedadePlay, TheCloudPickResumesWithItsCounters) {
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("Button_1");
    game.wait(1.5);
    game.tap("Button_1");
    tapCloud(game);
    game.wait(0.5);
    const Value saved = game.db(fmt::format("bonus_game_data{}", kThemeId));
    ASSERT_TRUE(saved) << "the record is saved after a pick";
    const Value record = saved.isText() ? Value::fromJson(saved.asText()).value_or(Value()) : saved;
    EXPECT_EQ(record["clicked_index"].asInt(), 1);

    game.resumeSaved(kThemeId);
    game.waitFor("label_left");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("node_start/Button_1"));
    ASSERT_TRUE(game.find("shadow"));
    EXPECT_EQ(game.find("shadow")->displayedOpacity(), 0);
    EXPECT_EQ(game.text("label_left"), std::to_string(record["cur_picks"].asInt()));
    EXPECT_EQ(game.text("label_spins"), std::to_string(record["cur_freespins"].asInt()));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A bonus cut off and resumed at the next entry shows as one opened by a spin does: the header's passing tip about the
// pay table, shown at that entry, does not hang over the sky.
TEST_F(RozoRazedadePlay, TheResumedCloudPickShowsNoEntryTipOverIt) {
    game.toLobby();
    game.install("res/dailymission");
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("node_start/Button_1");
    game.wait(1.5);
    // The missions' icon in the footer has a button of that name too.
    game.tap("node_start/Button_1");
    tapCloud(game);
    game.wait(0.5);

    game.restart();
    game.toLobby();
    game.open(kThemeId);
    game.waitFor("saved/play");
    game.tap("saved/play");
    game.waitFor("label_left");
    EXPECT_FALSE(game.sees("paytableTip"));
    game.playOut();
}

// Without a grid from the last visit the first manual change is warned about; a cancel keeps the bet, and the next
// change goes through.
TEST_F(RozoRazedadePlay, TheWarningComesOnceBeforeABetChange) {
    game.enter(kThemeId);
    const std::int64_t before = tools::client::totalBet();
    game.tap("jiaBet");
    game.waitFor("btn_proceed");
    game.tap("btn_cancel");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("btn_proceed"));
    EXPECT_EQ(tools::client::totalBet(), before);
    game.tap("jiaBet");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("btn_proceed"));
    EXPECT_NE(tools::client::totalBet(), before);
}

// The max bet is chosen at the press, so that coins that come while the warning is up do not move it.
TEST_F(RozoRazedadePlay, TheMaxBetIsTheOneChosenAtThePress) {
    game.account().setCoins(5);
    game.enter(kThemeId);
    const ThemeControl& control = *Scene::current().as<PlayScene>()->ctl;
    ASSERT_GE(control.unlockBets.size(), 3);
    tools::client::giveCoins(control.unlockBets[2].times(control.payline));
    game.tap("maxBet");
    game.waitFor("btn_proceed");
    tools::client::giveCoins(control.unlockBets.back().times(control.payline));
    game.tap("btn_proceed");
    game.wait(0.5);
    EXPECT_EQ(control.bet, 2);
    EXPECT_EQ(tools::client::totalBet(), control.unlockBets[2].times(control.payline));
}

}
}
