#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/CellEffect.h"

namespace casino {

/// What a winning wild and a scatter that starts free spins play. A machine that leaves one out, or adds to it,
/// overrides `runWildAction` or `animateItem` and calls `playCellEffect` itself.
class SymbolEffects : public ThemeFeature {
public:
    struct Rules {
        std::optional<CellEffect> wild = {};
        std::optional<CellEffect> scatter = {};
        /// For a scatter that is animated without winning; by default nothing plays.
        std::optional<CellEffect> idleScatter = {};
        /// Takes the place of the scatter's frames for a bonus symbol.
        std::optional<std::string> bonusPattern = {};
        /// Scatters that add to running free spins play nothing and take no time.
        bool quietRetrigger = false;
        /// Every spin starts with the standard pause, whatever an effect has made of it.
        bool resetsPause = false;
    };

    SymbolEffects(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void cleanStatus() override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

private:
    const Rules rules_;
};

}
