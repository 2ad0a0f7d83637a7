/*
 * Checks one machine in two ways: on a bare rig that takes written boards and asks how single
 * cells come out, and in a running game with forced results. In a written board a slash parts the
 * reels, and the first symbol of a reel is its row 1, the bottom one. The rig tests call the
 * theme's round methods by hand, so enterFreeSpin has to come before the landings and
 * hideFreeSpinNode after them. The game tests follow the fixed wilds, and a pick bonus, through
 * taps and waits.
 */
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using tools::json;

constexpr int kGirls = 10043;

class GirlsReelsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kGirls); }

    // A missing layer counts as no wilds.
    int fixedWilds() const {
        const Ref<Node> layer = theme->spinLayer->findChild("fixedWilds");
        return layer ? countNamed(*layer, "fixedWild") : 0;
    }

    void landInFreeSpins(const std::string& words) {
        take(words);
        for (int reel : range(1, theme->col))
            theme->onReelStop(reel);
    }
};

TEST_F(GirlsReelsTest, AWildThatLandsInFreeSpinsStaysFixedUntilTheRoundEnds) {
    ctl->freewin = 0;
    theme->enterFreeSpin();
    landInFreeSpins("7 / w / 7 / 7 w");
    EXPECT_EQ(fixedWilds(), 2);
    // Reel 2 lands its wild on row 1 again, where one is already fixed, so the count stays at 2
    // instead of rising to 3.
    landInFreeSpins("7 / w 7 / 7");
    EXPECT_EQ(fixedWilds(), 2);
    // The fixed wild draws it; the reel shows a plain symbol under it.
    EXPECT_TRUE(dressed("w", {.col = 2, .index = 1, .free = true}).key.isNumber());
    EXPECT_EQ(dressed("w", {.col = 2, .index = 2, .free = true}).key, "w");
    EXPECT_TRUE(dressed("s", {.col = 3, .free = true}).key.isNumber());

    theme->hideFreeSpinNode();
    EXPECT_EQ(fixedWilds(), 0);
    EXPECT_EQ(dressed("w", {.col = 2, .index = 1}).key, "w");
}

TEST_F(GirlsReelsTest, OnlyTheBonusSymbolsOfTheBestLineCount) {
    // Lines 1 and 2 are the middle and bottom rows: both hold two, and the first of them wins.
    take("b b / b b / 7");
    EXPECT_EQ(ctl->specials.b.cells(), (Cells{{1, 2}, {2, 2}}));
    // No line passes through both.
    take("b / 7 / 7 / 7 / 7 b");
    EXPECT_EQ(ctl->specials.b.cells().size(), 1);
}

TEST_F(GirlsReelsTest, FillersAndTheFirstScreen) {
    EXPECT_TRUE(dressed("w", {.col = 1}).key.isNumber());
    EXPECT_EQ(dressed("w", {.col = 1, .index = 1}).key, "w");
    EXPECT_EQ(dressed("s", {.col = 3}).key, "s");
    EXPECT_TRUE(dressed("s", {.col = 3, .index = 4, .initial = true}).key.isNumber());
    // A b is drawn over a w, and a w over a plain symbol, even while they are still above the
    // window.
    EXPECT_EQ(dressed("b", {.col = 3, .index = CellSlot::kSecondAbove}).zOrder(), 25);
    EXPECT_EQ(dressed("w", {.col = 3, .index = CellSlot::kAbove}).zOrder(), 16);
    EXPECT_EQ(dressed(5, {.col = 3, .index = 2}).zOrder(), 8);
}

class GirlsBonusTest : public tools::GameTest {
protected:
    int fixedWildsShown() {
        return static_cast<int>(std::ranges::count_if(
            game.tree(), [](const Value& node) { return node["path"].asText().ends_with("fixedWild"); }));
    }

    /// Waits until the free spin that leaves `left` has begun.
    void startFreeSpin(int left) {
        game.waitUntil([&] {
            const Ref<PlayScene> play = Scene::current().as<PlayScene>();
            return play && play->ctl->freespin == left;
        });
    }
};

TEST_F(GirlsBonusTest, FixedWildsBuildUpOverTheRound) {
    game.enter(kGirls);
    game.force(json(R"({"place": "3 s reels 1-3", "win": 0, "free_spins": 3, "round": {"win": 0}, "then": [
        {"place": "1 w reels 4", "win": 0}, {"place": "1 w reels 2", "win": 0}, {"win": 0}]})"));
    game.spin();
    game.waitFor("start");
    game.wait(1.5);
    game.tap("start");
    startFreeSpin(2);
    EXPECT_EQ(fixedWildsShown(), 0);
    // The second free spin has begun, so the first has landed its w on reel 4; the spin under way
    // has not added its own yet.
    startFreeSpin(1);
    EXPECT_EQ(fixedWildsShown(), 1);
    startFreeSpin(0);
    EXPECT_EQ(fixedWildsShown(), 2);
    game.waitFor("collect");
    EXPECT_EQ(fixedWildsShown(), 2);
    game.wait(2);
    game.tap("collect");
    game.playOut();
    EXPECT_EQ(fixedWildsShown(), 0);
}

TEST_F(GirlsBonusTest, ThePickCountsInItsOwnLabelsAndPaysOnce) {
    game.enter(kGirls);
    // Two picks become four: 500 leaves 1, "2 picks" uses one and adds two, 700 leaves 1 and 300
    // leaves 0, with 1,500 won.
    game.force(json(R"({"place": "3 b line", "win": 0, "bonus": {"count": 2, "items": [500, "2 picks", 700, 300]}})"));
    game.spin();
    game.waitFor("button");
    game.wait(2.2);
    // Read after the spin, so the bet is no part of the difference checked at the end.
    const Coins before = game.coins();
    game.tap("button");
    for (int item : range(1, 4)) {
        game.tap(fmt::format("di/{}", item));
        game.wait(1.05);
    }
    EXPECT_EQ(game.text("desc/count"), "0");
    EXPECT_EQ(game.text("desc/coins"), "$1,500");
    game.waitFor("button");
    EXPECT_EQ(game.text("ziti"), "$1.50K");
    game.wait(2.2);
    game.tap("button");
    game.playOut();
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 1500);
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
}

}
}
