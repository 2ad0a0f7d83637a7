/*
 * Checks the prompts that ask a player to connect to Facebook or to like the game: the login panel
 * of a first start, the connect bonus, the generic prompt and the like reward. The first tests run
 * whole starts and restarts, because the prompts depend on preferences that outlive one; the
 * others start bare and create a dialog directly. Taps are doubled in places to show that a
 * closing is reported, or a bonus paid, once.
 */
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Social/FacebookConnectDialog.h"
#include "UI/Social/FacebookDialog.h"
#include "UI/Social/FacebookLikeDialog.h"
#include "dataconfig/Economy.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using ConnectPromptsTest = tools::GameTest;

TEST_F(ConnectPromptsTest, AGuestsFirstLoadingWaitsForADecisionEvenAcrossARestart) {
    game.options.player = tools::Player::New;
    game.start();
    game.waitFor("btn_later");
    // Ten seconds without a choice must not let the guest through, and neither must the restart
    // below.
    game.wait(10);
    EXPECT_FALSE(quor::isInLobby());

    game.restart();
    game.waitFor("btn_later");
    game.wait(5);
    game.tap("btn_later");
    game.waitUntil(quor::isInLobby, 1);
    EXPECT_EQ(game.pref("ExitInLogin"), 0);

    // The choice is remembered, so this start reaches the lobby without a tap.
    game.restart();
    game.waitUntil(quor::isInLobby, 10);
}

// LATER on the first start's login panel asks for the connect bonus at the lobby's entry, on the next frame: the second
// dialog is the one that the first login brings, and it comes once.
TEST_F(ConnectPromptsTest, LaterOnTheFirstStartBringsTheConnectBonusAtTheLobby) {
    game.options.player = tools::Player::New;
    game.start();
    game.waitFor("btn_later");
    game.tap("btn_later");
    // The preference carries the request from the login panel to the lobby, which clears it on
    // showing the dialog. That is why the restart below brings no second one.
    EXPECT_EQ(game.pref("showEnterGameConnect"), 1);
    game.waitUntil(quor::isInLobby, 5);
    game.waitFor("btn_why", 5);
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "1,000,000");
    EXPECT_EQ(game.pref("showEnterGameConnect"), 0);

    game.restart();
    game.waitUntil(quor::isInLobby, 10);
    game.wait(3);
    EXPECT_FALSE(game.sees("btn_why"));
}

TEST_F(ConnectPromptsTest, TheExplanationTakesThePlaceOfTheOffer) {
    game.startBare();
    // Set before the dialog is created, which then offers 1,000,000.
    economy().NUMBERICAL_VALUE_VERSION = 2;
    create<FacebookConnectDialog>()->showEnterGame();
    game.wait(0.5);
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "1,000,000");
    EXPECT_EQ(game.pref("showEnterGameConnect"), 0);

    game.tap("btn_why");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("Panel_2"));
    EXPECT_EQ(game.text("BitmapFontLabel_1_Copy"), "1,000,000");
    game.back();
    game.wait(0.5);
    EXPECT_FALSE(game.sees("shadow"));
}

TEST_F(ConnectPromptsTest, TheGenericPromptReportsItsClosingOnce) {
    game.startBare();
    int closings = 0;
    create<FacebookDialog>(quor::scene()->call([&] { ++closings; }))->show();
    game.wait(0.5);
    game.tap("close");
    // The back key follows the close button at once, while the dialog may still be leaving; the
    // two together count as one closing.
    game.back();
    game.wait(1);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(game.sees("tuo"));
}

TEST_F(ConnectPromptsTest, LikingPaysByTheBalanceAndOnlyOnce) {
    game.startBare();
    // The steps include their lower bound: 999,999 still earns 100,000, and exactly 1,000,000
    // earns 200,000.
    for (const auto& [balance, bonus] : {std::pair{999'999, 100'000}, {1'000'000, 200'000}, {1'000'000'000, 2'000'000}})
        EXPECT_EQ(FacebookLikeDialog::systemtools_likebonus(balance), bonus);

    User::getInstance().coins = 10'000'000;
    // The server's balance is set to the same value as the player's, so both sides start the
    // payment from 10,000,000.
    game.account().setCoins(10'000'000);
    create<FacebookLikeDialog>()->show();
    game.wait(0.5);
    game.tap("likeBtn");
    game.wait(0.5);
    EXPECT_EQ(game.pref(FACEBOOK_LIKE_CLICK), true);
    game.tap("buynow");
    game.tap("buynow");
    game.wait(3);
    // A balance of 10,000,000 earns 500,000. Two taps on the button still send one add_coins
    // request.
    EXPECT_EQ(game.coins(), 10'500'000);
    EXPECT_EQ(game.sent("add_coins"), tools::json(R"([{"event": 1, "coins": 500000}])"));
    EXPECT_FALSE(game.sees("buynow"));
}

}
}
