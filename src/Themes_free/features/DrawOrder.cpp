/*
 * Gives each reel cell its z-order from its symbol and its slot whenever it is skinned.
 */
#include "Themes_free/features/DrawOrder.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"

namespace casino {

void DrawOrder::afterSkin(ReelCell& cell, const CellSlot& slot) {
    cell.setZOrder(orderOf(cell.key, slot));
}

// The tests run from special to general, and the first match wins, in `bands` too. A band of 100
// gives 97 in row 3.
int DrawOrder::orderOf(Symbol key, const CellSlot& slot) const {
    if (rules_.resultsOnly && !slot.initial && !slot.isResult()) return 0;
    if (rules_.aboveResult && !slot.initial && slot.index == CellSlot::kAbove) return *rules_.aboveResult;
    for (const Band& band : rules_.bands) {
        if (!band.keys.contains(key)) continue;
        return band.flat ? band.z : band.z - placeOf(slot) - (slot.initial ? rules_.firstScreenDrop : 0);
    }
    if (slot.initial && rules_.othersOnFirstScreen) return *rules_.othersOnFirstScreen;
    return rules_.others ? *rules_.others - placeOf(slot) : 0;
}

int DrawOrder::placeOf(const CellSlot& slot) const {
    if (slot.initial) return slot.index;
    // With four rows the cell above counts as 5, below row 4 in order; left at -1 it would come
    // out above its band.
    if (slot.index == CellSlot::kAbove && rules_.above != Above::OverTheResult) return theme.row + 1;
    if (slot.index == CellSlot::kSecondAbove && rules_.above == Above::BothAsRows) return theme.row + 2;
    return slot.index;
}

}
