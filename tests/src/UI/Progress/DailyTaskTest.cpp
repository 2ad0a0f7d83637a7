/*
 * Drives the daily tasks through a harnessed game and checks what the player, the controller and
 * the outgoing commands show. Most tests set a finished count and a task list with startDay, send
 * finished entries as change_task messages, let game time pass, and then read the DailyTaskControl
 * singleton or the nodes on screen. Time must pass between a push and its checks. The sale's
 * tables are tested by direct calls, and the last tests compare boxes from the lobby's node tree
 * to keep the icon and its share button off their neighbours.
 */
#include "Controllers/Progress/DailyTaskControl.h"
#include "Controllers/Progress/TaskCompleteSale.h"
#include "Model/User.h"
#include "UI/Progress/DailyTaskScreens.h"
#include "UI/Progress/TaskCompleteForSaleDialog.h"
#include "Utils/Stage.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using tools::json;
using Tasks = DailyTaskControl;

// Serves both as startDay's default and as the packs that the lobby tests install by hand once the
// lobby is up.
const std::vector<std::string> kPacks{"res/dailyTask", "res/newtaskui", "res/complete_task_sale_20160921141248"};

class DailyTaskTest : public tools::GameTest {
protected:
    static Tasks& tasks() { return Tasks::getInstance(); }

    /// A day with its status and its list of five tasks held.
    void startDay(int finished, const std::vector<std::string>& packs = kPacks) {
        game.startBare(packs);
        // The status goes in before the list is asked for, and the wait gives the answer time to
        // arrive. Doubled braces are fmt's escape for single ones, so 3 finished becomes
        // {"task_status": {"task_progress": 3}}.
        tasks().initData(json(fmt::format(R"({{"task_status": {{"task_progress": {}}}}})", finished)));
        tasks().sendGetTaskListCmd();
        game.wait(0.2);
        // ASSERT macros return without a value, so this helper has to stay void.
        ASSERT_TRUE(tasks().getTasksDetailData());
    }

    // Takes the entries without their square brackets. Whatever is passed as extra lands right
    // behind the array, so it must bring its own leading comma; left empty, the object is still
    // valid JSON.
    void push(const char* list, const char* extra = "") {
        game.push("change_task", json(fmt::format(R"({{"list": [{}] {}}})", list, extra)));
        game.wait(0.1);
    }
};

TEST_F(DailyTaskTest, FinishedEntriesAreCountedInOrderUpToFive) {
    startDay(3);
    push(R"({"task_name": "dt_count_spin", "task_progress": 20},
            {"task_name": "dt_count_bw", "task_progress": 3, "completed": 1},
            {"task_name": "dt_count_fs", "task_progress": 1, "completed": 1},
            {"task_name": "dt_count_csb", "task_progress": 2, "completed": 1})",
         R"(, "vip_level": 3, "daily_spin_count": 120)");
    // Three of the four entries carry the completed flag, and 3 + 3 would be 6, so the count stops
    // at 5. The dt_count_spin entry has progress but no flag and adds nothing.
    EXPECT_EQ(tasks().taskCompleteNum(), 5);
    EXPECT_TRUE(tasks().isTaskComplete());
    EXPECT_EQ(tasks().getRewardData()->vip_level, 3);
    EXPECT_EQ(tasks().getRewardData()->daily_spin_count, 120);
    const auto& held = *tasks().getTasksDetailData();
    const auto won = std::ranges::find(held, std::string("dt_count_bw"), &Tasks::Task::task_name);
    EXPECT_TRUE(won->complete);
    EXPECT_EQ(won->percent, 100);
    EXPECT_TRUE(game.sees("node_task"));
    // The card on screen belongs to the first finished entry, hence 3 + 1 = 4, although the total
    // already stands at 5.
    EXPECT_EQ(game.text("label_progress"), "4/5");
}

TEST_F(DailyTaskTest, InsideAMachineTheRecordsWaitAndTheNextPushDropsThem) {
    startDay(0);
    tasks().onEnterTheme();
    push(R"({"task_name": "dt_count_spin", "task_progress": 50, "completed": 1})");
    EXPECT_FALSE(game.sees("node_task"));
    // The second push replaces the waiting record but not the count: 0 + 1 + 1 gives 2, so the
    // card shown after leaving reads 2/5 and no 1/5 comes before it.
    push(R"({"task_name": "dt_count_bw", "task_progress": 3, "completed": 1})");
    tasks().onExitTheme();
    tasks().onShowTaskComplete();
    game.wait(0.1);
    EXPECT_EQ(game.text("label_progress"), "2/5");
    // Long enough for the card to leave; a dropped record that had survived would still show one
    // here.
    game.wait(3);
    EXPECT_FALSE(game.sees("node_task"));
}

TEST_F(DailyTaskTest, ANewDayEmptiesTheHeldTasksWithoutAskingAgain) {
    startDay(2);
    // Reading the sent commands also clears them. This takes out startDay's own request, so the
    // check at the end sees what the status message caused.
    game.sent("get_tasks_list");
    game.push("get_tasks_status", json(R"({"task_progress": 0, "task_total": 5, "can_share": 1})"));
    game.wait(0.1);
    for (const Tasks::Task& task : *tasks().getTasksDetailData()) {
        EXPECT_FALSE(task.complete);
        EXPECT_EQ(task.progress, 0);
    }
    EXPECT_TRUE(game.sent("get_tasks_list").empty());
    EXPECT_EQ(tasks().getCurTasksProgress()->canShare, 1);
}

TEST_F(DailyTaskTest, ATargetOfNothingIsReached) {
    startDay(0);
    // The entry has no completed flag; 0 of 0 alone has to count as reached, and the percentage
    // must not come from a division by zero.
    game.push(
        "get_tasks_list",
        json(R"({"list": [{"task_name": "dt_count_bg", "task_progress": 0, "task_target": 0}], "coin_reward": 5})"));
    game.wait(0.1);
    const Tasks::Task& task = tasks().getTasksDetailData()->front();
    EXPECT_TRUE(task.complete);
    EXPECT_EQ(task.percent, 100);
    EXPECT_EQ(Tasks::percentOf(0, 0), 100);
}

// A day's reward of no amount pays nothing, doubled or not, and VIP points out of range add none.
TEST_F(DailyTaskTest, ADamagedDayRewardPaysNothing) {
    startDay(0);
    // The first pair has negative coins with a huge VIP amount. The second has coins far beyond
    // any 64-bit integer and the lowest 32-bit integer as VIP points.
    for (const char* reward :
         {R"("coin_reward": -1000, "vip_reward": 1000000000)", R"("coin_reward": 1e300, "vip_reward": -2147483648)"}) {
        SCOPED_TRACE(reward);
        game.push("get_tasks_list",
                  json(fmt::format(R"({{"list": [{{"task_name": "dt_count_bg", "task_progress": 1, "task_target": 1}}],
                                        {}}})",
                                   reward)));
        game.wait(0.1);
        // Both balances are read afresh in each pass, after the list has arrived, so the
        // comparison covers the collecting alone.
        const Coins coins = game.coins();
        const int points = User::getInstance().vip_points;
        tasks().onCollectReward(std::nullopt, true);
        game.wait(1);
        EXPECT_EQ(game.coins(), coins);
        EXPECT_EQ(User::getInstance().vip_points, points);
    }
}

TEST_F(DailyTaskTest, ACompleteDayIsAskedForOnceMoreOnLobbyEntries) {
    startDay(5);
    // Clears the request made by startDay; otherwise the size below would be 2 and not 1.
    game.sent("get_tasks_list");
    for (int entry = 0; entry < 3; ++entry)
        tasks().getTaskListOnEnterLobby();
    EXPECT_EQ(game.sent("get_tasks_list").size(), 1);
}

TEST_F(DailyTaskTest, TheArrowsStepThroughTheList) {
    startDay(1);
    tasks().onShowTaskDetail();
    game.wait(0.5);
    EXPECT_FALSE(game.sees("btn_up"));
    // One tap down from the top already hides the down arrow, while the way back takes two taps
    // up: after the first both arrows show, after the second the up arrow is gone.
    game.tap("btn_down");
    EXPECT_FALSE(game.sees("btn_down"));
    game.tap("btn_up");
    EXPECT_TRUE(game.sees("btn_down"));
    EXPECT_TRUE(game.sees("btn_up"));
    game.tap("btn_up");
    EXPECT_FALSE(game.sees("btn_up"));
    EXPECT_EQ(game.text("label_coin").empty(), false);
    game.tap("btn_close");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("btn_close"));
}

TEST_F(DailyTaskTest, TheDayRewardIsPaidOnceAndLeadsToTheSale) {
    startDay(4);
    // The fifth task: 4 + 1 completes the day and brings up the collect button.
    push(R"({"task_name": "dt_count_spin", "task_progress": 50, "completed": 1})", R"(, "daily_spin_count": 150)");
    game.waitFor("btn_collect", 5);
    game.wait(1.5);
    const Coins before = game.coins();
    const Coins reward = tasks().getRewardData()->coin;
    // The point is taken once, so the second tap lands on the same spot even if the button has
    // gone by then. A second payment would show as before + 2 * reward.
    const Vec2 button = game.centerOf("btn_collect");
    game.tap(button);
    game.tap(button);
    game.wait(0.1);
    EXPECT_EQ(game.coins(), before + reward);
    game.waitFor("Button_4", 10);
    // Back from Button_4 leads to Button_6, and back from there returns to Button_4. Leaving for
    // good takes another back and then a tap on Button_6.
    game.back();
    game.wait(1);
    EXPECT_TRUE(game.sees("Button_6"));
    game.back();
    game.wait(1);
    EXPECT_TRUE(game.sees("Button_4"));
    game.back();
    game.wait(1);
    game.tap("Button_6");
    game.wait(1);
    EXPECT_FALSE(game.sees("Button_4"));
}

TEST_F(DailyTaskTest, TheSaleFollowsItsTables) {
    game.startBare();
    // A bound is the highest spin count of its bracket, itself included: 200 stays in 200, while
    // 201 moves on to 500. An empty bound means that no bracket is expected, as with 3001 spins or
    // an unknown count.
    const struct {
        std::optional<int> spins;
        std::optional<Coins> reward;
        std::optional<int> bound;
    } cases[] = {
        {200, 500000, 200}, {201, 100000, 500}, {500, 1, 500}, {3001, 500000, {}}, {{}, 500000, {}}, {1000, 100000, {}},
    };
    for (const auto& [spins, reward, bound] : cases) {
        const auto bracket = isShowSaleAfterCompleteDailyTask(spins, reward);
        // Turning the bracket into an optional bound lets a missing one be compared like a value.
        // The -1 in the message marks unset spins.
        EXPECT_EQ(bracket ? std::optional(bracket->bound) : std::nullopt, bound) << spins.value_or(-1);
    }

    // Draws are repeated because the third offer may carry either of two discounts, while the top
    // one must come out the same each time.
    for (int draw = 0; draw < 5; ++draw) {
        game.skip(1);
        const auto top = chooseTaskSaleOffer(5, 60);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->salePrice.cents, 9999);
        EXPECT_EQ(top->fullPrice.cents, 49999);
        EXPECT_EQ(top->secondPercent, 40);
        const auto third = chooseTaskSaleOffer(3, 60);
        EXPECT_EQ(third->fullPrice.cents, 9999);
        EXPECT_TRUE(third->discount == 70 || third->discount == 80);
    }
    EXPECT_FALSE(chooseTaskSaleOffer(9, 60));
    // The code has no decimal point and keeps the leading zero.
    EXPECT_EQ(Price::fromDollars(0.99).code(), "099");
}

TEST_F(DailyTaskTest, AShortSwipeLeavesTheCardAndALongerOneSkipsIt) {
    startDay(0);
    push(R"({"task_name": "dt_count_spin", "task_progress": 50, "completed": 1},
            {"task_name": "dt_count_bw", "task_progress": 3, "completed": 1})");
    game.wait(1);
    // The limit lies between 24 and 25. The order matters, as both swipes act on the same queue:
    // the short one must leave the 1/5 card in place for the longer one to skip.
    for (const auto& [distance, shown] : {std::pair{24.0, "1/5"}, {25.0, "2/5"}}) {
        game.press({700, 300});
        game.move({700 + distance, 300});
        game.release();
        game.wait(0.3);
        EXPECT_EQ(game.text("label_progress"), shown) << distance;
    }
}

// The share button peeks out from behind the lobby's icon. Beside the icon the first tile covered it: it stands under
// the icon's count, clear of the tiles and of the page arrow all through its drop and rise.
void expectShareButtonClear(tools::Harness& game) {
    game.toLobby();
    for (const std::string& pack : kPacks)
        game.install(pack);
    Tasks::getInstance().initData(json(R"({"task_status": {"task_progress": 2, "task_total": 5, "can_share": 1}})"));
    Tasks::getInstance().showLobbyTaskUI(*quor::scene());
    const auto boxOf = [](const Value& node) {
        const Value& box = node["box"];
        return Rect{box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
    };
    // A little air between the button and the arrow, so that the two never seem to touch.
    const auto widened = [](const Rect& box) { return Rect{box.x - 2, box.y - 2, box.width + 4, box.height + 4}; };
    // Samples the whole movement 40 times, from 0 to 9.75 seconds, with the wait in the loop's
    // step.
    for (double waited = 0; waited < 10; waited += 0.25, game.wait(0.25)) {
        // Declared inside the loop so that each sample finds the nodes anew; a button missing from
        // one sample fails the assertion below.
        std::optional<Rect> button, arrow;
        std::vector<Rect> tiles;
        for (const Value& node : game.tree()) {
            const std::string path = node["path"].asText();
            if (node["picture"].asText().ends_with("dailytaskfbkshare/share.png")) button = boxOf(node);
            if (path == "LobbyMain/page_left") arrow = boxOf(node);
            if (path.starts_with("LobbyMain/pages/theme")) tiles.push_back(boxOf(node));
        }
        ASSERT_TRUE(button && arrow) << waited;
        for (const Rect& tile : tiles)
            EXPECT_FALSE(button->intersects(tile)) << "over a tile after " << waited << " s at x " << tile.x;
        // Widening adds 2 on every side: a box from x 10 to 30 is tested as 8 to 32.
        EXPECT_FALSE(widened(*button).intersects(*arrow))
            << "at the arrow after " << waited << " s: " << button->y << "+" << button->height << " by " << arrow->y
            << "+" << arrow->height;
    }
}

TEST_F(DailyTaskTest, TheIconsShareButtonKeepsClearOfTheTilesAndThePageArrow) {
    expectShareButtonClear(game);
}

TEST_F(DailyTaskTest, OnATabletTheIconsShareButtonKeepsClearOfTheRoundTilesAndThePageArrow) {
    // Options are set first because the helper starts by going to the lobby.
    game.options.edition = "orvane-ios";
    game.options.sets = {"round_tiles"};
    game.options.tablet = true;
    game.options.frameSize = tools::kTabletWindow;
    expectShareButtonClear(game);
}

// On a tablet the round lobby's first tile starts close to the screen's edge; the icon stands beside it, not over it.
TEST_F(DailyTaskTest, OnATabletTheIconStandsLeftOfTheFirstRoundTile) {
    game.options.edition = "orvane-ios";
    game.options.sets = {"round_tiles"};
    game.options.tablet = true;
    game.options.frameSize = tools::kTabletWindow;
    game.toLobby();
    for (const std::string& pack : kPacks)
        game.install(pack);
    tasks().initData(json(R"({"task_status": {"task_progress": 2, "task_total": 5, "can_share": 1}})"));
    tasks().showLobbyTaskUI(*quor::scene());
    game.wait(0.5);
    std::vector<Rect> icon, tiles;
    for (const Value& node : game.tree()) {
        const std::string picture = node["picture"].asText();
        const Value& box = node["box"];
        const Rect rect{box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
        if (picture.starts_with("dailyTask/") && picture.ends_with(".png")) icon.push_back(rect);
        // The prefix also matches nodes nested below a tile, and those without a picture are
        // passed over.
        if (!picture.empty() && node["path"].asText().starts_with("LobbyMain/pages/theme")) tiles.push_back(rect);
    }
    // With either list empty the loops below would compare nothing and pass.
    ASSERT_FALSE(icon.empty());
    ASSERT_FALSE(tiles.empty());
    for (const Rect& part : icon)
        for (const Rect& tile : tiles)
            EXPECT_FALSE(part.intersects(tile)) << part.x << "+" << part.width << " over a tile at " << tile.x;
}

}
}
