#include "Commands.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/LoadingDialog.h"
#include "UI/Progress/DailyMissionDialog.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Progress/DailyMissionPrize.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/SideRoom.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;
using Missions = DailyMissionControl;
using Mission = DailyMissionControl::Mission;

constexpr std::int64_t kDay = 86400;

Value block(int step, int state, int score = 0, int weekState = 0, const char* extra = "") {
    return json(fmt::format(R"({{"left_ts": 3600, "score": {}, "step": {}, "mission_id": 1, "target_n": 10,
                                 "progress_n": 4, "state": {}, "wk_state": {} {}}})",
                            score, step, state, weekState, extra));
}

class DailyMissionTest : public tools::GameTest {
protected:
    static Missions& missions() { return Missions::getInstance(); }

    /// A veteran in the lobby whose first mission waits to be collected.
    void startWithFinishedMission() {
        game.server().setNow(kMonday + 5 * 3600);
        game.account()
            .state("missions")
            .merge(json(fmt::format(
                R"({{"day": {}, "week": 0, "score": 0, "wk_state": 0, "step": 0, "mission_id": 1, "target_n": 10,
                  "progress_n": 10, "state": 1}})",
                kMonday / kDay)));
        game.toLobby();
        game.install("res/dailymission");
    }

    void openDialog() {
        game.tap("mission");
        game.waitFor("mainsence_up");
    }

    static constexpr std::int64_t kMonday = Missions::kWeekStart + 10 * Missions::kWeekSeconds;
};

TEST_F(DailyMissionTest, ABlockBecomesTheRecordAndOneWithoutTimeKeepsIt) {
    game.startBare();
    Missions::removeInstance();
    EXPECT_FALSE(missions().isMissionReady());
    missions().updateMission(block(2, 1, 640, 1));
    const Missions::MissionData& data = missions().getMissionData();
    ASSERT_TRUE(data.mission);
    EXPECT_EQ(data.mission->index, 3);
    EXPECT_EQ(data.mission->status, Missions::MissionStatus::Finished);
    EXPECT_EQ(data.missionPoints, 640);
    EXPECT_EQ(missions().getDayMissionLeftTime(), 3600);

    missions().updateMission(json(R"({"score": 5})"));
    EXPECT_FALSE(missions().isMissionReady());
    EXPECT_EQ(missions().getMissionData().mission->index, 3);
    EXPECT_EQ(missions().getMissionData().missionPoints, 640);
}

TEST_F(DailyMissionTest, TheMissionTextFillsItsTemplate) {
    const struct {
        Mission mission;
        const char* text;
    } cases[] = {
        {{.type = 9, .targetN = 3, .targetX = 2'000'000}, "WIN 2M COINS IN A SINGLE SPIN 3 TIMES"},
        {{.type = 10, .targetN = 1}, "COLLECT 1 LUCKY STAMP"},
        {{.type = 1, .targetN = 1}, "SPIN 1 TIME"},
        {{.type = 1, .targetN = 25}, "SPIN 25 TIMES"},
        {{.type = 5, .targetX = 999}, "BET 999 COINS"},
        {{.type = 12, .targetX = 1000}, "BET 1K COINS"},
        {{.type = 8, .targetN = 10, .targetX = 500'000}, "WIN 500K COINS IN 10 SPINS"},
        {{.type = 42}, "MISSION 42"},
    };
    for (const auto& [mission, text] : cases)
        EXPECT_EQ(Missions::getDescStr(mission), text);
}

TEST_F(DailyMissionTest, TheWeekTurnsOnMondayNoonAndTheDoublePrizeHasItsWindow) {
    game.server().setNow(kMonday);
    game.toLobby();
    game.skip(static_cast<double>(Missions::getWeekMissionLeftTime()));
    EXPECT_EQ(Missions::getWeekMissionLeftTime(), Missions::kWeekSeconds);
    game.skip(1);
    EXPECT_EQ(Missions::getWeekMissionLeftTime(), Missions::kWeekSeconds - 1);
    EXPECT_FALSE(Missions::isDoublePrizeActOpen());
}

TEST_F(DailyMissionTest, TheCardsFollowTheCurrentMission) {
    startWithFinishedMission();
    game.push("reset_mission", block(1, 1, 499));
    openDialog();
    EXPECT_EQ(game.text("01/text_2"), "MISSION COMPLETED! YOU NAILED IT!");
    EXPECT_EQ(game.text("02/text_2"), "MISSION COMPLETED! YOU NAILED IT!");
    EXPECT_TRUE(game.sees("02_1/Button_1"));
    EXPECT_TRUE(game.sees("shou2"));
    EXPECT_EQ(game.find("03/text_2")->opacity(), 128);
    EXPECT_EQ(game.text("03/text_2"), "COMPLETE YOUR CURRENT MISSION FIRST!");
    EXPECT_EQ(game.text("label_count"), "499/1000");
    EXPECT_FALSE(game.sees("Button_3"));

    game.push("reset_mission", block(2, 0, 1400, 1, R"(, "target_x": 100, "progress_x": 30)"));
    game.wait(0.1);
    EXPECT_TRUE(game.sees("Button_3"));
    EXPECT_EQ(game.find("mainsence_down/LoadingBar_1").as<LoadingBar>()->percent(), 100);
    EXPECT_EQ(game.text("03_1/label"), "30%");
    EXPECT_EQ(game.text("03/BitmapFontLabel_52"), "6 SPINS LEFT");
}

// A damaged mission, with a step or a count out of range, is passed over: the cards and the icon stay as they were.
TEST_F(DailyMissionTest, ADamagedMissionLeavesTheCardsAsTheyWere) {
    startWithFinishedMission();
    game.push("reset_mission", block(2, 0, 1400, 1, R"(, "target_x": 100, "progress_x": 30)"));
    openDialog();
    for (const char* extra :
         {R"(, "target_x": 1, "progress_x": 1e17)", R"(, "target_n": 1000000000, "progress_n": -1000000000)",
          R"(, "progress_x": -1e300)", R"(, "step": 2147483647)", R"(, "step": -1)"}) {
        SCOPED_TRACE(extra);
        Value damaged = block(2, 0, 1400, 1, R"(, "target_x": 100, "progress_x": 30)");
        damaged.merge(json(fmt::format("{{{}}}", extra + 1)));
        game.push("reset_mission", damaged);
        game.wait(0.1);
        EXPECT_EQ(missions().getMissionData().mission->index, 3);
        EXPECT_EQ(game.text("03_1/label"), "30%");
        EXPECT_EQ(game.text("03/BitmapFontLabel_52"), "6 SPINS LEFT");
    }
}

// A prize that is no amount is neither shown on the prize's pages nor paid.
TEST_F(DailyMissionTest, ACollectWithADamagedPrizePaysAndShowsNothingOfIt) {
    startWithFinishedMission();
    openDialog();
    const Coins before = game.coins();
    game.patch("collect_mission_reward", json(R"({"re_coins": -1000, "re_points": 1e300, "re_score": -5})"));
    game.tap("01_1/Button_1");
    game.waitFor("Node_01");
    game.wait(1.6);
    for (int page = 0; page < 3; ++page) {
        game.tap({400, 225});
        game.wait(0.6);
    }
    EXPECT_EQ(game.coins(), before);
    EXPECT_TRUE(game.sees("mainsence_up"));
}

TEST_F(DailyMissionTest, ACollectPaysOnceAndShowsItsPages) {
    startWithFinishedMission();
    openDialog();
    const Coins before = game.coins();
    const Vec2 button = game.centerOf("01_1/Button_1");
    game.tap(button);
    game.tap(button);
    game.waitFor("Node_01");
    EXPECT_EQ(game.sent("collect_mission_reward").size(), 1);
    game.wait(1.6);
    EXPECT_TRUE(game.sees("txt_coins") || game.sees("BitmapFontLabel_25_Copy_Copy"));
    for (int page = 0; page < 3; ++page) {
        game.tap({400, 225});
        game.wait(0.6);
    }
    EXPECT_FALSE(game.sees("Node_02"));
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(missions().getMissionData().mission->index, 2);
    EXPECT_TRUE(game.sees("mainsence_up"));
}

TEST_F(DailyMissionTest, TheServerPaysAMissionOnceHoweverOftenItIsAsked) {
    startWithFinishedMission();
    const Coins before = game.account().coins();
    missions().collect(Missions::Reward::Mission, 0);
    missions().collect(Missions::Reward::Mission, 0);
    missions().collect(Missions::Reward::WeeklyChest);
    game.wait(3);
    EXPECT_EQ(game.received("collect_mission_reward")["status"].asInt(), 0);
    const Coins paid = game.account().coins() - before;
    EXPECT_GT(paid, 0);
    for (int page = 0; page < 4; ++page) {
        game.tap({400, 225});
        game.wait(0.6);
    }
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(missions().getMissionData().missionPoints, 100);
}

TEST_F(DailyMissionTest, TheDayAndTheWeekTurnOnTheServersClock) {
    game.server().setNow(kMonday + 5 * 3600);
    game.account()
        .state("missions")
        .merge(json(fmt::format(
            R"({{"day": {}, "week": 10, "score": 900, "wk_state": 1, "step": 1, "mission_id": 5, "target_x": 1000000000,
          "state": 0}})",
            kMonday / kDay)));
    game.enter(10084);
    const auto spinOnce = [this] {
        game.spin();
        game.playOut();
    };
    spinOnce();
    EXPECT_EQ(missions().getMissionData().mission->index, 2);
    EXPECT_GT(missions().getMissionData().mission->progressX, 0);
    EXPECT_FALSE(game.received("reset_mission"));

    game.server().setNow(kMonday + kDay);
    spinOnce();
    EXPECT_TRUE(game.received("reset_mission"));
    EXPECT_EQ(missions().getMissionData().mission->index, 1);
    EXPECT_EQ(missions().getMissionData().missionPoints, 900);
    EXPECT_EQ(missions().getMissionData().state, Missions::kSecondChestOpen);

    // A new week reaches a player who only comes back, without a spin.
    game.server().setNow(kMonday + Missions::kWeekSeconds);
    game.restart();
    game.toLobby();
    EXPECT_EQ(missions().getMissionData().missionPoints, 0);
    EXPECT_EQ(missions().getMissionData().state, Missions::kFirstChestOpen);
}

TEST_F(DailyMissionTest, TheLobbyButtonOpensTheDialogFromLevelFifteen) {
    game.options.player = tools::Player::New;
    game.account().setLevel(Missions::kOpenLevel - 1);
    game.toLobby();
    game.install("res/dailymission");
    ASSERT_EQ(game.state()["level"].asInt(), Missions::kOpenLevel - 1);
    game.tap("mission");
    game.wait(1);
    EXPECT_FALSE(game.sees("mainsence_up"));

    game.account().setLevel(Missions::kOpenLevel);
    game.restart();
    game.toLobby();
    openDialog();
    EXPECT_TRUE(game.sees("btn_close"));
}

TEST_F(DailyMissionTest, ThePagesFollowThePrizes) {
    using Type = DailyMissionPrize::PageType;
    const auto types = [](const char* reply) {
        std::vector<Type> found;
        for (const DailyMissionPrize::Page& page : DailyMissionPrize::pagesOf(json(reply)))
            found.push_back(page.type);
        return found;
    };
    EXPECT_EQ(types(R"({"re_score": 10, "re_coins": 5, "re_points": 2})"),
              (std::vector{Type::Opening, Type::Overview, Type::MissionPoints, Type::Coins, Type::LoyaltyPoints}));
    EXPECT_EQ(types(R"({"re_coins": 5, "re_points": 0})"), (std::vector{Type::Opening, Type::Coins}));
}

// The client pays a mission on its answer alone: a second tap after a lost answer is refused, one after a collect
// that the server never heard is paid, and neither pays here what the server did not.
TEST_F(DailyMissionTest, ACollectWhoseAnswerWasLostIsPaidByTheServerOnly) {
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "answer lost" : "never heard");
        startWithFinishedMission();
        openDialog();
        const Coins before = game.account().coins();
        if (heard)
            game.link().loses = [](const Value& request, const std::vector<Value>&) {
                return request[1] == "collect_mission_reward";
            };
        else
            game.link().ignored.insert("collect_mission_reward");
        game.tap("01_1/Button_1");
        game.wait(LOAD_MAX_DELAY + 1);
        EXPECT_EQ(game.coins(), before);
        game.link().loses = nullptr;
        game.link().ignored.clear();
        game.tap("01_1/Button_1");
        game.wait(3);
        EXPECT_LE(game.coins(), game.account().coins());
        EXPECT_GT(game.account().coins(), before);
        game.restart();
        game.wait(3);
        EXPECT_EQ(game.coins(), game.account().coins());
        ASSERT_TRUE(missions().getMissionData().mission);
        EXPECT_EQ(missions().getMissionData().mission->index, 2) << "the mission is paid once, by the server";
        game.restart();
    }
}

TEST_F(DailyMissionTest, ALostCollectReplyTakesTheOverlayDown) {
    const auto overlayUp = [] {
        for (const Ref<Node>& child : quor::scene()->children())
            if (child.as<LoadingDialog>()) return true;
        return false;
    };
    for (const bool dropped : {true, false}) {
        SCOPED_TRACE(dropped ? "connection lost" : "no reply");
        startWithFinishedMission();
        openDialog();
        game.link().ignored.insert("collect_mission_reward");
        game.tap("01_1/Button_1");
        game.wait(0.5);
        EXPECT_TRUE(overlayUp());
        if (dropped) {
            game.drop();
            game.wait(0.5);
        } else {
            game.wait(LOAD_MAX_DELAY - 1);
            EXPECT_TRUE(overlayUp());
            game.wait(1);
        }
        EXPECT_FALSE(overlayUp());
        game.restart();
    }
}

TEST_F(DailyMissionTest, TheIconShowsEachStateOfTheMission) {
    game.options.player = tools::Player::Veteran;
    game.server().setNow(kMonday + 5 * 3600);
    game.enter(10084);
    game.install("res/dailymission");
    const auto icon = quor::scene()->add<DailyMissionIcon>();
    game.wait(0.1);
    EXPECT_EQ(icon->state(), DailyMissionIcon::State::Playing);

    game.push("reset_mission", block(0, 0, 0, 0, R"(, "target_x": 100, "progress_x": 30)"));
    game.wait(0.5);
    EXPECT_EQ(icon->state(), DailyMissionIcon::State::Counting);
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "6");
    game.push("reset_mission", block(0, 1));
    game.wait(0.5);
    EXPECT_EQ(icon->state(), DailyMissionIcon::State::Claim);
    EXPECT_EQ(game.pref("first_complete_mission").asInt(), 1);
    // A second hint takes the first one's place, and the later spins while the mission waits say nothing more.
    icon->onShow();
    EXPECT_EQ(std::ranges::count_if(icon->children(), [](const Ref<Node>& part) { return part->name() == "hint"; }), 1);
    game.wait(9);
    game.push("reset_mission", block(0, 1));
    game.wait(0.5);
    EXPECT_FALSE(game.showsPicture("dailymission/footer/res/tips1.png"));
    EXPECT_EQ(game.pref("first_complete_mission").asInt(), 1);
    game.push("reset_mission", block(2, 2));
    game.wait(0.5);
    EXPECT_EQ(icon->state(), DailyMissionIcon::State::DayDone);
    const std::string clock = game.text("BitmapFontLabel_1");
    EXPECT_TRUE(clock == "01:00:00" || clock == "00:59:59") << clock;
    game.push("reset_mission", block(0, 0, 0, 0, R"(, "target_x": 100, "progress_x": 0, "progress_n": 0)"));
    game.wait(0.5);
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "10");
}

// The fill rises in a gauge, a well beneath it and a rim over it that cover the bar, so that the part still to fill
// shows as such; the gauge goes with the bar when the mission waits to be claimed.
TEST_F(DailyMissionTest, TheIconsFillRisesInAGaugeThatGoesWithIt) {
    game.options.player = tools::Player::Veteran;
    game.enter(10084);
    game.install("res/dailymission");
    quor::scene()->add<DailyMissionIcon>();
    game.push("reset_mission", block(0, 0, 0, 0, R"(, "target_x": 100, "progress_x": 30)"));
    game.wait(0.5);

    const Ref<Node> bar = game.find("LoadingBar_1");
    const Rect box = bar->worldBox();
    std::vector<std::string> gauge;
    bool fillSeen = false;
    std::vector<Ref<Node>> gaugeParts;
    for (const Ref<Node>& part : bar->children()) {
        if (part->name() == "loading_sp") {
            fillSeen = true;
            gauge.emplace_back("fill");
            continue;
        }
        const Rect drawn = part->worldBox();
        const bool coversTheBar = drawn.x <= box.x + 0.5 && drawn.y <= box.y + 0.5 &&
                                  drawn.right() >= box.right() - 0.5 && drawn.top() >= box.top() - 0.5;
        if (!part.as<Sprite>() || !coversTheBar) continue;
        gauge.emplace_back(fillSeen ? "over" : "under");
        gaugeParts.push_back(part);
    }
    EXPECT_THAT(gauge, testing::ElementsAre("under", "fill", "over"));
    EXPECT_LT(game.find("LoadingBar_1/loading_sp")->worldBox().top(), box.top() - 40) << "30 % of the way up";

    game.push("reset_mission", block(0, 1));
    game.wait(0.5);
    for (const Ref<Node>& part : gaugeParts)
        EXPECT_FALSE(part->isVisibleInTree());
}

TEST_F(DailyMissionTest, OnATabletTheFooterIconStandsOnTheButtonThatTakesItsTaps) {
    game.options.player = tools::Player::Veteran;
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.server().setNow(kMonday + 5 * 3600);
    game.start();
    game.install("res/dailymission");
    game.enter(10084);
    const Rect button = game.find("mission")->worldBox();
    const Rect box = game.find("liwuhe")->worldBox();
    EXPECT_TRUE(button.contains(box.center()));
}

}
}

namespace casino {
namespace {

TEST_F(DailyMissionTest, ClosingTheDialogInAMachineResumesOnlyTheSpinThatItHeldBack) {
    constexpr int kKingGold = 10084;
    startWithFinishedMission();
    missions().updateMission(block(1, 0));
    game.enter(kKingGold);
    ThemeControl& control = *Scene::current().as<PlayScene>()->ctl;
    game.sent();
    // Free spins are left, but the machine has not handed on to them yet, as while it opens a round.
    control.freespin = 2;
    openDialog();
    game.tap("btn_close");
    game.wait(3);
    EXPECT_FALSE(control.spinning);
    EXPECT_TRUE(game.sent("batch_spin").empty());

    // The next spin comes due while the dialog is open: it waits for the close, then goes on.
    openDialog();
    control.setNextSpin();
    game.wait(3);
    EXPECT_FALSE(control.spinning);
    game.tap("btn_close");
    game.waitUntil([&] { return control.spinning; }, 5);
    EXPECT_EQ(control.freespin, 1);
}

// The house prize stands in the column above the footer's mission icon, and finds its place only after the entry:
// the first hint goes on top of it, not over its counters.
TEST_F(DailyMissionTest, TheFirstHintStandsAboveTheHousePrize) {
    game.toLobby();
    game.install("res/dailymission");
    game.install("res/houseprize");
    game.enter(86);
    game.wait(1.5);
    const Ref<Node> hint = game.find("hint"), prize = game.find("houseprize/btn_bg");
    ASSERT_TRUE(hint && prize);
    EXPECT_FALSE(hint->worldBox().intersects(prize->worldBox()));
    EXPECT_LE(hint->worldBox().top(), quor::winSize().height - 44);
}

// The house prize's open page is read, and the first hint is a short tip: wherever the page stands open, the hint keeps
// off it, elsewhere or left out while it waits, and stands at its own place again once the page has shut.
TEST_F(DailyMissionTest, TheFirstHintKeepsOffTheHousePrizesOpenPage) {
    game.toLobby();
    game.install("res/dailymission");
    game.install("res/houseprize");
    game.enter(86);
    game.wait(1.5);
    const Ref<HousePrizeIcon> prize = game.find("houseprize").as<HousePrizeIcon>();
    const Ref<Node> hint = game.find("hint");
    ASSERT_TRUE(prize && hint);
    ASSERT_TRUE(prize->isDetailOpen());
    const Rect place = hint->worldBox();
    // The page brought over the hint's place, as a placing made before the hint moved there leaves it.
    const Ref<Node> page = prize->control("panel_desc");
    const Rect open = side::drawnParts(*page);
    const Node& space = *page->parent();
    page->setPosition(page->position() + space.toLocal(place.center()) - space.toLocal(open.center()));
    const Rect over = side::drawnParts(*page);
    ASSERT_TRUE(over.intersects(place));
    game.wait(0.1);
    ASSERT_TRUE(hint->parent());
    EXPECT_TRUE(!hint->isVisible() || !side::inset(hint->worldBox(), side::kTouch).intersects(over));
    prize->hideDetailPage();
    game.wait(0.5);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->worldBox(), place);
}

// The first hint's five seconds count only while it shows: one left out for want of room waits for it, and it is
// remembered only once it has been read, so that a player who never saw it meets it again.
TEST_F(DailyMissionTest, AFirstHintLeftOutForWantOfRoomWaitsUntilItHasBeenRead) {
    game.options.player = tools::Player::Veteran;
    game.enter(10084);
    game.install("res/dailymission");
    const auto icon = quor::scene()->add<DailyMissionIcon>();
    game.wait(0.1);
    icon->onShow();
    const Ref<Node> hint = icon->findChild("hint");
    ASSERT_TRUE(hint);
    // Beside no machine's column, nothing but the test takes it out of sight.
    hint->setVisible(false);
    game.wait(7);
    EXPECT_TRUE(icon->findChild("hint"));
    EXPECT_EQ(game.pref("theme_mission").asInt(), 0);
    hint->setVisible(true);
    game.wait(4.5);
    EXPECT_TRUE(icon->findChild("hint"));
    EXPECT_EQ(game.pref("theme_mission").asInt(), 0);
    game.wait(1.2);
    EXPECT_FALSE(icon->findChild("hint"));
    EXPECT_EQ(game.pref("theme_mission").asInt(), 1);
}

// A tablet's taller column leaves room between the house prize and the footer: there the first hint stays under the
// prize, still pointing down at the icon, rather than rising above the prize, far from what it names.
TEST_F(DailyMissionTest, OnATabletTheFirstHintStandsBetweenTheHousePrizeAndTheIcon) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.toLobby();
    game.install("res/dailymission");
    game.install("res/houseprize");
    game.enter(86);
    game.wait(1.5);
    const Ref<Node> hint = game.find("hint"), prize = game.find("houseprize/btn_bg"), gift = game.find("liwuhe");
    ASSERT_TRUE(hint && prize && gift);
    const Rect box = hint->worldBox();
    EXPECT_FALSE(box.intersects(prize->worldBox()));
    EXPECT_LE(box.top(), prize->worldBox().y);
    EXPECT_GE(box.y, gift->worldBox().top());
}

// The tip points at the header's menu: once the menu is open, the tip has done its work.
TEST_F(DailyMissionTest, OpeningTheHeaderMenuTakesItsTipAway) {
    game.toLobby();
    game.install("res/dailymission");
    game.enter(10084);
    game.wait(1);
    ASSERT_TRUE(game.sees("paytableTip"));
    game.tap("setting");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("paytabledi"));
    EXPECT_FALSE(game.find("paytableTip"));
}

// The header's menu drops from under its settings button. On a tablet's taller screen it stands as it does on a
// phone, below the header, and its fold button stays on the screen.
TEST_F(DailyMissionTest, OnATabletTheHeaderMenuOpensUnderTheHeader) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.toLobby();
    game.install("res/dailymission");
    game.enter(10084);
    game.wait(1);
    game.tap("setting");
    game.wait(1);
    const Ref<Node> menu = game.find("paytabledi"), setting = game.find("setting");
    ASSERT_TRUE(menu && setting);
    const Ref<Node> fold = menu->parent()->findChild<Node>("Button_1");
    ASSERT_TRUE(fold);
    EXPECT_LE(menu->worldBox().top(), setting->worldBox().y);
    EXPECT_GE(menu->worldBox().y, 0);
    EXPECT_LE(fold->worldBox().top(), quor::winSize().height);
}

// On a phone the card machine's album stands in the column above the mission icon and the house prize goes elsewhere:
// the first hint rises from the footer up to the album's tag and cup, and covers neither.
TEST_F(DailyMissionTest, OnThePhoneTheFirstHintStandsBelowTheCardAlbum) {
    game.toLobby();
    game.install("res/dailymission");
    game.install("res/houseprize");
    game.enter(40079);
    game.wait(1.5);
    const Ref<Node> hint = game.find("hint");
    ASSERT_TRUE(hint);
    for (const char* part : {"tf_banzi", "btn_jiangbei"}) {
        SCOPED_TRACE(part);
        const Ref<Node> found = game.find(part);
        ASSERT_TRUE(found);
        EXPECT_FALSE(hint->worldBox().intersects(found->worldBox()));
    }
}

}
}
