#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <vector>

namespace casino {

/// Decides which of a reel's cells covers which. A cell's order is its band's less its place, so a higher band covers a
/// lower one, and within a band a cell covers the one above it. A rolling cell's place is 0.
class DrawOrder : public ThemeFeature {
public:
    struct Band {
        SymbolSet keys;
        int z = 0;
        /// The same order in every place.
        bool flat = false;
    };

    /// The places of the two cells that follow a result.
    enum class Above {
        OverTheResult, ///< -1 and -2
        FirstAsRow,    ///< the row above the window, and -2
        BothAsRows,
    };

    struct Rules {
        std::vector<Band> bands = {};
        /// The band of all other symbols; without one they stay at 0.
        std::optional<int> others = {};
        Above above = Above::OverTheResult;
        /// How much lower `bands` lie on the first screen.
        int firstScreenDrop = 0;
        /// What rolls by and what follows a result stays at 0.
        bool resultsOnly = false;
        /// The order of all other symbols on the first screen, in every place.
        std::optional<int> othersOnFirstScreen = {};
        /// The order of the cell just above a result, whatever it holds.
        std::optional<int> aboveResult = {};
    };

    DrawOrder(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    int orderOf(Symbol key, const CellSlot& slot) const;
    int placeOf(const CellSlot& slot) const;

    const Rules rules_;
};

}
