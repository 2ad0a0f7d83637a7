#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "Utils/Socket.h"
#include "engine/Progress.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

namespace casino {
namespace {

using tools::json;

constexpr int kMachine = 10084;

class StarterTasksTest : public tools::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.options.player = tools::Player::New;
        game.startBare();
    }

    void enter() {
        game.enter(kMachine);
        game.wait(1);
    }
    void spin(int times) {
        for (; times > 0; --times) {
            game.force("lose");
            game.spin();
            game.playOut();
        }
    }
    static GuideControl& guide() { return GuideControl::getInstance(); }
    static Ref<Node> theme() { return guide().typeParent(GuideType::NewUserTask).node; }

    /// Where the first visible node of that name stands in the drawing order.
    int drawnAt(std::string_view name) {
        const Value nodes = game.tree();
        for (int index : range(1, nodes.size())) {
            const std::string path = nodes[index]["path"].asText();
            if (path == name || path.ends_with(fmt::format("/{}", name))) return index;
        }
        ADD_FAILURE() << name << " is not drawn";
        return 0;
    }

    /// The moment at which the bar has left the scene's top for its rest beside the reels.
    static constexpr double kBarRests = 7;
};

/// A screen that the scene lays over the machine goes over the bar too, as over the widgets beside the reels.
class StarterTaskBarUnderScreensTest : public StarterTasksTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.options.player = tools::Player::New;
    }
};

/// A whole login, for the connection's loss and the relogin.
using StarterTasksAfterALoginTest = StarterTaskBarUnderScreensTest;

TEST_F(StarterTaskBarUnderScreensTest, APickOpenedOnceTheBarRestsGoesOverIt) {
    game.startBare();
    game.enter(10001);
    game.wait(kBarRests);
    game.force(json(R"({"place": "3 b line", "win": 0, "bonus": {"count": 2,
        "items": ["3x", "2 picks", "8x", "end"], "left_items": ["4 of 1..9x", "all", "3 of 1..9x"]}})"));
    game.spin();
    game.waitFor("button");
    EXPECT_LT(drawnAt("proText"), drawnAt("button")) << "the bar is drawn over the pick's start page";
}

TEST_F(StarterTaskBarUnderScreensTest, ACelebrationThatCameWhileTheBarStoodOverTheSceneStaysOverItOnceItRests) {
    game.options.edition = "halden";
    game.startBare({"res/commonEffect/win_1"});
    game.enter(kMachine);
    const double entered = game.elapsed();
    game.force("big_win");
    game.spin();
    game.waitFor("amount");
    ASSERT_LT(game.elapsed() - entered, kBarRests - 1) << "the big win came after the bar had come to rest";
    game.wait(kBarRests - (game.elapsed() - entered));
    EXPECT_LT(drawnAt("proText"), drawnAt("amount")) << "the bar is drawn over the big win";
}

// The big win of a round's total stands in the layer above the reels, below the header and the footer; the bar rests
// above that layer, so it stays bright with the header, while a single spin's celebration goes over the whole scene.
TEST_F(StarterTaskBarUnderScreensTest, TheBigWinThatEndsFreeSpinsStandsUnderItAsUnderTheHeader) {
    game.startBare();
    game.enter(kMachine);
    game.wait(kBarRests);
    game.force(json(R"({"place": "3 s tall 4 reels 1-3", "win": 0, "free_spins": 2,
        "round": {"win": 0, "extra": "4x"}})"));
    game.spin();
    game.waitFor("start");
    game.wait(1);
    game.tap("start");
    game.waitFor("collect", 60);
    game.wait(1);
    game.tap("collect");
    game.waitFor("zituo");
    EXPECT_LT(drawnAt("zituo"), drawnAt("proText")) << "the big win is drawn over the bar";
    EXPECT_LT(drawnAt("zituo"), drawnAt("Header_Node")) << "the big win is drawn over the header";
}

TEST_F(StarterTasksTest, SpinsCountAcrossARestartAndPayOnce) {
    enter();
    EXPECT_TRUE(guide().isOverGuide(GuideType::task1tips));
    EXPECT_NEAR(theme()->scaleX(), 0.86875, 0.0001);
    spin(6);
    game.restart();
    enter();
    game.wait(1);
    EXPECT_EQ(game.text("proText"), "6/7");
    EXPECT_NEAR(game.find("proBar").as<Progress>()->percent(), 60, 0.01);

    spin(2);
    game.waitFor("text_finish");
    EXPECT_EQ(game.sent("add_coins"), json(R"([{"guide": 1, "coins": 50000}])"));
    EXPECT_EQ(game.db(fmt::format("guide_task_str{}", game.account().id()))["task1"], json("[7, 7]"));
    EXPECT_EQ(game.coins(), game.account().coins());
    game.waitFor("task2");
}

TEST_F(StarterTasksTest, TheLevelTasksCloseTheBarWithoutAQuestToLeadOnTo) {
    guide().overGuide(GuideType::task1);
    enter();
    User::getInstance().level = 4;
    guide().notify(GuideMsg::OverSpin);
    game.waitFor("task3");
    EXPECT_EQ(game.text("proText"), "1/2");

    User::getInstance().level = 5;
    guide().notify(GuideMsg::OverSpin);
    game.waitUntil([] { return guide().isOverGuide(GuideType::NewUserTask); }, 10);
    game.step();
    EXPECT_FALSE(game.sees("guide_quest"))
        << "the new player's quest is closed, so its introduction would lead nowhere";
    EXPECT_EQ(game.sent("add_coins"), json(R"([{"guide": 2, "coins": 50000}, {"guide": 3, "coins": 100000}])"));
    EXPECT_FALSE(game.sees("guide_task"));
    EXPECT_FALSE(game.sees("zhezhaohei"));
    EXPECT_NEAR(theme()->scaleX(), 1, 0.0001);
}

TEST_F(StarterTasksTest, ReachingLevelThreeCountsAtTheLevelUpAndInTheNextMachine) {
    guide().overGuide(GuideType::task1);
    User::getInstance().level = 2;
    enter();
    EXPECT_EQ(game.text("proText"), "2/3");
    User::getInstance().level = 3;
    guide().notify(GuideMsg::LevelUp);
    game.wait(3);
    EXPECT_EQ(game.sent("add_coins"), json(R"([{"guide": 2, "coins": 50000}])"));

    // A level reached elsewhere, with the stored count still behind, is taken on entry.
    game.restart();
    guide().overGuide(GuideType::task2);
    User::getInstance().level = 4;
    enter();
    game.wait(3);
    EXPECT_EQ(game.text("proText"), "1/2");
}

// A task done while the connection is down waits for it: a reward shown with no server told of it would be gone at
// the next login, and the task with it.
TEST_F(StarterTasksAfterALoginTest, ATaskDoneWhileDisconnectedPaysOnceTheConnectionIsBack) {
    game.toLobby();
    guide().overGuide(GuideType::task1);
    User::getInstance().level = 2;
    game.enter(kMachine);
    game.wait(1);
    const Coins before = game.account().coins();
    game.link().offline = true;
    game.drop();
    game.account().setLevel(3);
    User::getInstance().level = 3;
    guide().notify(GuideMsg::LevelUp);
    game.wait(3);
    EXPECT_FALSE(guide().isOverGuide(GuideType::task2)) << "the task is not over before it is paid";
    EXPECT_EQ(game.coins(), before);

    game.link().offline = false;
    game.waitUntil([] { return quor::potp().isConnected() && !LoginControl::getInstance().isLoggingIn(); }, 20);
    game.wait(2);
    // The relogin has led out of the machine; the bar comes back with it, its task done and unpaid.
    EXPECT_FALSE(game.sees("guide_task"));
    game.enter(kMachine);
    game.wait(4);
    EXPECT_EQ(game.sent("add_coins"), json(R"([{"guide": 2, "coins": 50000}])"));
    EXPECT_TRUE(guide().isOverGuide(GuideType::task2));
    EXPECT_EQ(game.account().coins(), before + 50000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(StarterTasksTest, LeavingBeforeTheBarClosedNeitherPaysAgainNorKeepsIt) {
    guide().overGuide(GuideType::task3);
    enter();
    EXPECT_FALSE(game.sees("guide_task"));
    EXPECT_TRUE(guide().isOverGuide(GuideType::NewUserTask));
    EXPECT_TRUE(game.sent("add_coins").empty());
}

}
}
