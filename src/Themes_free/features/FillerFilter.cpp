/*
 * Keeps chosen symbols out of places where a rule bars them, putting the reel's normal key there
 * instead. filterKey tries the rules in order and stops at the first refusal; a symbol let into
 * the first screen has its reel noted for oncePerReel.
 */
#include "Themes_free/features/FillerFilter.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

FillerFilter::FillerFilter(Theme& owner, std::initializer_list<Rule> rules) : ThemeFeature(owner) {
    for (const Rule& rule : rules)
        filters_.push_back({rule});
}

Symbol FillerFilter::filterKey(Symbol key, const CellSlot& slot) {
    for (Filter& filter : filters_) {
        if (!filter.rule.keys.contains(key)) continue;
        if (refuses(filter, slot)) return theme.getNormalKey(slot.col);
        if (slot.initial) filter.initialPics.push(slot.col);
    }
    return key;
}

bool FillerFilter::refuses(const Filter& filter, const CellSlot& slot) const {
    const Rule& rule = filter.rule;
    if (rule.freeSpinsOnly && !slot.free) return false;
    if (rule.baseGameOnly && slot.free) return false;
    const bool barred = rule.barredReels.contains(slot.col);
    // The first screen is settled here, so the rules below concern only rolling and result cells.
    if (slot.initial)
        return (barred && rule.scope != Scope::RollingOnly) || (rule.notAboveWindow && slot.index > theme.row) ||
               (rule.oncePerReel && filter.initialPics.contains(slot.col));
    if (rule.barredInFreeSpins && slot.free && !slot.isResult()) return true;
    // This rule decides alone: barredReels is not consulted once it is set.
    if (rule.barredOnceResultIsIn) return !slot.isResult() && theme.ctl && theme.ctl->rets["item_list"];
    return barred && (slot.isResult() ? rule.scope == Scope::Always : rule.scope != Scope::FirstScreen);
}

// With three rows and cells at 2, rows 4 and 5 of each reel get normal keys.
void clearAboveWindow(Theme& theme, int cells) {
    theme.ctl->caches.clear();
    for (int reel : range(1, theme.col))
        for (int row : range(theme.row + 1, theme.row + cells))
            theme.updateCellSprite(*theme.retCell({reel, row}), theme.getNormalKey(reel), {.col = reel});
}

}
