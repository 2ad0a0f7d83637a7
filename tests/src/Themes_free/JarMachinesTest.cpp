/*
 * Checks the jar jackpot game of two machines, first its plain rules and then whole rounds on
 * screen. A round starts from a losing spin whose reply is patched with a jackpot_game record; the
 * jar closes and breaks, and twelve jars come up for picking. On the first machine the picks
 * follow the record's item_list, while the second takes only the won pool from it and draws its
 * own picks. Force and patch have to come before the spin they are meant for.
 */
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/JarPools.h"
#include "UI/Header/Header.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "harness/GameTest.h"

#include "core/Random.h"

#include <fmt/core.h>
#include <set>

namespace casino {
namespace {

constexpr int kDuZovo = 30018;

// Amounts from a million up are shortened to two decimals. The jar's height and scale grow evenly
// up to a count of 100 and then stop: at 50 it is halfway, 373 + 3.5 / 2 = 374.75 and 0.6 + 0.4 /
// 2 = 0.8.
TEST(JarPools, PoolsShowInFullBelowAMillionAndTheJarRisesWithItsCount) {
    EXPECT_EQ(JarPools::poolText(0), "$0");
    EXPECT_EQ(JarPools::poolText(999'999), "$999,999");
    EXPECT_EQ(JarPools::poolText(1'500'000), "$1.50M");

    const JarPools::Look look{};
    const struct {
        int count;
        double y, scale;
    } cases[] = {{0, 373, 0.6}, {50, 374.75, 0.8}, {100, 376.5, 1}, {150, 376.5, 1}};
    for (const auto& [count, y, scale] : cases) {
        const auto [shownY, shownScale] = JarPools::fillOf(look, count);
        EXPECT_DOUBLE_EQ(shownY, y) << count;
        EXPECT_DOUBLE_EQ(shownScale, scale) << count;
    }
}

class DuZovoTest : public tools::GameTest {
protected:
    // Looks at three coin nodes only, so the result runs from 0 to 3 however many picks fell to
    // the pool.
    int coins(const std::string& pool) {
        int lit = 0;
        for (int coin : {1, 2, 3})
            lit += game.sees(fmt::format("pool_{}/coin_{}", pool, coin)) ? 1 : 0;
        return lit;
    }
};

// While the jar closes and breaks on the frame, the game is not yet shown: neither its panel nor the backdrop under it
// hides the machine, until the game comes up once the jar has broken, 49/24 + 38/12 s after the shadow.
TEST_F(DuZovoTest, TheJarBreaksInViewBeforeTheGameComesUp) {
    game.enter(kDuZovo);
    const Value record = Value::map(
        {{"pool_list", Value::map({{"grand", 9'000'000}, {"major", 900'000}, {"minor", 40'000}, {"mini", 0}})},
         {"item_list", Value::list({"mini", "mini", "mini"})},
         {"left_item_list",
          Value::list({"grand", "grand", "grand", "major", "major", "major", "minor", "minor", "minor"})}});
    game.force("lose");
    game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
    game.spin();
    game.waitUntil([&] { return game.showsPicture("jar_close/"); }, 40);
    double waited = 0;
    // The marks count from the first sight of the closing jar. The last one, 4.5 s, still lies
    // before the game comes up at about 5.2 s.
    for (const double at : {0.1, 1.0, 2.5, 4.5}) {
        SCOPED_TRACE(at);
        // The exchange turns marks into steps: it hands back the previous mark and stores the new
        // one, so the waits are 0.1, 0.9, 1.5 and 2 s.
        game.wait(at - std::exchange(waited, at));
        EXPECT_FALSE(game.showsPicture("jackpot_game/bg.png"));
        EXPECT_TRUE(game.sees("jackpot_tag"));
    }
    game.waitFor("btn_root/btn_12", 10);
    EXPECT_TRUE(game.showsPicture("jackpot_game/bg.png"));
    game.playOut(60);
}

// On a tablet the shadow that comes over the machine as the jar breaks darkens the band that the taller screen shows
// above the design area as well, as it does the machine, though the machine stands shrunk on it.
TEST_F(DuZovoTest, OnATabletTheJarsShadowDarkensTheWholeScreen) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare({"res/padBar"});
    // Under the header, above the pools, across the middle of the screen; and on the reels.
    constexpr double kBandY = 80.0 / 768, kReelsY = 0.5;
    // Adds up the colour channels of every sixteenth pixel in one row, from two fifths to four
    // fifths of the width. The sum grows with the frame's width, so compare only frames of the
    // same size.
    const auto brightness = [](const Image& frame, double share) {
        const int y = static_cast<int>(share * frame.height());
        int sum = 0;
        for (int x = frame.width() * 2 / 5; x < frame.width() * 4 / 5; x += 16) {
            const Color& pixel = frame.at(x, y);
            sum += pixel.r + pixel.g + pixel.b;
        }
        return sum;
    };
    for (const int machine : {kDuZovo, 30024}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        const Value record = Value::map(
            {{"pool_list", Value::map({{"grand", 9'000'000}, {"major", 900'000}, {"minor", 40'000}, {"mini", 0}})},
             {"item_list", Value::list({"mini", "mini", "mini"})},
             {"left_item_list", Value::list()}});
        game.force("lose");
        game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
        game.spin();
        game.waitUntil([&] { return game.showsPicture("jar_close/"); }, 40);
        // Taken as the jar starts to close, this is the unshaded reference; a second later both
        // rows must have lost more than a fifth of their brightness.
        const Image before = engine().capture();
        game.wait(1);
        const Image shaded = engine().capture();
        EXPECT_LT(brightness(shaded, kReelsY), brightness(before, kReelsY) * 0.8) << "the machine is darkened";
        EXPECT_LT(brightness(shaded, kBandY), brightness(before, kBandY) * 0.8) << "and so is the band above it";
        game.playOut(60);
        // Leaving lets the second machine be entered afresh in the same running game.
        game.leave();
    }
}

// A fourth coin of a pool shows no more than three; the last pick wins, whatever the counts.
TEST_F(DuZovoTest, TheJarGameFollowsTheServersPicksAndClosesSixSecondsAfterTheLast) {
    game.enter(kDuZovo);
    // Four minor picks come before a single mini, so a rule that went by counts would pay minor,
    // while the last pick pays mini.
    const Value record = Value::map(
        {{"pool_list", Value::map({{"grand", 9'000'000}, {"major", 900'000}, {"minor", 40'000}, {"mini", 0}})},
         {"item_list", Value::list({"minor", "minor", "minor", "minor", "mini"})},
         {"left_item_list", Value::list({"grand", "grand", "major", "major", "mini", "mini", "grand"})}});
    game.force("lose");
    game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
    game.spin();
    game.waitFor("btn_root/btn_12", 40);
    game.wait(1.3);
    // The panel's amounts are shorter than those of poolText, which would write 900,000 in full.
    for (const char* pool : {"$9M", "$900K", "$40K", "$0"})
        EXPECT_TRUE(game.showsText(pool)) << pool;
    const Ref<Header> header = HeaderControl::getInstance().header;
    EXPECT_EQ(header->zOrder(), 2);
    // The raised bar stands over the game: they share a layer, and the game lies below it.
    Ref<Node> gameNode = game.find("btn_root/btn_12");
    // Draw orders compare only between siblings, so climb from the button to the ancestor that
    // shares the header's parent. Without such an ancestor the loop ends on null, which the
    // assertion catches.
    while (gameNode && gameNode->parent() != header->parent())
        gameNode = gameNode->parent();
    ASSERT_TRUE(gameNode) << "the game and the header share a layer";
    EXPECT_LT(gameNode->zOrder(), header->zOrder());
    game.back();
    EXPECT_TRUE(game.sees("btn_root/btn_12")) << "the back key is spent on the game";

    // The record decides what each tap reveals, so the jars can be taken in plain order, one tap
    // for each of its five items.
    for (int jar : range(1, 5)) {
        game.tap(fmt::format("btn_root/btn_{}", jar));
        game.wait(0.8);
    }
    EXPECT_EQ(coins("minor"), 3);
    EXPECT_EQ(coins("mini"), 1);
    // The loop has already waited 0.8 s after the last tap, so this check falls 3.1 s after it.
    game.wait(3.1 - 0.8);
    EXPECT_TRUE(game.sees("pool_mini/win_effect"));
    EXPECT_FALSE(game.sees("pool_minor/win_effect"));
    game.wait(0.2);
    EXPECT_EQ(game.find("pool_minor")->color(), (Color{100, 100, 100}));
    // Now 6.4 s after the last tap: the game has closed and the header is back at its normal
    // order.
    game.wait(3.1);
    EXPECT_FALSE(game.sees("btn_root/btn_12"));
    EXPECT_EQ(header->zOrder(), 0);
    game.playOut(60);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}

namespace casino {
namespace {

// A stage counts only once the share is above its threshold: 12 of 100 equals 0.12 and stays at
// stage 1, 13 reaches stage 2. Stage 1 is also the floor for an empty jar, and counts over 100
// stay at stage 8.
TEST(JarPools, TheStagedJarTakesTheHighestStageBelowItsShare) {
    const JarPools::Look staged{.fillStages = {0.05, 0.12, 0.2, 0.3, 0.42, 0.56, 0.7, 0.9}};
    const struct {
        int count, stage;
    } cases[] = {{0, 1}, {5, 1}, {12, 1}, {13, 2}, {90, 7}, {91, 8}, {300, 8}};
    for (const auto& [count, stage] : cases)
        EXPECT_EQ(JarPools::fillStage(staged, count), stage) << count;
}

// The twin draws its own picks: the won pool's third coin comes last, no other pool reaches three, and the jars left
// never show the won pool.
TEST(JarPools, TheClientsDrawKeepsOnlyTheWonPool) {
    // The fixed seed makes the 400 draws the same on every run; half are drawn as a first game,
    // half as a later one.
    Random random(7);
    std::set<int> firstCounts, laterCounts;
    for (int game = 0; game < 400; ++game) {
        const bool first = game % 2 == 0;
        const JarPools::Draw draw = JarPools::drawPicks("major", first, random);
        (first ? firstCounts : laterCounts).insert(draw.picks.size());
        ASSERT_EQ(draw.picks.back(), "major");
        ASSERT_EQ(draw.picks.size() + draw.left.size(), 12);
        ASSERT_FALSE(draw.left.contains("major"));
        for (const char* other : {"grand", "minor", "mini"}) {
            ASSERT_LE(std::ranges::count(draw.picks, other), 2) << other;
            // Picks and jars left together hold three of each pool, which makes up the twelve
            // jars.
            ASSERT_EQ(std::ranges::count(draw.picks, other) + std::ranges::count(draw.left, other), 3) << other;
        }
        ASSERT_EQ(std::ranges::count(draw.picks, "major"), 3);
        // Nine is the longest draw: three of the won pool and two of each other, which leaves one
        // of each other.
        if (draw.picks.size() == 9)
            for (const char* other : {"grand", "minor", "mini"})
                ASSERT_EQ(std::ranges::count(draw.left, other), 1);
    }
    // Comparing whole sets checks both the limits and that each length between them turns up.
    EXPECT_EQ(firstCounts, (std::set<int>{7, 8, 9}));
    EXPECT_EQ(laterCounts, (std::set<int>{5, 6, 7, 8, 9}));
}

}
}

namespace casino {
namespace {

constexpr int kDuZovoII = 30024;

class DuZovoIITest : public tools::GameTest {};

TEST_F(DuZovoIITest, TheChangerOpensOnTheServersSymbolAndTheJarGameCountsTheDevicesGames) {
    game.enter(kDuZovoII);
    // Reels 2 and 3 arrive full of the changer c, and all six cells must hold symbol 4 once the
    // machine is at rest.
    const Value column = Value::list({"c", "c", "c"});
    game.force("lose");
    game.patch("batch_spin", Value::map({{"item_list", Value::list({Value::list({1, 2, 3}), column, column,
                                                                    Value::list({4, 5, 6}), Value::list({7, 8, 9})})},
                                         {"change_to_symbol", 4}}));
    game.spin();
    game.waitUntil([&] { return game.atRest(); }, 60);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    for (int reel : {2, 3})
        for (int place : {1, 2, 3})
            EXPECT_EQ(theme.retCell({reel, place})->key, Symbol(4)) << reel << "," << place;

    // Only the last item, minor, matters here. The list has three entries, yet the player needs
    // seven to nine picks.
    const Value record = Value::map(
        {{"pool_list", Value::map({{"grand", 9'000'000}, {"major", 900'000}, {"minor", 40'000}, {"mini", 10'000}})},
         {"item_list", Value::list({"grand", "grand", "minor"})},
         {"left_item_list", Value::list()}});
    game.force("lose");
    game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
    game.spin();
    game.waitFor("btn_root/btn_12", 40);
    game.wait(1.3);
    // The count on the device is already 1 when the jars can be tapped, before any pick.
    EXPECT_EQ(LoginControl::getInstance().getDBWithKey("theme_3018_jackpot_game_cnt"), Value(1));
    int picks = 0;
    // The third minor coin ends the game. The increment both names the next jar and counts the
    // tap, and the limit of 12 stops the loop if the coin never shows.
    while (!game.sees("pool_minor/coin_3") && picks < 12) {
        game.tap(fmt::format("btn_root/btn_{}", ++picks));
        // The coin has to be visible before the loop looks again, or one tap too many would be
        // counted.
        game.wait(1.5);
    }
    EXPECT_GE(picks, 7) << "a device's first game";
    EXPECT_LE(picks, 9);
    game.playOut(60);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
