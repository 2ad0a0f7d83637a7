/*
 * Turns the cells that the server names into wilds once the derived machine's show has run its
 * delay. Each cell fades its old picture, takes the wild's key, plays the forming frames and is
 * then entered in the scan and the matrix. The step hands on after the delay, the fade and the
 * frames, added up.
 */
#include "Themes_free/features/SymbolsToWild.h"

#include "Model/Theme/Machine.h"

namespace casino {

namespace {

constexpr std::string_view kStep = "symbol_update_to_wild";
constexpr double kFps = 12;
constexpr double kFadeTime = 1;
/// In the column, for frames that play over a cell which stays in view.
constexpr int kFormingZ = 10;

}

void SymbolsToWild::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { symbol_update_to_wild(rets); });
}

void SymbolsToWild::symbol_update_to_wild(Value& rets) {
    const Cells fromZero = toCells(rets.take(kStep));
    if (fromZero.empty()) return theme.handOn();

    const double delay = showOverlay();
    theme.playMusic("w2", true);
    // The server counts columns and rows from zero, the reels from one: {0, 2} is column 1, row 3.
    // Cells outside the window are passed over.
    for (const auto [col, row] : fromZero)
        if (const CellPos pos{col + 1, row + 1}; theme.isInWindow(pos))
            theme.after(delay, [this, pos] { changeToWild(pos); });
    // With a delay of 2 and 24 frames this is 2 + 1 + 24 / 12 = 5 seconds.
    theme.handOn(delay + kFadeTime + rules_.formingFrames / kFps);
}

void SymbolsToWild::changeToWild(CellPos pos) {
    theme.playMusic("w3", true);
    ReelCell& cell = *theme.retCell(pos);
    // Must come before the key changes, as the fading copy takes its picture from the old key.
    fadeOldPicture(cell);
    cell.removeChildByName(ReelCell::kOverlay);
    cell.key = "w";
    cell.setZOrder(0);

    const auto reskin = [this, &cell, pos] { theme.updateCellSprite(cell, "w", {.col = pos.col, .index = pos.row}); };
    if (rules_.keepsOldPicture) {
        cell.after(*rules_.keepsOldPicture, reskin);
    } else {
        // The wild is dressed at once but hidden, and shows when the forming frames end.
        reskin();
        cell.setVisible(false);
        cell.run(act::sequence(act::delay(rules_.formingFrames / kFps), act::show()));
    }
    const auto forming = addFrameAnimation(
        cell.parent(),
        {.pattern = theme.getPic("toWild/%d.png"), .count = rules_.formingFrames, .position = cell.position()});
    forming.node->setZOrder(rules_.keepsOldPicture ? kFormingZ : cell.zOrder());
    enterInResult(pos);
}

void SymbolsToWild::fadeOldPicture(ReelCell& cell) {
    cell.parent()
        ->add<Sprite>({.position = cell.position(), .z = cell.zOrder()}, theme.pictureOf(cell.key ? cell.key : "w"))
        ->run(act::sequence(act::fadeOut(kFadeTime), act::removeSelf()));
}

void SymbolsToWild::enterInResult(CellPos pos) {
    Specials& scan = theme.ctl->specials;
    // A cell may be a wild already, and must not be listed twice.
    if (!scan.w.has(pos)) scan.w.add(pos);
    // The cell no longer shows these symbols, so the scan must not find them here.
    scan.s.remove(pos);
    scan.d.remove(pos);
    if (Value column = theme.ctl->rets["item_list"][pos.col]) column.set(pos.row, "w");
}

}
