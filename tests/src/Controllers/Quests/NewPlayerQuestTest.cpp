/*
 * Plays the new player quest of event 29 from the lobby's map through its rooms and back, beside
 * checks of its texts and room table that need no game. The reply to "new_user_quest" opens the
 * quest: it fills the EventControl29 singleton, which registers the rooms on their machines. From
 * there lobby_click shows the map, a step's button enters its room, spins move the goals, and
 * complete_step leads back to the map and its bag. Events, the newcomer's account and failing
 * downloads are set up before the lobby loads, and the request goes out after it. Tests of a late
 * step write the step directly instead of playing up to it.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "RoomWithoutArt.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Quests/Event29UI.h"
#include "UI/Quests/QuestMap.h"
#include "Utils/Socket.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "plugins/Facebook.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using tools::json;
using Goal = EventControl29::Goal;

// Counts are shortened from a thousand up: 999 stays as it is, 1500 reads 1.5K and 2'500'000 reads
// 2.5M. With twoLines a slash marks the line break, and the act chooses the name of the thing to
// collect.
TEST(NewPlayerQuestTextTest, GoalsReadWithTheirCountsAndPlurals) {
    const struct {
        Goal goal;
        bool twoLines;
        std::optional<int> act;
        std::string text;
    } rows[] = {
        {{1, 1, 0}, false, {}, "Win 1 time"},
        {{1, 2, 0}, false, {}, "Win 2 times"},
        {{2, 3, 0}, false, {}, "Get 5 of a kind 3 times"},
        {{8, 2'500'000, 0}, false, {}, "Win a total of 2.5M Coins"},
        {{8, 2'500'000, 0}, true, {}, "Win a total of/2.5M Coins"},
        {{13, 1500, 0}, false, {}, "Spin 1.5K times"},
        {{13, 999, 0}, false, {}, "Spin 999 times"},
        {{7, 3, 0}, false, 40034, "Collect 3 ???"},
        {{7, 3, 0}, false, 30036, "Collect 3 Jackpot Fires"},
        {{16, 4, 0}, true, 40034, "Collect 4/Hearts"},
        {{99, 4, 0}, false, {}, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Event29UI::getDescStr(row.goal, row.twoLines, row.act), row.text) << row.goal.type;
}

class NewPlayerQuestTest : public tools::GameTest {
protected:
    // The account must be a newcomer's before the lobby loads. The packs are installed before the
    // request, whose reply opens the quest; the short wait lets that reply arrive, and the
    // assertion skips the test body if the quest did not open.
    void SetUp() override {
        game.options.events = {standin::kNewPlayerQuestEvent};
        standin::makeNewcomer(game.account());
        game.toLobby();
        game.install("res/freshQuest_lobby");
        game.install("res/freshQuest");
        quor::potp().send("new_user_quest", Value::map());
        game.wait(0.5);
        ASSERT_TRUE(quest().isOpen());
    }
    static EventControl29& quest() { return EventControl29::getInstance(); }
    Value server() { return game.account().state("new_player_quest"); }

    /// One losing spin, played until its quest block has come.
    void spinInRoom() {
        // The loss is forced, so goals that ask for a win or for coins do not move by it.
        game.force("lose");
        game.spin();
        game.wait(4);
    }
};

TEST_F(NewPlayerQuestTest, AnOpeningReplyRegistersItsRoomsOnTheirMachines) {
    EXPECT_EQ(quest().getUserStatus(), "opening");
    EXPECT_EQ(quest().nqActThemes.size(), 6);
    // Room 40034 stands on machine 40020 and takes its art from there. Room 30035 gets no launch
    // at all, although the quest's table gives it a base.
    const std::optional<ThemeLaunch> room = THEME_LIST().launchFor(40034);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->artId, 40020);
    EXPECT_TRUE(room->closeRank);
    EXPECT_FALSE(THEME_LIST().launchFor(30035)) << "its machine has no class";
    EXPECT_FALSE(EventControl::getInstance().getEvent(27));
}

// A room plays one machine whichever quest opens it: each room of this quest stands on the base that the quest's
// table of rooms gives it.
TEST(NewPlayerQuestRoomsTest, EachRoomStandsOnTheMachineTheQuestsTableGivesIt) {
    const std::pair<int, int> rooms[] = {{100, 93},      {99, 98},       {30034, 30024}, {30035, 30009}, {30036, 30032},
                                         {30037, 30030}, {30040, 30039}, {30041, 30038}, {40029, 40010}, {40030, 40022},
                                         {40031, 40021}, {40032, 40019}, {40034, 40020}, {40035, 40024}, {40036, 40033},
                                         {40038, 40015}, {40040, 40028}};
    for (const auto& [act, base] : rooms)
        EXPECT_EQ(EventControl29::baseOf(act), base) << act;
    // The loop checks just the rooms listed above. Comparing the sizes makes a room added to the
    // quest's table fail here until it gets a row of its own.
    EXPECT_EQ(std::size(EventControl29::EVENT29_THEME_MAP), std::size(rooms));
}

// Has no SetUp in common, because each test needs its own events or download failures in place
// before the lobby loads.
class NewPlayerQuestPlaceTest : public tools::GameTest {};

TEST_F(NewPlayerQuestPlaceTest, AnOpenQuestPutsTheQuestOutOfUseForTheRun) {
    // Both quests are offered, so the missing event 27 below is the work of the opened quest and
    // not of an event list without it.
    game.options.events = {standin::kQuestEvent, standin::kNewPlayerQuestEvent};
    standin::makeNewcomer(game.account());
    game.toLobby();
    game.install("res/freshQuest_lobby");
    quor::potp().send("new_user_quest", Value::map());
    game.wait(0.5);
    ASSERT_TRUE(EventControl29::getInstance().isOpen());
    EXPECT_FALSE(EventControl::getInstance().getEvent(27));
    EXPECT_TRUE(EventControl27::getInstance().Never_Use);
    EXPECT_TRUE(EventControl29::getInstance().hideQuor1);
}

// The room's art fails to come: a room entered all the same plays as its machine, with no intro to build.
TEST_F(NewPlayerQuestPlaceTest, ARoomEnteredWhileTheRoomsArtFailsPlaysWithoutItsIntro) {
    game.options.events = {standin::kNewPlayerQuestEvent};
    standin::makeNewcomer(game.account());
    // The dot ends the pack's name, so "res/freshQuest_lobby" does not match and can still be
    // installed below. The failure is set before the lobby loads, ahead of any download the quest
    // may start.
    game.downloads().fail("res/freshQuest.");
    game.toLobby();
    game.install("res/freshQuest_lobby");
    quor::potp().send("new_user_quest", Value::map());
    game.wait(0.5);
    EventControl29& quest = EventControl29::getInstance();
    ASSERT_TRUE(quest.isOpen());
    // Makes sure of the test's premise: had the art arrived after all, the room would play with
    // its intro and prove nothing.
    ASSERT_FALSE(quest.ui->isResDownLoaded());
    playRoomWithoutArt(game, quest, 40034);
}

TEST_F(NewPlayerQuestTest, AStepIsPlayedInItsRoomToTheMapWhereItsBagIsPaidOnce) {
    quest().lobby_click();
    game.waitFor("ScrollView_2", 10);
    game.wait(2);
    EXPECT_TRUE(quest().ui->map_layer);
    game.waitFor("1/Button_1");
    game.tap("1/Button_1");
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.waitFor("Button_1", 20);
    game.wait(1);
    // Goals and rewards are counted from 1, so the only goal of this step is entry 1 and the first
    // step's bag is getRewards()[1].
    EXPECT_EQ(game.text("01/label"), Event29UI::getDescStr(quest().getTask()[1], false, 40034));
    ASSERT_EQ(quest().getTask().size(), 1);
    EXPECT_NEAR(game.find("root1/01")->worldBox().center().y, game.find("root1/Panel_5")->worldBox().center().y, 1)
        << "the one goal stands in the middle of the panel of three";
    game.tap("wr_blackboard1/Button_1");
    game.wait(1.5);
    ASSERT_TRUE(quest().ui->tab_nodes);

    // The loop ends as soon as the step is complete, and the expectation after it fails if three
    // spins were not enough.
    for (int spin = 1; spin <= 3 && !quest().complete_step; ++spin)
        spinInRoom();
    EXPECT_TRUE(quest().complete_step);
    game.waitFor("wr_blackboard2/Button_1", 15);
    game.wait(5);
    game.tap("wr_blackboard2/Button_1");
    game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 20);
    // Asked for by the base machine's number and not the room's 40034: the closed rank of the room
    // must not stay behind on machine 40020.
    EXPECT_FALSE(THEME_LIST().launchFor(40020)->closeRank) << "the machine plays as itself again";

    // The map opens by itself and walks the road to the bag.
    game.waitFor("lu1/4_c", 20);
    game.wait(6);
    game.tap("lu1/4_c");
    game.waitFor("Panel_1/coins", 10);
    game.wait(6);
    // The bag and the balance are read before the taps. The two taps come with no wait between
    // them, so a bag that could be collected twice would show as before + 2 * bag.
    const Coins bag = quest().getRewards()[1];
    const Coins before = game.coins();
    game.tap("Button_1");
    game.tap("Button_1");
    game.wait(2);
    EXPECT_EQ(game.coins(), before + bag);
    EXPECT_EQ(game.coins(), game.account().coins()) << "paid once, by the spin that finished the step";
    EXPECT_EQ(server()["step"].asInt(), 2);
}

/// The rightmost edge of what a node and the shown nodes under it draw, on the screen.
double rightEdgeOf(const Node& node) {
    // A node without a size counts as 0 but its children are still visited, while a hidden child
    // is left out with everything under it. An unsized parent with children ending at 80 and,
    // hidden, at 120 gives 80. A result of 0 can mean that nothing is drawn, so callers should
    // rule it out before comparing.
    double right = node.width() > 0 && node.height() > 0 ? node.worldBox().right() : 0;
    for (const Ref<Node>& child : node.children())
        if (child->isVisible()) right = std::max(right, rightEdgeOf(*child));
    return right;
}

// The check that a goal met in play gets stands on its gauge, as the still check of a goal met before does.
TEST_F(NewPlayerQuestTest, AGoalMetInPlayIsCheckedOnItsGauge) {
    quest().lobby_click();
    game.waitFor("1/Button_1", 10);
    game.wait(2);
    game.tap("1/Button_1");
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.waitFor("wr_blackboard1/Button_1", 20);
    game.wait(1);
    game.tap("wr_blackboard1/Button_1");
    game.wait(1.5);
    ASSERT_TRUE(quest().ui->tab_nodes);
    for (int spin = 1; spin <= 3 && !quest().complete_step; ++spin)
        spinInRoom();
    ASSERT_TRUE(quest().complete_step);
    // Gives the check time to finish its entrance, so that its resting place is measured and a
    // check that vanishes afterwards is noticed.
    game.wait(2);

    const Ref<Node> gauge = quest().ui->tab_nodes->control("Panel_1")->descendant("Node_1")->descendant("bg");
    int checks = 0;
    // The check is found by its type, as a Clip among the gauge's children. The count matters:
    // without it the loop would also pass on a gauge that has no check.
    for (const Ref<Node>& child : gauge->children()) {
        if (!child.as<Clip>()) continue;
        ++checks;
        // A skeleton is drawn around its origin.
        const Vec2 off = child->toWorld({}) - gauge->worldBox().center();
        // The distance may be less than a quarter of the gauge's width in any direction: on a
        // gauge 80 wide, less than 20 from the middle.
        EXPECT_LT(off.length(), gauge->worldBox().width / 4) << off.x << ", " << off.y << " from the gauge's middle";
    }
    EXPECT_GE(checks, 1) << "the check stays";
}

// A goal whose count is out of range leaves the pad's gauge as it was: the counts are turned into percents.
TEST_F(NewPlayerQuestTest, ADamagedGoalLeavesItsGaugeAsItWas) {
    quest().lobby_click();
    game.waitFor("1/Button_1", 10);
    game.wait(2);
    game.tap("1/Button_1");
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.waitFor("wr_blackboard1/Button_1", 20);
    game.wait(1);
    game.tap("wr_blackboard1/Button_1");
    game.wait(1.5);
    ASSERT_TRUE(quest().ui->tab_nodes);
    // A copy, since the reports below act on this very entry.
    const Goal before = quest().ui->theme_task[1];
    // Each report breaks the range differently. 1e17 fits a signed 64-bit integer, but a hundred
    // times that, 1e19, does not; the second has a negative count; 1e300 fits no integer type at
    // all.
    for (const char* goal : {"[1, 1e17, 1e17]", "[1, -1, 5]", "[1, 1e300, -1e300]"}) {
        SCOPED_TRACE(goal);
        // Doubled braces are fmt's way of writing single ones, so the first report reads
        // {"update_goal": [[1, 1e17, 1e17]]}.
        quest().freshUI(json(fmt::format(R"({{"update_goal": [{}]}})", goal)));
        game.wait(1);
        EXPECT_EQ(quest().ui->theme_task[1].total, before.total);
        EXPECT_EQ(quest().ui->theme_task[1].cur, before.cur);
    }
    // The same damage in the stored goals of the current step rather than in a report: getTask
    // leaves the goal out, so the list comes back empty.
    quest().data.table("user_quest_goals").set(quest().getStep(), json("[[1, 1e17, 1e17]]"));
    EXPECT_TRUE(quest().getTask().empty());
}

// Each room of the chain plays another machine; the goals stand left of its first reel in every one.
TEST_F(NewPlayerQuestTest, ThePadStandsLeftOfTheReelsInEveryRoom) {
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        if (step > 1) {
            // Step 1 is where SetUp leaves the quest. Later steps are written into the server's
            // record and the record is requested again, because the map follows the quest's own
            // data and not the server's directly.
            game.account().state("new_player_quest").set("step", step);
            quor::potp().send("new_user_quest", Value::map());
            game.wait(0.5);
        }
        const std::string play = fmt::format("{}/Button_1", step);
        quest().lobby_click();
        game.waitFor(play, 10);
        game.wait(2);
        game.tap(play);
        game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
        game.waitFor("wr_blackboard1/Button_1", 20);
        game.wait(1);
        game.tap("wr_blackboard1/Button_1");
        game.wait(1.5);
        ASSERT_TRUE(quest().ui->tab_nodes) << step;
        const Ref<Theme> theme = EventControl::getInstance().themeCtl->theme;
        const double pad = rightEdgeOf(*quest().ui->tab_nodes->control("Panel_1"));
        // rightEdgeOf gives 0 when nothing is drawn, and an empty pad would pass the next
        // comparison by itself.
        EXPECT_GT(pad, 0) << step;
        // The spin layer's origin is taken as the left edge of the reels, so the pad may touch it
        // but not reach over it.
        EXPECT_LE(pad, theme->spinLayer->toWorld({}).x) << theme->themeid;
        game.leave();
        game.wait(1);
        // Leaving a machine may offer a video first.
        if (game.sees("ADSExitDialog/di/close")) game.tap("ADSExitDialog/di/close");
        game.wait(0.5);
    }
}

TEST_F(NewPlayerQuestTest, TheGuidesGoButtonLeadsAGuestFromTheMachineToTheMap) {
    GuideControl& guide = GuideControl::getInstance();
    // These guides are marked as done so that none of them takes the turn of the quest's guide
    // when the end of a spin is announced.
    for (const GuideType step : {GuideType::StartGuide, GuideType::LobbyFooterBonus, GuideType::FirstInTheme,
                                 GuideType::NewUserTask, GuideType::StampCard})
        guide.overGuide(step);
    ASSERT_FALSE(Facebook::getInstance().isLoggedIn());
    game.enter(10001);
    // The end of a spin is announced by hand; no spin is played, so neither balance nor goals
    // change.
    guide.notify(GuideMsg::OverSpin);
    game.waitFor("guide_quest/btn_out");
    game.wait(1);
    game.tap("guide_quest/btn_out");
    game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 20);
    game.waitFor("ScrollView_2", 20);
    game.wait(2);
    EXPECT_TRUE(quest().ui->map_layer);
    EXPECT_FALSE(game.sees("tu")) << "a lobby pop-up lies over the map";
    // The screen's lower edge is y = 0, so a map starting above it would leave a strip of the
    // lobby in view.
    EXPECT_LE(game.find("ScrollView_2")->worldBox().y, 0) << "on a phone the map reaches the screen's lower edge";
}

TEST_F(NewPlayerQuestTest, AMapOpenedAgainAfterTheLastStepWalksToTheFinalBoxAndPaysNoBagTwice) {
    // The last road was walked once and its bag collected, but the map closed before the box was.
    quest().data.set("user_quest_step", EventControl29::kFinalStep);
    quest().ui->toNextAct = false;
    // Read before the map opens, because the walk runs by itself: a bag paid again on the way
    // would show up in the sum below.
    const Coins before = game.coins();
    // The last reward belongs to the final box, behind those of the steps.
    const Coins prize = quest().getRewards().back();
    ASSERT_TRUE(quest().ui->showMap());
    game.waitFor("ScrollView_2", 10);
    game.wait(1);
    EXPECT_FALSE(game.sees("lu6/4_c")) << "the last road's bag shows as taken";
    EXPECT_TRUE(game.sees("lu6/s1"));
    // The walk goes past the taken bag to the box without a tap.
    game.waitFor("btn_collect", 25);
    EXPECT_FALSE(game.sees("Panel_1/coins")) << "no second bag dialog";
    game.wait(4);
    game.tap("btn_collect");
    game.wait(1);
    EXPECT_EQ(game.coins(), before + prize);
    EXPECT_FALSE(quest().isRecv()) << "the final box closes the quest";
}

}
}

namespace casino {
namespace {

// Adds a second visit to the lobby to the common start, so that the banner and its countdown are
// on screen when a test begins.
class NewPlayerQuestLobbyTest : public NewPlayerQuestTest {
protected:
    void SetUp() override {
        NewPlayerQuestTest::SetUp();
        // The lobby is built before the quest's record comes; the banner shows from the next visit.
        game.enter(10084);
        game.leave();
        game.waitFor("Panel_1/BitmapFontLabel_1", 10);
        game.wait(1); // the banner asks for the record again
    }
    /// The banner's countdown after the server's time left is set to this.
    void leaveSeconds(double seconds) {
        // Sets the time left directly, so the text and badges can be checked at any point without
        // waiting for hours. The wait lets the banner redraw before it is read.
        quest().ui->freshTime(seconds);
        game.wait(0.6);
    }
    bool badgeShows(std::string_view name) { return game.sees(fmt::format("Panel_1/{}", name)); }
};

// Each limit is tried half a second to one side. Half a day is 43'200 seconds: 43'199.5 still
// reads 11:59:59, while 43'200.5 clears the text and shows the first badge.
TEST_F(NewPlayerQuestLobbyTest, TheCountdownShowsItsTextBelowHalfADayAndOneBadgeFromThere) {
    const struct {
        double seconds;
        std::string text;
        std::string badge;
    } rows[] = {{12 * 3600 - 0.5, "11:59:59", ""},
                {12 * 3600 + 0.5, "", "1day_1"},
                {24 * 3600 + 0.5, "", "1day_1_Copy"},
                {48 * 3600 + 0.5, "", "1day_1_Copy_Copy"}};
    for (const auto& row : rows) {
        leaveSeconds(row.seconds);
        EXPECT_EQ(game.text("Panel_1/BitmapFontLabel_1"), row.text) << row.seconds;
        // All three badges are asked for in every row, so one left showing from the row before
        // fails as surely as one that is missing.
        for (const char* badge : {"1day_1", "1day_1_Copy", "1day_1_Copy_Copy"})
            EXPECT_EQ(badgeShows(badge), badge == row.badge) << row.seconds << " " << badge;
    }
}

TEST_F(NewPlayerQuestLobbyTest, TheFinalBoxLeavesTheBannerWithNothingToPlay) {
    quest().data.set("user_quest_step", EventControl29::kFinalStep);
    // Counts the last road as already walked, so the map goes on to the final box and offers no
    // bag on the way.
    quest().ui->toNextAct = false;
    ASSERT_TRUE(quest().ui->showMap());
    game.waitFor("btn_collect", 25);
    game.wait(4);
    game.tap("btn_collect");
    game.wait(4);
    ASSERT_EQ(game.scene(), "LobbyScene");
    // Collecting the box closes the quest while the lobby stays on screen, so the banner already
    // there has to lose its button without being built again.
    EXPECT_FALSE(quest().isOpen());
    EXPECT_FALSE(game.find("Panel_1/Button_1").as<Control>()->isTouchEnabled()) << "the banner's play opens nothing";
}

TEST_F(NewPlayerQuestLobbyTest, TheEndOfTheCountdownClosesTheQuestForTheRun) {
    // 0.2 is shorter than the wait inside leaveSeconds, so the time has run out when the label is
    // read. The closing is checked after a further wait, because the zero is still shown first.
    leaveSeconds(0.2);
    EXPECT_EQ(game.text("Panel_1/BitmapFontLabel_1"), "00:00:00") << "0 still shows";
    game.wait(1.5);
    EXPECT_TRUE(quest().nqClosed);
    EXPECT_FALSE(quest().isOpen());
    EXPECT_FALSE(EventControl::getInstance().getEvent(EventControl29::kId));
    EXPECT_FALSE(game.find("Panel_1/Button_1").as<Control>()->isTouchEnabled());

    // The same request opened the quest in SetUp. Once nqClosed is set, its reply must not bring
    // the quest back.
    quor::potp().send("new_user_quest", Value::map());
    game.wait(0.5);
    EXPECT_FALSE(quest().isRecv()) << "a later reply is ignored";
}

}
}
