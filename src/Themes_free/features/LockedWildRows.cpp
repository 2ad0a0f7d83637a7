/*
 * Assembles a machine from ready-made features: the constructor configures them on one theme, and
 * setUp writes the shared theme fields and returns the numbers for init.
 */
#include "Themes_free/features/LockedWildRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

// Only the cover, the draw order and the frame offset vary by machine; the offset is kept until
// setUp puts it in the spec.
LockedWildRows::LockedWildRows(Theme& owner, const Config& config)
    : theme_(owner), frameOffset_(config.frameOffset), sides{owner},
      filter{owner,
             {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1, 5}}}},
      locks{owner, config.cover}, order{owner, config.order},
      belowItems{owner, {.keys = SymbolSet{"s"}, .z = 10, .clearsAfterFreeSpins = true}},
      neighbours{owner, {.above = {.inEdgeRow = {"w", "s"}}}}, wildReelsFirst{owner} {}

ThemeSpec LockedWildRows::setUp(int themeId) {
    theme_.isShowWinNotify = true;
    theme_.notifyResIndex = 2;
    theme_.big_pic = {"w"};
    theme_.up_pic = {"s"};
    theme_.frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
    return {.id = themeId,
            .count = 10,
            .lines = 30,
            .grid = kThreeRows,
            .frameOffset = frameOffset_,
            .specialKeys = {"w", "s"}};
}

}
