/*
 * Builds a 30-line machine from shared parts, with "s" and "b" as its large symbols, and returns
 * the numbers its start needs.
 */
#include "Themes_free/features/HeldWildRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

// The symbol set is declared first in the class, so it is ready when the filter, the draw order
// and the neighbours read it.
HeldWildRows::HeldWildRows(Theme& owner, const Config& config)
    : theme_(owner), frameOffset_(config.frameOffset), filter{owner,
                                                              {{.keys = {"w"}, .barredReels = {1, 5}},
                                                               {.keys = {"s"}, .barredReels = {4, 5}},
                                                               {.keys = large, .oncePerReel = true}}},
      order{owner, {.bands = {{large, 20}}, .above = DrawOrder::Above::FirstAsRow}}, belowItems{owner, {.z = 10}},
      neighbours{owner, {.below = {.inAnyRow = large}, .above = {.inAnyRow = large}}}, sides{owner} {}

// Writes to the shared theme, so a machine's own settings for these fields must come afterwards.
ThemeSpec HeldWildRows::setUp(int themeId) {
    theme_.big_pic = large;
    theme_.flip_pic = {};
    theme_.scanRules = {.allWilds = true, .derivesFeatures = false};
    theme_.checkoutDelay = 2.5;
    return {.id = themeId, .count = 10, .lines = 30, .grid = kThreeRows, .frameOffset = frameOffset_};
}

}
