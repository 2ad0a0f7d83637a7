#include "Themes_free/features/LastPlainSymbol.h"

#include "Model/Theme/Machine.h"

namespace casino {

void LastPlainSymbol::afterSkin(ReelCell& cell, const CellSlot& slot) {
    if (cell.key.isNumber()) colRandomList_[slot.col] = cell.key;
}

Symbol LastPlainSymbol::of(int reel) {
    const auto found = colRandomList_.find(reel);
    if (found != colRandomList_.end()) return found->second;
    return colRandomList_[reel] = rng().between(0, theme.count - 1);
}

}
