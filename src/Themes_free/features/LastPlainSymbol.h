#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <map>

namespace casino {

/// Remembers, for each reel, the last plain symbol that a cell of it took, so that a machine can fill its strips with
/// it and the reel rolls in long runs. A reel that has shown none gets a random plain symbol.
class LastPlainSymbol : public ThemeFeature {
public:
    struct Rules {
        /// The keys that are remembered, and from which a reel that has shown none draws its first; empty for the
        /// plain symbols.
        SymbolList keys = {};
        /// Only what rolls by and the first screen count, never a result.
        bool rollingOnly = false;
    };

    explicit LastPlainSymbol(Theme& owner) : LastPlainSymbol(owner, Rules{}) {}
    LastPlainSymbol(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void afterSkin(ReelCell& cell, const CellSlot& slot) override;
    Symbol of(int reel);

private:
    bool remembers(Symbol key) const;

    const Rules rules_;
    std::map<int, Symbol> colRandomList_;
};

}
