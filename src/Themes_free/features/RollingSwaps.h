#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <vector>

namespace casino {

/// What rolls by outside the window sometimes shows another symbol in place of the one drawn; the first screen and
/// the results are left as they are.
class RollingSwaps : public ThemeFeature {
public:
    struct Swap {
        SymbolSet keys;
        /// Out of 100.
        int percent = 0;
        Symbol to;
        /// In free spins, a chance of its own; absent, the same.
        std::optional<int> freePercent = {};
        /// And a symbol of its own.
        Symbol freeTo = {};
    };

    RollingSwaps(Theme& owner, std::vector<Swap> swaps) : ThemeFeature(owner), swaps_(std::move(swaps)) {}

    /// The key that a rolling cell shows in place of `key`.
    Symbol adjustUpdateKey(Symbol key, bool free);

    Symbol filterKey(Symbol key, const CellSlot& slot) override;

private:
    const std::vector<Swap> swaps_;
};

}
