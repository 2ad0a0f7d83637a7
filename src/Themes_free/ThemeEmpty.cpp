/*
 * Configures a five-reel, three-row, fifty-line machine on ThemeModel7. init assigns the model's
 * settings and then passes it the grid together with the pay lines that lineTable builds.
 */
#include "Themes_free/ThemeEmpty.h"

#include "Model/Theme/Machine.h"

namespace casino {

namespace {

constexpr int kRows = 3;

/// Each pattern is followed by its mirror image. The table is one for four rows, so on three rows a line's cells above
/// the window are not shown.
PayLines lineTable() {
    // Twenty-five patterns and their mirrors give the fifty lines that init declares, so adding or
    // removing a pattern changes the table by two and calls for the same change there.
    const PayLines patterns = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {0, 1, 0, 1, 0},
                               {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 1, 1, 1, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1},
                               {0, 0, 1, 0, 0}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2},
                               {0, 2, 2, 2, 0}, {2, 0, 0, 0, 2}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 0, 2, 0},
                               {2, 0, 2, 0, 2}, {0, 2, 1, 2, 0}, {2, 0, 1, 0, 2}, {0, 3, 0, 3, 0}, {0, 0, 3, 0, 0}};
    PayLines table;
    // The loop variable is a copy, so it can be flipped in place after its first push without
    // touching the patterns.
    for (PayLine line : patterns) {
        table.push(line);
        // Rows are numbered 0 to 3 here, so 3 - row mirrors them: {0, 1, 2, 1, 0} becomes {3, 2,
        // 1, 2, 3}.
        for (int& row : line)
            row = 3 - row;
        table.push(line);
    }
    return table;
}

}

void ThemeEmpty::init() {
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    cellSpriteScale = 0.3125;
    roundLightIndex = 7;
    reelStopDur = 0.04;
    showsFastSpeed = true;
    oneScatterAReelAtFirst = true;
    blinksWinners = true;
    featureSymbolPause = 2.9;
    animatesWilds = false;
    blinksScatters = false;
    framePictures = {{"theme_frame/floor.png", {400, 237.5}, FrameLayer::BehindReels},
                     {"theme_frame/bg.png", {400, 225}},
                     {"theme_frame/frame.png", {400, 237.5}}};
    ThemeModel7::init({.id = -1,
                       .count = 9,
                       .lines = 50,
                       .grid = {.col = 5, .row = kRows, .cellw = 109.5, .cellh = 100},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s"},
                       .lineTable = lineTable()});
    openNewScatterEffect();
}

}
