/*
 * Plays one machine's respin game on forced server replies and checks what is drawn, when it
 * happens and what is paid. The fixture enters the machine before each test, so a test can spin at
 * once. A respin from the base game starts through spinInto, one inside a free spin through
 * playFreeSpin. Wins are read from the pages first and from the balance after playOut.
 */
#include "CashRespinRig.h"

namespace casino {
namespace {

constexpr int kOrvane = 40020;

class OrvaneTest : public CashRespinRig {
protected:
    void SetUp() override {
        CashRespinRig::SetUp();
        game.enter(kOrvane);
    }

    /// Starts a round of one free spin, which plays this template.
    void playFreeSpin(std::string_view script) {
        // Forced replies are used in order: this one answers the paid spin, the script the free
        // spin, so both are queued before spinning.
        game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
        game.force(tools::json(script));
        game.spin();
        game.waitFor("btn_start");
        game.wait(2);
        game.tap("btn_start");
        // Returns with the free spin still turning, so the caller can watch it land.
        game.waitUntil([] { return ctl().spinning; });
    }
};

TEST_F(OrvaneTest, HeartsAreHeldAfterTwoSecondsRespunAfterSevenAndPaidInSnakeOrder) {
    const Coins bet = ctl().getCurTotalBet();
    const Value start = board("24 7 25 / 9 7 26 / 10 / 11");
    const Coins staked = spinInto(start, Value::list({start.clone()}), 180 * bet);
    const double begun = game.elapsed();
    EXPECT_EQ(countOf("heart"), 6);
    EXPECT_EQ(countOf("held"), 0);
    game.wait(2.1);
    EXPECT_EQ(countOf("held"), 6);
    game.waitUntil([] { return theme().spinLayer->spins[1]->running; });
    EXPECT_NEAR(game.elapsed() - begun, 7, 0.1);

    // The major's page adds its pool to 100 bets, while the total's page shows just the 180 bets
    // given to spinInto.
    const Coins major = 100 * bet + game.received("batch_spin")["list"][1]["theme_jackpot_pool"][2].asInt64();
    EXPECT_EQ(takePages(),
              (Texts{page("minor", 50 * bet), page("mini", 20 * bet), page("major", major), page("total", 180 * bet)}));
    game.playOut();
    EXPECT_EQ(game.coins(), staked + 180 * bet);
    EXPECT_EQ(countOf("held"), 0);
    EXPECT_FALSE(game.sees("rs_bg") || game.sees("Node_1_Copy"));
}

TEST_F(OrvaneTest, TheBlockIsOneHeartAndTheOuterReelsHoldFromTheFirstRespin) {
    playFreeSpin(R"({"board": ["1 14 14 14 2", "1 14 14 14 2", "9 14 14 14 2"],
                     "respin": {"land": "9 reels 15", "giant": true, "series": []}})");
    const Coins staked = game.coins(), bet = ctl().getCurTotalBet();
    game.waitUntil([] { return theme().isRespinning(); });
    // One cell at triple scale stands for the whole 3 by 3 block, so its neighbour is empty and
    // one symbol is held, not nine.
    EXPECT_EQ(theme().retCell({3, 2})->scale(), 3);
    EXPECT_EQ(theme().retCell({2, 2})->key, Symbol("nil"));
    game.wait(2.1);
    EXPECT_EQ(countOf("held"), 1);
    // Count left, then the reels that turn: the block keeps 2 to 4 still, leaving 1 and 5.
    EXPECT_EQ(watchRespins(), (Texts{"2:15", "2:15", "1:15"}));
    EXPECT_EQ(takePages(), Texts{page("total", 11 * bet)});
    // Inside free spins the total's page credits nothing yet; the balance moves by the end of the
    // round.
    EXPECT_EQ(game.coins(), staked);

    game.playOut();
    EXPECT_EQ(game.coins(), staked + 11 * bet);
    EXPECT_EQ(theme().retCell({3, 2})->scale(), 1);
}

TEST_F(OrvaneTest, TheBlocksWildPlaysOnceHoweverManyLinesCrossIt) {
    playFreeSpin(R"({"board": ["8 w w w 7", "7 w w w 8", "6 w w w 5"], "multiply": 0.01})");
    game.waitUntil([] { return !ctl().spinning; });
    EXPECT_EQ(countOf("wild"), 1);
}

TEST_F(OrvaneTest, AKillInTheRespinOrItsCollectPaysOnce) {
    for (const char* moment : {"held", "respinDialog"}) {
        SCOPED_TRACE(moment);
        game.force("jackpots");
        game.spin();
        game.waitFor(moment, 120);
        // The account already holds the win here, so entering again must add nothing to it.
        const Coins booked = game.account().coins();
        game.restart();
        game.enter(kOrvane);
        EXPECT_EQ(game.coins(), booked);
        EXPECT_EQ(game.account().coins(), booked);
    }
}

}
}
