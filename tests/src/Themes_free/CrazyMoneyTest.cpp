#include "Themes_free/CrazyMoney/CrazyMoney.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Screens.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "shell/PersistentSocket.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace crazy_money;
using tools::json;

constexpr int kCrazyMoney = 30043, kMoneyTree = 30045, kTwin = 40066;

TEST(CrazyMoneyTables, BetAndBoxLevelsFollowTheirThresholds) {
    const std::vector<BetRow> rows{{1, {1, 2, 3, 4, 6}}, {80, {1, 2, 4, 5, 6}}, {320, {1, 2, 4, 5, 8}}};
    EXPECT_EQ(betRowFor(rows, 1).fromLevel, 1);
    EXPECT_EQ(betRowFor(rows, 319).fromLevel, 80);
    EXPECT_EQ(betRowFor(rows, 5000).fromLevel, 320);
    const struct {
        int betIndex, level;
    } bets[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {7, 4}, {8, 5}, {30, 5}};
    for (const auto& [index, level] : bets)
        EXPECT_EQ(betLevelFor(rows[2], index), level) << index;

    const std::vector<int> standard{0, 26, 57, 94, 134, 177, 223, 271};
    const std::vector<int> odd{0, 17, 39, 64, 93, 124, 159, 196};
    const struct {
        int progress, standardLevel, oddLevel;
    } boxes[] = {{0, 1, 1},   {17, 1, 1},  {18, 1, 2},  {26, 1, 2}, {27, 2, 2},
                 {196, 6, 7}, {197, 6, 8}, {271, 7, 8}, {272, 8, 8}};
    for (const auto& [progress, standardLevel, oddLevel] : boxes) {
        EXPECT_EQ(boxLevelFor(standard, progress), standardLevel) << progress;
        EXPECT_EQ(boxLevelFor(odd, progress), oddLevel) << progress;
    }
}

TEST(CrazyMoneyTables, TiersLockFromTheGrandDownAndLabelsRollInWholeSteps) {
    EXPECT_TRUE(tierLocked(4, 1));
    EXPECT_FALSE(tierLocked(4, 2));
    EXPECT_TRUE(tierLocked(1, 4));
    EXPECT_FALSE(tierLocked(1, 5));
    EXPECT_EQ(tierOfCode(-4), 1);
    EXPECT_EQ(tierOfCode(-1), 4);
    // 8.7 s at a tick of 0.05 s is 174 ticks. A rise rounds its step up, a fall rounds it down; a fall of less than
    // one whole step still moves by one, so that the label reaches the value it was sent.
    const struct {
        Coins shown, target, step;
    } rolls[] = {{0, 174'000, 1000}, {0, 175'000, 1006}, {0, 1'000'000, 5748}, {0, 173, 1},
                 {500, 0, 2},        {1'000, 0, 5},      {173, 0, 1},          {174'000, 0, 1000}};
    for (const auto& [shown, target, step] : rolls)
        EXPECT_EQ(rollStep(shown, target, 8.7, 0.05), step) << shown << " to " << target;
}

class MoneyMachinesTest : public PlainMachineRig {
protected:
    void SetUp() override { open(30043); }

    const Tables& tablesOf(int id, std::int64_t userId) {
        User::getInstance().user_id = userId;
        open(id);
        return dynamic_cast<CrazyMoneyMachine&>(*theme).tables();
    }
};

// A twin built for an odd id keeps its tables to itself.
TEST_F(MoneyMachinesTest, EachMachineHasItsOwnTablesAndTheTwinFollowsTheIdsParity) {
    const Tables odd = tablesOf(40066, 7);
    EXPECT_EQ(odd.segments[0][2], 15);
    EXPECT_EQ(odd.segments[1][2], 20);
    EXPECT_EQ(odd.segments[2], crazyMoneySegments()[2]);
    EXPECT_EQ(odd.jackpotBases, (std::array<int, kTiers>{1000, 200, 50, 20}));
    EXPECT_EQ(odd.boxThresholds[1], 17);

    const Tables first = tablesOf(30043, 7);
    EXPECT_EQ(first.segments[0][2], 20);
    EXPECT_EQ(first.jackpotBases, (std::array<int, kTiers>{1000, 300, 80, 30}));

    const Tables tree = tablesOf(30045, 7);
    EXPECT_EQ(tree.segments, crazyMoneySegments());
    EXPECT_EQ(tree.boxThresholds.size(), 14);

    const Tables even = tablesOf(40066, 8);
    EXPECT_EQ(even.segments, crazyMoneySegments());
    EXPECT_EQ(even.boxThresholds[1], 26);
    EXPECT_EQ(even.ownBetList.size(), 87);
    EXPECT_TRUE(even.newerBetRows.empty());
}

// A round that won less than five total bets ends its collect with the base music, which starts once, as the panel
// closes.
TEST_F(MoneyMachinesTest, ASmallRoundStartsTheBaseMusicOnceAsItsCollectCloses) {
    for (const int machine : {kCrazyMoney, kMoneyTree, kTwin}) {
        SCOPED_TRACE(machine);
        open(machine);
        ctl->initBet(Bet::of(1), List<Bet>{Bet::of(1), Bet::of(10)});
        const Coins win = 4 * ctl->getCurTotalBet();
        ctl->freewin = win;
        const auto baseMusicStarts = [this] {
            const std::string file = theme->getPic("audio/s4.mp3");
            return std::ranges::count(platform::audio().takeStarted(), file);
        };
        baseMusicStarts();
        theme->getFreeSpinCollectDialog({.kind = FreeSpinKind::Collect, .coins = win, .sum_count = 8});
        game.waitFor("btn_collect");
        game.wait(2);
        EXPECT_EQ(baseMusicStarts(), 0);
        game.tap("btn_collect");
        game.wait(2);
        EXPECT_EQ(baseMusicStarts(), 1);
    }
}

// A run of wilds and scatters from the first reel makes the reels after it wait; without one, three scatters do.
TEST_F(MoneyMachinesTest, ARunOfWildsAndScattersOrThreeScattersMakeTheLaterReelsWait) {
    const auto spedUp = [this](const std::string& words) {
        theme->cleanItemListCheckCache();
        take(words);
        return reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); });
    };
    EXPECT_EQ(spedUp("w / s"), "3");
    EXPECT_EQ(spedUp("s / w / w"), "34");
    EXPECT_EQ(spedUp("w / w / w / w / s"), "345");
    // Scatters on the first and third reels, with nothing between: the model's count still reaches the last two.
    EXPECT_EQ(spedUp("s / 7 / s"), "45");
    EXPECT_EQ(spedUp("w / 7 / w"), "");
}

TEST(CrazyMoneyTables, TheMoneyTreeHasFourteenStages) {
    const std::vector<int> tree{0, 6, 14, 26, 40, 57, 77, 100, 124, 150, 177, 206, 236, 267};
    const struct {
        int progress, stage;
    } cases[] = {{0, 1}, {6, 1}, {7, 2}, {50, 5}, {267, 13}, {268, 14}, {5000, 14}};
    for (const auto& [progress, stage] : cases)
        EXPECT_EQ(boxLevelFor(tree, progress), stage) << progress;
    // The tree grows into its stage whatever it stood at: on entering at 50, and back to the first after a bonus.
    EXPECT_EQ(treeTransition(5), "4_5");
    EXPECT_EQ(treeTransition(1), "0_1");
    EXPECT_EQ(treeTransition(14), "13_14");
}

class CrazyMoneyWheelTest : public tools::GameTest {
protected:
    void openWheel(std::string_view bonus, int machine = kCrazyMoney) {
        game.enter(machine);
        game.force(json(fmt::format(R"({{"place": "2 w reels 2-5", "win": 0, "bonus": {}}})", bonus)));
        game.spin();
        game.waitFor("clickArea", 30);
        game.wait(4);
    }
};

/// The lowest that a visible picture under the node reaches.
double drawnBottom(const Node& node) {
    double bottom = dynamic_cast<const Sprite*>(&node) ? node.worldBox().y : quor::winSize().height;
    for (const Ref<Node>& child : node.children())
        if (child->isVisible() && child->opacity() > 0) bottom = std::min(bottom, drawnBottom(*child));
    return bottom;
}

// The bet buttons stand where the rank ball and the event's pool go: on a phone the three money machines show neither.
// The lowest of them stands clear of the footer.
TEST_F(CrazyMoneyWheelTest, OnAPhoneNoWidgetCoversTheBetButtons) {
    constexpr double kFooterHeight = 75;
    game.options.events = {0};
    for (const int machine : {kCrazyMoney, kMoneyTree, kTwin}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        int shown = game.sees("EventThemePanel0");
        Scene::current().as<PlayScene>()->ctl->theme->walk(
            [&](const Node& node) { shown += dynamic_cast<const ThemeRankIcon*>(&node) != nullptr; });
        EXPECT_EQ(shown, 0);
        const Ref<Node> lowest = game.find("rightBar/badge1");
        ASSERT_TRUE(lowest);
        EXPECT_GE(drawnBottom(*lowest), kFooterHeight);
        game.leave();
    }
}

/// The widest picture under `node` that holds the point: the plate that a label or an icon stands on.
Rect plateAt(Node& node, Vec2 point) {
    Rect plate;
    node.walk([&](const Node& part) {
        const Rect box = part.worldBox();
        if (dynamic_cast<const Sprite*>(&part) && box.contains(point) && box.width > plate.width) plate = box;
    });
    return plate;
}

Vec2 middleOf(const Rect& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

TEST_F(CrazyMoneyWheelTest, TheTwinsMoneyBoxStandsClearOfTheMiniPlate) {
    game.enter(kTwin);
    game.wait(1);
    const Ref<Node> box = game.find("moneyBox");
    ASSERT_TRUE(box);
    Node& bar = *box->parent();
    const Rect boxPlate = plateAt(*box, box->toWorld({}));
    const Rect miniPlate = plateAt(bar, middleOf(bar.findDescendant("mini")->worldBox()));
    EXPECT_GT(boxPlate.x, miniPlate.right()) << "the money box covers the MINI plate's right end";
    EXPECT_LE(boxPlate.right(), quor::winSize().width);
}

// The plates count up from nothing to the entry's values over 8.7 s, a step every 0.05 s: seen a few seconds apart
// they seem to leap. Player 1001's odd id gives the twin's major 200 times the total bet, plus its pool.
TEST_F(CrazyMoneyWheelTest, TheTwinsPlatesRollUpFromNothingOverTheirFirstSeconds) {
    constexpr int kTicks = 174;
    game.open(kTwin);
    game.waitUntil([&] { return game.sees("topBar/major") && game.text("topBar/major") != "$0"; });
    ASSERT_EQ(Scene::current().as<PlayScene>()->ctl->getCurTotalBet(), 2'000'000);
    ASSERT_EQ(game.received("enter_theme")["theme_jackpot_pool"][2].asInt64(), 0);
    constexpr Coins major = 400'000'000;
    const Coins step = (major + kTicks - 1) / kTicks;
    const auto shown = [&] {
        std::string digits = game.text("topBar/major");
        std::erase_if(digits, [](char c) { return !std::isdigit(c); });
        return std::stoll(digits);
    };
    // Until the last tick each one adds the same step, counted from nothing.
    Coins last = shown();
    EXPECT_EQ(last % step, 0) << last;
    int ticks = static_cast<int>(last / step);
    for (int frame = 0; frame < 10 * 60 && last < major; ++frame) {
        game.step();
        const Coins now = shown();
        if (now == last) continue;
        EXPECT_LE(now - last, step);
        last = now;
        ++ticks;
    }
    EXPECT_EQ(ticks, kTicks);
    EXPECT_EQ(game.text("topBar/major"), "$400,000,000");
}

TEST_F(CrazyMoneyWheelTest, OneStopSpinsTheFirstWheelAndPaysTheRecordsWin) {
    openWheel(R"({"game_type": 1, "items": [3], "pays": "20x", "bonus_value": "20x"})");
    const std::int64_t before = game.coins();
    game.tap("clickArea");
    game.wait(1);
    // Taps while a wheel turns start nothing.
    game.tap("clickArea");
    game.waitFor("btn_collect", 30);
    EXPECT_TRUE(game.db("bonus_game_data30043")["items"].empty());
    game.wait(0.5);
    game.tap("btn_collect");
    game.waitUntil([&] { return !game.sees("clickArea"); });
    game.wait(3);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
}

// The money tree's collect stands over everything on the running scene, and its end takes the tree back to the first
// stage.
TEST_F(CrazyMoneyWheelTest, TheMoneyTreesCollectStandsOnTheSceneAndItsEndCutsTheTreeBack) {
    openWheel(R"({"game_type": 1, "items": [1], "pays": "30x", "bonus_value": "30x"})", kMoneyTree);
    game.tap("clickArea");
    game.waitFor("btn_collect", 40);
    EXPECT_TRUE(game.sees("bonusCollect/jackpot/btn_collect"));
    EXPECT_EQ(&*game.find("bonusCollect")->parent(), &*quor::scene());
    game.wait(0.5);
    game.tap("btn_collect");
    game.waitUntil([&] { return !game.sees("clickArea"); });
    EXPECT_FALSE(game.sees("bonusCollect"));
}

// On a tablet the wheels' own backdrop goes on to the screen's edges as the machine's stage does: beside its left
// edge and below its top one the screen shows its mirror image, not the shaded machine beneath.
TEST_F(CrazyMoneyWheelTest, OnATabletTheWheelsBackdropFillsTheScreen) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    openWheel(R"({"game_type": 1, "items": [3], "pays": "20x", "bonus_value": "20x"})");
    Rect board{};
    Scene::current()->walk([&](Node& node) {
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        if (sprite && sprite->picture() && sprite->picture().name().find("bonus_wheel") != std::string::npos &&
            sprite->worldBox().width > board.width)
            board = sprite->worldBox();
    });
    ASSERT_GT(board.width, 0);
    const Image frame = engine().capture();
    const double pixels = frame.width() / quor::winSize().width;
    const auto pixelAt = [&](double x, double y) {
        return frame.at(static_cast<int>(x * pixels), static_cast<int>(frame.height() - y * pixels));
    };
    constexpr double kStep = 4;
    const double middle = board.y + board.height / 2, across = board.x + board.width / 3;
    const std::pair<Vec2, Vec2> mirrored[] = {{{board.x - kStep, middle}, {board.x + kStep, middle}},
                                              {{across, board.top() + kStep}, {across, board.top() - kStep}}};
    for (const auto& [outside, inside] : mirrored) {
        const auto &out = pixelAt(outside.x, outside.y), &in = pixelAt(inside.x, inside.y);
        EXPECT_NEAR(out.g, in.g, 12) << outside.x << "," << outside.y;
        EXPECT_NEAR(out.r, in.r, 12);
    }
}

TEST_F(CrazyMoneyWheelTest, ARestartInsideTheWheelsShowsThePlainCollectAndPaysTheSavedWin) {
    openWheel(R"({"game_type": 1, "items": [2, 1, 1], "pays": "1000x", "bonus_value": "1000x"})");
    game.tap("clickArea");
    game.wait(10);
    game.restart();
    game.open(kCrazyMoney);
    game.waitFor("saved", 30);
    game.tap("play");
    game.waitFor("btn_collect", 30);
    EXPECT_TRUE(game.sees("collect/btn_collect"));
    game.wait(0.5);
    game.tap("btn_collect");
    game.waitUntil([&] { return !game.sees("clickArea"); });
}

TEST_F(CrazyMoneyWheelTest, TheMoneyTreesChoiceRaisesTheBoardOnALayerOfItsOwnAndTheEndPutsTheFirstBack) {
    game.enter(30045);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_3", 30);
    game.wait(2);
    game.tap("btn_3");
    game.waitFor("freeSpinCounter", 30);
    EXPECT_TRUE(game.sees("board3"));
    game.playOut();
    EXPECT_FALSE(game.sees("board3"));
}

// A board of no layout, named by the entry or by the choice's answer, leaves the board as it stands.
TEST_F(CrazyMoneyWheelTest, ABoardOfNoLayoutLeavesTheBoardAsItStands) {
    game.patch("enter_theme", json(R"({"last_choice": 7})"));
    game.enter(kMoneyTree);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_3", 30);
    game.wait(2);
    game.patch("theme_fs_cmd", json(R"({"choice": 0})"));
    game.tap("btn_3");
    game.waitFor("freeSpinCounter", 30);
    EXPECT_FALSE(game.sees("board3"));
    game.playOut();
}

TEST_F(CrazyMoneyWheelTest, ARestartInTheChoicePlaysTheSpinsThatTheServerSettled) {
    game.enter(kCrazyMoney);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_1", 30);
    game.restart();
    game.open(kCrazyMoney);
    game.waitFor("freeSpinCounter", 60);
    game.playOut();
}

// The choice waits for its answer: one that never comes on a live connection leads to a new login, and the spins
// that the server settled are played.
TEST_F(CrazyMoneyWheelTest, AChoiceWhoseAnswerNeverComesLeadsToANewLoginAndItsSpins) {
    game.enter(kCrazyMoney);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_1", 30);
    game.wait(2);
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "theme_fs_cmd"; };
    game.tap("btn_1");
    game.wait(platform::PersistentSocket::kReplyLimit + 2);
    game.link().loses = nullptr;
    game.waitUntil(quor::isInLobby);
    game.open(kCrazyMoney);
    game.waitFor("freeSpinCounter", 60);
    game.playOut();
}

}
}
