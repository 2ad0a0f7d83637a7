/*
 * Plays the camel machine's respins, free spins and super game on the shared respin rig. A
 * triggering spin opens a choice, which choose() answers with free spins (btn_zuo) or a respin
 * (btn_you), and the server is told once. The tests follow the bet through this: a chosen respin
 * costs nothing, and a super game plays at a bet of its own until the whole round ends, even
 * across a restart.
 */
#include "CashRespinRig.h"

namespace casino {
namespace {

class CamelTest : public CashRespinRig {
protected:
    // Taps once too early, which must send nothing, then again after the wait. The closing tap on
    // btn_zuo must not send a second command or change the first choice: after btn_you the one
    // command still carries 2.
    void choose(std::string_view button) {
        game.waitFor(button);
        game.tap(button);
        EXPECT_TRUE(game.sent("theme_fs_cmd").empty()) << "not before the buttons are armed";
        game.wait(1.5);
        game.tap(button);
        game.tap("btn_zuo");
        const Value sent = game.sent("theme_fs_cmd");
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[1], Value::map({{"theme_id", kCamel}, {"value", button == "btn_zuo" ? 1 : 2}}));
    }

    // Gives the step of the first visible camel, or -1 if none is visible. The children are named
    // from "1", so step 0 is child "1" and step 10, where the super game starts, is child "11".
    int shownCamel() {
        for (int step : range(0, 10))
            if (game.find("camels")->child(std::to_string(step + 1))->opacity() > 0) return step;
        return -1;
    }
};

// The first respin adds an 18, which lets the count run on from 2 to 1. The second turns the 14
// into a 22, so the count starts again and runs 2, 1, 0. The repeated boards bring nothing new and
// do not reset it.
TEST_F(CamelTest, OnlyChargedSymbolsResetTheCountAndAreCollected) {
    game.enter(kCamel);
    const Value start = board("22 22 22 22 / 14 / 9"), plain = board("22 22 22 22 / 14 / 9 / 18");
    const Value charged = board("22 22 22 22 / 22 / 9 / 18");
    spinInto(start, Value::list({plain, charged, charged, charged, charged}), 5);
    game.wait(1);
    EXPECT_EQ(countOf("outline"), 10);
    EXPECT_EQ(watchRespins(), (Texts{"2:2345", "1:2345", "2:2345", "1:2345", "0:2345"}));
    EXPECT_EQ(countOf("held"), 7);
    EXPECT_EQ(countOf("outline"), 12);

    game.waitFor("respin_collect");
    // The win has to be read before takePages(), which leaves the footer at 0.
    EXPECT_EQ(footerWin(), 14 * ctl().getCurTotalBet()) << "the fifth keeps the worth that it was held with";
    EXPECT_EQ(takePages(), Texts{"total $5"});
    EXPECT_EQ(footerWin(), 0);
}

TEST_F(CamelTest, TheChosenRespinTakesNoBetAndHasNoEntryScene) {
    game.enter(kCamel);
    game.force("free_spins");
    game.spin();
    choose("btn_you");
    // Taken after the choice, when the triggering spin's bet is already paid, so a change from
    // here on could come only from the respin.
    const Coins before = game.coins();
    game.waitUntil([] { return theme().isRespinning(); });
    EXPECT_EQ(game.coins(), before);
    game.wait(1.7);
    // The first reel already turns at this point, which leaves no time for an entry scene.
    EXPECT_TRUE(theme().spinLayer->spins[1]->running);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(shownCamel(), 1);
}

// The first forced result serves the paid spin and the second the first free spin. Reels 1, 2 and
// 3 all hold a v, but reel 1 is left out, so two wilds are pushed.
TEST_F(CamelTest, FreeSpinsPushWildsOverAllReelsButTheFirst) {
    game.enter(kCamel);
    game.force("free_spins");
    game.force(tools::json(R"({"board": ["v 1 v 1 1", "2 2 2 2 2", "3 v 3 3 3", "4 v 4 4 4"]})"));
    game.spin();
    choose("btn_zuo");
    game.waitFor("pushedWild");
    EXPECT_EQ(ctl().freespin, 9);
    ASSERT_EQ(countOf("pushedWild"), 2);
    // The wild is caught as it sets off from row 5.5, hence the tolerance. It comes to rest at
    // 2.5, the middle of the four rows, where the position must match exactly.
    EXPECT_NEAR(game.find("pushedWild")->y(), theme().getCellPos(5.5, 3).y, 1);
    game.wait(0.6);
    EXPECT_EQ(game.find("pushedWild")->position(), theme().getCellPos(2.5, 3));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(CamelTest, TheSuperGameKeepsTheAverageBetUntilItsRoundEnds) {
    game.enter(kCamel);
    // Both the list of bets and the place in it are noted before the spin, because the super game
    // plays at 1234 and has to give both back.
    const List<Bet> bets = ctl().unlockBets;
    const int own = ctl().bet;
    game.force("super_game");
    game.force(tools::json(R"({"place": "6 22", "respin": {"series": []}})"));
    game.patch("batch_spin", tools::json(R"({"bet": 1234})"));
    game.spin();
    game.waitFor("node_start_super");
    EXPECT_EQ(shownCamel(), 10);
    choose("btn_zuo");
    // The player's own bet is stored while the super game runs, so that it can be restored later.
    EXPECT_EQ(game.pref("THEME_CAMEL_BET").asInt(), own);

    takePages();
    EXPECT_EQ(ctl().getCurBet(), Bet::of(1234)) << "a respin inside the round does not end it";
    EXPECT_TRUE(game.sees("averageBet"));
    EXPECT_FALSE(game.sees("camels"));

    game.playOut();
    EXPECT_EQ(ctl().unlockBets, bets);
    EXPECT_EQ(ctl().bet, own);
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_EQ(shownCamel(), 0);
}

TEST_F(CamelTest, AnOpenChoiceIsOfferedAgainOnEntryAtItsOwnBet) {
    for (std::string_view button : {"btn_zuo", "btn_you"}) {
        game.enter(kCamel);
        // Raises the bet first, so that coming back at the machine's starting bet would not pass.
        game.tap("jiaBet");
        const Bet bet = ctl().getCurBet();
        game.force("free_spins");
        game.spin();
        game.waitFor(button);
        game.restart();
        game.open(kCamel);
        // The cup ranking's preview covers the machine until it enters by itself.
        game.waitFor(button);
        // The bet stays locked while the choice is open, as the feature belongs to the bet that
        // won it.
        EXPECT_FALSE(ctl().footer->canChangeBet());
        game.wait(2);
        game.tap(button);
        EXPECT_EQ(game.sent("theme_fs_cmd").size(), 1);
        game.wait(2);
        EXPECT_EQ(ctl().getCurBet(), bet);
        EXPECT_EQ(theme().inFreeSpins(), button == "btn_zuo");
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

// The server plays a super game on at its own bet after a restart, and the player's bet comes back when it ends.
TEST_F(CamelTest, ARestartInTheSuperGameStillGivesThePlayersBetBack) {
    // Restarts once with the choice still open and once with the free spins under way.
    for (const bool chosen : {false, true}) {
        game.enter(kCamel);
        game.tap("jiaBet");
        game.tap("jiaBet");
        const int own = ctl().bet;
        game.force("super_game");
        game.spin();
        game.waitFor("node_start_super");
        if (chosen) {
            choose("btn_zuo");
            // Waits until at least one of the spins is used and at least one is left, so the
            // restart falls inside the round.
            game.waitUntil([] { return ctl().freespin > 0 && ctl().freespin < 10; }, 60);
        }
        game.restart();
        // The bet has to be patched in before the machine is opened, since it comes with the
        // answer to entering.
        game.patch("enter_theme", tools::json(R"({"bet": 1234})"));
        game.open(kCamel);
        if (!chosen) {
            game.waitFor("btn_zuo");
            game.wait(2);
            game.tap("btn_zuo");
            EXPECT_EQ(game.sent("theme_fs_cmd").size(), 1);
        }
        game.waitUntil([] { return theme().inFreeSpins(); });
        EXPECT_EQ(ctl().getCurBet(), Bet::of(1234)) << chosen;
        EXPECT_TRUE(game.sees("averageBet")) << chosen;
        game.playOut();
        EXPECT_EQ(ctl().bet, own) << chosen;
        EXPECT_FALSE(game.sees("averageBet")) << chosen;
        game.leave();
    }
}

}
}
