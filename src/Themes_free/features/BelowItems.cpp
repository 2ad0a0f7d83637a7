/*
 * Leaves a still copy of a big symbol in the place just below the window when its cell is moved to
 * the top of the column for reuse. The copy goes when the reel starts again, when another takes
 * its place, or with the free spins if the rules say so.
 */
#include "Themes_free/features/BelowItems.h"

#include "Model/Theme/CutLikeTheCells.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/FillerFilter.h"

namespace casino {

BelowItems::BelowItems(Theme& owner) : BelowItems(owner, {}) {}

BelowItems::BelowItems(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

// Runs while the cell still has its old key. On three rows the cell now stands in row 5, so the
// strip's copy is set five rows lower, in row 0, where the other branch puts its copy too.
void BelowItems::beforeReskin(ReelCell& cell, const CellSlot& slot) {
    if (slot.index != CellSlot::kSecondAbove || !keeps(cell.key, slot.col)) return;
    remove(slot.col);
    auto copy = theme.createPlainCell(cell.key, 0);
    if (rules_.inStrip.empty()) {
        copy->setPosition(theme.getCellPos({slot.col, 0}));
        const auto holder = theme.spinLayer->add<CutLikeTheCells>({.z = rules_.z}, theme.spinLayer->node);
        holder->addChild(std::move(copy));
        belowItem[slot.col] = holder;
        return;
    }
    // The cell has just been moved up past the window; the copy takes the place that it left.
    copy->setPosition(cell.x(), cell.y() - (theme.row + 2) * theme.getColHeight());
    belowItem[slot.col] = cell.parent()->addChild(std::move(copy), stripOrderOf(cell.key));
}

// The first band that holds the key decides; a key in none gets the common `z`.
int BelowItems::stripOrderOf(Symbol key) const {
    for (const auto& [keys, z] : rules_.inStrip)
        if (keys.contains(key)) return z;
    return rules_.z;
}

void BelowItems::onReelStart(int reel) {
    remove(reel);
}

void BelowItems::hideFreeSpinNode() {
    if (!rules_.clearsAfterFreeSpins) return;
    clearAboveWindow(theme, 1);
    removeAll();
}

void BelowItems::removeAll() {
    for (int reel : range(1, theme.col))
        remove(reel);
}

bool BelowItems::keeps(Symbol key, int) const {
    return (rules_.keys ? *rules_.keys : theme.big_pic).contains(key);
}

void BelowItems::remove(int reel) {
    if (const Ref<Node> copy = belowItem[reel]) copy->removeFromParent();
}

}
