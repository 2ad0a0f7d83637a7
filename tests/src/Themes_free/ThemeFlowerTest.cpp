#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Flower/Flower.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "engine/Sprite.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace flower;
using tools::json;

class FlowerRulesTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }

    SymbolMatrix itemsAfterStop(std::string_view fields) {
        take("0 1 2 / 3 4 5 / s 6 7 / 8 9 0 / 1 2 3", fields);
        return toMatrix(ctl->rets["item_list"]);
    }

    /// The reels as they stop: with the flowers that the spin stop wrote in.
    void showFlowersAsStopped() {
        const SymbolMatrix stopped = toMatrix(ctl->rets["item_list"]);
        for (int reel : stopped.indices())
            for (int row : stopped[reel].indices())
                theme->changeItemKey({reel, row}, stopped[reel][row]);
    }
};

// The reels stop on flowers wherever the server marked a cell, and everywhere on a full-flower spin.
TEST_F(FlowerRulesTest, FlowersCoverTheMarkedCellsOrTheWholeScreen) {
    const SymbolMatrix full = itemsAfterStop(R"({"win_lines": [], "flower_action_type": 3})");
    for (const SymbolList& reel : full)
        for (const Symbol& key : reel)
            EXPECT_EQ(key, "f");

    const SymbolMatrix spread = itemsAfterStop(
        R"({"win_lines": [], "flower_action_type": 2,
            "flower_pos_list": [[1, 1, 1], [0, 1, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]})");
    EXPECT_EQ(spread[1], (SymbolList{"f", "f", "f"}));
    EXPECT_EQ(spread[2][2], "f");
    EXPECT_NE(spread[2][1], "f");
    EXPECT_NE(spread[3][2], "f");
    EXPECT_TRUE(ctl->rets["theme_deal_show"]);
}

// The reveal gives back what the flowers hid: a scatter under them counts for free spins, and only a reveal that
// changed cells waits for its animation.
TEST_F(FlowerRulesTest, TheRevealRestoresTheHiddenSymbolsAndCountsTheirScatters) {
    take("0 1 2 / 3 s 5 / 6 7 8 / 9 0 1 / 2 3 4",
         R"({"win_lines": [], "flower_action_type": 2,
             "flower_pos_list": [[1, 1, 1], [0, 1, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]})");
    showFlowersAsStopped();
    EXPECT_FALSE(ctl->specials.s.has({2, 2}));
    EXPECT_NEAR(runStep("theme_deal_show"), 0.3, 0.05);
    EXPECT_EQ(shown(2, 1, 3), (SymbolList{3, "s", 5}));
    EXPECT_EQ(shown(1, 1, 3), (SymbolList{0, 1, 2}));
    EXPECT_EQ(toMatrix(ctl->rets["item_list"])[2][2], "s");
    EXPECT_TRUE(ctl->specials.s.has({2, 2}));
    EXPECT_FALSE(ctl->rets["theme_deal_show"]);

    take("0 1 2 / 3 4 5 / 6 7 8 / 9 0 1 / 2 3 4");
    EXPECT_LT(runStep("theme_deal_show"), 0.05);
}

// A full-flower spin stays covered after its reveal, whatever the server's symbols were.
TEST_F(FlowerRulesTest, AFullFlowerSpinStaysCovered) {
    take("0 1 2 / 3 s 5 / 6 7 8 / 9 0 1 / 2 3 4", R"({"win_lines": [], "flower_action_type": 3})");
    showFlowersAsStopped();
    runStep("theme_deal_show");
    for (int reel : range(1, 5))
        EXPECT_EQ(shown(reel, 1, 3), (SymbolList{"f", "f", "f"})) << reel;
    const Ref<Node> layer = theme->spinLayer->descendant("featureLayer");
    ASSERT_TRUE(layer);
    int flowers = 0;
    for (const auto& child : layer->children())
        flowers += Ref<Node>(child).as<Sprite>() ? 1 : 0;
    EXPECT_EQ(flowers, 15);
}

// The jackpots are live counters where the layout's labels stood: each starts at $0, creeps up toward its pool and its
// multiple of the total bet, shortens only from twelve digits, and a collected jackpot shows its base at once.
TEST_F(FlowerRulesTest, TheJackpotsAreLiveCountersThatCreepTowardTheirAmounts) {
    const auto counter = [this](int jackpot) {
        return theme->findDescendant<JackpotCounter>(fmt::format("jackpot_{}", jackpot));
    };
    for (int jackpot : range(1, kJackpots)) {
        ASSERT_TRUE(counter(jackpot)) << jackpot;
        EXPECT_EQ(counter(jackpot)->text(), "$0") << jackpot;
        EXPECT_FALSE(theme->descendant(fmt::format("label_{}", jackpot))->isVisible()) << jackpot;
    }
    const Coins bet = ctl->getCurTotalBet();
    take("0 1 2 / 3 4 5 / 6 7 8 / 9 0 1 / 2 3 4",
         R"({"win_lines": [], "theme_jackpot_pool": [40000000000, 0, 0, 0, 900000000000]})");
    game.wait(2);
    const struct {
        int jackpot;
        Coins target;
        bool shortened;
    } amounts[] = {{1, 40'000'000'000 + 8 * bet, false}, {5, 900'000'000'000 + 1000 * bet, true}};
    for (const auto& [jackpot, target, shortened] : amounts) {
        const std::string text = counter(jackpot)->text();
        ASSERT_EQ(text.front(), '$') << text;
        EXPECT_EQ(text.back() == 'B', shortened) << text;
        if (shortened) continue;
        std::string digits;
        std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
        const Coins shown = std::stoll(digits);
        EXPECT_GE(shown, target * 99 / 100) << text;
        EXPECT_LT(shown, target) << text;
    }
    theme.as<ThemeFlower>()->setJackpotLabel(3, 80 * bet);
    EXPECT_EQ(counter(3)->text(), "$" + FONTS::formatFull(80 * bet));
}

TEST(FlowerTables, JackpotsAreTheirPoolsAndMultiplesAndTheGrandOpensAtItsBet) {
    EXPECT_EQ(jackpotAmount(1, 0, 150'000), 1'200'000);
    EXPECT_EQ(jackpotAmount(3, 5'000, 1'000), 85'000);
    EXPECT_EQ(jackpotAmount(5, 20, 1'000), 1'000'020);
    EXPECT_TRUE(grandLocked(149'999));
    EXPECT_FALSE(grandLocked(150'000));
    EXPECT_EQ(flowerAction(json(R"({"flower_action_type": 2})")), FlowerAction::Spread);
    EXPECT_EQ(flowerAction(json(R"({"flower_action_type": 3})")), FlowerAction::Full);
    EXPECT_EQ(flowerAction(json(R"({"flower_action_type": 1})")), FlowerAction::None);
    EXPECT_EQ(flowerAction(json("{}")), FlowerAction::None);
}

struct Box {
    double x, y, width, height;

    bool holds(const Box& other, double slack) const {
        return other.x >= x - slack && other.y >= y - slack && other.x + other.width <= x + width + slack &&
               other.y + other.height <= y + height + slack;
    }
};

Box boxOf(const Value& node) {
    const Value box = node["box"];
    return {box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
}

class FlowerWinTest : public tools::GameTest {};

// While all wins show together, each winning wild plays its clip over its own cell, no larger than the cell's frame.
TEST_F(FlowerWinTest, AWinningWildsClipKeepsToItsCell) {
    game.enter(kThemeId);
    game.force(json(R"({"board": ["w 3 . . .", "w 0 0 0 1", "2 . . . ."], "win": "2..4x"})"));
    game.spin();
    const auto picturesOf = [&](std::string_view part) {
        std::vector<Box> boxes;
        for (const Value& node : game.tree())
            if (node["picture"].asText().find(part) != std::string::npos) boxes.push_back(boxOf(node));
        return boxes;
    };
    game.waitUntil([&] { return !picturesOf("spine/wild/").empty(); });
    for (int look = 0; look < 5; ++look) {
        const std::vector<Box> frames = picturesOf("common/zouxian3/");
        const std::vector<Box> clips = picturesOf("spine/wild/");
        ASSERT_FALSE(clips.empty());
        for (const Box& clip : clips)
            EXPECT_TRUE(std::ranges::any_of(frames, [&](const Box& frame) { return frame.holds(clip, 1); }))
                << clip.x << "," << clip.y << " " << clip.width << "x" << clip.height;
        game.wait(0.5);
    }
}

class FlowerWheelTest : public tools::GameTest {
protected:
    void openWheel(const char* items) {
        game.enter(kThemeId);
        game.force(json(fmt::format(R"({{"win": 0, "bonus": {{"items": {}, "pays": 0}}}})", items)));
        game.spin();
        game.waitFor("spin_main", 30);
        game.wait(3);
    }

    void spinAndCollect(const char* button) {
        game.tap(button);
        // The board comes 2.5 s after the wheel's 7 s turn.
        game.wait(10.5);
        game.tap("collect_btn");
        // The coins fly, and the board goes.
        game.wait(10);
    }
};

// A collect pays at the tap, not after the button's lock, and only once: a second tap inside the lock does nothing.
TEST_F(FlowerWheelTest, ACollectPaysAtTheTapAndOnlyOnce) {
    openWheel("[13, 6]");
    const Coins bet = Scene::current().as<PlayScene>()->ctl->getCurTotalBet();
    game.tap("spin_main");
    game.wait(10.5);
    game.sent();
    game.tap("collect_btn");
    game.wait(0.2);
    game.tap("collect_btn");
    game.wait(0.8);
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.text("jackpot_3"), "$" + FONTS::formatFull(80 * bet));
    game.wait(5);
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 0);
    spinAndCollect("spin_main");
    game.waitUntil([&] { return !game.sees("spin_main"); }, 10);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The major times ten is paid, the major starts again from its base, and the coin prize ends the bonus; the balance
// is the server's.
TEST_F(FlowerWheelTest, AMultipliedJackpotResetsItsLabelAndACoinPrizeEndsTheBonus) {
    openWheel("[5, 3, 6]");
    const Coins bet = Scene::current().as<PlayScene>()->ctl->getCurTotalBet();
    game.tap("spin_main");
    game.wait(12);
    spinAndCollect("spin_multiple");
    EXPECT_EQ(game.text("jackpot_3"), "$" + FONTS::formatFull(80 * bet));
    spinAndCollect("spin_main");
    game.waitUntil([&] { return !game.sees("spin_main"); }, 10);
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 2);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The balance stays in sight over the wheels: the bonus lies on the header's layer, under it.
TEST_F(FlowerWheelTest, TheHeaderStaysAboveTheBonus) {
    openWheel("[2]");
    const Ref<Node> header = Scene::current()->descendant("Header_Node");
    ASSERT_TRUE(header);
    Ref<Node> bonus = Scene::current()->descendant("spin_main");
    while (bonus && bonus->parent() != header->parent())
        bonus = bonus->parent();
    ASSERT_TRUE(bonus);
    EXPECT_LT(bonus->zOrder(), header->zOrder());
}

// A list that runs out after a jackpot closes the bonus with what was collected, rather than waiting for a stop.
TEST_F(FlowerWheelTest, StopsThatRunOutBeforeACoinPrizeCloseTheBonus) {
    openWheel("[13]");
    spinAndCollect("spin_main");
    game.waitUntil([&] { return !game.sees("spin_main"); }, 10);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Inside free spins the bonus hands the round back with its own music, not the base game's.
TEST_F(FlowerWheelTest, ABonusInsideFreeSpinsLeavesTheirMusicPlaying) {
    game.enter(kThemeId);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start", 30);
    game.wait(3);
    game.tap("btn_start");
    game.force(json(R"({"win": 0, "bonus": {"items": [2], "pays": 0}})"));
    game.waitFor("spin_main", 60);
    game.wait(3);
    spinAndCollect("spin_main");
    game.waitUntil([&] { return !game.sees("spin_main"); }, 10);
    EXPECT_TRUE(platform::audio().currentMusic().ends_with("s0.mp3")) << platform::audio().currentMusic();
}

// Nothing of the bonus is kept: after a restart inside it, the next entry pays the server's amount and plays nothing.
TEST_F(FlowerWheelTest, ARestartInsideTheBonusPaysTheServersAmountAtTheNextEntry) {
    openWheel("[13, 6]");
    game.tap("spin_main");
    game.wait(3);
    EXPECT_FALSE(game.db(fmt::format("bonus_game_data{}", kThemeId))) << "nothing is saved";
    game.restart();
    game.enter(kThemeId);
    game.wait(3);
    EXPECT_FALSE(game.sees("spin_main"));
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
}

}
}
