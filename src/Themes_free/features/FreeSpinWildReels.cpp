/*
 * Keeps the list of wild reels and turns what rolls by on them into wilds during free spins. The
 * control's queues are emptied as a round starts and ends and, when the list follows results,
 * after each free spin.
 */
#include "Themes_free/features/FreeSpinWildReels.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

#include <algorithm>

namespace casino {

void FreeSpinWildReels::onSpinStop(Value&) {
    if (!follows_ || !theme.inFreeSpins()) return;
    List<int> marked;
    for (int reel : range(1, theme.col)) {
        const SymbolList column = theme.retColumn(reel);
        // `all_of` holds for an empty column, so without the first test such a reel would count as
        // wild.
        if (!column.empty() && std::ranges::all_of(column, [](Symbol key) { return key == "w"; })) marked.push(reel);
    }
    cleanColCaches();
    // With no all-wild reel the earlier list stays.
    if (!marked.empty()) wildReelsList = marked;
}

void FreeSpinWildReels::enterFreeSpin() {
    if (!std::exchange(isEnteredFree, true)) cleanColCaches();
}

void FreeSpinWildReels::hideFreeSpinNode() {
    isEnteredFree = false;
    cleanColCaches();
}

Symbol FreeSpinWildReels::filterKey(Symbol key, const CellSlot& slot) {
    if (slot.isResult() || !theme.inFreeSpins() || !wildReelsList.contains(slot.col)) return key;
    return "w";
}

void FreeSpinWildReels::cleanColCaches() {
    if (theme.ctl) theme.ctl->caches.clear();
}

}
