/*
 * Makes single "w" results look like parts of one tall picture while the reels roll and when they
 * stop. Strips are filled with whole bars of piece keys, filterKey turns those into "w" and notes
 * the piece, and afterSkin hangs the picture by it. leadIn and tail complete a bar that the window
 * cuts off below or above.
 */
#include "Themes_free/features/WildBars.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr double kScatterAboveChance = 1.0 / 13;

}

std::optional<int> WildBars::getWPosInRet(const SymbolList& result, int row) {
    if (result.valueOr(row) != "w") return std::nullopt;
    const int length = result.size();
    // A plain symbol above means that the bar's top is in view, so pieces count down from there.
    // With three rows, wild, wild, plain gives pieces 2 and 3.
    for (int above : range(row + 1, length))
        if (result[above] != "w") return length + 1 - (above - row);
    // A plain symbol below means that the bar starts just over it: plain, wild, wild gives pieces
    // 1 and 2. A full reel gives the row itself.
    for (int below : range(row - 1, 1, -1))
        if (result[below] != "w") return row - below;
    return row;
}

bool WildBars::checkIsWildBar(int reel) const {
    return theme.retColumn(reel) == SymbolList::filled(theme.row, "w");
}

Vec2 WildBars::anchorOfPiece(std::optional<int> piece) const {
    return piece ? Vec2{0.5, rules_.anchors.clamped(*piece)} : anchors::center;
}

Vec2 WildBars::anchorAt(CellPos pos) const {
    return anchorOfPiece(getWPosInRet(theme.retColumn(pos.col), pos.row));
}

std::optional<SymbolList> WildBars::getFrames(int reel, std::optional<int> length) {
    SymbolList strip;
    for (int draws = stripDraws(length); draws > 0; --draws) {
        const Symbol key = rng().pick(theme.keys);
        if (key != "w")
            strip.push(key);
        else if (rng().chance(rules_.barChance))
            strip.append(rules_.pieces);
        else
            strip.push(theme.getNormalKey(reel));
    }
    return strip;
}

Symbol WildBars::filterKey(Symbol key, const CellSlot& slot) {
    // A result holds plain "w" keys, so the piece comes from the neighbours; on a strip the key
    // itself names it. afterSkin reads piece_ for the same cell, so it must follow this call.
    if (slot.isResult())
        piece_ = getWPosInRet(slot.matrix ? slot.matrix->valueOr(slot.col) : theme.retColumn(slot.col), slot.index);
    else
        piece_ = rules_.pieces.indexOf(key);
    return rules_.pieces.contains(key) ? "w" : key;
}

void WildBars::afterSkin(ReelCell& cell, const CellSlot&) {
    cell.setAnthor(anchorOfPiece(cell.key == "w" ? piece_ : std::nullopt).y);
}

bool WildBars::isMidRun(const SymbolList& queue) const {
    // From piece 2 on, the bar has already begun to roll in and must not be cut there. Piece 1 or
    // any other key is no such place.
    return rules_.pieces.indexOf(queue.front()) > 1;
}

std::optional<SymbolList> WildBars::leadIn(const SymbolList& result, int reel) {
    const std::optional<int> lowest = getWPosInRet(result, 1);
    if (!lowest) return std::nullopt;
    // If the bottom row shows piece 3, pieces 1 and 2 roll in first; at piece 1 nothing is cut off
    // and the queue stays.
    return *lowest == 1 ? queueOf(reel) : pieces(1, *lowest - 1);
}

std::optional<SymbolList> WildBars::tail(const SymbolList& result, int reel) {
    const std::optional<int> highest = getWPosInRet(result, result.size());
    const Symbol plain = theme.getNormalKey(reel);
    // If the top row shows piece 2 of 3, piece 3 follows; a bar that ends at the top row leaves
    // nothing to add.
    if (rules_.tail == Tail::RestOfBar) return highest ? pieces(*highest + 1, rules_.pieces.size()) : SymbolList{plain};
    if (highest) return SymbolList{plain};
    return SymbolList{rng().chance(kScatterAboveChance) ? "s" : theme.getNormalKey(reel), plain};
}

SymbolList WildBars::pieces(int first, int last) const {
    SymbolList keys;
    for (int piece : range(first, last))
        keys.push(rules_.pieces.clamped(piece));
    return keys;
}

}
