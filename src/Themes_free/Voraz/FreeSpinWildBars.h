#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// In free spins a wild can be a bar as tall as a three-row reel: the strips carry it as three pieces, and a result
/// reel of three wilds is drawn as one. A piece draws the whole picture "i_w_b.png", hung so that the three coincide.
/// A reel never stops on a bar that has only begun to roll in.
class FreeSpinWildBars : public ThemeFeature {
public:
    /// The key that a cell showing a piece keeps, and the strip keys of the bottom and the top piece.
    static constexpr std::string_view kPiece = "w_b", kBottom = "w_bb", kTop = "w_ba";
    static constexpr double kBarChance = 0.25;

    struct Rules {
        /// The height at which the bottom and the top piece hang the picture.
        double bottomAnchor = 0;
        double topAnchor = 0;
        /// The drawing order of every piece; by default that of a plain symbol.
        std::optional<int> pieceZ = {};
        /// And of the middle piece of a result's bar.
        std::optional<int> resultMiddleZ = {};
    };

    FreeSpinWildBars(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    /// Whether the current result fills that reel with wilds.
    bool checkIsWildBar(int reel) const;
    /// Whether a cell shows a piece of a bar.
    bool isWildBar(CellPos pos) const;

    void cleanStatus() override;
    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;
    bool checkColEnterStop(const SymbolList& result, int reel) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    const Rules rules_;
    /// The reels that the guard has let stop in this spin.
    List<int> colCheckedFlag;
    /// Of the cell that is being dressed, from 1 at the bottom.
    std::optional<int> piece_;
};

}
