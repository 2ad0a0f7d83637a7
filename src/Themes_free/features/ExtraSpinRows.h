#pragma once

#include "Themes_free/features/ExtraSpinSymbol.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino {

/// A 30-line machine on 5 x 3 whose symbol "e" earns one more free spin, with wilds and scatters that play on their
/// cells and scatters on reels 2 and 3 that speed up the fourth. The machine adds its draw order and free-spin look.
class ExtraSpinRows {
public:
    struct Config {
        ExtraSpinSymbol::Rules extra = {};
        Vec2 frameOffset;
    };

    ExtraSpinRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

private:
    Theme& theme_;
    Vec2 frameOffset_;
    ExtraSpinSymbol extra;
    FillerFilter filter;
    SpeedUpRule speedUp;
    SymbolEffects effects;
};

}
