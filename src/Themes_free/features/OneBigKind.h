#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Calms the first screen: a reel starts with one kind of `big_pic` symbol only, and with none above a scatter. It
/// comes after the machine's `FillerFilter`, which decides the scatters.
class OneBigKind : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    Symbol filterKey(Symbol key, const CellSlot& slot) override;

private:
    List<int> reelsWithScatter_;
    /// By reel, its first big symbol.
    std::map<int, Symbol> noNameCache;
};

}
