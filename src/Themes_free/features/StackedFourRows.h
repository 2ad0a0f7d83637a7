#pragma once

#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino {

/// A 50-line machine on 5 x 4 on which the four high symbols and the scatter come in stacks of four, wilds stay off
/// the outer reels, and six scatter cells speed up the next reel. The reels are filled with plain symbols outside the
/// classes, and a scatter gets no still copy over a neighbour's effect.
class StackedFourRows final : public ThemeFeature {
public:
    struct Config {
        Vec2 frameOffset = {50, 36};
    };

    StackedFourRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    std::optional<bool> addExtraItem(Node& parent, CellPos pos, double seconds) override;

private:
    const Config config_;
    StackedStrips strips;
    FillerFilter filter;
    DrawOrder order;
    BelowItems belowItems;
    SpeedUpRule speedUp;
    SymbolEffects effects;
};

}
