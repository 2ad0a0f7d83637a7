#include "Themes_free/features/ScatterPickRows.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

ScatterPickRows::ScatterPickRows(Theme& owner, const Config& config)
    : pick{owner, {.look = config.look}}, theme_(owner), frameOffset_(config.frameOffset), tall_(config.tall),
      sides{owner}, filter{owner,
                           {{.keys = {"s"}, .barredReels = {2, 4}, .notAboveWindow = true, .oncePerReel = true},
                            {.keys = {"w"}, .barredReels = {1}}}},
      order{owner, config.order}, belowItems{owner}, speedUp{owner, {.onlyReel = 5, .scattersOn = {1, 3}}} {}

ThemeSpec ScatterPickRows::setUp(int themeId) {
    theme_.big_pic = tall_;
    theme_.keepsEmptyBoard = true;
    return {.id = themeId,
            .count = 10,
            .lines = 30,
            .grid = kThreeRows,
            .frameOffset = frameOffset_,
            .specialKeys = {"w", "s"}};
}

bool turnReelWild(Theme& theme, int reel) {
    Specials& scan = theme.ctl->specials;
    for (int row : range(1, theme.row)) {
        const Ref<ReelCell> cell = theme.retCell({reel, row});
        cell->key = "w";
        cell->removeChildByName(ReelCell::kOverlay);
        scan.w.add({reel, row});
    }
    const Rows scatters = scan.s.rows(reel);
    for (int row : scatters)
        theme.ctl->rets["item_list"][reel].set(row, "w");
    scan.s.clear(reel);
    scan.d.clear(reel);
    return !scatters.empty();
}

}
