#include "Themes_free/features/ScatterPickRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

ScatterPickRows::ScatterPickRows(Theme& owner, const Config& config)
    : pick{owner, {.look = config.look}}, theme_(owner), frameOffset_(config.frameOffset), sides{owner},
      filter{owner,
             {{.keys = {"s"}, .barredReels = {2, 4}, .notAboveWindow = true, .oncePerReel = true},
              {.keys = {"w"}, .barredReels = {1}}}},
      order{owner, {.bands = {{{"s"}, 20}}, .others = 10, .above = config.above}}, belowItems{owner},
      speedUp{owner, {.onlyReel = 5, .scattersOn = {1, 3}}} {}

ThemeSpec ScatterPickRows::setUp(int themeId) {
    theme_.big_pic = {"s"};
    theme_.keepsEmptyBoard = true;
    return {.id = themeId,
            .count = 10,
            .lines = 30,
            .grid = kThreeRows,
            .frameOffset = frameOffset_,
            .specialKeys = {"w", "s"}};
}

}
