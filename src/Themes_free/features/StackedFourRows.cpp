/*
 * Builds a machine out of ready-made features and supplies its theme settings, leaving just the
 * scatter's own effect and its still copy to be handled here.
 */
#include "Themes_free/features/StackedFourRows.h"

#include "Model/Theme/Theme.h"

namespace casino {

// `strips` must stay declared before `order`: its constructor fills `stacked_pic`, which `order`
// reads from the owner.
StackedFourRows::StackedFourRows(Theme& owner, const Config& config)
    : ThemeFeature(owner), config_(config), strips{owner, {.keys = {0, 1, 2, 3, "s"}, .length = 4}},
      filter{owner, {{.keys = {"w"}, .barredReels = {1, 5}}}},
      order{owner, {.bands = {{owner.stacked_pic, 20}}, .firstScreenDrop = 10, .resultsOnly = true}}, belowItems{owner},
      speedUp{owner, {.cellsBefore = 6}},
      effects{owner, {.wild = {{.pattern = "wild/%d.png", .above = Copy::Big, .below = Copy::Big}}}} {}

ThemeSpec StackedFourRows::setUp(int themeId) {
    theme.keepsEmptyBoard = theme.scanRules.allScatters = theme.fillsUnclassed = true;
    theme.big_pic = theme.stacked_pic;
    theme.flip_pic = {0, 1, 2, 3};
    return {.id = themeId,
            .count = 10,
            .lines = 50,
            .grid = kFourRows,
            .frameOffset = config_.frameOffset,
            .specialKeys = {"w", "s"}};
}

std::optional<double> StackedFourRows::animateItem(Symbol, CellPos pos, bool) {
    // Row 1 gets z 4 and row 4 gets z 1, so where effects overlap the one with the smaller row
    // number lies on top.
    return playCellEffect(theme, pos, {.pattern = "scatter/%d.png", .below = Copy::Big, .z = 5 - pos.row}).duration;
}

std::optional<bool> StackedFourRows::addExtraItem(Node&, CellPos pos, double) {
    if (theme.retSymbol(pos) == "s") return false;
    return std::nullopt;
}

}
