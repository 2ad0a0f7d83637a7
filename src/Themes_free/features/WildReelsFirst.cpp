/*
 * Puts the reels that are wholly wild at the front of a free spin's stop order, and picks the reel
 * to speed up from that same order. onSpinStop rebuilds theme.stopOrder, and checkSpeedUp reads
 * it, taking an empty order as 1, 2, 3.
 */
#include "Themes_free/features/WildReelsFirst.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr int kScatterReels = 3;

}

bool WildReelsFirst::isFullWild(int reel) const {
    const SymbolList result = theme.retColumn(reel);
    return theme.scanRules.wilds.contains(result.valueOr(1)) && leadingRun(result) >= theme.row;
}

void WildReelsFirst::onSpinStop(Value&) {
    theme.stopOrder.clear();
    if (!theme.inFreeSpins()) return;
    // Two passes keep each group in rising order: with reels 2 and 4 of 5 wild, the order is 2, 4,
    // 1, 3, 5.
    for (const bool wild : {true, false})
        for (int reel : range(1, theme.col))
            if (isFullWild(reel) == wild) theme.stopOrder.push(reel);
}

std::optional<bool> WildReelsFirst::checkSpeedUp(int reel) const {
    List<int> speedUpOrder = theme.stopOrder.empty() ? List<int>{1, 2, 3} : theme.stopOrder;
    // An order of 2, 4, 1, 3, 5 shrinks to 2, 1, 3, so reel 3 qualifies once reels 2 and 1 have
    // scatters.
    speedUpOrder.removeIf([](int other) { return other > kScatterReels; });
    const Landings& scatters = theme.ctl->specials.s;
    return theme.ctl->rets["item_list"] && reel == speedUpOrder[3] && scatters.has(speedUpOrder[1]) &&
           scatters.has(speedUpOrder[2]);
}

}
