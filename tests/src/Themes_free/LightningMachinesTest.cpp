#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/LightningFrame.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <fmt/core.h>

namespace casino {
namespace {

constexpr int kDozorudOvivo = 10099, kOlympus = 30016;

TEST(LightningFrame, TheRollTakesItsStepsFromTheCentreToTheTarget) {
    const struct {
        int centre, target, steps;
    } cases[] = {
        {2, 5, 8},  // x3 in the centre, to x10
        {4, 2, 13}, // x8 to x3
        {3, 3, 5},  // one full turn onto the value that shows
        {3, 2, 14}, // the index just below the centre's
    };
    for (const auto& [centre, target, steps] : cases)
        EXPECT_EQ(LightningFrame::rollSteps(centre, target), steps) << centre << " to " << target;
}

TEST(LightningFrame, EachBetStepSendsOneMoreCoinPerWild) {
    const struct {
        double lineBet;
        int coins;
    } cases[] = {{499, 1}, {500, 2}, {1999, 2}, {2000, 3}, {19999, 3}, {20000, 4}, {499999, 4}, {500000, 5}};
    for (const auto& [lineBet, coins] : cases)
        EXPECT_EQ(LightningFrame::coinsPerWild(Bet::of(lineBet)), coins) << lineBet;
}

// The shared anticipation, notify and win-cell effects are drawn for cells 114 x 110; machines with shorter cells
// squeeze them to fit.
class CellEffectScales : public PlainMachineRig {};

TEST_F(CellEffectScales, ShorterCellsSqueezeTheSharedEffects) {
    constexpr int kGreatBolt = 30017, kLittleJack = 30020;
    const struct {
        int id;
        double across, down;
    } cases[] = {{kOlympus, 1, 83.0 / 110},
                 {kGreatBolt, 1, 83.0 / 110},
                 {kLittleJack, 109.0 / 114, 73.0 / 83},
                 {kDozorudOvivo, 1, 83.0 / 110}};
    for (const auto& [id, across, down] : cases) {
        open(id);
        for (const auto& [x, y] : {std::pair{theme->speedUpScaleX, theme->speedUpScaleY},
                                   {theme->notifyScaleX, theme->notifyScaleY},
                                   {theme->winCellScaleX, theme->winCellScaleY}}) {
            EXPECT_DOUBLE_EQ(x, across) << id;
            EXPECT_DOUBLE_EQ(y, down) << id;
        }
    }
}

class LightningPickTest : public tools::GameTest {
protected:
    /// Plays the pick of these reveals to its decision, one tile after another from the first.
    void pickThrough(int machine, const Value& items) {
        game.enter(machine);
        const Value record = Value::map(
            {{"items", items},
             {"jackpot_game_value", Value::map({{"grand", 50'000'000}, {"major", 2'000'000}, {"minor", 500'000}})}});
        game.force("lose");
        game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
        game.spin();
        game.waitFor("btn_list/gold_12/btn", 40);
        game.wait(0.5);
        game.back();
        EXPECT_TRUE(game.sees("btn_list/gold_12/btn")) << "the back key is spent on the board";
        for (int tile : range(1, items.size())) {
            game.tap(fmt::format("btn_list/gold_{}/btn", tile));
            game.wait(0.7);
        }
        game.wait(2.2);
    }

    int tilesShowing() {
        int shown = 0;
        for (int tile : range(1, 12))
            if (game.sees(fmt::format("btn_list/gold_{}/result", tile))) ++shown;
        return shown;
    }
};

// The first machine's left tiles turn up the rest of the board's four of each; the twin's stay closed.
TEST_F(LightningPickTest, TheTilesLeftShowTheRestOfTheBoardOnlyOnTheFirstMachine) {
    const Value items = Value::list({"minor", "grand", "minor", "major", "minor"});
    for (const auto& [machine, shown] : {std::pair{kDozorudOvivo, 12}, std::pair{kOlympus, 5}}) {
        pickThrough(machine, items);
        EXPECT_EQ(tilesShowing(), shown) << machine;
        EXPECT_TRUE(game.sees("bg/minor/item_3")) << machine;
        game.playOut(60);
        EXPECT_FALSE(game.sees("btn_list")) << machine;
        EXPECT_EQ(game.coins(), game.account().coins()) << machine;
        game.leave();
    }
}

// The tiles take a tap as soon as the board shows, while its entry still plays.
TEST_F(LightningPickTest, TheTilesTakeTouchesAsTheBoardComesIn) {
    for (const int machine : {kDozorudOvivo, kOlympus}) {
        game.enter(machine);
        const Value record = Value::map(
            {{"items", Value::list({"major"})},
             {"jackpot_game_value", Value::map({{"grand", 50'000'000}, {"major", 2'000'000}, {"minor", 500'000}})}});
        game.force("lose");
        game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
        game.spin();
        game.waitFor("btn_list/gold_1/btn", 40);
        game.wait(0.15);
        game.tap("btn_list/gold_1/btn");
        game.wait(0.5);
        EXPECT_TRUE(game.sees("btn_list/gold_1/result")) << machine;
        game.playOut(60);
        EXPECT_EQ(game.coins(), game.account().coins()) << machine;
        game.leave();
    }
}

// The cover over the roll fades as free spins begin, after the roll's burst, rather than vanishing; it fades back
// in when they end.
TEST_F(LightningPickTest, TheCoverFadesOffTheRollAsFreeSpinsBegin) {
    game.enter(kDozorudOvivo);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    Ref<Sprite> cover;
    for (const Ref<Node>& child : game.find("frame_bg")->children())
        if (const Ref<Sprite> sprite = child.as<Sprite>(); sprite && sprite->picture().name().ends_with("zhedang.png"))
            cover = sprite;
    ASSERT_TRUE(cover);
    game.force("free_spins");
    game.spin();
    game.waitFor("beituo/group1/start", 60);
    game.tap("beituo/group1/start");
    game.waitUntil([&] { return theme.inFreeSpins() && theme.ctl->spinning; }, 60);
    EXPECT_EQ(cover->opacity(), 255) << "still over the roll as the first free spin starts";
    game.wait(1.2);
    EXPECT_EQ(cover->opacity(), 0);
    game.playOut(300);
    game.wait(0.3);
    EXPECT_EQ(cover->opacity(), 255);
}

// The cloud slides off the roll as free spins begin; off the frame it would still show beside a machine that a tablet
// shrinks, so it goes out of sight there, and it comes back over the roll when they end.
TEST_F(LightningPickTest, TheCloudOffTheRollIsOutOfSight) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    game.enter(kOlympus);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    Ref<Node> cloud;
    for (const Ref<Node>& child : game.find("frame_bg")->children())
        if (const Ref<Sprite> sprite = child.as<Sprite>();
            sprite && sprite->picture().name().find("wild_effect/cloud/") != std::string::npos)
            cloud = sprite;
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->isVisible());
    EXPECT_NEAR(cloud->x(), 72, 1e-6) << "over the roll";
    game.force("free_spins");
    game.spin();
    game.waitFor("beituo/group1/start", 60);
    game.tap("beituo/group1/start");
    game.waitUntil([&] { return theme.inFreeSpins() && theme.ctl->spinning; }, 60);
    game.waitUntil([&] { return cloud->x() < 0; }, 10);
    game.wait(0.1);
    EXPECT_NEAR(cloud->x(), -90, 1e-6);
    EXPECT_FALSE(cloud->isVisible());
    game.playOut(300);
    game.wait(1);
    EXPECT_TRUE(cloud->isVisible());
    EXPECT_NEAR(cloud->x(), 72, 1e-6);
}

// The shade that the multiplied free spins lay over the machine covers the whole of a tablet's screen, though the
// machine stands shrunk and shifted on it.
TEST_F(LightningPickTest, TheMultipliersShadeCoversATabletsScreen) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    game.enter(kOlympus);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    game.force("free_spin_multiplier");
    game.spin();
    Ref<ColorLayer> shade;
    game.waitUntil(
        [&] {
            for (const Ref<Node>& child : theme.children())
                if (const Ref<ColorLayer> layer = child.as<ColorLayer>(); layer && layer->opacity() > 0) shade = layer;
            return bool(shade);
        },
        60);
    ASSERT_TRUE(shade);
    const Rect box = shade->worldBox();
    const Size window = quor::winSize();
    EXPECT_LE(box.x, 0);
    EXPECT_LE(box.y, 0);
    EXPECT_GE(box.right(), window.width);
    EXPECT_GE(box.top(), window.height);
}

// On a tablet the first machine takes the table's scale and is shrunk only as far as it must be to fit beside the
// side bar: its roll and the house prize stay on the screen, its level stays clear of the bar, and the room left of
// it is no wider than the bar itself, rather than the machine standing small and pushed towards the bar.
TEST_F(LightningPickTest, OnATabletTheMachineFillsTheRoomBesideTheSideBar) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare({"res/houseprize", "res/padBar"});
    game.enter(kDozorudOvivo);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    ASSERT_TRUE(theme.padBar);
    const Rect bar = theme.padBar->worldBox(), level = game.find("bg_lv")->worldBox();
    const double left = std::min(game.find("tip_1")->worldBox().x, game.find("houseprize/btn_bg")->worldBox().x);
    EXPECT_GE(left, 0);
    EXPECT_LE(level.right(), bar.x);
    EXPECT_LE(left, bar.width) << "the machine stands small, short of the screen's left edge";
    EXPECT_LE(theme.scaleX(), 1.3);
}
}
}
