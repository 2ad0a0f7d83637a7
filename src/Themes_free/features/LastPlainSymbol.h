#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <map>

namespace casino {

/// Remembers, for each reel, the last plain symbol that a cell of it took, so that a machine can fill its strips with
/// it and the reel rolls in long runs. A reel that has shown none gets a random plain symbol.
class LastPlainSymbol : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    void afterSkin(ReelCell& cell, const CellSlot& slot) override;
    Symbol of(int reel);

private:
    std::map<int, Symbol> colRandomList_;
};

}
