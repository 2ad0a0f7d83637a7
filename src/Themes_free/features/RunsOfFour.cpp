/*
 * Rewrites each symbol before its cell shows it, and sets the cell's drawing order afterwards. The
 * first screen has its own path; later symbols pass the filler swap, the run count and, on a
 * braking reel, the preloaded key. State is kept by column.
 */
#include "Themes_free/features/RunsOfFour.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

Symbol RunsOfFour::filterKey(Symbol key, const CellSlot& slot) {
    if (slot.initial) return firstScreenKey(key, slot);
    if (rules_.big && slot.index < 0 && key == rules_.big->key)
        key = rng().between(rules_.big->fillerFirst, rules_.big->fillerLast);
    key = continueRun(key, slot);

    const auto& braking = theme.ctl->preLoadStatckedItems;
    return slot.index == CellSlot::kRolling && braking.contains(slot.col) ? braking.at(slot.col).key : key;
}

void RunsOfFour::afterSkin(ReelCell& cell, const CellSlot& slot) {
    if (!rules_.big) return;
    const bool big = cell.key == rules_.big->key;
    if (slot.initial)
        cell.setZOrder(big ? 10 - slot.index : 0);
    else if (big && slot.index >= 0)
        cell.setZOrder(slot.isResult() ? 20 - slot.index : 10);
    else
        cell.setZOrder(1);
}

Symbol RunsOfFour::firstScreenKey(Symbol key, const CellSlot& slot) {
    FirstScreen& reel = initialPics[slot.col];
    if (slot.index == 1) reel.breakRow = rng().between(1, theme.row);
    // With a break row of 2, rows 1 and 2 share one key and row 3 brings the next. Row 1 has to
    // come first.
    if (slot.index == 1 || slot.index == reel.breakRow + 1) reel.key = key;
    return reel.key;
}

Symbol RunsOfFour::continueRun(Symbol key, const CellSlot& slot) {
    Run& run = stackedItems[slot.col];
    const bool isOpen = run.key && run.cnt < kRunLength;
    if (isOpen && !slot.isResult()) key = run.key;
    // A result keeps its own key, so a different one starts a new run at 1.
    const bool goesOn = isOpen && slot.index != 1 && key == run.key;
    run = {key, goesOn ? run.cnt + 1 : 1};
    return key;
}

}
