/*
 * Plays the cup ranking of a slot machine through the simulated game and its server, from the
 * preview to the standings and the goal icon. Many tests go through openWith, which patches the
 * enter_theme reply with a ranking the test wrote itself; a tap on btn_spin then leads from the
 * preview into the machine. The climb tests hand the next standings straight to the
 * ThemeRankControl singleton and then spin, which brings up the dialog that shows them. The later
 * tests leave the reply alone and depend on the server's own ranking, on delayed or ignored
 * requests, or on panels placed over the side columns.
 */
#include "UI/Slot/ThemeRankScreens.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/TableView.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

namespace casino {
namespace {

using tools::json;

// The id under which the machine is opened, and also the name of its table in the server's ranking
// state.
constexpr int kMachine = 10084;

// Returns JSON objects joined by commas but without the enclosing brackets, so a caller can splice
// a row of its own between two runs. Ids rise and cups fall by one per place: players(4, 90) gives
// users 100 to 103 with 90, 89, 88 and 87 cups. A count of 0 gives an empty string.
std::string players(int count, int firstCups) {
    std::string list;
    for (int place = 0; place < count; ++place)
        list += fmt::format(R"({}{{"user_id": {}, "cups": {}}})", place ? "," : "", 100 + place, firstCups - place);
    return list;
}

class ThemeRankScreensTest : public tools::GameTest {
protected:
    // The same controller that the screens read, so standings set through it are what the next
    // dialog shows.
    static ThemeRankControl& ranking() { return ThemeRankControl::getInstance(); }

    /// Opens the machine on a ranking of its own making, and stops at the preview.
    void openWith(std::string_view leaderboard) {
        game.toLobby();
        game.install("res/themeRank2");
        // The patch has to stand before the machine is opened, because opening is what asks for
        // enter_theme.
        game.patch("enter_theme", Value::map({{"theme_leaderboard", json(leaderboard)}}));
        game.open(kMachine);
        game.waitFor("btn_spin");
        // The tap goes by position, not by name. The own row and the list are read only after it,
        // also in the test that opens the preview without this helper.
        game.tap({400, 445});
    }
};

TEST_F(ThemeRankScreensTest, TheOwnRowShowsAMissingOrFarRank) {
    // A rank of -1 stands for none and shows a dash, 1000 no longer fits and shows as >999, and 7
    // shows as it is.
    for (const auto& [rank, shown] : {std::pair{-1, "-"}, {1000, ">999"}, {7, "7"}}) {
        openWith(fmt::format(R"({{"cups": 3, "rank": {}, "goal": 5000, "tlb_players": [{}]}})", rank, players(4, 90)));
        EXPECT_EQ(game.text("self/num"), shown);
        // These three ranks share the mark self/4, while rank 2 has its own, self/2, in the next
        // test.
        EXPECT_TRUE(game.sees("self/4"));
        game.tap("btn_back");
        // The next round opens the machine from the lobby again, so the way back has to be
        // finished first.
        game.waitUntil([&] { return game.scene() == "LobbyScene"; });
    }
}

TEST_F(ThemeRankScreensTest, AShortListStaysStillAndTheLockedOneCannotScroll) {
    openWith(fmt::format(R"({{"cups": 3, "rank": 2, "goal": 5000, "tlb_players": [{}]}})", players(4, 90)));
    // Four players do not fill the list, so it has no slider; the player's level also leaves it
    // without a lock.
    EXPECT_FALSE(game.sees("slider"));
    EXPECT_TRUE(game.sees("self/2"));
    EXPECT_FALSE(game.sees("lock"));
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });
    // The tabs belong to the preview, so none may be left once the machine is at rest.
    EXPECT_FALSE(game.sees("btn_top"));
}

TEST_F(ThemeRankScreensTest, BelowTheLockLevelTheListIsLocked) {
    // The player is chosen before openWith, since the game starts inside it.
    game.options.player = tools::Player::New;
    openWith(fmt::format(R"({{"cups": 0, "rank": -1, "goal": 5000, "tlb_players": [{}]}})", players(12, 90)));
    EXPECT_TRUE(game.sees("lock"));
    // The lock names the level that opens the ranking, which a new player has not reached.
    EXPECT_EQ(game.text("label_level"), "15");
}

TEST_F(ThemeRankScreensTest, ATabSwitchWaitsForTheRunningOne) {
    openWith(fmt::format(R"({{"cups": 3, "rank": 2, "goal": 5000, "tlb_players": [{}]}})", players(12, 90)));
    game.tap("btn_rule");
    // This tap comes while the switch to the rules is still running and is dropped, not queued:
    // after 1.2 seconds the rules still show and no request for the all-time list has gone out.
    game.tap("btn_top");
    game.wait(1.2);
    EXPECT_TRUE(game.sees("detail"));
    EXPECT_EQ(game.sent("theme_top_leaderboard").size(), 0);
    // With the first switch over, the same tap now works and sends exactly one request.
    game.tap("btn_top");
    game.wait(1.5);
    EXPECT_EQ(game.text("title"), "TOP WORLD CUP");
    EXPECT_EQ(game.sent("theme_top_leaderboard").size(), 1);
}

// Starts at rank 8 with 83 cups and 4000 of 5000 towards the goal, then reports the goal as
// completed and a climb to rank 5 with 88 cups.
TEST_F(ThemeRankScreensTest, AReachedGoalFliesItsCupsAndClimbs) {
    openWith(fmt::format(R"({{"cups": 83, "rank": 8, "goal": 5000, "tlb_progress": 4000, "tlb_players": [{}]}})",
                         players(20, 90)));
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });
    ASSERT_TRUE(game.sees("goal"));

    std::string climbed = players(20, 90);
    // The first call reports the completed goal and the next one, 8000; the second brings the new
    // standings. After both, the controller says that a climb is due, and the spin below sets it
    // off.
    ranking().updateCupsProgress(json(R"({"tlb_completed": 1, "tlb_progress": 200, "goal": 8000})"));
    ranking().setMissionRankData(json(fmt::format(R"({{"cups": 88, "rank": 5, "tlb_players": [{}]}})", climbed)));
    EXPECT_TRUE(ranking().isNeedToDoLevelUpAnimation());
    game.spin();
    game.waitFor("btn_continue");
    // The button's red channel drops below 255 while it is greyed, which is how the test tells a
    // running climb from a finished one.
    const auto greyed = [&](bool grey) { return (game.find("node_complete/btn_continue")->color().r < 255) == grey; };
    // The grey phase is awaited first; waiting only for the bright button could succeed before the
    // climb had begun. The cups are already counted up to 88 here, while the rank is read after
    // the climb.
    game.waitUntil([&] { return greyed(true); }, 5);
    EXPECT_EQ(game.text("node_complete/self/label_num"), "88");
    game.waitUntil([&] { return greyed(false); }, 20);
    EXPECT_EQ(game.text("node_complete/self/num"), "5");
    game.tap("btn_continue");
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_continue"));
    // The icon's target is now the new goal, 8000, in its short form.
    EXPECT_EQ(ranking().getTargetWin(), "8K");
}

// The climb hides the player's old cell and slides those below the new rank, and the list reuses its cells: once
// it ends, the new standings show every row, the player's new one among them.
TEST_F(ThemeRankScreensTest, AfterTheClimbEveryRowOfTheNewStandingsShows) {
    // The player's own row, with a comma on each side, so it is valid only between two runs that
    // are not empty.
    const auto row = [](int cups) { return fmt::format(R"(, {{"facebook_name": "Me", "cups": {}}}, )", cups); };
    for (const int to : {5, 6}) {
        openWith(fmt::format(R"({{"cups": 83, "rank": 8, "goal": 5000, "tlb_progress": 4000, "tlb_players": [{}]}})",
                             players(7, 98) + row(83) + players(13, 82)));
        game.tap("btn_spin");
        game.waitUntil([&] { return game.atRest(); });
        ranking().updateCupsProgress(json(R"({"tlb_completed": 1, "tlb_progress": 200, "goal": 8000})"));
        // Both standings have 21 rows. For a climb to 5 they are four others with 98 to 95 cups,
        // the player with 92, and sixteen others with 91 down to 76.
        ranking().setMissionRankData(json(fmt::format(R"({{"cups": 92, "rank": {}, "tlb_players": [{}]}})", to,
                                                      players(to - 1, 98) + row(92) + players(21 - to, 91))));
        game.spin();
        game.waitFor("btn_continue");
        const auto continues = [&] { return game.find("node_complete/btn_continue")->color().r == 255; };
        game.waitUntil([&] { return !continues(); }, 5);
        game.waitUntil(continues, 20);

        // The list is the first table among the direct children of the rank node.
        Ref<TableView> list;
        for (const Ref<Node>& child : game.find("node_complete/rank")->children())
            if (!list) list = child.as<TableView>();
        ASSERT_TRUE(list);
        // Two rows on each side of the new rank are looked at. For a climb to 5, ranks 3 and 4 are
        // Player102 and Player103, rank 5 is Me, and ranks 6 and 7 are Player100 and Player101,
        // because the second run starts its ids over.
        for (int rank = to - 2; rank <= to + 2; ++rank) {
            const Ref<Node> cell = list->cellAt(rank);
            ASSERT_TRUE(cell) << "rank " << rank << " of a climb to " << to;
            EXPECT_TRUE(cell->isVisible()) << "rank " << rank << " of a climb to " << to;
            // Both runs of others are numbered from 100.
            const std::string name = rank == to ? "Me" : fmt::format("Player{}", 99 + (rank < to ? rank : rank - to));
            EXPECT_EQ(cell->findDescendant<Label>("label_name")->text(), name);
        }
        game.tap("btn_continue");
        game.wait(1);
        // Back to the lobby, from where openWith starts the second climb.
        game.tap("Header_Node/lobby");
        game.waitUntil([&] { return game.scene() == "LobbyScene"; });
    }
}

TEST_F(ThemeRankScreensTest, AHugeWinOfCupsFliesAFewAndCountsThemAll) {
    openWith(fmt::format(R"({{"cups": 83, "rank": 8, "goal": 5000, "tlb_progress": 4000, "tlb_players": [{}]}})",
                         players(20, 90)));
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });

    ranking().updateCupsProgress(json(R"({"tlb_completed": 1, "tlb_progress": 200, "goal": 8000})"));
    // The jump from 83 to 100083 cups is a win of 100,000, with the rank unchanged at 8.
    ranking().setMissionRankData(
        json(fmt::format(R"({{"cups": 100083, "rank": 8, "tlb_players": [{}]}})", players(20, 90))));
    game.spin();
    game.waitFor("btn_continue");
    game.wait(0.5);
    // Counts every node that shows the cup picture half a second in, so cups standing on the
    // screen count against the limit of 21 as well as those in flight.
    int flying = 0;
    for (const Value& node : game.tree()["nodes"])
        if (node["picture"].asText().find("common/cup.png") != std::string::npos) ++flying;
    EXPECT_LE(flying, 21) << "a sprite for each of a hundred thousand cups";
    game.wait(5);
    // However few sprites fly, the label ends on the full total.
    EXPECT_EQ(game.text("node_complete/self/label_num"), "100083");
}

// The whole goal icon answers a touch: its ball, the cup on it, the bar and the goal's tag each open the standings.
TEST_F(ThemeRankScreensTest, ATouchOnAnyPartOfTheGoalIconOpensTheStandings) {
    openWith(R"({"cups": 3, "rank": 2, "goal": 5000, "tlb_progress": 2500, "tlb_players": []})");
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });
    const Ref<Node> root = game.find("theme/root");
    ASSERT_TRUE(root);
    // A copy of the list of children, so opening and closing the standings between taps cannot
    // disturb the loop.
    const std::vector<Ref<Node>> parts = root->children();
    ASSERT_GE(parts.size(), 5);
    for (const Ref<Node>& part : parts) {
        // A hidden part has nothing to touch.
        if (!part->isVisibleInTree()) continue;
        game.tap(part->worldBox().center());
        // Tries for two seconds instead of failing the whole test, so a part that does not answer
        // is reported with its kind and place and the remaining parts are still tapped.
        EXPECT_TRUE(game.tryUntil([&] { return game.sees("node_nomal/btn_continue"); }, 2))
            << part->describe().kind << " at " << part->worldBox().center().x << "," << part->worldBox().center().y;
        if (!game.sees("node_nomal/btn_continue")) continue;
        game.tap("btn_continue");
        game.wait(1);
    }
}

TEST_F(ThemeRankScreensTest, TheGoalBarWrapsPastAFullOne) {
    openWith(R"({"cups": 3, "rank": 2, "goal": 5000, "tlb_progress": 2500, "tlb_players": []})");
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });
    Ref<ThemeRankIcon> icon;
    // Climbs from the goal node through its parents to the icon that holds it; the icon stays null
    // if none of them is one.
    for (Ref<Node> up = game.find("goal"); up && !icon; up = up->parent())
        icon = up.as<ThemeRankIcon>();
    ASSERT_TRUE(icon);
    // 2500 of 5000 is 50 percent.
    EXPECT_EQ(icon->getPercent(), 50);
    // 150 leaves 50 after a full round is taken off, and an empty value counts as 0.
    icon->setPercent(150, 0);
    EXPECT_EQ(icon->getPercent(), 50);
    icon->setPercent({}, 0);
    EXPECT_EQ(icon->getPercent(), 0);
}

}
}

namespace casino {
namespace {

TEST_F(ThemeRankScreensTest, FreeSpinsLeftBehindThePreviewPlayOn) {
    game.toLobby();
    game.install("res/themeRank2");
    game.enter(kMachine);
    game.force("free_spins");
    game.spin();
    // The restart must wait until the server has answered with free spins, or there would be none
    // to leave behind. The list counts from 1, so this is the first spin of the batch.
    game.waitUntil(
        [&] { return ranking().getMyselfData().goal > 0 && game.received("batch_spin")["list"][1]["free_spins"]; }, 10);
    game.restart();
    game.open(kMachine);
    // The machine is opened but the preview is not dismissed here; playing out has to lead from it
    // through the remaining free spins to rest.
    game.playOut();
    EXPECT_TRUE(game.atRest());
}

}
}

namespace casino {
namespace {

TEST_F(ThemeRankScreensTest, ThePlayButtonWaitsForTheReply) {
    game.toLobby();
    game.install("res/themeRank2");
    // Set before the machine is opened, so that the enter_theme reply takes three seconds while
    // the preview already stands.
    game.link().latency = 3;
    game.open(kMachine);
    game.waitFor("btn_spin");
    game.tap("btn_spin");
    game.wait(0.5);
    // Half a second in, the reply is still on its way and the tap has not led into the machine.
    // After three more seconds it has arrived and the same button works.
    EXPECT_TRUE(game.sees("btn_spin"));
    game.wait(3);
    game.link().latency = 0;
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });
}

}
}

namespace casino {
namespace {

TEST_F(ThemeRankScreensTest, APreviewWhoseReplyIsLostGivesWayToTheRelogin) {
    game.toLobby();
    game.install("res/themeRank2");
    // The server never hears the entry, so the preview waits for a reply that does not come.
    game.link().ignored.insert("enter_theme");
    game.open(kMachine);
    game.waitFor("btn_spin");
    game.wait(1);
    // Lifted before the connection drops, so that the entry after the new login is heard.
    game.link().ignored.erase("enter_theme");
    game.drop();
    game.waitUntil([&] { return game.scene() == "LobbyScene"; });
    EXPECT_FALSE(game.sees("rankPreview"));
    game.enter(kMachine);
    game.spin();
    game.playOut();
    EXPECT_TRUE(game.atRest());
}

}
}

namespace casino {
namespace {

// The first goal of the week at the machine, played against the server: the standings start from the row before it
// ("-" and 0), the five cups fly in and the row ends on the server's 5 cups and rank 20; the week's page and the
// all-time page list those cups afterwards.
TEST_F(ThemeRankScreensTest, TheCupsOfAReachedGoalStayOnTheWeekAndTheTopPages) {
    game.toLobby();
    game.install("res/themeRank2");
    game.enter(kMachine);
    // Any spin now reaches the goal.
    game.account().state("ranking").table(std::to_string(kMachine)).set("progress", 1'000'000'000'000);
    game.spin();
    game.playOut();
    // The first spin carries the progress past the goal and is played out; the standings are
    // awaited after this second one.
    game.spin();
    game.waitFor("node_complete/btn_continue");
    // Read as soon as the dialog stands, before the cups land; the final values are read five
    // seconds later.
    EXPECT_EQ(game.text("node_complete/self/num"), "-");
    EXPECT_EQ(game.text("node_complete/self/label_num"), "0");
    game.wait(5);
    EXPECT_EQ(game.text("node_complete/self/num"), "20");
    EXPECT_EQ(game.text("node_complete/self/label_num"), "5");
    game.tap("btn_continue");
    game.wait(1);

    game.tap("theme/root");
    game.waitFor("node_nomal/btn_continue");
    EXPECT_EQ(game.text("node_nomal/self/label_num"), "5");
    EXPECT_EQ(game.text("node_nomal/self/num"), "20");
    game.tap("btn_continue");
    game.wait(1);

    // The week's page and the all-time page belong to the preview, so the machine is left and
    // opened again.
    game.leave();
    game.open(kMachine);
    game.waitFor("btn_spin");
    game.tap({400, 445});
    game.wait(1);
    EXPECT_EQ(game.text("self/label_num"), "5");
    game.tap("btn_top");
    game.wait(1.5);
    ASSERT_EQ(game.text("title"), "TOP WORLD CUP");
    EXPECT_EQ(game.text("self/label_num"), "5") << "fewer cups of all weeks than of this one";
    EXPECT_EQ(game.text("self/num"), "-") << "below the all-time list";
}

}
}

namespace casino {
namespace {

// The ball is left out where panels of the machine's fill both columns; once they have gone, the next placing of the
// side widgets brings it back to its spot at (712, 190).
TEST_F(ThemeRankScreensTest, ABallLeftOutComesBackOnceThePanelsOverItHaveGone) {
    openWith(R"({"cups": 3, "rank": 2, "goal": 5000, "tlb_progress": 2500, "tlb_players": []})");
    game.tap("btn_spin");
    game.waitUntil([&] { return game.atRest(); });
    const Ref<Theme> machine = quor::scene()->findDescendant<Theme>("theme");
    // The side widgets must have been placed already, or the ball's spot below would not be its
    // settled one.
    ASSERT_TRUE(machine && machine->sidesStand());
    Ref<ThemeRankIcon> ball;
    for (const Ref<Node>& child : machine->children())
        if (!ball) ball = child.as<ThemeRankIcon>();
    ASSERT_TRUE(ball && ball->isVisible());
    ASSERT_EQ(ball->position(), (Vec2{712, 190}));
    // Two opposite corners of the reels in world coordinates; what lies to the left and right of
    // them are the side columns.
    const Vec2 first = machine->spinLayer->toWorld({}),
               last = machine->spinLayer->toWorld({machine->getWidth(), machine->getHeight()});
    const Rect reels{first.x, first.y, last.x - first.x, last.y - first.y};
    const Size screen = quor::winSize();
    // Panels over both columns between the footer and the header, short of a frame's upright.
    const double low = 80, high = screen.height - 49;
    std::vector<Ref<Sprite>> panels;
    for (const Rect& cover :
         {Rect{0, low, reels.x, high - low}, Rect{reels.right(), low, screen.width - reels.right(), high - low}}) {
        const Ref<Sprite> panel = machine->add<Sprite>({.anchor = Vec2{0, 0}}, machine->getPic("i_0.png"));
        // The picture is stretched from its own size to the column's, and with the anchor at (0,
        // 0) its position is the corner of the rectangle.
        panel->setScale(cover.width / panel->width(), cover.height / panel->height());
        panel->setPosition(machine->toLocal(cover.origin()));
        // Called for each panel as it appears. Once both columns are covered, the ball has no
        // place left.
        keepEventWidgetsClearOfShownPanel(*machine, *panel);
        panels.push_back(panel);
    }
    EXPECT_FALSE(ball->isVisible());
    // The flag marks a ball hidden for lack of room, which the next placing may show again.
    EXPECT_TRUE(ball->crowdedOut);
    for (const Ref<Sprite>& panel : panels)
        panel->removeFromParent();
    // The pass runs at once, so the ball can be checked without letting time go by. Spot and scale
    // must both be those from before the panels.
    lookAgainAtSideWidgets(*machine, SidesPass::Now);
    EXPECT_TRUE(ball->isVisible());
    EXPECT_FALSE(ball->crowdedOut);
    EXPECT_EQ(ball->position(), (Vec2{712, 190}));
    EXPECT_EQ(ball->scaleX(), 1);
}

}
}
