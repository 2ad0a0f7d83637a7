/*
 * Deals bars out as three strip keys and turns them back into one tall picture on screen.
 * `filterKey` reduces a part to its bar, in plain or wild form, and leaves the part and the wild
 * flag in fields that `afterSkin` reads to hang the picture. The two therefore have to run in turn
 * for the same cell.
 */
#include "Themes_free/PickedWild/BarSymbols.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kBars[] = {0, 1, 2};

/// A bar's strip keys from the bottom up.
const SymbolList& partsOf(Symbol bar) {
    static const List<SymbolList> parts = [] {
        List<SymbolList> all;
        for (int key : kBars)
            all.push({fmt::format("{}_b", key), key, fmt::format("{}_a", key)});
        return all;
    }();
    // The list counts from 1, so bar 0 is entry 1: "0_b", 0, "0_a".
    return parts[bar.number() + 1];
}

}

BarSymbols::BarSymbols(Theme& owner, Rules rules, const std::optional<int>& pick)
    : ThreeCellSymbols(owner), rules_(rules), pick_(pick) {}

bool BarSymbols::isBar(Symbol key) {
    return key.isNumber() && std::ranges::find(kBars, key.number()) != std::end(kBars);
}

Symbol BarSymbols::wildForm(int bar) {
    return fmt::format("{}_w", bar);
}

const SymbolList& BarSymbols::partKeys(Symbol key) const {
    return partsOf(key);
}

void BarSymbols::onInit() {
    for (int bar : kBars)
        theme.specialPics[wildForm(bar)] = theme.getPic(fmt::format("i_{}_w.png", bar));
}

// `draws` counts picks, not cells: ten draws with two whole bars give 8 + 6 = 14 keys.
std::optional<SymbolList> BarSymbols::getFrames(int reel, std::optional<int> length) {
    SymbolList strip;
    for (int draws = stripDraws(length); draws > 0; --draws) {
        const Symbol key = rng().pick(theme.keys);
        if (!isBar(key))
            strip.push(key);
        else if (rng().chance(kBarChance))
            strip.append(partsOf(key));
        else
            strip.push(theme.getNormalKey(reel));
    }
    return strip;
}

// "2_a" becomes bar 2 with the top part. A bare bar in a result finds its part from its column;
// without one it counts as the middle.
Symbol BarSymbols::filterKey(Symbol key, const CellSlot& slot) {
    part_.reset();
    wild_ = false;
    for (int bar : kBars)
        for (const int end : {kBottom, kTop})
            if (key == partsOf(bar)[end]) {
                part_ = end;
                key = bar;
            }
    if (!isBar(key)) return key;
    if (!part_ && slot.isResult()) {
        const SymbolList column = slot.matrix ? slot.matrix->valueOr(slot.col) : theme.retColumn(slot.col);
        if (!column.empty()) part_ = getFreeitemPos(column, slot.col, slot.index);
    }
    part_ = part_.value_or(kMiddle);
    if (theme.inFreeSpins() && pick_ == key.number()) {
        wild_ = true;
        return wildForm(key.number());
    }
    return key;
}

void BarSymbols::afterSkin(ReelCell& cell, const CellSlot&) {
    cell.wPos = part_;
    // Symbols that are not bars have no part and are centred, with their drawing order untouched.
    if (!part_ || *part_ == kMiddle) {
        cell.setAnthor(0.5);
        if (part_ && !wild_) cell.setZOrder(rules_.middleZ);
        return;
    }
    const bool bottom = *part_ == kBottom;
    cell.setAnthor(wild_ ? (bottom ? rules_.wildBottomAnchor : rules_.wildTopAnchor)
                         : (bottom ? rules_.bottomAnchor : rules_.topAnchor));
    if (rules_.endsZ) cell.setZOrder(*rules_.endsZ);
}

// A queue that starts with a middle or top part has begun inside a bar.
bool BarSymbols::isMidRun(const SymbolList& queue) const {
    return std::ranges::any_of(kBars, [&queue](int bar) { return partsOf(bar).indexOf(queue.front()) > kBottom; });
}

}
