#include "Themes_free/features/JackpotBoxPick.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

TEST(CollectBar, TheFillFollowsItsTableThenItsSlopes) {
    const struct {
        double percent;
        double height;
    } cases[] = {
        {0, 10},   {7, 36},   {7.5, 95 - 12.5 * 13 / 3}, {20, 96}, {20.5, 95 + 0.5 * 13 / 3}, {49, 95 + 29.0 * 13 / 3},
        {50, 225}, {100, 460}};
    for (const auto& [percent, height] : cases)
        EXPECT_NEAR(jackpotFillHeight(percent), height, 1e-9) << percent;
}

TEST(CollectBar, NoTargetMeansAnEmptyBar) {
    EXPECT_EQ((JackpotCollection{.max = 0, .now = 5}.percent()), 0);
    EXPECT_EQ((JackpotCollection{.max = 40, .now = 10}.percent()), 25);
}

}
}
