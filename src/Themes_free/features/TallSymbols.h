#pragma once

#include "Themes_free/features/StopGate.h"

#include <functional>

namespace casino {

/// The part, 1 to 3 from the bottom, of a symbol three cells high that a row of a reel's result shows, read from the
/// rows around it. Where its key fills the whole reel, `phase` (1 to 3) says which row the parts begin from.
int partInResult(const SymbolList& result, int row, const std::function<int()>& phase);

/// The base of components whose symbols stand three cells high on a reel and are carried by the strips as three keys,
/// from the bottom up. It reads the part of each cell of a result and rolls in what sticks out of the window.
class ThreeCellSymbols : public StopGate {
public:
    static constexpr int kBottom = 1, kMiddle = 2, kTop = 3;

    /// The part that a row of a reel's result shows; absent for a symbol that is never drawn three cells high.
    std::optional<int> getFreeitemPos(const SymbolList& result, int reel, int row);
    /// The middle of the symbol in a cell of a stopped reel. It may lie outside the window.
    CellPos middleOf(CellPos pos) const;

    void cleanStatus() override;

protected:
    using StopGate::StopGate;

    /// Whether a result's symbol may be drawn three cells high.
    virtual bool hasParts(Symbol key) const = 0;
    /// Whether it is drawn so at present, so that the window's edges are completed.
    virtual bool isDrawnTall(Symbol key) const = 0;
    /// A symbol's strip keys from the bottom up.
    virtual const SymbolList& partKeys(Symbol key) const = 0;

private:
    std::optional<SymbolList> leadIn(const SymbolList& result, int reel) override;
    std::optional<SymbolList> tail(const SymbolList& result, int reel) override;
    SymbolList partRange(Symbol key, int first, int last) const;
    int phaseOf(int reel);

    /// By reel, for this spin: which row ends a symbol when one key fills the window.
    std::map<int, int> tbColRandom;
};

/// In free spins symbols 0 and 1 are three cells high. A result still names them cell by cell, so the part that each
/// cell shows is worked out here, and what sticks out of the window is completed outside it. All three cells draw the
/// whole picture "i_KEY_f.png", hung so that the copies fall on one another. For four rows.
class TallSymbols : public ThreeCellSymbols {
public:
    struct Rules {
        /// The heights at which the lowest and the highest cell hang the picture.
        double bottomAnchor = 0;
        double topAnchor = 0;
        /// The draw order of those two cells. For that the component comes after the machine's `DrawOrder`.
        std::optional<int> endsZ = {};
    };

    TallSymbols(Theme& owner, Rules rules) : ThreeCellSymbols(owner), rules_(rules) {}

    /// Whether a result's symbol is drawn tall at present.
    bool isTall(Symbol key) const;

    void onInit() override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    bool isMidRun(const SymbolList& queue) const override;
    bool hasParts(Symbol key) const override;
    bool isDrawnTall(Symbol key) const override { return isTall(key); }
    const SymbolList& partKeys(Symbol key) const override;

    const Rules rules_;
    bool isEnteredFree = false;
    /// Plain strips, although the round's win is yet to be collected.
    bool isNormal = false;
    /// Of the cell that is being dressed.
    int part_ = kMiddle;
};

}
