/*
 * Covers a machine with tall s and b symbols and a bonus game of picks. KittyReelsTest opens it on
 * the rig and asks the theme directly which symbols a cell may take, which reels speed up and how
 * long wins act. KittyBonusTest plays the real game: start forces a bonus record and opens it,
 * pick taps one paw and waits, and expectPaidAndReported closes it and compares the coins with the
 * balance that start noted.
 */
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/NumberText.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using tools::json;

constexpr int kKitty = 10022;
constexpr const char* kCollect = "collect_bonus_game_coins";

class KittyReelsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kKitty); }
};

TEST_F(KittyReelsTest, TallSymbolsRollOnlyOnTheMiddleReelsAndCoverTheRowAbove) {
    for (const Symbol key : {Symbol("s"), Symbol("b")}) {
        EXPECT_NE(dressed(key, {.col = 1}).key, key);
        // A cell at kAbove on reel 5 is treated like a rolling one and its tall symbol is
        // replaced, while index 2 keeps it.
        EXPECT_NE(dressed(key, {.col = 5, .index = CellSlot::kAbove}).key, key);
        EXPECT_EQ(dressed(key, {.col = 5, .index = 2}).key, key);
        EXPECT_EQ(dressed(key, {.col = 3}).key, key);
        EXPECT_EQ(dressed(key, {.col = 3, .index = 2}).zOrder(), 18);
    }
    EXPECT_NE(dressed("w", {.col = 1}).key, "w");
    EXPECT_EQ(dressed("w", {.col = 1, .index = 1}).key, "w");
    EXPECT_EQ(dressed(4, {.col = 3, .index = 2}).zOrder(), 0);
}

TEST_F(KittyReelsTest, TheFirstScreenShowsAtMostOneOfEachTallSymbolOnAMiddleReel) {
    const auto built = [this](Symbol key, int reel) {
        return theme->createCellSprite(key, {.col = reel, .index = 1, .initial = true})->key == key;
    };
    for (const Symbol key : {Symbol("s"), Symbol("b")}) {
        SCOPED_TRACE(key.text());
        EXPECT_FALSE(built(key, 1));
        EXPECT_FALSE(built(key, 5));
        for (int reel : range(2, 4)) {
            const auto& cells = theme->spinLayer->spins[reel]->cells;
            // Counted before built is called, since a build uses up the reel's one place: if the
            // opening screen drew the symbol the sum is 1 + 0, otherwise 0 + 1, and the next build
            // must fail either way.
            const auto opening = std::ranges::count_if(cells, [key](const auto& cell) { return cell->key == key; });
            // One of each on the reel, whether the opening screen drew it or it comes now.
            EXPECT_EQ(opening + (built(key, reel) ? 1 : 0), 1) << reel;
            EXPECT_FALSE(built(key, reel)) << reel;
        }
    }
}

TEST_F(KittyReelsTest, ASpeedUpNeverReachesTheLastReel) {
    const auto spedUp = [this] {
        return reelsWhere([this](int reel) { return reel > 1 && theme->checkSpeedUp(reel); });
    };
    take("7 / s / s");
    EXPECT_EQ(spedUp(), "4");
    // Two s have landed, on reels 2 and 4, but the only reel left is the fifth, which keeps its
    // normal speed.
    take("7 / s / 7 / s");
    EXPECT_EQ(spedUp(), "");
}

TEST_F(KittyReelsTest, TheFirstSymbolActsOnItsLineAndTheBonusLandsLonger) {
    take("0 / 0 / 0", R"({"win_lines": [{"count": 3}]})");
    theme->drawPayLineItem({1, 1}, {});
    EXPECT_DOUBLE_EQ(theme->nextSpinInterval, 2.6);
    EXPECT_EQ(effectPictures().size(), 1);

    take("b / 7 b");
    EXPECT_DOUBLE_EQ(*theme->animateItem("b", {2, 2}, true), 3);
    EXPECT_DOUBLE_EQ(theme->nextSpinInterval, 3);
    EXPECT_DOUBLE_EQ(*theme->animateItem("b", {1, 1}, false), 0);
}

class KittyBonusTest : public tools::GameTest {
protected:
    void start(const Value& record) {
        game.enter(kKitty);
        game.force(json(R"({"place": "3 b reels 2-4", "win": 0})").set("bonus", record));
        game.spin();
        game.waitFor("button");
        game.wait(2);
        // Read once the spin has settled and before the bonus opens, so the difference at the end
        // is the bonus win alone.
        before = game.coins();
        game.tap("button");
        game.wait(0.5);
    }

    void pick(int paw) {
        game.tap(fmt::format("tuo/{}", paw));
        game.wait(1.05);
    }

    void expectPaidAndReported(Coins win) {
        const Value reports = game.sent(kCollect);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[1]["bonus_game_coins"], win);
        game.waitFor("button");
        EXPECT_EQ(game.text("num"), COIN_PARSER(win));
        game.wait(2);
        game.tap("button");
        game.playOut();
        game.wait(4);
        EXPECT_EQ(game.coins(), before + win);
    }

    Coins before = 0;
};

TEST_F(KittyBonusTest, TheLastEntryOfTheSequencePays) {
    const struct {
        const char* items;
        int picks;
        // In the first game the entries add up to 2750, yet 500 is due, the last entry alone. The
        // third runs through 12 picks and pays 0.
        Coins win;
    } games[] = {{"[500, 1000, 500, 250, 500]", 5, 500}, {"[700]", 1, 700}, {"[\"14 of 10\", 90]", 12, 0}};
    for (const auto& [items, picks, win] : games) {
        SCOPED_TRACE(items);
        start(json(R"({"count": 3})").set("items", json(items)).set("pays", win));
        for (int paw : range(1, picks)) {
            EXPECT_TRUE(game.sees("bonusScene"));
            pick(paw);
        }
        expectPaidAndReported(win);
    }
}

TEST_F(KittyBonusTest, AResumedGameKeepsThePicksItHadLeft) {
    start(json(R"({"count": 3, "items": ["15 of 100"], "pays": 0})"));
    for (int paw : range(1, 4))
        pick(paw);
    game.restart();
    game.open(kKitty);
    game.waitFor("saved");
    game.wait(1);
    game.tap("play");
    game.wait(0.3);
    // Four of the 12 picks were spent before the restart, so 8 are left, and the loop goes on with
    // paws 5 to 12.
    EXPECT_EQ(game.db("bonus_game_data10022")["times"], 8);
    for (int paw : range(5, 12))
        pick(paw);
    game.wait(0.6);
    EXPECT_FALSE(game.sees("bonusScene"));
    expectPaidAndReported(0);
}

}
}
