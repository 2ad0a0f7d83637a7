#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/TwoWayWins.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

constexpr int kDoverad = 94, kDerev = 95, kRozeru = 30013;

TEST(TwoWayWins, TheCellsOfBothSidesAreMergedEachOnce) {
    const struct {
        const char* rets;
        const char* merged;
    } cases[] = {
        {R"({"win_pos_list": [[1, 2], [2, 2]], "win_pos_list_right": [[2, 2], [5, 1]]})", "[[1, 2], [2, 2], [5, 1]]"},
        {R"({"win_pos_list": [[1, 2], [2, 2]]})", "[[1, 2], [2, 2]]"},
        {R"({"win_pos_list_right": [[5, 3]]})", "[[5, 3]]"},
        {R"({})", "[]"},
    };
    for (const auto& [fields, merged] : cases) {
        Value rets = json(fields);
        const Value left = rets["win_pos_list"].clone();
        mergeWinSides(rets);
        EXPECT_EQ(rets["win_pos_list"], json(merged)) << fields;
        EXPECT_EQ(toCells(rets["win_pos_list_left"]), toCells(left)) << fields;
    }
}

class SuperModeRules : public PlainMachineRig {
protected:
    /// The reels whose rolling cells are wilds.
    std::string wildReels() {
        return reelsWhere([&](int reel) { return dressed(3, {.col = reel, .index = 0}).key == "w"; });
    }
};

// The settings in which the three differ.
TEST_F(SuperModeRules, TheTwinsDifferInTheirCellsTimingsAndFrames) {
    const struct {
        int id;
        double cellw, cellh, winScaleX, duration, stopInterval;
        std::optional<int> roundLight, scatterRate;
    } cases[] = {{kDoverad, 109, 98, 109.0 / 114, 0.07, 0, 8, 40},
                 {kDerev, 109, 98, 109.0 / 114 * 0.95, 0.07, 0, std::nullopt, 40},
                 {kRozeru, 114, 110, 1, 0.06, 0.05, std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        open(c.id);
        EXPECT_EQ(std::pair(theme->cellw, theme->cellh), std::pair(c.cellw, c.cellh)) << c.id;
        EXPECT_DOUBLE_EQ(theme->winCellScaleX, c.winScaleX) << c.id;
        EXPECT_DOUBLE_EQ(theme->duration, c.duration) << c.id;
        EXPECT_DOUBLE_EQ(theme->stopInterval, c.stopInterval) << c.id;
        EXPECT_EQ(theme->roundLightIndex, c.roundLight) << c.id;
        EXPECT_EQ(theme->theLineFile.has_value(), !c.roundLight) << c.id;
        EXPECT_EQ(theme->maxLine, 50) << c.id;
    }
}

TEST_F(SuperModeRules, InFreeSpinsTheOuterReelsOfTheFirstRollWild) {
    open(kDoverad);
    take("w w w / 1 2 3 / 4 5 6 / w w w / 1 1 1");
    EXPECT_EQ(wildReels(), "");
    ctl->freewin = 0;
    EXPECT_EQ(wildReels(), "15");
    // A result cell shows what the server sent.
    EXPECT_EQ(dressed(3, {.col = 1, .index = 1}).key, 3);
    ctl->freewin.reset();

    open(kRozeru);
    ctl->freewin = 0;
    take("w w w / w w w / w w w / w w w / w w w");
    EXPECT_EQ(wildReels(), "");
    ctl->freewin.reset();
}

TEST_F(SuperModeRules, TheSecondTwinRollsTheReelsThatLastLandedAllWild) {
    open(kDerev);
    ctl->freewin = 0;
    take("1 2 3 / w w w / 4 5 6 / w w w / 1 1 1");
    EXPECT_EQ(wildReels(), "24");
    take("1 2 3 / w w 2 / w w w / 4 4 4 / 1 1 1");
    EXPECT_EQ(wildReels(), "3");
    take("1 2 3 / 2 2 2 / 3 3 3 / 4 4 4 / 1 1 1");
    EXPECT_EQ(wildReels(), "3");
    // Outside free spins it does nothing, and the next round begins with it.
    ctl->freewin.reset();
    take("1 2 3 / w w w / 4 5 6 / w w w / 1 1 1");
    EXPECT_EQ(wildReels(), "");
    ctl->freewin = 0;
    EXPECT_EQ(wildReels(), "3");
    ctl->freewin.reset();
}

TEST_F(SuperModeRules, OnlyTheSecondTwinMarksEveryWildCell) {
    const auto marker = [&](Symbol key) {
        const Ref<Node> found = dressed(key, {.col = 2, .index = 0}).findChild("wildTipEffect");
        return found && found->isVisible();
    };
    open(kDerev);
    EXPECT_TRUE(marker("w"));
    EXPECT_FALSE(marker(3));
    EXPECT_TRUE(marker("w"));
    open(kDoverad);
    EXPECT_FALSE(marker("w"));
}

// The wins from the right are swept from the last reel, starting a tenth of a second before the sweep of those from
// the left ends; with neither the step goes on at once.
TEST_F(SuperModeRules, TheSweepFromTheRightBeginsATenthBeforeTheOneFromTheLeftEnds) {
    open(kDoverad);
    const Sweep sweep{.pattern = *theme->checkTheNotifyRes()};
    const auto alone = [&](const char* cells) { return theme->drawAllWinItemsNotify(toCells(json(cells)), sweep); };
    const double left = alone("[[1, 2], [2, 2], [3, 2]]"), right = alone("[[5, 1], [4, 1]]");
    take("1 2 3 / 1 2 3 / 1 2 3 / 4 4 4 / 4 4 4",
         R"({"win_lines": [], "win_pos_list": [[1, 2], [2, 2], [3, 2]], "win_pos_list_right": [[5, 1], [4, 1]]})");
    theme->adjustRecData(ctl->rets);
    EXPECT_DOUBLE_EQ(theme->drawAllWinItemsNotifyShell({}, sweep), left - 0.1 + right);

    take("1 2 3 / 1 2 3 / 1 2 3 / 4 4 4 / 4 4 4", R"({"win_lines": [], "win_pos_list": [[1, 2], [2, 2], [3, 2]]})");
    theme->adjustRecData(ctl->rets);
    EXPECT_DOUBLE_EQ(theme->drawAllWinItemsNotifyShell({}, sweep), left - 0.1);

    take("1 2 3 / 1 2 3 / 1 2 3 / 4 4 4 / 4 4 4");
    theme->adjustRecData(ctl->rets);
    EXPECT_EQ(theme->drawAllWinItemsNotifyShell({}, sweep), 0);
}

class SuperLeverStory : public tools::GameTest {
protected:
    void enter(int machine) {
        game.enter(machine);
        game.wait(1);
    }

    /// Holds the lever past a tap, and lets go that far above where it was pressed.
    void drag(double up) {
        const Vec2 lever = game.centerOf("power");
        game.press(lever);
        game.wait(0.3);
        game.move(lever + Vec2{0, up});
        game.release();
    }

    Value lastSpin() {
        game.sent();
        game.spin();
        game.wait(0.5);
        const Value spins = game.sent("batch_spin");
        return spins.empty() ? Value() : spins[spins.size()];
    }
};

TEST_F(SuperLeverStory, ATapSwitchesAndTheSpinButtonWaitsForTheShow) {
    enter(kDoverad);
    const Value normal = lastSpin();
    EXPECT_EQ(normal["is_super"].asInt(), 0);
    EXPECT_EQ(normal["lines"].asInt(), 50);
    game.playOut();

    game.tap("power");
    EXPECT_EQ(game.db("ZirozAvudizu888_Super").asInt(), 1);
    // Within the 3.25 s of the switch the spin button starts nothing.
    game.wait(2.5);
    EXPECT_TRUE(lastSpin().isAbsent());
    game.wait(1);
    const Coins before = game.account().coins();
    const Value spin = lastSpin();
    EXPECT_EQ(spin["is_super"].asInt(), 1);
    EXPECT_EQ(spin["lines"].asInt(), 100);
    // At the same bet per line a super spin costs a hundred lines.
    const Value result = game.received("batch_spin")["list"][1];
    EXPECT_EQ(before - game.account().coins() + result["total_win"].asInt64(),
              std::llround(spin["bet"].asDouble() * 100));
    game.playOut();

    // The mode comes back with the next entry.
    game.leave();
    enter(kDoverad);
    EXPECT_EQ(lastSpin()["lines"].asInt(), 100);
    game.playOut();
}

TEST_F(SuperLeverStory, AHeldLeverSwitchesOnlyPastHalfItsTravel) {
    enter(kDoverad);
    drag(10);
    game.wait(0.5);
    // It snaps back down, and the mode is stored again.
    EXPECT_EQ(game.db("ZirozAvudizu888_Super").optInt(), 0);
    EXPECT_EQ(lastSpin()["lines"].asInt(), 50);
    game.playOut();

    drag(30);
    game.wait(3.5);
    EXPECT_EQ(game.db("ZirozAvudizu888_Super").asInt(), 1);
    // From up, a short pull down snaps it back up; a long one switches it off.
    drag(-10);
    game.wait(0.5);
    EXPECT_EQ(game.db("ZirozAvudizu888_Super").asInt(), 1);
    drag(-30);
    game.wait(1);
    EXPECT_EQ(game.db("ZirozAvudizu888_Super").asInt(), 0);
}

// A spin that starts while a finger holds the lever (an automatic one) takes the lever from it: the lever goes back to
// its mode, and the release switches nothing.
TEST_F(SuperLeverStory, ASpinThatStartsUnderAHeldLeverPutsItBack) {
    enter(kDoverad);
    const Vec2 down = game.centerOf("power");
    game.press(down);
    game.wait(0.3);
    game.move(down + Vec2{0, 30});
    ASSERT_GT(game.centerOf("power").y, down.y + 10) << "the lever follows the finger";
    ThemeControl& ctl = *Scene::current().as<PlayScene>()->ctl;
    ctl.enableAuto(true);
    game.wait(0.5);
    ctl.enableAuto(false);
    game.release();
    game.playOut();
    EXPECT_NEAR(game.centerOf("power").y, down.y, 1);
    EXPECT_NE(game.db("ZirozAvudizu888_Super").optInt(), 1);
    EXPECT_EQ(lastSpin()["lines"].asInt(), 50);
    game.playOut();
}

/// Widens the box by what the node's visible pictures cover of the screen.
void widenByPictures(const Node& node, std::optional<Rect>& box) {
    if (dynamic_cast<const Sprite*>(&node)) {
        const Rect own = node.worldBox();
        if (!box) box = own;
        const double left = std::min(box->x, own.x), bottom = std::min(box->y, own.y);
        box = Rect{left, bottom, std::max(box->right(), own.right()) - left, std::max(box->top(), own.top()) - bottom};
    }
    for (const Ref<Node>& child : node.children())
        if (child->isVisible() && child->opacity() > 0) widenByPictures(*child, box);
}

Rect drawnBox(const Node& node) {
    std::optional<Rect> box;
    widenByPictures(node, box);
    return box.value_or(Rect{});
}

// The pool panel that an event puts at the frame's lower right on a phone leaves the whole lever in sight.
TEST_F(SuperLeverStory, ThePoolPanelLeavesTheLeverInSight) {
    game.options.events = {0};
    for (const int machine : {kDoverad, kDerev, kRozeru}) {
        SCOPED_TRACE(machine);
        enter(machine);
        const Ref<Node> pool = game.find("EventThemePanel0"), lever = game.find("swith_bg");
        ASSERT_TRUE(pool && lever);
        EXPECT_FALSE(drawnBox(*pool).intersects(drawnBox(*lever)));
        game.leave();
    }
}

// The three raise the first event icon holder 14 points above its slot at (752, 115); the side widgets' placing,
// which sets every holder back to its spot, keeps the raise.
TEST_F(SuperLeverStory, TheFirstEventIconHolderStandsRaised) {
    game.options.events = {1};
    for (const int machine : {kDoverad, kDerev, kRozeru}) {
        SCOPED_TRACE(machine);
        enter(machine);
        game.wait(1);
        const Ref<Node> holder = game.find("EventIconVessel1");
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->position(), (Vec2{752, 129}));
        game.leave();
    }
}

TEST_F(SuperLeverStory, TheEntryReplyOpensSuperModeOverTheStoredOne) {
    game.enter(kDerev);
    game.leave();
    game.patch("enter_theme", json(R"({"theme_data": {"is_super": 1}})"));
    enter(kDerev);
    EXPECT_EQ(game.db("RarorOrira999_Super").asInt(), 1);
    EXPECT_EQ(lastSpin()["lines"].asInt(), 100);
    game.playOut();
}

}
}
