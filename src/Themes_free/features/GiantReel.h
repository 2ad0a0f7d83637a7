#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Free spins on 5 x 3 in which reels 2 to 4 are one giant symbol. It rolls on the middle reel as three parts, of which
/// the second draws it; all else on those reels is blank. Needs three lead-in cells (`addCenter`).
class GiantReel final : public ThemeFeature {
public:
    static constexpr CellPos kCentre{3, 2};
    /// Reels 1 and 5 and the giant.
    static constexpr int kCells = 7;
    static constexpr const char* kBlank = "nil";

    struct Config {
        /// A part's key is this, the symbol, "_" and the part from the bottom: "l_7_2".
        std::string_view prefix = {};
    };

    GiantReel(Theme& owner, const Config& config) : ThemeFeature(owner), config_(config) {}

    /// The fifty lines that the machines of this kind share.
    static PayLines lineTable();

    /// In free spins, for reels 2 to 4.
    bool covers(int reel) const;
    /// The symbol of any part; any other key as it is.
    Symbol symbolOf(Symbol key) const;
    bool isPart(Symbol key) const { return partOf(key) > 0; }
    /// What a cell of those reels draws: the giant's symbol, or none. One in five that roll by is cash: mostly one of
    /// the keys 9 to 20, now and then a jackpot of 24 to 26.
    Symbol giantFor(Symbol key, const CellSlot& slot) const;
    /// The cells that a respin can never hold.
    Cells blankCells() const;
    /// In free spins, turns the middle reel of a result's matrix into the parts of its centre, for spins and respins.
    void rewrite(Value matrix) const;

    /// From the first free spin until the round's end.
    bool isEnteredFree = false;

private:
    void onSpinStop(Value& rets) override { rewrite(rets["item_list"]); }
    void dealRespinResult(const SymbolMatrix&) override;
    /// Dresses what lies off the board for the reels that come.
    void setItemList(const SymbolMatrix& kept, bool free) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override { setEntered(false); }
    std::optional<SymbolList> getFrames(int reel, std::optional<int>) override;
    bool checkColEnterStop(const SymbolList&, int reel) override;

    void setEntered(bool entered);
    SymbolList partsOf(Symbol symbol) const;
    /// 0 for what is no part.
    int partOf(Symbol key) const;

    Config config_;
};

}
