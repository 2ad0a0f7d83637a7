#pragma once

#include "Themes_free/features/CashTable.h"

namespace casino {

class Theme;

/// A symbol that a respin game holds, or the grand of a full board, which has no cell.
struct HeldSymbol {
    CellPos pos = {};
    Symbol key = {};
    CashWorth worth = {};
    /// Fixed as it lands.
    Coins coin = 0;

    bool hasCell() const { return pos.col > 0; }
};

/// Hands out held symbols one at a time and counts them up on the footer. It moves only when it is told to, so it can
/// wait for a flight, for a dialog or for whole rounds of free spins.
class CollectQueue {
public:
    explicit CollectQueue(Theme& owner) : theme_(owner) {}

    /// Orders the symbols down the first reel, up the second, and so on. `each` gets them in turn, and `drained` is
    /// told of every step at which none is left.
    void load(List<HeldSymbol> symbols, Callback<void(const HeldSymbol&)> each, Callback<> drained);
    void putFirst(const HeldSymbol& symbol) { waiting_.insert(1, symbol); }
    /// What is still waiting is left unshown.
    void drop() { waiting_.clear(); }
    /// Takes the next step after a wait.
    void resume(double seconds = 0);
    /// Adds to the footer's win; the balance stays as it is.
    void countUp(Coins coins);

    const List<HeldSymbol>& waiting() const { return waiting_; }
    Coins sum() const;

    /// The footer's win when the queue was loaded, and what it has been counted up to.
    Coins initialCoins = 0;
    Coins coinSum = 0;

private:
    Theme& theme_;
    List<HeldSymbol> waiting_;
    Callback<void(const HeldSymbol&)> each_;
    Callback<> drained_;
};

}
