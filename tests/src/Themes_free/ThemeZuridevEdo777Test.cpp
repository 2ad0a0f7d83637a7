#include "Themes_free/ZuridevEdo777/LampBoard.h"

#include <gtest/gtest.h>
#include <map>

namespace casino::zuridev_edo777 {
namespace {

const char* const kOwnKeys[] = {"0",          "1",     "2",     "3",     "4",         "5",         "6",
                                "free_spins", "bar_1", "bar_2", "bar_3", "left_luck", "right_luck"};

TEST(LampBoard, EveryCellHasOneKeyAndTheTenPrizesAreSpecial) {
    std::map<int, int> owners;
    for (const char* key : kOwnKeys)
        for (int cell : boardCells().at(key))
            ++owners[cell];
    ASSERT_EQ(owners.size(), 52u);
    for (const auto& [cell, count] : owners)
        EXPECT_EQ(count, 1) << cell;
    EXPECT_EQ(symbolCells().size(), 42);
    EXPECT_EQ(prizeCells(), (List<int>{1, 8, 9, 10, 17, 22, 27, 35, 43, 48}));
}

TEST(LampBoard, TheLightStartsAtCellOneAndSlowsDownOntoItsTarget) {
    Random random(3);
    int skippedLaps = 0;
    for (int target : {1, 22, 42, 43, 48, 52})
        for (int round = 0; round < 40; ++round) {
            const LightSteps steps = generateSpinAction(target, true, random);
            const int laps = (steps.size() - target) / kBoardCellCount;
            ASSERT_EQ(steps.size(), laps * kBoardCellCount + target);
            if (target <= 42) EXPECT_EQ(laps, 1) << target;
            skippedLaps += laps == 0;
            EXPECT_EQ(steps.front().index, 1);
            EXPECT_DOUBLE_EQ(steps.front().curSpeed, 0.1);
            EXPECT_EQ(steps.back().index, target);
            EXPECT_GE(steps.back().curSpeed, 0.2);
            EXPECT_LE(steps.back().curSpeed, 0.3);
            const double top = steps[6].curSpeed;
            EXPECT_GE(top, 0.04);
            EXPECT_LE(top, 0.05);
            EXPECT_DOUBLE_EQ(steps[20].curSpeed, top);
        }
    EXPECT_GT(skippedLaps, 20) << "about half of the runs to a cell above 42";
    EXPECT_LT(skippedLaps, 100);
}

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
        for (int step : range(1, steps.size() - 1))
            EXPECT_FALSE(steps[step].isPlayBreak);
    }
}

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

}
}
