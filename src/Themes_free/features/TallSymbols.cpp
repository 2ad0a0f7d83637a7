/*
 * Works out which third of a three-cell symbol each cell shows, and completes symbols that the
 * window cuts. The part of a result cell is read from its neighbours, or from a random phase where
 * one key fills the reel. The base class uses it to roll in the missing parts below and above the
 * window. The derived class deals the strips of free spins and dresses cells in two steps:
 * filterKey stores the part, and afterSkin hangs the picture by it, so the two must run in that
 * order for the same cell.
 */
#include "Themes_free/features/TallSymbols.h"

#include "Model/Theme/Machine.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kTallKeys[] = {0, 1};
/// On the inner reels; the outer ones have no wilds, and strips of a fixed length.
constexpr double kWildChance = 1.0 / 9;
// Each draw adds three keys, so an outer strip has 15.
constexpr int kOuterReelDraws = 5;

/// The strip keys of a tall symbol from the bottom up, the middle one being the key of its picture.
const SymbolList& partsOf(Symbol key) {
    // The lists count from one, so a part number is also the index of its key.
    static const SymbolList first{"0_f_b", "0_f", "0_f_a"}, second{"1_f_b", "1_f", "1_f_a"};
    return key == 0 ? first : second;
}

bool canBeTall(Symbol key) {
    return key == 0 || key == 1;
}

}

int partInResult(const SymbolList& result, int row, const std::function<int()>& phase) {
    constexpr int kBottom = TallSymbols::kBottom, kMiddle = TallSymbols::kMiddle, kTop = TallSymbols::kTop;
    const Symbol key = result.valueOr(row);
    const int rows = result.size();
    // The neighbours tell nothing when all are alike. Phase 1 over four rows gives top, bottom,
    // middle, top. The phase is asked for only here.
    if (leadingRun(result) == rows) return wrapIndex(row - phase(), kTop);

    const auto holds = [&](int other) { return result.valueOr(other) == key; };
    // At the edges the run's length decides. From the bottom up, 0 0 x x is a symbol cut below,
    // with its middle in row 1 and its top in row 2; x 0 0 0 is a whole one from row 2 to row 4.
    if (row == 1) return !holds(2) ? kTop : holds(3) ? kBottom : kMiddle;
    if (row == rows) return !holds(row - 1) ? kBottom : holds(row - 2) ? kTop : kMiddle;
    return !holds(row + 1) ? kTop : holds(row - 1) ? kMiddle : kBottom;
}

std::optional<int> ThreeCellSymbols::getFreeitemPos(const SymbolList& result, int reel, int row) {
    if (!hasParts(result.valueOr(row))) return std::nullopt;
    return partInResult(result, row, [this, reel] { return phaseOf(reel); });
}

int ThreeCellSymbols::phaseOf(int reel) {
    // Drawn once and kept until the next cleanStatus, so that all rows of the reel and both its
    // edges agree on one division.
    if (!tbColRandom.contains(reel)) tbColRandom[reel] = rng().between(1, 3);
    return tbColRandom[reel];
}

CellPos ThreeCellSymbols::middleOf(CellPos pos) const {
    // A top part (3) in row 1 has its middle in row 0. A cell without a part counts as its own
    // middle.
    return {pos.col, pos.row + kMiddle - theme.retCell(pos)->wPos.value_or(kMiddle)};
}

void ThreeCellSymbols::cleanStatus() {
    StopGate::cleanStatus();
    tbColRandom.clear();
}

SymbolList ThreeCellSymbols::partRange(Symbol key, int first, int last) const {
    SymbolList keys;
    for (int part : range(first, last))
        keys.push(partKeys(key)[part]);
    return keys;
}

std::optional<SymbolList> ThreeCellSymbols::leadIn(const SymbolList& result, int reel) {
    if (!isDrawnTall(result.front())) return std::nullopt;
    // Read without a check: a key that isDrawnTall accepts must also have parts. A top part in row
    // 1 calls for the bottom and the middle to come in before it.
    const int lowest = *getFreeitemPos(result, reel, 1);
    return lowest == kBottom ? queueOf(reel) : partRange(result.front(), kBottom, lowest - 1);
}

std::optional<SymbolList> ThreeCellSymbols::tail(const SymbolList& result, int reel) {
    if (!isDrawnTall(result.back())) return SymbolList();
    // A column that ends on a bottom part is followed by the middle and the top.
    return partRange(result.back(), *getFreeitemPos(result, reel, result.size()) + 1, kTop);
}

bool TallSymbols::isTall(Symbol key) const {
    return theme.inFreeSpins() && canBeTall(key);
}

bool TallSymbols::hasParts(Symbol key) const {
    return canBeTall(key);
}

const SymbolList& TallSymbols::partKeys(Symbol key) const {
    return partsOf(key);
}

void TallSymbols::onInit() {
    for (int key : kTallKeys)
        theme.specialPics[partsOf(key)[kMiddle]] = theme.getPic(fmt::format("i_{}_f.png", key));
}

void TallSymbols::enterFreeSpin() {
    // The caches are cleared on the first entry only; hideFreeSpinNode arms this again.
    if (!std::exchange(isEnteredFree, true)) theme.ctl->caches.clear();
}

void TallSymbols::hideFreeSpinNode() {
    isEnteredFree = false;
    // Set while the two cells above the window are dressed again, so that getFrames deals plain
    // keys even if the theme still counts as being in free spins.
    isNormal = true;
    theme.ctl->caches.clear();
    for (int reel : range(1, theme.col))
        for (int row : {theme.row + 1, theme.row + 2})
            theme.ctl->updateCellSprite(reel, *theme.retCell({reel, row}));
    isNormal = false;
}

std::optional<SymbolList> TallSymbols::getFrames(int reel, std::optional<int> length) {
    const bool tall = theme.inFreeSpins() && !isNormal;
    const bool outer = reel == 1 || reel == theme.col;
    SymbolList strip;
    for (int draws = tall && outer ? kOuterReelDraws : stripDraws(length); draws > 0; --draws) {
        if (!tall)
            strip.push(rng().pick(theme.keys));
        else if (!outer && rng().chance(kWildChance))
            strip.push("w");
        else
            strip.append(partsOf(rng().between(0, 1)));
    }
    return strip;
}

Symbol TallSymbols::filterKey(Symbol key, const CellSlot& slot) {
    part_ = kMiddle;
    for (int tall : kTallKeys) {
        // A strip key names its part itself: "1_f_b" gives part 1 and the picture key "1_f".
        if (const auto part = partsOf(tall).indexOf(key)) {
            part_ = *part;
            return partsOf(tall)[kMiddle];
        }
    }
    // A result names just 0 or 1, so the part has to be worked out. Other keys, and cells outside
    // free spins, keep their key and the middle part.
    if (!slot.free || !slot.isResult() || !canBeTall(key)) return key;

    const std::optional<SymbolList>& result = theme.spinLayer->spins[slot.col]->ret;
    if (!result) return key;
    part_ = getFreeitemPos(*result, slot.col, slot.index).value_or(kMiddle);
    return partsOf(key)[kMiddle];
}

void TallSymbols::afterSkin(ReelCell& cell, const CellSlot&) {
    cell.wPos = part_;
    cell.setAnthor(part_ == kBottom ? rules_.bottomAnchor : part_ == kTop ? rules_.topAnchor : 0.5);
    if (rules_.endsZ && part_ != kMiddle) cell.setZOrder(*rules_.endsZ);
}

bool TallSymbols::isMidRun(const SymbolList& queue) const {
    // An absent index compares as less than any number, so a key that is no part of a symbol
    // answers false.
    return partsOf(0).indexOf(queue.front()) > kBottom || partsOf(1).indexOf(queue.front()) > kBottom;
}

}
