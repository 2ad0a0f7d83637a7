/*
 * Builds a machine from shared features and offers two free functions that turn reels wild. The
 * constructor spreads one config over the pick, the side pictures, the filler filter and the draw
 * order, and `setUp` passes the tall set and the frame offset on to the theme. `sendWildReels`
 * only times a callback for each reel, while `turnReelWild` changes a reel's cells, scan and
 * result.
 */
#include "Themes_free/features/ScatterPickRows.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

ScatterPickRows::ScatterPickRows(Theme& owner, const Config& config)
    : pick{owner, {.look = config.look}}, theme_(owner), frameOffset_(config.frameOffset), tall_(config.tall),
      sides{owner, config.innerSides ? SidesBehind::Rules{.innerPair = config.frameOffset, .hidesOuterPair = true}
                                     : SidesBehind::Rules{}},
      filter{owner,
             {{.keys = {"s"}, .barredReels = {2, 4}, .notAboveWindow = config.tall.contains("s"), .oncePerReel = true},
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

bool turnReelWild(Theme& theme, int reel, bool showsWilds) {
    Specials& scan = theme.ctl->specials;
    for (int row : range(1, theme.row)) {
        const Ref<ReelCell> cell = theme.retCell({reel, row});
        cell->key = "w";
        cell->removeChildByName(ReelCell::kOverlay);
        scan.w.add({reel, row});
        // Without `showsWilds` the cells change their key but keep their pictures.
        if (!showsWilds) continue;
        cell->sprite->setPicture(theme.pictureOf("w"));
        cell->setZOrder(0);
    }
    // Copied before the clear below, since the result's rewrite and the return value both need
    // these rows.
    const Rows scatters = scan.s.rows(reel);
    for (int row : scatters)
        theme.ctl->rets["item_list"][reel].set(row, "w");
    scan.s.clear(reel);
    scan.d.clear(reel);
    return !scatters.empty();
}

void sendWildReels(Theme& theme, Value& rets, double stagger, double showTime, const Callback<void(int)>& show) {
    const List<int> reels = rets.take("theme_farm_ship_reel").asInts();
    if (reels.empty()) return theme.handOn();
    theme.playMusic("w3", true);
    // The result counts reels from 0, places count from 1: {0, 2} shows reel 1 at once and reel 3
    // one `stagger` later. A reel out of range is skipped but keeps its time.
    for (int place : reels.indices())
        if (const int reel = reels[place] + 1; reel >= 1 && reel <= theme.col)
            theme.after(stagger * (place - 1), [show, reel] { show(reel); });
    theme.handOn(stagger * (reels.size() - 1) + showTime);
}

}
