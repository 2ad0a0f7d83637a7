#pragma once

#include "Themes_free/features/StopGate.h"

namespace casino {

/// A wild that is a bar as tall as a reel. Each of its cells is a "w" that draws the whole picture, hung so that all
/// fall on one another. Strips carry whole bars only, and the pieces of a result's bar that lie below the window roll
/// in before it. Pieces count from 1 at the bottom.
class WildBars : public StopGate {
public:
    enum class Tail {
        /// The rest of a bar that sticks out at the top, else a plain symbol.
        RestOfBar,
        /// Plain symbols, and now and then a scatter: a bar that sticks out is drawn by its visible cells alone.
        NoPieces,
    };

    struct Rules {
        /// The keys of the pieces on the strips.
        SymbolList pieces;
        /// The height at which each piece hangs the picture.
        List<double> anchors;
        /// Of the draws of a wild, this share becomes a bar and the rest a plain symbol.
        double barChance = 0;
        Tail tail = Tail::RestOfBar;
    };

    WildBars(Theme& owner, Rules rules) : StopGate(owner), rules_(std::move(rules)) {}

    /// The piece that a row of a reel's result shows; absent for a row that is no wild.
    static std::optional<int> getWPosInRet(const SymbolList& result, int row);
    /// Whether a bar fills that reel of the current result.
    bool checkIsWildBar(int reel) const;
    Vec2 anchorOfPiece(std::optional<int> piece) const;
    /// For a cell of the current result.
    Vec2 anchorAt(CellPos pos) const;

    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    bool isMidRun(const SymbolList& queue) const override;
    std::optional<SymbolList> leadIn(const SymbolList& result, int reel) override;
    std::optional<SymbolList> tail(const SymbolList& result, int reel) override;
    SymbolList pieces(int first, int last) const;

    const Rules rules_;
    /// Of the cell that is being dressed.
    std::optional<int> piece_;
};

}
