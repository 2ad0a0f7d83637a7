/*
 * Plays tournaments through a simulated client and its server, and compares what the player sees
 * and owns with what the server's account holds. Most tests call openLobby, which moves the
 * server's clock close to or far from the end of a round, and then often enterFirst, which taps
 * into the machine and hands back its controller. That order is needed, since enterFirst reads the
 * list that the lobby received. Tests about results that come late or damaged put a prize on the
 * account and push the message themselves. The fixture's game carries the state that the steps
 * share: scene, clock, link and balance.
 */
#include "Controllers/Progress/TournamentControl.h"
#include "UI/Progress/TourLobbyScene.h"
#include "UI/Progress/TourPanel.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/NumberText.h"
#include "engine/widgets/TableView.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"
#include "server/GameServer.h"

namespace casino {
namespace {

// Length of the first tournament's round in seconds. openLobby counts on rounds that end when the
// server's time is a multiple of it.
constexpr std::int64_t kFirstRound = 600;

class TournamentTest : public tools::GameTest {
protected:
    /// Into the lobby, with this many seconds left of the first tournament.
    void openLobby(std::int64_t secondsLeft) {
        game.start();
        game.toLobby();
        const std::int64_t now = game.server().now();
        // Goes to the end of the running round and back by secondsLeft. With now at 1,000,250 and
        // 40 seconds wanted, now % 600 is 50, so the clock is set to 1,000,760, and the round ends
        // at 1,000,800. If less than secondsLeft remains, this sets the clock back within the same
        // round.
        game.server().setNow(static_cast<double>(now - now % kFirstRound + kFirstRound - secondsLeft));
        TournamentControl::runLobbyScene();
        // The tests read lobbyData right after this, so the list has to be on the screen before
        // the helper returns.
        game.waitFor("row");
    }

    // Works while the tournament lobby is the current scene. After enterFirst the current scene is
    // the machine's, so a test that needs the lobby's control later must keep the reference.
    static Ref<TourLobbyControl> lobby() { return Scene::current().as<TourLobbyScene>()->control(); }

    TournamentControl& enterFirst() {
        // Lists in a Value are read from 1, so this is the first tournament, the one whose round
        // is kFirstRound long.
        const Value first = lobby()->lobbyData["tournament_list"][1];
        game.install(tools::client::machinePack(first["theme_id"].asInt()));
        game.tap("row");
        game.waitUntil([] {
            const Ref<PlayScene> scene = Scene::current().as<PlayScene>();
            // The scene can be current before it has a controller, and the controller before it
            // has its bets. The checks run in this order so that nothing is read through a null
            // reference.
            return scene && scene->ctl && !scene->ctl->unlockBets.empty();
        });
        game.wait(3);
        // A cast to a reference throws if the machine was opened with another kind of controller,
        // so a wrong entry fails here and not in a later check. The reference is of use while that
        // scene keeps its controller.
        return dynamic_cast<TournamentControl&>(*Scene::current().as<PlayScene>()->ctl);
    }
};

TEST_F(TournamentTest, ATournamentIsPlayedToItsEndAndItsPrizeIsPaidOnce) {
    openLobby(40);
    TournamentControl& tournament = enterFirst();
    EXPECT_EQ(tournament.unlockBets.size(), 1);
    EXPECT_TRUE(tournament.tourPanel->isVisible()) << "the panel opens by itself at the first tick";

    tournament.enableAuto(true);
    // The limit of 120 seconds is well above the 40 that the round has left, so the automatic
    // spins run into the end by themselves.
    game.waitFor("ok", 120);
    EXPECT_FALSE(tournament.autoSpin);
    // Read after the notice has come: five more seconds without a change show that the automatic
    // spins have stopped, not just that the flag is off.
    const std::int64_t spent = game.coins();
    game.wait(5);
    EXPECT_EQ(game.coins(), spent) << "no spin after the end notice";
    EXPECT_EQ(game.coins(), game.account().coins());

    game.tap("ok");
    game.waitUntil([] { return static_cast<bool>(Scene::current().as<TourLobbyScene>()); });
    game.waitFor("claim", 60);
    // Taken before the tap, so that the growth below can be put down to the claim and not to wins
    // from the machine.
    const std::int64_t before = game.coins();
    game.tap("claim");
    game.wait(2);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins()) << "the prize is the server's too";
    EXPECT_FALSE(game.sees("claim"));
}

TEST_F(TournamentTest, AResultThatEndsWhileThePlayerIsAwayIsShownAndPaidOnce) {
    openLobby(40);
    enterFirst();
    game.spin();
    game.playOut();
    game.back(); // leaves before the end
    game.waitUntil([] { return !Scene::current().as<PlayScene>(); });
    // The round had at most 40 seconds left, so 120 more put the clock past its end while the
    // player is outside the machine.
    game.server().setNow(static_cast<double>(game.server().now() + 120));
    game.restart(); // the login settles the tournament and brings its result
    game.toLobby();
    TournamentControl::runLobbyScene(); // which shows the results that wait
    game.waitFor("claim", 60);
    game.tap("claim");
    game.wait(3);
    EXPECT_FALSE(game.sees("claim")) << "one result, one dialog";
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(TournamentTest, TheTimeOfAShortBarStillStandsOnTheBarsWholePlace) {
    openLobby(60); // a tenth of the first tournament left
    const Ref<Node> row = game.find("row");
    const Rect track = row->descendant("time_track")->worldBox();
    const Rect time = row->descendant("time_left")->worldBox();
    // Four characters fit both 00:01:00 and 00:00:59, so the check holds whether or not a second
    // has passed since the lobby opened.
    EXPECT_EQ(game.text("time_left").substr(0, 4), "00:0");
    // Two opposite corners inside an upright rectangle mean that the whole text lies inside it.
    EXPECT_TRUE(track.contains({time.x, time.y}) && track.contains({time.right(), time.top()}))
        << "the time " << time.x << ".." << time.right() << " on the bar's place " << track.x << ".." << track.right();
}

// The end notice leads out of the machine, so a house prize that waits to be collected comes first.
TEST_F(TournamentTest, TheEndNoticeWaitsForTheHousePrizeToBeCollected) {
    // Fourteen seconds leave time to enter and spin once, and then let the tournament end while
    // the collect dialog is still open.
    openLobby(14);
    game.account().state("houseprize").set("spins", 49); // the next spin ends a round
    TournamentControl& tournament = enterFirst();
    game.spin();
    ASSERT_TRUE(game.tryUntil([&] { return game.sees("btn_collect"); }, 20));
    // isOver turns true behind the dialog. The three seconds after it give a notice that does not
    // wait the time to appear and fail the test.
    game.waitUntil([&] { return tournament.isOver; }, 30);
    game.wait(3);
    EXPECT_FALSE(game.sees("ok")) << "the notice stands over the collect dialog";
    const Coins before = game.coins();
    game.tap("btn_collect");
    // Collecting is what releases the notice, so it has to follow within a few seconds.
    game.waitFor("ok", 5);
    EXPECT_GT(game.coins(), before);
    EXPECT_FALSE(tournament.autoSpin);
    game.tap("ok");
    game.waitUntil([] { return static_cast<bool>(Scene::current().as<TourLobbyScene>()); });
    game.wait(2);
    EXPECT_EQ(game.coins(), game.account().coins()) << "the reward is the server's and the player's";
}

/// A prize that the server holds for the player, as a finished tournament leaves it.
Value waitingPrize(tools::Harness& game, std::int64_t id, Coins prize) {
    const Value result = Value::map({{"tournament_id", id},
                                     {"tournament_rank", 2},
                                     {"tournament_theme_name", "Lucky Seven"},
                                     {"tournament_coins", prize}});
    // The entry is filed under the id as text. The same result is handed back, so that a test can
    // also push it as a message and the player hears of one tournament by two ways.
    game.account().state("tournament").table("unpaid").set(std::to_string(id), result);
    return result;
}

// Counts the visible claim buttons in the whole scene. Two result dialogs on top of each other
// give 2, which a plain check that the button is seen could not tell from one.
int resultDialogs() {
    int count = 0;
    Scene::current()->walk([&count](Node& node) { count += node.name() == "claim" && node.isVisibleInTree() ? 1 : 0; });
    return count;
}

TEST_F(TournamentTest, AResultToldAgainByTheLoginAfterALossIsShownAndPaidOnce) {
    game.start();
    game.enter(10001);
    const Value result = waitingPrize(game, 4242, 75'000);
    game.push("tournament_finished", result); // it waits, as the player is in a machine
    // The result has now been told once by the push. Losing the connection forces a new login,
    // which tells the same id 4242 from the account's unpaid table.
    game.drop();
    game.wait(10); // the new login tells it again
    game.toLobby();
    TournamentControl::runLobbyScene();
    game.waitFor("claim", 30);
    game.wait(1);
    EXPECT_EQ(resultDialogs(), 1);
    const Coins before = game.coins();
    game.tap("claim");
    game.wait(3);
    EXPECT_FALSE(game.sees("claim"));
    // The exact sum matters here: a result taken twice would add 150,000.
    EXPECT_EQ(game.coins(), before + 75'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(TournamentTest, APrizeThatIsNoAmountIsNeitherShownNorPaid) {
    game.start();
    game.toLobby();
    const Coins before = game.coins();
    // A negative amount, a number far beyond 64 bits and a text: three ways in which a prize can
    // fail to be an amount.
    for (const Value& prize : {Value(-100'000'000'000'000'000), Value(1e300), Value("x")}) {
        game.push("tournament_finished", waitingPrize(game, 4242, 0).set("tournament_coins", prize));
        game.wait(3);
        EXPECT_EQ(resultDialogs(), 0) << prize.toJson();
    }
    // Checked after the loop, so it covers the three pushes together.
    EXPECT_EQ(game.coins(), before);
}

TEST_F(TournamentTest, ABetChangeDoesNothingAndALevelUpAddsNoBet) {
    openLobby(300);
    TournamentControl& tournament = enterFirst();
    const Bet fixed = tournament.getCurBet();
    tournament.changeBet();
    tournament.minusBet();
    // Hands the controller a further bet, as a level up does. The list must stay at the
    // tournament's single bet.
    tournament.updateUnlockBets({Bet::of(999'999)});
    EXPECT_EQ(tournament.getCurBet(), fixed);
    EXPECT_EQ(tournament.unlockBets.size(), 1);
}

TEST_F(TournamentTest, StatusPushesReachThePanelAfterAPushedSceneHasGone) {
    openLobby(300);
    TournamentControl& tournament = enterFirst();
    create<Scene>()->push();
    game.wait(1);
    Scene::current()->pop();
    game.wait(1);
    // Compares addresses: after the pop the very same controller must be back, or the push below
    // would be tested on a new one that was never covered.
    ASSERT_EQ(&dynamic_cast<TournamentControl&>(*Scene::current().as<PlayScene>()->ctl), &tournament);

    // The change is made on a clone, so the controller's own status keeps the old pool and the new
    // number can reach the panel through the push alone.
    Value status = tournament.status.clone();
    status.set("tournament_coins_pool", 7'654'321);
    game.push("tournament_status", status);
    game.wait(0.5);
    EXPECT_TRUE(game.showsText("7,654,321"));
}

// Pools and prizes are amounts: a damaged one is shown as nothing, in the lobby's rows and on the machine's panel, and
// the sound ones beside it as ever.
TEST_F(TournamentTest, DamagedPoolsAndPrizesAreShownAsNothing) {
    // The text that would appear if a damaged amount were cut down to the largest one allowed,
    // instead of being shown as nothing.
    const std::string largest = COIN_PARSER(Value::kLargestAmount);
    openLobby(300);
    const Ref<TourLobbyControl> control = lobby();
    Value list = control->lobbyData["tournament_list"].clone();
    // 1e19 lies above the signed 64-bit limit of about 9.22e18, while the next row's -5555 fits
    // the type and is wrong by its sign alone.
    list[1].set("tournament_coins_pool", 1e19);
    list[2].set("tournament_coins_pool", -5555);
    // Gives the list straight to the control, as if the server had answered, so the server's own
    // sound list does not come into it.
    control->oncmd("enter_tournament_lobby", Value::map({{"tournament_list", list}}));
    game.wait(0.5);
    EXPECT_FALSE(game.showsText(largest));
    EXPECT_FALSE(game.showsText("-5,555"));

    TournamentControl& tournament = enterFirst();
    Value status = tournament.status.clone();
    // The prizes mix two damaged entries with a sound 3000, which has to stay visible: one bad
    // prize must not empty the rest.
    status.set("tournament_coins_pool", -1e17).set("tournament_prize", tools::json("[1e19, -5555, 3000]"));
    game.push("tournament_status", status);
    game.wait(0.5);
    EXPECT_FALSE(game.showsText(largest));
    EXPECT_FALSE(game.showsText("-5,555"));
    EXPECT_FALSE(game.showsText("-100,000,000,000,000,000"));
    EXPECT_TRUE(game.showsText("3,000"));
}

TEST_F(TournamentTest, ARefreshedListKeepsItsPlaceWhileTheNewListStillReachesIt) {
    openLobby(300);
    const Ref<TourLobbyControl> control = lobby();
    const Value listed = control->lobbyData["tournament_list"];
    Value list = Value::list();
    // The range includes its end, so seven rows are made by going round the list. With three
    // tournaments listed, the rows take entries 1, 2, 3, 1, 2, 3, 1.
    for (int row : range(1, 7))
        list.push(listed[(row - 1) % listed.size() + 1]);
    control->oncmd("enter_tournament_lobby", Value::map({{"tournament_list", list}}));
    const Ref<TableView> table = game.find("table").as<TableView>();
    // An offset of 0 shows the end of the list and minOffset its top, as the content hangs from
    // above and y grows upwards.
    table->setOffset({0, 0}); // scrolled to the bottom
    list.push(listed[1]);
    list.push(listed[2]);
    control->oncmd("enter_tournament_lobby", Value::map({{"tournament_list", list}}));
    EXPECT_EQ(table->offset().y, 0) << "the offset itself is kept, not the rows in sight";

    Value two = Value::list();
    two.push(listed[1]);
    two.push(listed[2]);
    // Two rows can no longer be scrolled to the old place, so the table has to fall back to its
    // top offset.
    control->oncmd("enter_tournament_lobby", Value::map({{"tournament_list", two}}));
    EXPECT_EQ(table->offset().y, table->minOffset().y) << "too short a list shows its top";
    EXPECT_TRUE(table->cellAt(1) && table->cellAt(2));
}

TEST_F(TournamentTest, TheStarTotalGrowsByWhatTheServerCountsForSymbolsAndFeatures) {
    openLobby(600);
    TournamentControl& tournament = enterFirst();
    for (const char* episode : {"big_win", "five_of_a_kind", "free_spins", "win"}) {
        game.force(Value(episode));
        game.spin();
        game.playOut();
    }
    // The account files a running tournament under its id as text.
    const std::string key = std::to_string(tournament.tournament_id.asInt64());
    const std::int64_t counted = game.account().state("tournament")["entries"][key]["stars"].asInt64();
    // The features alone give at least 80. Symbols may add more, so the exact total is checked
    // against the server's count in the next line.
    EXPECT_GE(counted, 20 + 10 + 50) << "the features' stars at the least";
    EXPECT_EQ(tournament.tournament_stars, counted);
}

// Stars that a damaged result carries are none: the total and the panel keep what the server counted before.
TEST_F(TournamentTest, DamagedStarsOfAResultAddNothing) {
    openLobby(600);
    TournamentControl& tournament = enterFirst();
    for (const char* stars : {"1e17", "-1e17", "1e300", "2147483647"}) {
        SCOPED_TRACE(stars);
        const std::int64_t before = tournament.tournament_stars;
        game.force(Value("win"));
        // Doubled braces are how fmt writes single ones. For 1e17 the patch reads
        // {"tournament_stars": {"diamond_star": 1e17}}.
        game.patch("batch_spin", tools::json(fmt::format(R"({{"tournament_stars": {{"diamond_star": {}}}}})", stars)));
        game.spin();
        game.playOut();
        EXPECT_EQ(tournament.tournament_stars, before);
    }
}

// Unlike resultDialogs, this also counts a hidden node, so false means that the stars have left
// the scene.
bool seesExtraStars() {
    bool seen = false;
    Scene::current()->walk([&seen](Node& node) { seen = seen || node.name() == "extra_stars"; });
    return seen;
}

TEST_F(TournamentTest, ARetriggerShowsItsExtraStarsOnTheMoreSpinsBoard) {
    openLobby(600);
    enterFirst();
    // The first forced result triggers the free spins, and the second gives three more during
    // them, which is the retrigger.
    game.force(Value("free_spins"));
    game.force(Value::map({{"free_spins", 3}}));
    game.spin();
    ASSERT_TRUE(game.tryUntil(seesExtraStars, 20)) << "the start board shows the stars of the trigger";
    // The stars of the start board must go first. Without this wait the last check would be met by
    // the same board again.
    ASSERT_TRUE(game.tryUntil([] { return !seesExtraStars(); }, 20));
    EXPECT_TRUE(game.tryUntil(seesExtraStars, 20)) << "and the board of the further spins those of the retrigger";
}

TEST_F(TournamentTest, AnUnansweredPollIsSentAgainOnceItCountsAsLost) {
    openLobby(300);
    // The link now leaves this command without an answer, so the next poll stays open.
    game.link().ignored.insert("enter_tournament_lobby");
    game.wait(6);
    ASSERT_TRUE(lobby()->refreshing) << "a poll is under way and will get no answer";
    game.link().ignored.clear();
    game.sent();
    // Long enough for the open poll to be given up and for the next one to be sent and answered.
    game.wait(20);
    EXPECT_FALSE(game.sent("enter_tournament_lobby").empty());
    EXPECT_FALSE(lobby()->refreshing) << "the poll after the lost one was answered";
}

}
}
