#include "CashRespinRig.h"

#include "engine/audio/Audio.h"

namespace casino {
namespace {

using RezerudAzodTest = CashRespinRig;

// Keys 9 to 18 are multiples of the total bet; 19 to 22 the mini to the grand, at 20, 100, 500 and 1000 total bets.
TEST_F(RezerudAzodTest, CoinsAreWorthTheirMultipleOrTheirJackpot) {
    game.enter(kRezerudAzod);
    const Coins bet = ctl().getCurTotalBet();
    spinInto(board("18 19 20 / 21 / 13 17"), Value::list(), 3);
    const Coins majorPool = game.received("batch_spin")["list"][1]["theme_jackpot_pool"][2].asInt64();
    // Down the first reel, up the second.
    EXPECT_EQ(takePages(), (Texts{page("minor", 100 * bet), page("mini", 20 * bet),
                                  page("major", 500 * bet + majorPool), "total $3"}));
    game.playOut();
}

// Until a pool has come, the meters stay empty: a bet change moves only the grand's lock, and a spin without a pool
// leaves them so. The first pool fills them.
TEST_F(RezerudAzodTest, TheMetersStayEmptyUntilAPoolHasCome) {
    game.patch("enter_theme", tools::json(R"({"theme_jackpot_pool": false})"));
    game.enter(kRezerudAzod);
    // As they stand, without rolling them to their ends.
    const auto shown = [] {
        Texts texts;
        for (const Ref<JackpotCounter>& meter : meterNodes())
            texts.push_back(meter->text());
        return texts;
    };
    const Texts empty(4, "");
    EXPECT_EQ(shown(), empty);
    ctl().changeBet(1);
    game.wait(1);
    EXPECT_EQ(shown(), empty);
    game.force("lose");
    game.patch("batch_spin", tools::json(R"({"theme_jackpot_pool": false})"));
    game.spin();
    game.playOut();
    EXPECT_EQ(shown(), empty);
    game.force("lose");
    game.spin();
    game.playOut();
    for (const std::string& text : meters())
        EXPECT_TRUE(text.starts_with("$") && text != "$0") << text;
}

// A pick's respin outcome comes with the respins' boards; the spin keeps its own win, and its respin is a spin that
// takes no bet, whose game opens without the intro.
TEST_F(RezerudAzodTest, APickedRespinIsAnUnpaidSpinAndTheSpinKeepsItsWin) {
    game.enter(kRezerudAzod);
    game.force("pick_respin");
    game.patch("batch_spin", Value::map({{"theme_respin", Value::list({board("", 9)})}, {"total_win", 500}}));
    game.spin();
    const Coins staked = game.coins();
    game.waitFor("tou2", 20);
    EXPECT_FALSE(theme().isRespinning());
    game.wait(1.6);
    game.tap("tou2");
    game.tap("tou1");
    game.waitFor("StartNode5", 5);
    EXPECT_FALSE(game.sees("StartNode4")) << "only the tapped pick's panel";
    game.waitUntil([] { return theme().isRespinning(); }, 10);
    EXPECT_EQ(game.coins(), staked + 500) << "no bet for the respin's spin";
    EXPECT_EQ(watchRespins().front().substr(0, 2), "2:") << "no intro, and the first respin shows two";
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins() + 500) << "the server knows nothing of the patched win";
    EXPECT_TRUE(game.sent("collect_respin_win").empty());
}

TEST_F(RezerudAzodTest, PickedFreeSpinsTakeTheirCountAndTheFreeSpinLook) {
    game.enter(kRezerudAzod);
    game.force("pick_spins");
    game.spin();
    game.waitFor("tou1", 20);
    const Value items = game.received("batch_spin")["list"][1]["theme_free_spin_game"]["items"];
    game.wait(1.6);
    game.tap("tou1");
    game.waitFor("StartNode2", 5);
    game.waitUntil([] { return ctl().freespin > 0; }, 10);
    EXPECT_EQ(ctl().freespin, items[1].asInt());
    EXPECT_TRUE(game.sees("fs_bg"));
    EXPECT_FALSE(game.sees("StartNode"));
    game.playOut();
    EXPECT_FALSE(game.sees("fs_bg"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Outside free spins each scatter that can still bring the pick is greeted as it lands, and the greeting stays.
TEST_F(RezerudAzodTest, LandingScattersAreGreeted) {
    game.enter(kRezerudAzod);
    game.force(tools::json(R"({"board": ["s 7 7 7 7", "7 7 s 7 7", "7 7 7 7 7"]})"));
    game.spin();
    game.waitUntil([] { return !ctl().spinning; });
    EXPECT_EQ(countOf("scatter_notify"), 2);
    game.playOut();
}

// A kill before the pick is tapped leaves its respin owed: the next entry plays it at once, with no pick.
TEST_F(RezerudAzodTest, ARespinOwedAtEntryIsPlayedWithoutAPick) {
    game.enter(kRezerudAzod);
    game.force("pick_respin");
    game.spin();
    game.waitFor("tou1", 20);
    game.restart();
    game.enter(kRezerudAzod);
    game.playOut();
    EXPECT_TRUE(game.received("batch_spin")["list"][1]["theme_respin"]) << "the entry's spin is the respin";
    EXPECT_TRUE(game.sent("theme_fs_cmd").empty());
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(ctl().freespin, 0);
}

// The spin owed at entry lands silently, and the respin game after it has its reels' sounds again.
TEST_F(RezerudAzodTest, TheSpinOwedAtEntryLandsSilentlyAndItsRespinsSound) {
    game.enter(kRezerudAzod);
    game.force("pick_respin");
    game.spin();
    game.waitFor("tou1", 20);
    game.restart();
    const auto reelStops = [] {
        int stops = 0;
        for (const std::string& file : platform::audio().takeStarted())
            stops += file.ends_with("/n4.mp3") || file.ends_with("/rn4.mp3");
        return stops;
    };
    reelStops();
    game.open(kRezerudAzod);
    game.waitUntil([] { return theme().isRespinning(); }, 30);
    EXPECT_EQ(reelStops(), 0);
    const auto turning = [] {
        return std::ranges::any_of(theme().spinLayer->spins, [](const auto& column) { return column->running; });
    };
    game.waitUntil(turning, 30);
    game.waitUntil([&] { return !turning(); }, 30);
    EXPECT_GT(reelStops(), 0);
    game.playOut();
}

}
}
