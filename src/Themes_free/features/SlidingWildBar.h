#pragma once

#include "Themes_free/features/BarSlide.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/WildBars.h"

namespace casino {

/// A 50-line machine on 5 x 4 whose wild is a bar of four cells that slides into the window when it lands partly
/// outside, with scatters on reels 1 to 3 that speed up the third. Its twins differ in how the bar hangs and is drawn;
/// each brings its own multiplier show.
class SlidingWildBar final : public ThemeFeature {
public:
    struct Config {
        /// The height at which each of the four pieces hangs the bar's picture.
        List<double> anchors;
        BarSlide::Rules slide;
        DrawOrder::Rules order;
        SymbolSet flipped = {};
    };

    SlidingWildBar(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

    /// By now the bar fills its reel.
    void runWildAction(CellPos pos, const WinShow& show) override;

private:
    SymbolSet flipped_;
    FillerFilter filter;
    WildBars bars;
    BarSlide slide;
    DrawOrder order;
    BelowItems belowItems;
    SpeedUpRule speedUp;
    SymbolEffects effects;
};

}
