/*
 * Keeps a list of sprite copies for each reel, all on one layer that is made with the first copy.
 * A reel's list is emptied as it starts and filled from the result as it stops; kept results and
 * the initial cells fill it too.
 */
#include "Themes_free/features/BiggerSymbols.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"

namespace casino {

namespace {

/// Over the reels, under the effects.
constexpr int kMidLayerZ = SpinLayer::kEffectsZ - 1;
constexpr int kSpareRows = 2;

}

BiggerSymbols::BiggerSymbols(Theme& owner, SymbolSet keys) : ThemeFeature(owner), bigger_pic(std::move(keys)) {}

void BiggerSymbols::onReelStart(int reel) {
    cleanBiggerCol(reel);
}

// Adds without clearing, so it relies on `onReelStart` having emptied the reel.
void BiggerSymbols::onReelStop(int reel) {
    for (int row : range(1, theme.row))
        createAndShowBiggerSprite(theme.retSymbol({reel, row}), {reel, row});
}

void BiggerSymbols::setItemList(const SymbolMatrix& kept, bool) {
    if (kept.empty()) return;
    for (int reel : range(1, theme.col)) {
        cleanBiggerCol(reel);
        for (int row : range(1, std::min(theme.row, kept.valueOr(reel).size())))
            createAndShowBiggerSprite(kept[reel][row], {reel, row});
    }
}

// Cells past the window's last row are skipped, as they do not rest in view.
void BiggerSymbols::afterSkin(ReelCell& cell, const CellSlot& slot) {
    if (slot.initial && slot.index <= theme.row) createAndShowBiggerSprite(cell.key, {slot.col, slot.index});
}

void BiggerSymbols::setVisible(Symbol key, bool visible) {
    for (const auto& [reel, copies] : colBiggerSet)
        for (const Copy& copy : copies)
            if (copy.key == key && copy.sprite) copy.sprite->setVisible(visible);
}

void BiggerSymbols::cleanBiggerCol(int reel) {
    for (const Copy& copy : std::exchange(colBiggerSet[reel], {}))
        if (copy.sprite) copy.sprite->removeFromParent();
}

// Further right and lower copies lie over the others.
void BiggerSymbols::createAndShowBiggerSprite(Symbol key, CellPos pos) {
    if (!isBigger(key)) return;
    if (!midLayer) midLayer = theme.spinLayer->add<Node>({.z = kMidLayerZ, .name = "midLayer"});
    // The reel outweighs the row: with 3 rows, reel 2 gives 9 for row 1 and 7 for row 3, while
    // reel 3 starts at 12.
    const int z = (theme.row + kSpareRows) * pos.col - pos.row;
    colBiggerSet[pos.col].push(
        {key, pos.row, midLayer->add<Sprite>({.position = theme.getCellPos(pos), .z = z}, theme.pictureOf(key))});
}

}
