/*
 * Sets up one machine by composition: the constructor gives the owner to five rule parts, each
 * told how to treat "w" and "s", and `setUp` writes the theme's shared fields and returns the
 * spec.
 */
#include "Themes_free/features/BigWildRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

// Band 30 ranks "s" over "w" at 20, and both over the rest at 10.
BigWildRows::BigWildRows(Theme& owner, const Config& config)
    : theme_(owner),
      filter{owner, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}},
      order{owner, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = config.above}},
      belowItems{owner, {.keys = SymbolSet{"w", "s"}, .clearsAfterFreeSpins = true}},
      neighbours{owner,
                 {.below = {.inAnyRow = {"s"}, .inEdgeRow = {"w"}}, .above = {.inAnyRow = {"s"}, .inEdgeRow = {"w"}}}},
      speedUp{owner, {.onlyReel = 3, .scattersOn = {1, 2}}} {}

ThemeSpec BigWildRows::setUp(int themeId) {
    theme_.isShowWinNotify = true;
    theme_.notifyResIndex = 2;
    theme_.big_pic = {"w"};
    theme_.up_pic = {"s"};
    theme_.flip_pic = {};
    return {.id = themeId,
            .count = 11,
            .lines = 40,
            .grid = kThreeRows,
            .frameOffset = {50, 36},
            .specialKeys = {"w", "s"}};
}

}
