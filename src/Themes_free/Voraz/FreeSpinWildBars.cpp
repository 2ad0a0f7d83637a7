/*
 * Builds spinning strips with wild bars and dresses the cells that show them. The strip carries
 * three keys, which filterKey turns into one shared key plus a piece number, and afterSkin reads
 * that number to hang the picture. The number is a single field, so the two must run one after the
 * other for the same cell. The stop guard remembers the reels it has passed until cleanStatus
 * forgets them.
 */
#include "Themes_free/Voraz/FreeSpinWildBars.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr int kMiddle = 2;
constexpr int kFewestDraws = 1, kMostDraws = 20;

}

bool FreeSpinWildBars::checkIsWildBar(int reel) const {
    return theme.retColumn(reel) == SymbolList::filled(theme.row, "w");
}

bool FreeSpinWildBars::isWildBar(CellPos pos) const {
    return theme.retCell(pos)->key == kPiece;
}

void FreeSpinWildBars::cleanStatus() {
    colCheckedFlag.clear();
}

std::optional<SymbolList> FreeSpinWildBars::getFrames(int, std::optional<int> length) {
    SymbolList strip;
    // With length 10 and three rows this makes 15 draws, but a bar adds three symbols for one
    // draw, so the strip can be longer. The argument of value_or is evaluated even when length is
    // given, so a random number is used up either way.
    for (int draws = length.value_or(rng().between(kFewestDraws, kMostDraws)) + theme.row + 2; draws > 0; --draws) {
        const Symbol key = rng().pick(theme.keys);
        if (key == "w" && theme.inFreeSpins() && rng().chance(kBarChance))
            strip.append({kBottom, kPiece, kTop});
        else
            strip.push(key);
    }
    return strip;
}

bool FreeSpinWildBars::checkColEnterStop(const SymbolList&, int reel) {
    // A reel passes the guard once; clearing again would drop whatever was queued since.
    if (!theme.inFreeSpins() || colCheckedFlag.contains(reel)) return true;
    SymbolList& queue = theme.ctl->caches[reel];
    // A middle or top piece in front means the bar's bottom has already left the queue. A bottom
    // piece in front has not begun, so the whole bar can be dropped.
    if (!queue.empty() && (queue.front() == kPiece || queue.front() == kTop)) return false;
    colCheckedFlag.push(reel);
    queue.clear();
    return true;
}

Symbol FreeSpinWildBars::filterKey(Symbol key, const CellSlot& slot) {
    piece_.reset();
    if (slot.initial) return key == kPiece || key == kBottom || key == kTop ? theme.getNormalKey(slot.col) : key;
    if (slot.isResult()) {
        // Two wilds of three stay plain symbols, since the whole column must match.
        const bool bar = key == "w" && theme.inFreeSpins() &&
                         (slot.matrix ? slot.matrix->valueOr(slot.col) == SymbolList::filled(theme.row, "w")
                                      : checkIsWildBar(slot.col));
        if (bar) piece_ = slot.index;
    } else if (key == kBottom) {
        piece_ = 1;
    } else if (key == kPiece) {
        piece_ = kMiddle;
    } else if (key == kTop) {
        piece_ = theme.row;
    }
    return piece_ ? Symbol(kPiece) : key;
}

void FreeSpinWildBars::afterSkin(ReelCell& cell, const CellSlot& slot) {
    // Restores the centred anchor on a cell that may have shown a piece before.
    if (!piece_) return cell.setAnthor(0.5);
    cell.setAnthor(*piece_ == 1 ? rules_.bottomAnchor : *piece_ == kMiddle ? 0.5 : rules_.topAnchor);
    if (rules_.resultMiddleZ && slot.isResult() && *piece_ == kMiddle)
        cell.setZOrder(*rules_.resultMiddleZ);
    else if (rules_.pieceZ)
        cell.setZOrder(*rules_.pieceZ);
}

}
