/*
 * Puts a machine together from four features on one theme: the extra-spin symbol, the filler
 * filter, the speed-up of reel 4 and the cell effects for wilds and scatters. The constructor
 * hands each its rules and keeps the frame offset, which setUp returns in the spec after setting
 * the theme's own fields.
 */
#include "Themes_free/features/ExtraSpinRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

namespace {

// Shared by both effects. The scatter's picture stays hidden for 2.9, a little longer than this.
constexpr double kEffectPause = 2.7;

}

ExtraSpinRows::ExtraSpinRows(Theme& owner, const Config& config)
    : theme_(owner), frameOffset_(config.frameOffset), extra{owner, config.extra},
      filter{owner, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}},
      speedUp{owner, {.onlyReel = 4, .scattersOn = {2, 3}}},
      effects{owner,
              {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kEffectPause}},
               .scatter = {{.pattern = "scatter/%d.png",
                            .place = CellEffect::Place::OnCell,
                            .pause = kEffectPause,
                            .hidesSymbol = 2.9}},
               .resetsPause = true}} {}

ThemeSpec ExtraSpinRows::setUp(int themeId) {
    theme_.isShowWinNotify = theme_.keepsEmptyBoard = true;
    theme_.notifyResIndex = 2;
    theme_.flip_pic = {};
    theme_.frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}, {"extra/%d.png", 36}, {"freespin/%d.png", 36}};
    return {.id = themeId,
            .count = 11,
            .lines = 30,
            .grid = kThreeRows,
            .frameOffset = frameOffset_,
            .specialKeys = {"w", "s"}};
}

}
