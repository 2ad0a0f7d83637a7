/*
 * Sorts held symbols and releases one for each resume, so the receiver has to call resume again to
 * keep the queue moving.
 */
#include "Themes_free/features/CollectQueue.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/WinLabel.h"

#include <algorithm>

namespace casino {

void CollectQueue::load(List<HeldSymbol> symbols, Callback<void(const HeldSymbol&)> each, Callback<> drained) {
    // Odd reels sort by negated row: rows 1 to 3 come as 3, 2, 1 there, and as 1, 2, 3 on even
    // reels.
    std::ranges::sort(symbols, {}, [](const HeldSymbol& symbol) {
        const auto [col, row] = symbol.pos;
        return CellPos{col, col % 2 == 0 ? row : -row};
    });
    waiting_ = std::move(symbols);
    each_ = std::move(each);
    drained_ = std::move(drained);
    initialCoins = coinSum = theme_.ctl->footer->win->objString;
}

void CollectQueue::resume(double seconds) {
    // The queue is looked at when the wait ends, so a putFirst or drop made meanwhile still takes
    // effect.
    theme_.after(seconds, [this] { waiting_.empty() ? drained_() : each_(waiting_.popFront()); });
}

void CollectQueue::countUp(Coins coins) {
    theme_.ctl->footer->setWinCoins(coins, coinSum, 1);
    coinSum += coins;
}

Coins CollectQueue::sum() const {
    Coins total = 0;
    for (const HeldSymbol& symbol : waiting_)
        total += symbol.coin;
    return total;
}

}
