/*
 * Keeps one symbol per reel, written by afterSkin as cells take their skins and read through of.
 */
#include "Themes_free/features/LastPlainSymbol.h"

#include "Model/Theme/Machine.h"

namespace casino {

void LastPlainSymbol::afterSkin(ReelCell& cell, const CellSlot& slot) {
    if (rules_.rollingOnly && slot.isResult()) return;
    if (remembers(cell.key)) colRandomList_[slot.col] = cell.key;
}

bool LastPlainSymbol::remembers(Symbol key) const {
    return rules_.keys.empty() ? key.isNumber() : rules_.keys.contains(key);
}

Symbol LastPlainSymbol::of(int reel) {
    const auto found = colRandomList_.find(reel);
    if (found != colRandomList_.end()) return found->second;
    // The draw is stored, so repeated calls give the same symbol until afterSkin replaces it.
    if (!rules_.keys.empty()) return colRandomList_[reel] = rng().pick(rules_.keys);
    return colRandomList_[reel] = rng().between(0, theme.count - 1);
}

}
