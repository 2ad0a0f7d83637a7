#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Keeps a symbol off the reels on which it cannot land, as they are built and as they roll: a plain symbol takes its
/// place. What the server puts in a result is always shown.
class FillerFilter : public ThemeFeature {
public:
    struct Rule {
        Symbol key;
        List<int> barredReels;
    };

    FillerFilter(Theme& owner, Rule rule) : ThemeFeature(owner), rule_(std::move(rule)) {}

    Symbol filterKey(Symbol key, const CellSlot& slot) override;

private:
    const Rule rule_;
};

}
