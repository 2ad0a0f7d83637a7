#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Speeds up the third reel after scatters on the first two, and every reel after two with a bonus symbol.
class PairSpeedUp : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    std::optional<bool> checkSpeedUp(int reel) const override;
};

}
