/*
 * Plays the lobby's roulette through taps and timed waits, and checks what the screen shows
 * against what was sent to the server. Two cases open it on a fixed offer, one takes the offer the
 * server itself makes, and one checks the plan of the light's steps with no screen at all.
 */
#include "LobbyFixture.h"
#include "UI/Lobby/ThemeRollGame.h"

namespace casino {
namespace {

using tools::json;

class RouletteTest : public LobbyFixture {
protected:
    // The result counts from one: 3 picks the third of the list, 703, whose label and lock the
    // first screen test then follows.
    void openRoulette() {
        enterLobby(themes(3, R"([{}, {}, {"need_level": 99}])"), json(R"({"theme_icon_games": [
            {"game_id": 7, "game_type": "opentoyougame", "roll_list": [701, 702, 703], "roll_result": 3}]})"));
        game.tap("bg/start");
    }
};

TEST(RoulettePlanTest, TheLightSpeedsUpAndSlowsDownOnTheWonPosition) {
    // Forty-three steps over five places make eight full rounds and three more, so a light that
    // begins on place 1 stops on place 3.
    const auto steps = ThemeRollGame::generateSpinAction(5, 3);
    ASSERT_EQ(steps.size(), 43);
    EXPECT_EQ(steps[1].position, 1);
    EXPECT_EQ(steps[43].position, 3);
    for (const auto& [step, speed] : {std::pair{1, 10.0}, {5, 18}, {6, 20}, {38, 20}, {39, 10}, {42, 2.5}, {43, 2}})
        EXPECT_EQ(steps[step].speed, speed) << step;
}

TEST_F(RouletteTest, TheWonMachineIsOpenUntilItsTimeRunsOut) {
    openRoulette();
    game.wait(0.35);
    game.tap("start_btn");
    game.wait(5);
    EXPECT_TRUE(game.sent("theme_icon_game").empty()) << "a press while the screen opens is ignored";

    game.tap("start_btn");
    game.waitFor("spin_btn", 6);
    game.wait(0.5);
    EXPECT_FALSE(game.sees("congratulations/p")) << "it follows a second after the card has come";
    game.wait(0.6);
    EXPECT_TRUE(game.sees("congratulations/p"));
    EXPECT_EQ(game.sent("theme_icon_game"), json(R"([{"game_type": "opentoyougame", "game_id": 7}])"));
    game.tap("spin_btn");
    game.wait(1);
    EXPECT_FALSE(game.sees("bg/start") || game.sees("lock"));
    EXPECT_TRUE(game.text("theme703/timeLabel").starts_with("71:59:"));

    game.skip(72 * 3600);
    game.wait(0.6);
    EXPECT_EQ(game.text("theme703/timeLabel"), "00:00:00");
    EXPECT_TRUE(game.sees("theme703/lock"));
    game.wait(1);
    EXPECT_FALSE(game.sees("theme703/timeLabel"));
    // Running out only locks the machine again; it stays in the catalogue.
    EXPECT_EQ(catalogue().getThemeCount(), 3);
}

TEST_F(RouletteTest, TheServerOffersOneRouletteAndRemembersItsResult) {
    game.account().setLevel(8);
    game.toLobby();
    const auto offer = IconGame::from(game.received("enter_lobby_short")["theme_icon_games"][1]);
    ASSERT_TRUE(offer);
    // Asks for the result without the screen; the wait lets the answer through before the restart,
    // after which the win can be known only from the server.
    catalogue().getGameResult(*offer);
    game.wait(1);
    game.restart();
    game.toLobby();
    EXPECT_FALSE(game.sees("bg/start"));
    EXPECT_EQ(catalogue().getThemeData(offer->wonTheme())->state, THEME_TYPE_OPENTOYOU);
}

TEST_F(RouletteTest, ClosingDuringTheSpinKeepsTheOffer) {
    openRoulette();
    game.wait(0.6);
    game.tap("start_btn");
    game.wait(2.8);
    // The three seconds after leaving outlast the rest of the spin, so a request held back until
    // its end would show up here.
    game.back();
    game.wait(3);
    EXPECT_TRUE(game.sent("theme_icon_game").empty());
    EXPECT_FALSE(game.sees("start_btn"));
    game.tap("bg/start");
    game.wait(1);
    game.tap("choose/close");
    game.wait(1);
    EXPECT_FALSE(game.sees("start_btn"));
}

}
}
