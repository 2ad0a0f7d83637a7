/*
 * Builds a fixed set of features around one owner, while setUp writes the symbol classes to the
 * machine. The constructor's keys and setUp's classes name the same groups, "s", then 0 and 1,
 * then "w", 3 and 4, so they must change together.
 */
#include "Themes_free/features/OversizedRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

// Members are built in the header's order, which puts the filter before firstScreen.
OversizedRows::OversizedRows(Theme& owner, const Config& config)
    : theme_(owner), sides{owner, {.innerPair = config.innerSides}},
      filter{owner, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}},
      firstScreen{owner},
      order{owner, {.bands = {{{"s"}, 30}, {{0, 1}, 20}, {{"w", 3, 4}, 10}}, .above = DrawOrder::Above::FirstAsRow}},
      belowItems{owner, {.keys = SymbolSet{0, 1, "s"}, .z = 10}},
      neighbours{owner, {.below = {.inAnyRow = {0, 1, "s"}}, .above = {.inAnyRow = {0, 1, "s"}, .inEdgeRow = {"w"}}}},
      speedUp{owner, {.onlyReel = 4, .scattersOn = {2, 3}, .baseGameOnly = true}} {}

ThemeSpec OversizedRows::setUp(int themeId) {
    theme_.up_pic = {"s"};
    // firstScreen reads this class to tell which symbols are big.
    theme_.big_pic = {0, 1};
    theme_.on_pic = {"w", 3, 4};
    theme_.flip_pic = {};
    theme_.fillsUnclassed = true;
    return {
        .id = themeId, .count = 10, .lines = 50, .grid = kFourRows, .frameOffset = {48, 36}, .specialKeys = {"w", "s"}};
}

}
