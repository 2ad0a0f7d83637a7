/*
 * Checks a ring of 52 lamp cells twice: as plain functions that plan the light's path, and as a
 * machine that plays a server feature record on its own art. The planning tests need no scene;
 * they check which key owns each cell, how long a run is and where it ends. The machine tests
 * first deal a board with a hand-written record through take, then start the theme_deal_show step
 * and wait for the pipeline to reach self_jackpot_item. That order matters, since the step plays
 * what the deal left for it. Afterwards they compare lamps, reels, results and coins with the
 * record.
 */
#include "Model/User.h"
#include "Themes_free/ZuridevEdo777/LampBoard.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>
#include <map>

namespace casino::zuridev_edo777 {
namespace {

// The seven symbol keys come first, then six prize keys. Ten prize cells share those six, so a key
// may own more than one cell.
const char* const kOwnKeys[] = {"0",          "1",     "2",     "3",     "4",         "5",         "6",
                                "free_spins", "bar_1", "bar_2", "bar_3", "left_luck", "right_luck"};

// Counts how many keys claim each cell. Having 52 entries shows that no cell is left out, and a
// count of one that no two keys share a cell, so a landing cell names exactly one key.
TEST(LampBoard, EveryCellHasOneKeyAndTheTenPrizesAreSpecial) {
    std::map<int, int> owners;
    for (const char* key : kOwnKeys)
        for (int cell : boardCells().at(key))
            ++owners[cell];
    ASSERT_EQ(owners.size(), 52u);
    for (const auto& [cell, count] : owners)
        EXPECT_EQ(count, 1) << cell;
    // The two lists split the ring: 42 symbol cells and 10 prize cells make 52.
    EXPECT_EQ(symbolCells().size(), 42);
    EXPECT_EQ(prizeCells(), (List<int>{1, 8, 9, 10, 17, 22, 27, 35, 43, 48}));
}

// A run ends on its target after one full lap or none. For target 22 it has 52 + 22 = 74 steps;
// for target 48 it has either 48 or 100.
TEST(LampBoard, TheLightStartsAtCellOneAndSlowsDownOntoItsTarget) {
    // The fixed seed keeps the lap counts below the same from run to run.
    Random random(3);
    int skippedLaps = 0;
    for (int target : {1, 22, 42, 43, 48, 52})
        for (int round = 0; round < 40; ++round) {
            const LightSteps steps = generateSpinAction(target, true, random);
            // The division drops a remainder, so the next check rebuilds the size from the laps to
            // catch a run that is off by a few steps.
            const int laps = (steps.size() - target) / kBoardCellCount;
            ASSERT_EQ(steps.size(), laps * kBoardCellCount + target);
            if (target <= 42) EXPECT_EQ(laps, 1) << target;
            skippedLaps += laps == 0;
            EXPECT_EQ(steps.front().index, 1);
            EXPECT_DOUBLE_EQ(steps.front().curSpeed, 0.1);
            EXPECT_EQ(steps.back().index, target);
            EXPECT_GE(steps.back().curSpeed, 0.2);
            EXPECT_LE(steps.back().curSpeed, 0.3);
            // A smaller curSpeed means a faster light: it starts at 0.1, is at its quickest by
            // step 6, still holds that at step 20, and ends at 0.2 to 0.3.
            const double top = steps[6].curSpeed;
            EXPECT_GE(top, 0.04);
            EXPECT_LE(top, 0.05);
            EXPECT_DOUBLE_EQ(steps[20].curSpeed, top);
        }
    // Only the targets 43, 48 and 52 may skip the lap, which gives 3 x 40 = 120 runs, so the
    // bounds sit widely around 60.
    EXPECT_GT(skippedLaps, 20) << "about half of the runs to a cell above 42";
    EXPECT_LT(skippedLaps, 100);
}

// The starting cell is not part of the run and prize cells are stepped over: from 20 forward to
// 30, cells 22 and 27 are missing, which leaves 8 steps.
TEST(LampBoard, LeftLuckRunsWrapRoundTheSymbolCells) {
    const struct {
        int target, start;
        bool forward;
        int first, steps;
    } cases[] = {
        {.target = 5, .start = kLeftLuckCell, .forward = true, .first = 49, .steps = 8}, // 49..52, then 2..5
        {.target = 44, .start = 4, .forward = false, .first = 3, .steps = 10},           // 3, 2, then 52..49, 47..44
        {.target = 30, .start = 20, .forward = true, .first = 21, .steps = 8},           // 21, 23..26, 28..30
        {.target = 11, .start = 20, .forward = false, .first = 19, .steps = 8},          // 19, 18, 16..11
    };
    for (const auto& [target, start, forward, first, count] : cases) {
        const LightSteps steps = generateLuckSpinAction(0.04, target, start, symbolCells(), forward);
        ASSERT_EQ(steps.size(), count) << target << " from " << start;
        EXPECT_EQ(steps.front().index, first);
        EXPECT_EQ(steps.back().index, target);
        EXPECT_TRUE(steps.back().isPlayBreak);
        // Positions count from 1 and the range includes its end, so this covers each step but the
        // last, which alone carries the break.
        for (int step : range(1, steps.size() - 1))
            EXPECT_FALSE(steps[step].isPlayBreak);
    }
}

// Tries each symbol key from 43 starts in both directions. The list must be checked for emptiness,
// as the distance check would pass on an empty one.
TEST(LampBoard, EveryLeftLuckRunHasAFarEnoughLanding) {
    List<int> starts = symbolCells();
    starts.push(kLeftLuckCell);
    for (int key = 0; key <= 6; ++key)
        for (int start : starts)
            for (bool forward : {true, false}) {
                const List<int> candidates = luckCandidates(std::to_string(key), start, forward);
                EXPECT_FALSE(candidates.empty()) << key << " from " << start;
                for (int cell : candidates)
                    EXPECT_GT(ringDistance(start, cell, forward), 20);
            }
}

/// The lamp machine on its own art, with a feature record of the server's and the cells that it lights.
class LampMachine : public PlainMachineRig {
protected:
    static constexpr int kLampMachine = 92;

    void SetUp() override { open(kLampMachine); }

    /// Runs the board feature; gives the seconds from the landing of the light until the pipeline goes on.
    double playFeature() {
        bool handedOn = false;
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep("theme_deal_show")(ctl->rets);
        // Checked straight after the start, before the light has run.
        EXPECT_FALSE(ctl->rets["setWinCoins"]) << "the feature credits the win itself";
        EXPECT_FALSE(ctl->rets.has("play_win_notify"));
        const Ref<Node> held = theme->spinLayer->descendant("light_items");
        game.waitUntil([&] { return held->isVisible(); });
        return secondsUntil([&handedOn] { return handedOn; });
    }

    /// Starts the board feature and gives the flag that the pipeline sets once it goes on.
    std::shared_ptr<bool> startFeature() {
        // The flag is shared because this method returns while the feature still runs; the step
        // and the test both hold it.
        auto handedOn = std::make_shared<bool>(false);
        theme->defineStep("self_jackpot_item", [handedOn](Value&) { *handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep("theme_deal_show")(ctl->rets);
        return handedOn;
    }

    // Goes through the panel because both luck panels have a button named btn_start.
    Ref<Node> frameNode(std::string_view panel, std::string_view name) const {
        return theme->spinLayer->descendant(panel)->descendant(name);
    }

    /// Waits until a button of the frame is in sight and takes touches, then taps it where the player sees it.
    void tapWhenArmed(const Ref<Node>& button) {
        game.waitUntil(
            [&] {
                // A button can be visible itself under a hidden parent, so the whole chain up to
                // the root is checked.
                for (Ref<Node> node = button; node; node = node->parent())
                    if (!node->isVisible()) return false;
                // The panel must also have faded in fully before the tap.
                return button.as<Control>()->isTouchEnabled() && button->parent()->opacity() == 255;
            },
            120);
        game.tap(button->worldBox().center());
    }

    /// The held lamps that show, by cell.
    std::map<int, Ref<Node>> heldLamps() const {
        // Looks up item_1 to item_52 and keeps the visible ones. Each cell must have its lamp, as
        // the lookup is used without a null check.
        std::map<int, Ref<Node>> lamps;
        const Ref<Node> held = theme->spinLayer->descendant("light_items");
        for (int cell : range(1, kBoardCellCount))
            if (const Ref<Node> lamp = held->child(fmt::format("item_{}", cell)); lamp->isVisible()) lamps[cell] = lamp;
        return lamps;
    }
};

TEST_F(LampMachine, ALightOnAnUnlitSymbolDarkensItsLampAndTheSpinGoesOnSoonAfter) {
    take("1 1 1 / 2 2 2 / 3 3 3", R"({"win_lines": [], "win_pos_list": [], "origin_win": 0, "total_win": 0,
        "theme_feature_data": {"key_list": [1], "obj_key": 0}})");
    ASSERT_TRUE(ctl->rets.has("theme_deal_show"));
    // The record has left the results by now, and the step's own flag stands in for it.
    EXPECT_FALSE(ctl->rets.has("theme_feature_data"));

    EXPECT_NEAR(playFeature(), 2.7, 0.05);
    const auto lamps = heldLamps();
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_TRUE(boardCells().at("0").contains(lamps.begin()->first));
    EXPECT_NE(lamps.begin()->second->color(), Color::white()) << "a landing that pays nothing";
}

TEST_F(LampMachine, ASymbolPrizeChangesTheReelsAndTheResultAndShowsTheFinalWins) {
    take("1 1 5 / 5 2 2 / 3 3 3 / 4 4 4 / 6 6 6", R"({"win_lines": [], "origin_win": 0, "total_win": 0,
        "win_pos_list": [[4, 1], [4, 2]], "final_win_pos_list": [[2, 2], [2, 3], [4, 2]],
        "theme_feature_data": {"key_list": [2, 4], "obj_key": 4,
                               "key_data": {"reels": [2], "fly_list": [[2, 2], [2, 3]]}}})");
    // The landing waits 2 s; one reel and two cells take 1.5 + 0.7 + 2 x 0.35 + 1.22 s more, then the sweep again.
    EXPECT_GT(playFeature(), 6.12);
    // The theme's symbol and the controller's result must change together. Reel 2 goes from 5 2 2
    // to 5 4 4, as fly_list names only places 2 and 3.
    for (int place : {2, 3}) {
        EXPECT_EQ(theme->retSymbol({2, place}), 4) << place;
        EXPECT_EQ(ctl->getRetMatrix()[2][place], 4) << place;
    }
    EXPECT_EQ(theme->retSymbol({2, 1}), 5);
    // The three final positions have replaced the two that were dealt.
    EXPECT_EQ(ctl->rets["win_pos_list"].size(), 3);
}

TEST_F(LampMachine, TheFreeSpinPrizeLeavesTheReelsAsTheyStopped) {
    take("1 1 5 / 5 2 2 / 3 3 3", R"({"win_lines": [], "win_pos_list": [], "origin_win": 0, "total_win": 0,
        "theme_feature_data": {"key_list": [], "obj_key": "free_spins"}})");
    // Two seconds after the landing the lamp blinks, and the prize ends 1.5 s later.
    EXPECT_NEAR(playFeature(), 3.5, 0.05);
    // The reels that the dealt text leaves out are filled with 7.
    EXPECT_EQ(ctl->getRetMatrix(), board("1 1 5 / 5 2 2 / 3 3 3 / 7 7 7 / 7 7 7"));
    const auto lamps = heldLamps();
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_TRUE(boardCells().at("free_spins").contains(lamps.begin()->first));
}

TEST_F(LampMachine, ARightLuckWithoutWildsCountsNoneChangesNoCellAndEndsSoonAfterItsTap) {
    take("1 1 5 / 5 2 2 / 3 3 3", R"({"win_lines": [], "win_pos_list": [], "origin_win": 0, "total_win": 0,
        "theme_feature_data": {"key_list": [], "obj_key": "right_luck", "key_data": {"pos_list": []}}})");
    const SymbolMatrix before = ctl->getRetMatrix();
    const std::shared_ptr<bool> handedOn = startFeature();
    tapWhenArmed(frameNode("bg_right_luck", "btn_start"));
    // The extra 0.05 s steps past the start, so about 1.25 s remain, within the tolerance of the
    // 1.3 s expected below.
    game.wait(0.1 + 0.05);
    EXPECT_EQ(frameNode("right_luck_clip", "cnt").as<Label>()->text(), "0");
    // 0.1 s to the start, the 0.7 s effect, then the exit's 0.6 s fade.
    EXPECT_NEAR(secondsUntil([&] { return *handedOn; }), 0.7 + 0.6, 0.1);
    EXPECT_EQ(ctl->getRetMatrix(), before);
}

// The boxes add up to 8.5 million while the pool is 9 million, so the payout shows which of the
// two was credited. Key 6 comes twice, and the boxes keep the record's order.
TEST_F(LampMachine, TheLeftLuckFillsItsFiveBoxesAndPaysItsPoolOnCollect) {
    take("1 1 5 / 5 2 2 / 3 3 3", R"({"win_lines": [], "win_pos_list": [], "origin_win": 0, "total_win": 0,
        "theme_feature_data": {"key_list": [], "obj_key": "left_luck", "key_data": {
            "item_list": [[4, 3000000], [2, 1000000], [6, 1500000], [6, 1000000], [1, 2000000]],
            "pool": 9000000}}})");
    const std::shared_ptr<bool> handedOn = startFeature();
    tapWhenArmed(frameNode("bg_left_luck", "btn_start"));
    const Ref<Node> collect = frameNode("bg_left_luck", "btn_collect");
    const Ref<Node> fifth = frameNode("bg_left_luck", "coins_5");
    game.waitUntil([&] { return fifth->isVisible(); }, 120);
    EXPECT_FALSE(collect.as<Control>()->isTouchEnabled()) << "until the fifth box shows its coins";
    const char* const shown[] = {"$3M", "$1M", "$1.5M", "$1M", "$2M"};
    for (int box : range(1, 5))
        EXPECT_EQ(frameNode("bg_left_luck", fmt::format("coins_{}", box)).as<Label>()->text(), shown[box - 1]) << box;

    // Read just before the tap, so the difference holds only what collecting pays.
    const Coins coins = User::getInstance().coins;
    tapWhenArmed(collect);
    game.waitUntil([&] { return *handedOn; }, 60);
    EXPECT_EQ(User::getInstance().coins, coins + 9000000) << "the pool, whatever the boxes add up to";
}

}
}
