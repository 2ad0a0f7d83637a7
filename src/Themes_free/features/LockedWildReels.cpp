/*
 * In free spins, each reel from 2 to 4 gets one chance to be covered by a stack of wild pictures
 * as it stops. Locking puts up the stack and hides or backs the cells beneath, filterKey changes
 * what those cells draw, and hideFreeSpinNode undoes it all and gives the chances back.
 */
#include "Themes_free/features/LockedWildReels.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"

namespace casino {

namespace {

constexpr int kFirstReel = 2, kLastReel = 4;
constexpr int kStackZ = SpinLayer::kEffectsZ - 1;

}

void LockedWildReels::onReelStop(int reel) {
    if (!theme.inFreeSpins() || reel < kFirstReel || reel > kLastReel || enterFsFlagList.contains(reel)) return;
    // Recorded before the column is tested, so a reel that lands without a full column of wilds
    // has used its chance too.
    enterFsFlagList.push(reel);
    if (theme.retColumn(reel) == SymbolList::filled(theme.row, "w")) lock(reel);
}

void LockedWildReels::lock(int reel) {
    const auto stack = fixedList[reel] = theme.spinLayer->add<Node>({.z = kStackZ, .name = "lockedReel"});
    if (cover_ == Cover::Plate)
        stack->add<Sprite>({.position = theme.getCellPos((theme.row + 1) / 2.0, reel)}, theme.getPic("floor2.png"));
    else
        showCells(reel, false);
    // From the top down, so that each wild covers the one above it.
    for (int row : range(theme.row, 1, -1))
        stack->add<Sprite>({.position = theme.getCellPos({reel, row})}, theme.pictureOf("w"));
}

Symbol LockedWildReels::filterKey(Symbol key, const CellSlot& slot) {
    const bool covered = cover_ == Cover::Plate && slot.isResult() && isLocked(slot.col);
    return covered && key == "w" ? theme.getNormalKey(slot.col) : key;
}

void LockedWildReels::hideFreeSpinNode() {
    // The exchange empties the map first, so isLocked already answers false while the stacks come
    // down.
    for (const auto& [reel, stack] : std::exchange(fixedList, {})) {
        stack->removeFromParent();
        showCells(reel, true);
    }
    enterFsFlagList.clear();
}

void LockedWildReels::showCells(int reel, bool shown) {
    for (const auto& cell : theme.spinLayer->spins[reel]->cells)
        cell->setVisible(shown);
}

}
