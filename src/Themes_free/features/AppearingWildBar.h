#pragma once

#include "Themes_free/features/BarAppear.h"
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino {

/// A 50-line machine on 5 x 3 with a wild bar as tall as a reel that appears in place, a big scatter, and a jackpot
/// symbol "a" in place of the collect meter. A board that is put back has plain symbols above it. The machine adds its
/// scatter effects.
class AppearingWildBar final : public ThemeFeature {
public:
    struct Config {
        /// The frame offsets of a second pair of sides between the reels and their symbols.
        std::optional<Vec2> innerSides = {};
        /// The height at which each of the bar's three pieces hangs its picture.
        List<double> anchors;
        Vec2 frameOffset;
        /// Besides "w", "s" and "a".
        SymbolList moreKeys = {};
        std::optional<SymbolSet> flipped = {};
    };

    AppearingWildBar(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

    void runWildAction(CellPos pos, const WinShow& show) override;
    bool createCollectJackpot(int, const Value&) override { return true; }
    void setItemList(const SymbolMatrix&, bool) override { clearAboveWindow(theme); }

private:
    const Config config_;
    SidesBehind sides;
    FillerFilter filter;
    WildBars bars;
    BarAppear appear;
    DrawOrder order;
    BelowItems belowItems;
    SpeedUpRule speedUp;
    JackpotSymbol jackpotSymbol;
};

}
