/*
 * Swaps symbols that roll by, by chance, and passes first-screen and result symbols through
 * unchanged.
 */
#include "Themes_free/features/RollingSwaps.h"

#include "Model/Theme/Machine.h"

namespace casino {

Symbol RollingSwaps::adjustUpdateKey(Symbol key, bool free) {
    for (const Swap& swap : swaps_) {
        if (!swap.keys.contains(key)) continue;
        // The first swap that holds the key decides alone, even when its roll misses; 30 swaps on
        // rolls 1 to 30.
        const int percent = free ? swap.freePercent.value_or(swap.percent) : swap.percent;
        const Symbol to = free && swap.freeTo ? swap.freeTo : swap.to;
        return rng().between(1, 100) <= percent ? to : key;
    }
    return key;
}

Symbol RollingSwaps::filterKey(Symbol key, const CellSlot& slot) {
    if (slot.initial || slot.isResult()) return key;
    return adjustUpdateKey(key, slot.free);
}

}
