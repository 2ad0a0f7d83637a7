/*
 * Swaps big symbols of the initial fill by what earlier calls recorded for the same reel, so
 * results depend on call order.
 */
#include "Themes_free/features/OneBigKind.h"

#include "Model/Theme/Theme.h"

namespace casino {

Symbol OneBigKind::filterKey(Symbol key, const CellSlot& slot) {
    if (!slot.initial) return key;
    if (key == "s") reelsWithScatter_.push(slot.col);
    if (!theme.big_pic.contains(key)) return key;
    if (reelsWithScatter_.contains(slot.col)) return theme.getNormalKey(slot.col);
    // The first big symbol stays: after a 0, a later 1 on that reel becomes 0.
    return noNameCache.try_emplace(slot.col, key).first->second;
}

}
