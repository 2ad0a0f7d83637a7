#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "RoomWithoutArt.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Quests/QuestScreens.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "engine/Transform.h"
#include "engine/widgets/Button.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

namespace casino {
namespace {

constexpr int kSteps = 6;

class QuestTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.options.events = {standin::kQuestEvent};
        game.toLobby();
        game.install("res/act_wr");
        game.install("res/act_wr_lobby");
        ASSERT_TRUE(quest().isOpen());
        ASSERT_TRUE(quest().isRecv());
    }
    static EventControl27& quest() { return EventControl27::getInstance(); }
    Value server() { return game.account().state("quest"); }

    void choose(std::string_view button) {
        quest().lobby_click();
        game.waitFor(button);
        game.wait(1.5);
        game.tap(button);
        game.wait(0.5);
    }
    void waitForUnrolledMap() {
        game.waitUntil([] { return quest().ui->map_layer && quest().ui->map_layer->isUnrolled(); }, 10);
    }
    /// Spins in the room until the step-complete dialog asks the player on.
    void playStep() {
        for (int spins = 0; spins < 20 && !quest().ui->showing; ++spins) {
            // Plain boards, so that no feature of the machine holds the step's end.
            game.force(tools::json(R"({"fill": [1, 2, 3]})"));
            game.spin();
            // A feature of the machine may hold the spin's end, and with it the quest's block.
            const auto settled = [&] { return quest().complete_step || game.atRest(); };
            // A stamp that the spin drops waits for its close before the spin ends.
            if (!game.tryUntil(settled, 20)) game.closeNewStamps();
            if (game.tryUntil([] { return quest().complete_step; }, 3)) break;
        }
        game.waitUntil([] { return quest().ui->showing; }, 20);
    }
};

TEST_F(QuestTest, AChosenQuestIsPlayedThroughItsStepsToTheBigBoxAndEachPrizeIsPaidOnce) {
    choose("m_btn/Button_8_Copy");
    EXPECT_EQ(server()["difficulty"].asInt(), 2);
    EXPECT_FALSE(game.sees("e_btn")) << "the reply closes the select";
    waitForUnrolledMap();
    const Coins start = game.account().coins();
    const int points = LuckyCodeControl::getInstance().social_points;

    for (int step = 1; step <= kSteps; ++step) {
        const int room = quest().actThemeOf(step);
        game.tap(fmt::format("{}/Button_1", step));
        game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
        game.waitFor("Button_2");
        game.tap("Button_1");
        game.playOut();
        ASSERT_TRUE(game.sees("Node_1")) << "the task pad of step " << step;
        playStep();
        ASSERT_EQ(quest().getStep(), step) << "still the step played";
        game.wait(5);
        game.tap("Button_1");
        game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 30);
        waitForUnrolledMap();
        EXPECT_EQ(quest().getStep(), step + 1) << room;
        // The road walks to the bag, whose collect pays what the server paid when the step ended.
        game.wait(8);
        game.tap(fmt::format("lu{}/4_{}", step, step == 2 || step == 5 ? "s" : "c"));
        game.waitFor("Panel_1/Button_1");
        game.wait(5.5);
        game.tap("Panel_1/Button_1");
        game.wait(3);
    }
    game.waitFor("btn_collect", 10);
    game.wait(3.5);
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins()) << "the bags and the box, each once";
    EXPECT_GT(game.account().coins(), start);
    EXPECT_FALSE(quest().ui->map_layer);
    EXPECT_EQ(server()["difficulty"].asInt(), 0) << "the run is over";
    EXPECT_EQ(LuckyCodeControl::getInstance().social_points, points + 6) << "the medium run's loyalty points";
    EXPECT_FALSE(quest().isSelected()) << "a new record, not yet chosen";
}

TEST_F(QuestTest, OnlyTheHardExtraIsShortened) {
    quest().data.table("select_rewards").set("2", tools::json("[0, 12000, 16000]"));
    quest().ui->showSelect();
    game.waitFor("m_btn");
    EXPECT_EQ(game.text("m_btn/BitmapFontLabel_7_Copy_Copy"), "+12000");
    EXPECT_EQ(game.text("h_btn/BitmapFontLabel_7_Copy_Copy_Copy"), "+16K");
    quest().ui->closeSelect();
    quest().data.table("select_rewards").set("2", tools::json("[0, 12000, 9500]"));
    quest().ui->showSelect();
    game.wait(0.5);
    EXPECT_EQ(game.text("h_btn/BitmapFontLabel_7_Copy_Copy_Copy"), "+9500") << "below 10,000 as the medium one";
}

TEST_F(QuestTest, TheHeaderLeadsBackFromTheMapAndTheRankingClosesByItsButtons) {
    choose("e_btn/Button_8");
    waitForUnrolledMap();
    game.tap("Button_55");
    game.waitFor("Button_4");
    game.tap("Button_4_Copy");
    game.waitFor("Button_2");
    game.tap("Button_2");
    game.wait(0.5);
    game.tap("Button_4");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("Button_4"));
    game.tap("Header_Node/lobby");
    game.wait(0.5);
    EXPECT_FALSE(quest().ui->map_layer) << "the header's button is the map's way back";
    EXPECT_EQ(game.scene(), "LobbyScene");
}

TEST_F(QuestTest, OnAPhoneTheUnrolledMapReachesTheScreensLowerEdgeAndItsTopLiesUnderTheHeader) {
    choose("e_btn/Button_8");
    waitForUnrolledMap();
    const Rect map = game.find("ScrollView_2")->worldBox();
    EXPECT_LE(map.y, 0) << "no band of the screen shows below the map";
    EXPECT_GE(map.top(), game.find("Header_Node")->worldBox().y) << "the map's top edge lies under the header";
}

// The rank list is drawn at half scale; its avatars are 215 on the player's card, 185 on the podium and 76 in the
// list, each a single picture, the list's cut round by its circle.
TEST_F(QuestTest, TheRankListsAvatarsHaveTheirSizes) {
    quest().ui->showRankList();
    game.wait(2.5);
    List<double> widths, rings;
    for (const Value& node : game.tree()) {
        if (node["picture"].asText() == "touxiang.png") widths.push(node["box"][3].asDouble());
        if (node["picture"].asText() == "act_wr_lobby/res/kuang1.png") rings.push(node["box"][3].asDouble());
    }
    ASSERT_GE(widths.size(), 5);
    ASSERT_FALSE(rings.empty());
    EXPECT_DOUBLE_EQ(widths[1], 215 * 0.5);
    for (int podium : {2, 3, 4})
        EXPECT_DOUBLE_EQ(widths[podium], 185 * 0.5) << podium;
    EXPECT_GT(widths[5], rings[1] * 0.8) << "the list's avatars fill the rings around them";
}

TEST_F(QuestTest, AnEmptyRecordClosesTheQuestForTheRun) {
    game.reply("quest_info", Value::map());
    quest().requestInfo();
    game.wait(0.5);
    EXPECT_FALSE(quest().isOpen());
    EXPECT_FALSE(quest().isRecv());
    EXPECT_FALSE(EventControl::getInstance().getEvent(EventControl27::kId));

    quest().requestInfo();
    game.wait(0.5);
    EXPECT_FALSE(quest().isRecv()) << "later records are ignored";
    quor::potp().send("quest_rank", Value::map());
    game.wait(0.5);
    EXPECT_TRUE(quest().rankData["quest_top_users"].isList()) << "the ranking is still taken";
    EXPECT_EQ(quest().rankData["quest_top_users"].size(), 100);
}

// A damaged reply can carry any number in any field: a record whose countdown, difficulty or step is out of range is
// passed over, and the countdown and the ranking's jackpot go on as the last sound record left them.
TEST_F(QuestTest, ARecordWithADamagedNumberIsPassedOverAndTheCountdownGoesOn) {
    choose("e_btn/Button_8");
    waitForUnrolledMap();
    quest().ui->closeMap(true);
    quest().ui->showRankList();
    game.wait(2.5);
    const int step = quest().getStep();
    const int difficulty = quest().getCurrentDiffcultyLevel();
    for (const char* field : {R"({"quest_left": 1e17})", R"({"quest_left": -1e300})", R"({"quest_left": 2000000})",
                              R"({"user_quest_diffculty": 1000000001})", R"({"overed_diffculty": 2147483647})",
                              R"({"user_quest_step": -1000000000})", R"({"user_quest_step": 8})"}) {
        SCOPED_TRACE(field);
        game.patch("quest_info", tools::json(field));
        quest().requestInfo();
        game.wait(1.5);
        EXPECT_TRUE(quest().isOpen());
        EXPECT_EQ(quest().getStep(), step);
        EXPECT_EQ(quest().getCurrentDiffcultyLevel(), difficulty);
    }
}

// A bag whose prize, or a goal whose count, is no amount shows and pays nothing.
TEST_F(QuestTest, DamagedPrizesAndGoalCountsShowNothing) {
    choose("e_btn/Button_8");
    waitForUnrolledMap();
    quest().data.set("user_quest_rewards", tools::json("[-1e17, 1e300, -1, 5000]"));
    quest().data.table("user_quest_goals").set(quest().getStep(), tools::json("[[1, 1e300, 1], [1, 100, -1e17]]"));
    EXPECT_EQ(quest().getRewards(), (List<Coins>{0, 0, 0, 5000}));
    EXPECT_TRUE(quest().getTask().empty());
    const Value update = tools::json(R"({"update_goal": {"1": [1, 1e17, 1e17]}})");
    EXPECT_FALSE(EventControl27::goalOf(update["update_goal"]["1"]));
    quest().ui->closeMap(true);
    quest().ui->showMap();
    game.wait(3);
    EXPECT_FALSE(game.showsText("-1")) << "no bag shows a negative prize";
}

TEST_F(QuestTest, ARoomWhoseMachineIsNotBuiltIsRefused) {
    EXPECT_FALSE(THEME_LIST().launchFor(30035)) << "30009 has no class";
    quest().inTheme(30035);
    game.wait(1);
    EXPECT_EQ(game.scene(), "LobbyScene");
}

// A room of the quest that no chain of the stand-in reaches, entered as the quest would enter it.
TEST_F(QuestTest, TheMoonRoomPlaysItsMachineWithTheQuestsMarkOnTheGrand) {
    quest().questActThemes.push(40040);
    THEME_LIST().addRoom({.id = 40040, .artId = 40028, .closeRank = true});
    quest().inTheme(40040);
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.wait(6);
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    ASSERT_TRUE(control);
    EXPECT_EQ(control->theme->themeid, 40040);
    EXPECT_TRUE(game.sees("topBar/grand_marker")) << "the quest's mark on the grand";
    game.playOut();
    game.force("respin");
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

/// The rightmost edge of what a node and the shown nodes under it draw, on the screen.
double rightEdgeOf(const Node& node) {
    double right = node.width() > 0 && node.height() > 0 ? node.worldBox().right() : 0;
    for (const Ref<Node>& child : node.children())
        if (child->isVisible()) right = std::max(right, rightEdgeOf(*child));
    return right;
}

/// What a node's clip leaves of `within` for its children, on the screen.
std::optional<Rect> clipUnder(const Node& node, const std::optional<Rect>& within) {
    const std::optional<Rect> area = node.clipArea();
    if (!area) return within;
    const Vec2 low = node.toWorld(area->origin()), high = node.toWorld({area->right(), area->top()});
    const Rect world{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y)};
    return within ? intersection(world, *within) : world;
}

/// The boxes of what the shown nodes under a node draw, on the screen: a goal's ball rises inside its clip, which cuts
/// off the rest.
void collectDrawn(const Node& node, List<Rect>& boxes, const std::optional<Rect>& clip = std::nullopt) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible()) continue;
        if (child->width() > 0 && child->height() > 0) {
            const Rect box = clip ? intersection(child->worldBox(), *clip) : child->worldBox();
            if (box.width > 0 && box.height > 0) boxes.push(box);
        }
        collectDrawn(*child, boxes, clipUnder(*child, clip));
    }
}

/// The boxes of the shown buttons under a node, on the screen, but for those under `skipped`.
void collectButtons(const Node& node, const Node& skipped, List<Rect>& boxes) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child.get() == &skipped) continue;
        if (dynamic_cast<const Button*>(child.get()) && child->width() > 0 && child->height() > 0)
            boxes.push(child->worldBox());
        collectButtons(*child, skipped, boxes);
    }
}

class QuestPadTest : public tools::GameTest {
protected:
    void SetUp() override { game.options.events = {standin::kQuestEvent}; }
    static EventControl27& quest() { return EventControl27::getInstance(); }

    /// For each room of the chain, three goals on the pad, and how far it reaches against the first reel's left edge.
    void expectEveryRoomsPadLeftOfTheReels() {
        game.toLobby();
        game.install("res/act_wr");
        game.install("res/act_wr_lobby");
        quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", 2}}));
        game.wait(0.5);
        for (int step = 1; step <= 5; ++step) {
            quest().ui->closeMap(true);
            game.account().state("quest").set("step", step);
            quest().requestInfo();
            game.wait(0.5);
            const int room = quest().actThemeOf(step);
            quest().data["user_quest_goals"].set(step, tools::json("[[13, 3, 1], [9, 5000000, 5000000], [2, 3, 0]]"));
            quest().inTheme(room);
            game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
            game.waitFor("Button_2");
            game.tap("Button_1");
            game.wait(2);
            ASSERT_TRUE(quest().ui->tab_nodes) << room;
            const Ref<Theme> theme = EventControl::getInstance().themeCtl->theme;
            const double reels = theme->spinLayer->toWorld({}).x;
            const double pad = rightEdgeOf(*quest().ui->tab_nodes->control("Panel_1"));
            EXPECT_GT(pad, 0) << room;
            EXPECT_LE(pad, reels) << room << ": the pad stands left of the first reel";
            // A jackpot bar's lock in the machine's upper corner stays clear of the goals, a touch at the rim aside.
            List<Rect> pieces, buttons;
            collectDrawn(*quest().ui->tab_nodes->control("Panel_1"), pieces);
            collectButtons(*theme, *quest().ui->tab_nodes, buttons);
            for (const Rect& button : buttons)
                for (const Rect& piece : pieces)
                    EXPECT_FALSE(piece.intersects({button.x + 2, button.y + 2, button.width - 4, button.height - 4}))
                        << room << ": a button of the machine at " << button.x << ", " << button.y
                        << " under the pad's piece at " << piece.x << ", " << piece.y;
            LobbyControl::getInstance().initScene("PlayScene");
            game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 30);
        }
    }
};

TEST_F(QuestPadTest, OnAPhoneThePadStandsLeftOfTheReelsInEveryRoom) {
    expectEveryRoomsPadLeftOfTheReels();
}

// The house prize stands beside the first reel from the entry on; three goals come later and it makes way for them.
TEST_F(QuestPadTest, TheHousePrizeMakesWayForThePad) {
    // A room whose machine puts no meter of its own beside the reels, where the prize would find no room at all.
    game.account().state("quest").set("rooms", tools::json("[40036, 40034, 40036, 40054, 40075, 40029]"));
    game.toLobby();
    for (const char* pack : {"res/act_wr", "res/act_wr_lobby", "res/houseprize"})
        game.install(pack);
    quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", 2}}));
    game.wait(0.5);
    quest().ui->closeMap(true);
    quest().data["user_quest_goals"].set(1, tools::json("[[13, 3, 1], [9, 5000000, 5000000], [2, 3, 0]]"));
    quest().inTheme(quest().actThemeOf(1));
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
    game.waitFor("Button_2");
    game.wait(1);
    const std::optional<Rect> before = HousePrizeControl::getInstance().faceBox();
    ASSERT_TRUE(before);
    game.tap("Button_1");
    game.wait(2);
    List<Rect> pad;
    collectDrawn(*quest().ui->tab_nodes->control("Panel_1"), pad);
    const auto covers = [&pad](const Rect& prize) {
        return std::ranges::any_of(pad, [&prize](const Rect& piece) { return piece.intersects(prize); });
    };
    ASSERT_TRUE(covers(*before)) << "where the prize first stood, the goals would cover it";
    const std::optional<Rect> after = HousePrizeControl::getInstance().faceBox();
    ASSERT_TRUE(after);
    EXPECT_FALSE(covers(*after));
}

TEST_F(QuestPadTest, OnATabletTheOpenPadStandsLeftOfTheReelsInEveryRoom) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    expectEveryRoomsPadLeftOfTheReels();
}

TEST(QuestTexts, GoalsReadAsTheirTemplatesSay) {
    struct Case {
        EventControl27::Goal goal;
        int room;
        bool twoLines;
        std::string text;
    };
    const Case cases[] = {
        {{1, 5, 0}, 40029, false, "Win 5 times"},
        {{6, 1, 0}, 40029, false, "Collect 1 Scatter"},
        {{17, 3, 0}, 40029, false, "Advance 3 spots on map"},
        {{3, 5, 0}, 40029, false, "Get  5 Big Wins"},
        {{3, 5, 0}, 40029, true, "Get /5 Big Wins"},
        {{9, 2'500'000, 0}, 40029, true, "Bet a total of/2.5M Coins"},
        {{16, 20, 0}, 40040, false, "Collect 20 Moons"},
        {{16, 20, 0}, 40029, false, "task 16"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Event27_UI::getDescStr(each.goal, each.room, each.twoLines), each.text) << each.text;
}

TEST(QuestTexts, TheTimeReadsInDaysBeyondTwoDays) {
    EXPECT_EQ(Event27_UI::timeText(1'209'600, false), "15 Days Left");
    EXPECT_EQ(Event27_UI::timeText(1'209'600, true), "15 DAYS");
    EXPECT_EQ(Event27_UI::timeText(48 * 3600 + 3599, false), "48:59:59");
    EXPECT_EQ(Event27_UI::timeText(49 * 3600, false), "3 Days Left");
}

}
}

namespace casino {
namespace {

class QuestBannerTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.options.events = {standin::kQuestEvent};
        // The quest's art never comes, so the banner stays in its loading look.
        game.downloads().waits = [](const std::string& path) { return path.starts_with("res/act_wr."); };
        game.toLobby();
        game.install("res/act_wr_lobby");
        game.enter(10084);
        game.leave();
        game.waitFor("touch", 10);
        game.wait(1);
    }
    static EventControl27& quest() { return EventControl27::getInstance(); }
};

TEST_F(QuestBannerTest, ATapOnTheBannerWhileTheArtDownloadsOnlyLogs) {
    ASSERT_TRUE(quest().ui->downloading);
    EXPECT_FALSE(quest().ui->loggedOnce("qt_dl"));
    game.tap("touch");
    game.wait(1.5);
    game.tap("touch");
    game.wait(0.5);
    EXPECT_TRUE(quest().ui->loggedOnce("qt_dl"));
    EXPECT_FALSE(game.sees("m_btn")) << "no select opens";
    EXPECT_TRUE(quest().ui->downloading);
}

// The loading look lasts as long as the download: its end brings back the play button and the time.
TEST_F(QuestBannerTest, WhenTheArtArrivesTheBannerDropsItsLoadingLook) {
    ASSERT_TRUE(game.sees("LobbyMain/pages/cover"));
    game.downloads().waits = nullptr;
    game.waitUntil([] { return !quest().ui->downloading; }, 20);
    game.wait(0.5);
    for (const char* part : {"cover", "loading", "progress"})
        EXPECT_FALSE(game.sees(fmt::format("LobbyMain/pages/{}", part))) << part;
    for (const char* part : {"Button_1", "time"})
        EXPECT_TRUE(game.sees(fmt::format("LobbyMain/pages/{}", part))) << part;
}

}
}

namespace casino {
namespace {

class QuestEntryTest : public tools::GameTest {};

// The record is asked for at login, also before the lobby's pack has come, so that the banner's first tap opens.
TEST_F(QuestEntryTest, TheLoginAsksForTheRecordBeforeTheLobbyPackHasCome) {
    game.options.events = {standin::kQuestEvent};
    game.downloads().waits = [](const std::string& path) { return path.starts_with("res/act_wr_lobby."); };
    game.toLobby();
    const EventControl27& quest = EventControl27::getInstance();
    ASSERT_FALSE(quest.isLobbyPackCurrent());
    EXPECT_TRUE(quest.isRecv());
    EXPECT_FALSE(game.sent("quest_rank").empty());
}

TEST_F(QuestEntryTest, APartnerEditionDropsTheQuestsRecordAtLoginAndAsksForNothing) {
    game.options.edition = "partner";
    game.options.events = {standin::kQuestEvent};
    game.toLobby();
    EXPECT_FALSE(EventControl::getInstance().getEvent(EventControl27::kId));
    EXPECT_TRUE(game.sent("quest_info").empty());
    EXPECT_FALSE(EventControl27::getInstance().isRecv());
}

// The quest's art fails to come: a room entered all the same plays as its machine, with no intro to build.
TEST_F(QuestEntryTest, ARoomEnteredWhileTheQuestsArtFailsPlaysWithoutItsIntro) {
    game.options.events = {standin::kQuestEvent};
    game.downloads().fail("res/act_wr.");
    game.toLobby();
    game.install("res/act_wr_lobby");
    EventControl27& quest = EventControl27::getInstance();
    ASSERT_TRUE(quest.isOpen());
    ASSERT_FALSE(quest.isResDownLoaded());
    quest.questActThemes.push(40040);
    THEME_LIST().addRoom({.id = 40040, .artId = 40028, .closeRank = true});
    playRoomWithoutArt(game, quest, 40040);
    EXPECT_FALSE(EventControl::getInstance().getEvent(EventControl27::kId));
}

// A record whose room list names a plain machine is damaged: that machine is never taken for a room.
TEST_F(QuestEntryTest, ARecordNamingAPlainMachineAsARoomIsPassedOver) {
    game.options.events = {standin::kQuestEvent};
    game.downloads().fail("res/act_wr.");
    game.patch("quest_info", tools::json(R"({"themes": [40029, 40034, 10084, 40054, 40075, 40029]})"));
    game.toLobby();
    game.install("res/act_wr_lobby");
    EventControl27& quest = EventControl27::getInstance();
    EXPECT_FALSE(quest.isActTheme(10084));
    game.enter(10084);
    game.spin();
    game.playOut();
    game.leave();
    EXPECT_TRUE(game.tryUntil([&] { return quest.isActTheme(40029); }, 5)) << "the next sound record gives the rooms";
}

// The activity centre's pack comes after the lobby is first built, and the banner stands beside it.
TEST_F(QuestEntryTest, TheLobbyOffersTheQuestsBannerOnTheFirstVisitAndItsPlayLeadsToTheSelect) {
    game.options.events = {standin::kQuestEvent};
    game.toLobby();
    game.install("res/act_wr");
    EventControl27& quest = EventControl27::getInstance();
    game.waitUntil([&] { return bool(quest.ui->banner); }, 10);
    game.wait(1);
    game.tap("LobbyMain/pages/Button_1");
    game.waitFor("m_btn", 10);
}

// The whole banner is its button, not only PLAY.
TEST_F(QuestEntryTest, ATapInTheMiddleOfTheBannerOpensTheQuestAsPlayDoes) {
    game.options.events = {standin::kQuestEvent};
    game.toLobby();
    game.install("res/act_wr");
    EventControl27& quest = EventControl27::getInstance();
    game.waitUntil([&] { return bool(quest.ui->banner); }, 10);
    game.wait(1);
    game.tap("LobbyMain/pages/touch");
    game.waitFor("m_btn", 10);
}

}
}

namespace casino {
namespace {

/// Every room of the quest and the machine that it plays.
constexpr struct QuestRoom {
    int room;
    int machine;
} kQuestRooms[] = {
    {99, 98},       {100, 93},      {30034, 30024}, {30035, 30009}, {30036, 30032}, {30037, 30030}, {30040, 30039},
    {30041, 30038}, {30042, 30018}, {30044, 30043}, {30046, 30045}, {30048, 30047}, {40029, 40010}, {40030, 40022},
    {40031, 40021}, {40032, 40019}, {40034, 40020}, {40035, 40024}, {40036, 40033}, {40038, 40015}, {40040, 40028},
    {40041, 40039}, {40044, 40042}, {40046, 40043}, {40047, 40045}, {40049, 40048}, {40052, 40050}, {40054, 40053},
    {40056, 40051}, {40057, 40055}, {40059, 40058}, {40061, 40060}, {40064, 40062}, {40067, 40063}, {40068, 40065},
    {40070, 40026}, {40073, 40069}, {40075, 40074}, {40078, 40006}, {40080, 40077}, {50003, 50002},
};
constexpr int kChainSteps = 6;
constexpr int kChains = (std::size(kQuestRooms) + kChainSteps - 1) / kChainSteps;
/// The one room whose machine is not built here.
constexpr int kRoomWithoutMachine = 30035;

class QuestRoomsTest : public tools::GameTest, public testing::WithParamInterface<int> {
protected:
    static EventControl27& quest() { return EventControl27::getInstance(); }
};

// Six rooms at a time make the chain of a quest; each step's node on the map opens its room, which plays its machine.
TEST_P(QuestRoomsTest, EachRoomOpensFromItsNodeOnTheMapAndPlaysItsMachine) {
    List<QuestRoom> chain;
    for (int step = 1; step <= kChainSteps; ++step)
        chain.push(kQuestRooms[(GetParam() * kChainSteps + step - 1) % std::size(kQuestRooms)]);
    Value rooms = Value::list();
    for (const QuestRoom& each : chain)
        rooms.push(each.room);
    game.options.events = {standin::kQuestEvent};
    game.account().state("quest").set("rooms", rooms);
    game.toLobby();
    game.install("res/act_wr");
    game.install("res/act_wr_lobby");
    quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", 2}}));
    game.wait(0.5);
    for (int step = 1; step <= kChainSteps; ++step) {
        const QuestRoom& each = chain[step];
        quest().ui->closeMap(true);
        game.account().state("quest").set("step", step);
        quest().requestInfo();
        game.wait(0.5);
        ASSERT_EQ(quest().actThemeOf(step), each.room);
        quest().lobby_click();
        game.waitUntil([] { return quest().ui->map_layer && quest().ui->map_layer->isUnrolled(); }, 10);
        game.tap(fmt::format("{}/Button_1", step));
        if (each.room == kRoomWithoutMachine) {
            game.wait(1);
            EXPECT_EQ(game.scene(), "LobbyScene") << "a room without its machine is refused";
            continue;
        }
        game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
        game.waitFor("Button_2");
        game.tap("Button_1");
        game.playOut();
        const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
        ASSERT_TRUE(control) << each.room;
        EXPECT_EQ(control->theme->themeid, each.room);
        EXPECT_EQ(control->theme->artId(), each.machine);
        EXPECT_TRUE(game.sees("Node_1")) << each.room << ": the task pad";
        for (int spin = 1; spin <= 2; ++spin) {
            game.spin();
            if (!game.tryUntil([&] { return game.atRest(); }, 60)) game.closeNewStamps();
            game.playOut();
        }
        EXPECT_EQ(game.coins(), game.account().coins()) << each.room;
        EXPECT_EQ(game.account().state("quest")["goals"][step][1][3].asInt(), 2) << each.room << ": the spins count";
        LobbyControl::getInstance().initScene("PlayScene");
        game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 30);
        // The way back to the lobby may offer a video first.
        if (game.tryUntil([&] { return game.sees("ADSExitDialog/di/close"); }, 2)) game.tap("ADSExitDialog/di/close");
        game.wait(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, QuestRoomsTest, testing::Range(0, kChains));

}
}
