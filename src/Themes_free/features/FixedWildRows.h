#pragma once

#include "Model/Theme/ThemeSettings.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FixedWilds.h"
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino {

class ThemeModel2;

/// A hundred lines on 5 x 3 of the second model: a jackpot symbol, scatters that roll by on the middle reels only and
/// speed the fourth reel up when the second and third show one, and wilds fixed with a pulsing light through free
/// spins. The machine keeps its look and its wild's frames.
class FixedWildRows : public ThemeFeature {
public:
    struct Config {
        /// A fixed wild shows the wild's picture of the moment, which in free spins is its free-spin one.
        bool freeSpinWild = false;
    };

    FixedWildRows(ThemeModel2& owner, Config config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

    /// Winning plain symbols blink with the common fade, and hold free spins up a little longer.
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;

    /// A winning wild's frames play over its cell on the effect layer, so that a fixed wild does not hide them; in free
    /// spins they are the free-spin wild's when the machine has one. The machine's `runWildAction` calls it.
    void playWildFrames(CellPos pos);

    FixedWilds& fixedWilds() { return fixedWilds_; }

private:
    ThemeModel2& model_;
    const Config config_;
    FillerFilter filter_;
    JackpotSymbol jackpot_;
    FixedWilds fixedWilds_;
    SpeedUpRule speedUp_;
};

}
