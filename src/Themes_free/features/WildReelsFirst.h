#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// In free spins, reels that one kind of wild covers whole stop before the others. Of reels 1 to 3, which hold the
/// scatters, the last to stop is sped up when the other two show one.
class WildReelsFirst : public ThemeFeature {
public:
    /// The wilds are those of the machine's `scanRules`.
    using ThemeFeature::ThemeFeature;

    bool isFullWild(int reel) const;

    void onSpinStop(Value& rets) override;
    std::optional<bool> checkSpeedUp(int reel) const override;
};

}
