#pragma once

#include "Themes_free/features/TallSymbols.h"

namespace casino {

/// Symbols 0, 1 and 2 are bars three cells high on a reel of four rows. The strips carry them whole as "n_b", n and
/// "n_a", from the bottom up; a result names them cell by cell, so the part that each cell shows is read from its
/// neighbours, and what sticks out of the window is completed outside it. Each part draws the bar's whole picture,
/// hung so that its own third lies on the cell. While free spins run, the picked bar is drawn in its wild form "n_w".
class BarSymbols : public ThreeCellSymbols {
public:
    static constexpr double kBarChance = 1.0 / 3;

    struct Rules {
        /// The heights at which the bottom and the top part hang the picture, plain and in the wild form.
        double bottomAnchor = 0;
        double topAnchor = 0;
        double wildBottomAnchor = 0;
        double wildTopAnchor = 0;
        /// The drawing order of a bottom or a top part; by default the machine's `DrawOrder` decides.
        std::optional<int> endsZ = {};
        /// And of a plain middle part.
        int middleZ = 1;
    };

    /// `pick` is the machine's picked bar, read as cells are drawn.
    BarSymbols(Theme& owner, Rules rules, const std::optional<int>& pick);

    static bool isBar(Symbol key);
    /// The key of a bar's wild form.
    static Symbol wildForm(int bar);

    void onInit() override;
    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    bool isMidRun(const SymbolList& queue) const override;
    bool hasParts(Symbol key) const override { return isBar(key); }
    bool isDrawnTall(Symbol key) const override { return isBar(key); }
    const SymbolList& partKeys(Symbol key) const override;

    const Rules rules_;
    const std::optional<int>& pick_;
    /// Of the cell that is being dressed.
    std::optional<int> part_;
    bool wild_ = false;
};

}
