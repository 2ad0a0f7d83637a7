/*
 * Bundles the features that a 50-line machine with an appearing wild bar is made of, and sets the
 * theme fields they share. The constructor wires the features to one theme, `setUp` hands back the
 * numbers for the machine's own `init`, and a winning wild plays its frames at the anchor that its
 * piece of the bar has.
 */
#include "Themes_free/features/AppearingWildBar.h"

#include "Model/Theme/Theme.h"

namespace casino {

// `appear` is given `bars` itself, so both work on the same bars.
AppearingWildBar::AppearingWildBar(Theme& owner, const Config& config)
    : ThemeFeature(owner), config_(config), sides{owner, {.innerPair = config.innerSides}},
      filter{owner,
             {{.keys = {"s"}, .notAboveWindow = true, .oncePerReel = true}, {.keys = {"a"}, .oncePerReel = true}}},
      bars{owner, {.pieces = {"wBefore", "w", "wAfter"}, .anchors = config.anchors, .barChance = 1.0 / 3}},
      appear{owner, bars, {}},
      order{owner, {.bands = {{.keys = {"s"}, .z = 20}, {.keys = {"w"}, .z = 10, .flat = true}}}},
      belowItems{owner, {.z = 10}}, speedUp{owner, {.reelsBefore = 2, .baseGameOnly = true}}, jackpotSymbol{owner} {}

ThemeSpec AppearingWildBar::setUp(int themeId) {
    theme.isShowWinNotify = true;
    theme.notifyResIndex = 2;
    theme.big_pic = {"s"};
    if (config_.flipped) theme.flip_pic = *config_.flipped;
    // The extra keys go between the fixed ones, and "a" comes last.
    SymbolList keys = {"w", "s"};
    for (const Symbol& key : config_.moreKeys)
        keys.push(key);
    keys.push("a");
    return {.id = themeId,
            .count = 10,
            .lines = 50,
            .grid = kThreeRows,
            .frameOffset = config_.frameOffset,
            .specialKeys = std::move(keys)};
}

void AppearingWildBar::runWildAction(CellPos pos, const WinShow&) {
    playCellEffect(theme, pos, {.pattern = "wild/%d.png", .pause = 3, .anchor = bars.anchorAt(pos), .z = 1});
}

}
