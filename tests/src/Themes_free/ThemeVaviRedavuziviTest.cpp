#include "Model/User.h"
#include "Themes_free/VaviRedavuzivi/JackpotWheel.h"
#include "Themes_free/VaviRedavuzivi/VaviRedavuzivi.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace casino {
namespace {

using namespace vavi_redavuzivi;
using tools::json;

TEST(VaviRedavuziviRules, MoneyRollStepsAtLeastOneAndStopsOnItsTarget) {
    const struct {
        Coins target, step, jitter;
    } cases[] = {{49, 1, 0}, {10, 1, 0}, {50, 1, 0}, {75'000, 1'500, 250}};
    for (const auto& [target, step, jitter] : cases) {
        const CoinRoll roll{target};
        EXPECT_EQ(roll.step(), step) << target;
        EXPECT_EQ(roll.jitter(), jitter) << target;
        Coins value = 0;
        int ticks = 0;
        while (value != target && ticks < 1000) {
            value = roll.next(value, roll.jitter());
            ++ticks;
        }
        EXPECT_EQ(value, target) << target;
    }
    // From 0 it takes about 50 steps; the pool roll for 2 about 25.
    const CoinRoll fromZero{1'000'000};
    EXPECT_EQ(fromZero.next(980'000, 0), 1'000'000);
    EXPECT_EQ(fromZero.next(999'999, -3'333), 1'000'000);
}

TEST(VaviRedavuziviRules, TheMeterBadgesAndBarsReadAsTheMachineShowsThem) {
    EXPECT_EQ(meterText(37), "37/60");
    EXPECT_DOUBLE_EQ(meterRatio(30), 0.5);
    EXPECT_DOUBLE_EQ(meterRatio(75), 1);
    EXPECT_TRUE(isMultiplierWild("w9"));
    EXPECT_FALSE(isMultiplierWild("w"));
    EXPECT_FALSE(isMultiplierWild("j_1"));
    EXPECT_FALSE(isMultiplierWild(7));
    EXPECT_EQ(badgePicture("w6"), "x6.png");

    // A bar from the bottom row flies from just above row 1; one on rows 2 and 3 from below row 3.
    const struct {
        SymbolList reel;
        int low;
        CellPos from;
        double shift;
    } bars[] = {{{"j", "j", 3}, 1, {5, 1}, 15.67}, {{3, "j", "j"}, 2, {5, 3}, -96}};
    for (const auto& [reel, low, from, shift] : bars) {
        const BarPlacement bar = barPlacement(reel);
        EXPECT_EQ(bar.lowRow, low);
        EXPECT_EQ(bar.flightFrom, from);
        EXPECT_DOUBLE_EQ(bar.flightShift, shift);
        EXPECT_DOUBLE_EQ(bar.offsetOf(low), 49);
        EXPECT_DOUBLE_EQ(bar.offsetOf(low + 1), -49);
    }

    const WheelData data{.mul = json(R"({"items": [4, 1]})"), .winCoins = 10};
    EXPECT_EQ(data.multiple(), 4);
    EXPECT_EQ(WheelData{}.multiple(), std::nullopt);
}

TEST(VaviRedavuziviWheel, EachMultiplierRestsSixTurnsAndItsStopAngleOn) {
    const PrizeWheel wheel(FSGameZezudodive::look(), {});
    const struct {
        int multiple;
        double angle;
    } stops[] = {{2, 180}, {3, 90}, {4, 270}, {5, 0}};
    for (const auto& [multiple, angle] : stops)
        EXPECT_DOUBLE_EQ(wheel.turnFrom(0, multiple), 6 * 360 + angle) << multiple;
    // Back 6 degrees in 0.8 s, 0.2 s, the long turn in 6 s, 0.2 s, and back 6 degrees: at rest 8 s after the press.
    EXPECT_DOUBLE_EQ(wheel.spinSeconds(), 8);
}

class VaviRedavuziviReels : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }
};

TEST_F(VaviRedavuziviReels, FillersKeepEachKindOnItsReels) {
    const struct {
        Symbol key;
        int reel;
        bool free;
        std::function<bool(Symbol)> shows;
    } cases[] = {
        {"s", 4, false, [](Symbol key) { return key.isNumber(); }},
        {"s", 2, false, [](Symbol key) { return key == "s"; }},
        {3, 5, false, isMultiplierWild},
        {"w5", 4, false, [](Symbol key) { return key.isNumber(); }},
        {"j_2", 4, false, [](Symbol key) { return key.isNumber(); }},
        {"s", 1, true, [](Symbol key) { return key.isNumber(); }},
        {"j_1", 5, true, isMultiplierWild},
    };
    for (const auto& [key, reel, free, shows] : cases) {
        ctl->freewin = free ? std::optional<Coins>(0) : std::nullopt;
        EXPECT_TRUE(shows(dressed(key, {.col = reel, .index = CellSlot::kRolling, .free = free}).key))
            << key.text() << " on " << reel;
    }
    ctl->freewin.reset();
}

TEST_F(VaviRedavuziviReels, ACollectWithoutTheWheelHandsOnAfterASecondAndTheMeterFollows) {
    take("3 3 3 / 3 3 3 / 3 3 3 / 3 3 3 / j j 4",
         R"({"win_lines": [], "theme_jackpot_symbol_count": 1, "theme_jackpot_pool": 300000})");
    EXPECT_NEAR(runStep("theme_deal_show"), 1, 0.05);
    EXPECT_EQ(game.text("label2"), "300.00K");
    EXPECT_EQ(game.text("label1"), "0/60");
    game.wait(2.5);
    EXPECT_EQ(game.text("label1"), "1/60");

    // The same count again collects nothing and holds nothing up; a smaller pool does not lower the label.
    take("3 3 3 / 3 3 3 / 3 3 3 / 3 3 3 / 4 j j",
         R"({"win_lines": [], "theme_jackpot_symbol_count": 1, "theme_jackpot_pool": 100000})");
    EXPECT_NEAR(runStep("theme_deal_show"), 0, 0.05);
    EXPECT_EQ(game.text("label2"), "300.00K");
}

// A full meter whose bar shows only its top cell flies nothing, so no wheel opens: the spin goes on at once with the
// server's coins, and the meter starts again, so that the next bar is collected.
TEST_F(VaviRedavuziviReels, AWheelThatCannotOpenPaysAndEmptiesTheMeter) {
    const Coins before = User::getInstance().coins;
    take("3 3 3 / 3 3 3 / 3 3 3 / 3 3 3 / 4 4 j",
         R"({"win_lines": [], "theme_jackpot_symbol_count": 60, "theme_jackpot_pool": 300000,
             "theme_jackpot_multiplier": {"items": [3]}, "theme_jackpot_coins": 900000})");
    EXPECT_NEAR(runStep("theme_deal_show"), 0, 0.05);
    EXPECT_EQ(User::getInstance().coins, before + 900'000);
    EXPECT_EQ(game.text("label1"), "0/60");
    EXPECT_EQ(game.text("label2"), "0.00");

    take("3 3 3 / 3 3 3 / 3 3 3 / 3 3 3 / j j 4",
         R"({"win_lines": [], "theme_jackpot_symbol_count": 1, "theme_jackpot_pool": 200000})");
    EXPECT_NEAR(runStep("theme_deal_show"), 1, 0.05);
    game.wait(2.5);
    EXPECT_EQ(game.text("label1"), "1/60");
}

class VaviRedavuziviWheelGame : public tools::GameTest {};

// The server pays the wheel with the spin, so a kill on the wheel leaves nothing to resume and the balance whole.
TEST_F(VaviRedavuziviWheelGame, AKillOnTheWheelKeepsTheServersBalanceAndAnEmptyMeter) {
    game.enter(kThemeId);
    game.force("jackpot");
    game.spin();
    game.waitFor("Button_1", 30);
    game.restart();
    game.enter(kThemeId);
    game.wait(2);
    EXPECT_FALSE(game.sees("node_start_game"));
    EXPECT_EQ(game.text("label1"), "0/60");
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The jackpot's panel beside reel 1 stands between the stars above it and the house prize below it, clear of both, on
// a phone and on a wide one.
class VaviRedavuziviPhones : public tools::GameTest, public testing::WithParamInterface<bool> {};

TEST_P(VaviRedavuziviPhones, TheJackpotPanelStandsClearOfTheStarsAndTheHousePrize) {
    if (GetParam()) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = {2340, 1080};
    }
    game.startBare({"res/houseprize"});
    game.enter(kThemeId);
    game.wait(1);
    ASSERT_TRUE(game.sees("star_back"));
    ASSERT_TRUE(game.sees("houseprize/btn_bg"));
    const Rect panel = game.find("jackpotBox")->worldBox();
    const Rect stars = game.find("star_back")->worldBox(), house = game.find("houseprize/btn_bg")->worldBox();
    EXPECT_FALSE(panel.intersects(stars)) << panel.top() << " " << stars.y;
    EXPECT_FALSE(panel.intersects(house)) << panel.y << " " << house.top();
    EXPECT_GT(panel.height, 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, VaviRedavuziviPhones, testing::Bool());

// On a tablet the machine stands 18 further left and the side bar beside it; the tip under the jar fits between
// them, clear of reel 5's rim.
TEST_F(VaviRedavuziviWheelGame, OnATabletTheTipStandsBetweenTheReelsAndTheSideBar) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kThemeId);
    game.wait(1);
    ASSERT_TRUE(game.sees("tip"));
    const Rect tip = game.find("tip")->worldBox();
    EXPECT_GE(tip.x, game.find("floor")->worldBox().right());
    EXPECT_LE(tip.right(), game.find("padBar")->worldBox().x + 1e-9);
}

TEST_F(VaviRedavuziviWheelGame, ATouchOfTheJarShowsTheTipForFiveSecondsAndASpinCutsIt) {
    game.enter(kThemeId);
    game.wait(6);
    EXPECT_FALSE(game.sees("tip"));
    game.tap("bottle");
    game.wait(4.5);
    EXPECT_TRUE(game.sees("tip"));
    game.wait(1.2);
    EXPECT_FALSE(game.sees("tip"));
    game.tap("bottle");
    game.wait(0.5);
    game.spin();
    game.wait(1);
    EXPECT_FALSE(game.sees("tip"));
}

TEST_F(VaviRedavuziviWheelGame, AFullMeterTurnsTheWheelPaysOnceAndEmptiesTheMeter) {
    game.enter(kThemeId);
    game.force("jackpot");
    game.spin();
    game.waitFor("Button_1", 30);
    const std::string pool = game.text("BitmapFontLabel_3");
    EXPECT_EQ(pool.front(), '$');
    game.tap("Button_1");
    game.wait(0.5);
    // A second press while it turns does nothing.
    game.tap("Button_1");
    game.waitFor("node_collect_game/bj/Button", 30);
    game.wait(2.5);
    // Whole numbers without separators: the pool, the multiplier and their product.
    long long base = 0, multiple = 0, win = 0;
    ASSERT_EQ(std::sscanf(game.text("BitmapFontLabel_1").c_str(), "%lldX%lld=%lld", &base, &multiple, &win), 3);
    EXPECT_GE(multiple, 2);
    EXPECT_LE(multiple, 5);
    EXPECT_EQ(win, base * multiple);
    const std::int64_t before = game.coins();
    // Collect answers the press: one released off the button still collects, and a later tap does nothing.
    game.press(game.centerOf("node_collect_game/bj/Button"));
    game.move({10, 10});
    game.release();
    game.tap("node_collect_game/bj/Button");
    game.wait(3);
    EXPECT_FALSE(game.sees("node_start_game"));
    EXPECT_EQ(game.text("label1"), "0/60");
    EXPECT_EQ(game.text("label2"), "0.00");
    game.wait(5);
    // The wheel's coins and then the spin's own win; one collect more would leave the balance above the server's.
    EXPECT_GE(game.coins(), before + win);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
