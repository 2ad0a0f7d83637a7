/*
 * Sets up a machine around a wild bar of four pieces, mostly by handing rules to shared features.
 * The pieces `w_1` to `w_4` are named alike in the filler filter and in the bars, and the anchors
 * from the config serve both the bars and the win effect.
 */
#include "Themes_free/features/SlidingWildBar.h"

#include "Model/Theme/Theme.h"

namespace casino {

namespace {

constexpr double kEffectPause = 2.9;

}

SlidingWildBar::SlidingWildBar(Theme& owner, const Config& config)
    : ThemeFeature(owner), flipped_(config.flipped),
      filter{owner,
             {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true},
              {.keys = {"w", "w_1", "w_2", "w_3", "w_4"}, .barredReels = {1}}}},
      bars{owner,
           {.pieces = {"w_1", "w_2", "w_3", "w_4"},
            .anchors = config.anchors,
            .barChance = 0.25,
            .tail = WildBars::Tail::NoPieces}},
      slide{owner, config.slide}, order{owner, config.order}, belowItems{owner},
      speedUp{owner, {.onlyReel = 3, .scattersOn = {1, 2}}},
      effects{owner,
              {.scatter = {{.pattern = "scatter/%d.png", .pause = kEffectPause}},
               .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18}},
               .resetsPause = true}} {}

ThemeSpec SlidingWildBar::setUp(int themeId) {
    theme.keepsEmptyBoard = true;
    theme.big_pic = {"s"};
    theme.bar_pic = {"w"};
    theme.flip_pic = flipped_;
    theme.frameAnimate = {{"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}};
    return {
        .id = themeId, .count = 11, .lines = 50, .grid = kFourRows, .frameOffset = {51, 36}, .specialKeys = {"w", "s"}};
}

// The effect covers the whole bar, so the winning row is replaced by row 1 and the picture hangs
// by the first piece's anchor: a win at reel 3, row 4 plays from reel 3, row 1.
void SlidingWildBar::runWildAction(CellPos pos, const WinShow&) {
    playCellEffect(theme, {pos.col, 1},
                   {.pattern = "wild/%d.png", .pause = kEffectPause, .anchor = bars.anchorOfPiece(1)});
}

}
