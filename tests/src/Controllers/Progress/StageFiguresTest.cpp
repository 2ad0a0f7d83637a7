#include "engine/Image.h"
#include "standin/painter/Recipes.h"

namespace standin {
namespace {

/// How many pixels of the columns from `from` to `to`, as shares of the width, differ between the two pictures.
int differing(const platform::Image& one, const platform::Image& other, double from, double to) {
    int count = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = static_cast<int>(from * one.width()); x < static_cast<int>(to * one.width()); ++x) {
            const platform::Color a = one.at(x, y), b = other.at(x, y);
            count += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    return count;
}

// The figures of a stage stand beside the reels only between the house prize's column at the screen's left (up to 96)
// and the column of the event widgets, the cup and the pool box, at its right (from 698): there the stage shows what
// its scenery alone shows.
TEST_F(Recipes, TheStagesFiguresKeepOutOfTheSideWidgetsColumns) {
    constexpr double kScreen = 800, kPrizeColumn = 96, kWidgetColumn = 698;
    // Reels 400 wide in the middle leave room for a figure on either side.
    write("narrow.yaml",
          "machine: 7\ngrid: 5x3\ncell: 80x100\nfiles:\n  stage.png: stage\n  bare.png: stage scenery\n");
    const Files files = pack("theme_resource/theme7");
    const auto stage = platform::Image::decode(files.at("stage.png")),
               scenery = platform::Image::decode(files.at("bare.png"));
    ASSERT_TRUE(stage && scenery);
    ASSERT_EQ(stage->width(), scenery->width());
    EXPECT_EQ(differing(*stage, *scenery, 0, kPrizeColumn / kScreen), 0);
    EXPECT_EQ(differing(*stage, *scenery, kWidgetColumn / kScreen, 1), 0);
    EXPECT_GT(differing(*stage, *scenery, kPrizeColumn / kScreen, 0.25), 0);
    EXPECT_GT(differing(*stage, *scenery, 0.75, kWidgetColumn / kScreen), 0);
}

}
}
