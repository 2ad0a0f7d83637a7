#pragma once

#include "Model/Theme/Theme.h"

namespace casino {

/// A key taken apart: "0_2" is part 2, from the bottom, of the bar 0. Any other key has no part.
struct BarPart {
    Symbol base;
    std::optional<int> index;
};

/// Classic columns in a 5 x 4 window, where the symbol classes decide what is drawn over what, and where bars (one
/// picture over several cells) and stacks (runs of one symbol) roll in and out whole.
class ThemeModel1 : public Theme {
public:
    ThemeModel1();
    ~ThemeModel1() override;

    // Settings, besides the symbol classes.

    /// The frame pictures lie behind the reels.
    bool bgIsBottom = false;
    /// The percentage at which a drawn special symbol stays on a strip.
    std::map<Symbol, int> specials_rate;
    std::map<Symbol, int> stacked_len;
    /// These three and `bar_pic` are filled by `addBar`.
    std::map<Symbol, int> bar_len;
    SymbolSet bar_list;
    std::map<Symbol, double> bar_anthor;
    /// A bar that fills the window starts at a random part.
    bool isRandomBar = true;
    int commonZorder = 10;

    /// Declares a bar by the height at which its picture hangs on each of its cells, from the bottom.
    void addBar(Symbol key, const List<double>& anchors);
    void addStack(Symbol key, int length);
    static Symbol barPartKey(Symbol base, int index);
    BarPart tranItemKey(Symbol key) const;

    // Layout. The `_fc` pair, used together, puts the frame pictures inside the reel layer, under the symbols.

    void initLayout() override;
    void initLayout_fc();
    void setControl_fc(ThemeControl& control);
    Ref<Node> backParent;

    // Cells.

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    /// Keeps a retained copy inside its column, and has no band for bars.
    virtual void updateCellSprite_2(ReelCell& cell, Symbol key, const CellSlot& slot);
    void dealTopItemsWithOutFreespin();
    /// By reel, the copy of a retained symbol that lies just below the window.
    std::map<int, Ref<Node>> belowItem;

    // Strips and stops.

    struct RandomKey {
        Symbol key;
        bool forceStack = false;
    };

    SymbolList getFrames(int reel, std::optional<int> length) override;
    /// The model's strip, with each drawn key passed through a filter.
    SymbolList getFilteredFrames(int reel, std::optional<int> length, const Callback<Symbol(Symbol)>& filter);
    virtual RandomKey checkRandomKey(Symbol key) { return {key}; }
    Symbol getNormalKey(int reel) override;
    /// Any key that is neither a bar nor stacked.
    virtual Symbol getRandomKey(int reel);
    /// The part of its bar that a result row shows; -1 when it shows none.
    int getBarPos(const SymbolList& result, CellPos pos, Symbol key);
    /// The part on each row, -1 for a row without a bar. The second is another rule, for a machine to choose.
    virtual List<int> generateBarPosCache(const SymbolList& result);
    List<int> generateBarPosCache_2(const SymbolList& result);
    bool checkColEnterStop(const SymbolList& result, int reel) override;
    /// Queues what lies above the result.
    virtual void reSetColCache(const SymbolList& result, int reel);
    void cleanColCaches();

    // The spin.

    void cleanStatus(bool keepSounds) override;
    void onReelStart(int reel) override;
    void clearNotifyAnimate() override;
    std::optional<SymbolMatrix> getRetsForFreespin() override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    // For reels that may hold several scatters; a machine forwards the plain hooks to these.

    void genSpecials_kmx() { genSpecials_2(); }
    bool checkSpeedUp_kmx(int reel) const;
    int getSpeedup_kmx(int reel) const;
    std::optional<double> animateItem_kmx(Symbol kind, CellPos pos, bool play);

protected:
    using Theme::init;
    void init(ThemeSpec numbers);

    /// The keys that complete the stack or bar which the window cuts at the bottom or at the top, from the bottom up.
    SymbolList completionBelow(const SymbolList& result, int reel);
    SymbolList completionAbove(const SymbolList& result, int reel);
    static SymbolList barParts(Symbol base, int first, int last);
    bool holdsSpecial(const SymbolList& result) const;

    // By reel, for one spin.
    std::map<int, List<int>> barPosCache;
    List<int> colCheckedFlag, colRetCheckedFlag;

private:
    int bandOf(Symbol key, bool withBars) const;
    double anchorOf(Symbol part) const;
    /// A copy of what a cell shows as it leaves the bottom of a stopping reel; empty unless that is retained.
    Owned<ReelCell> retainedCopy(const ReelCell& cell, const CellSlot& slot);
    void reskin(ReelCell& cell, Symbol key, const CellSlot& slot, bool withBars);
    void removeBelowItem(int reel);
    /// `phase` chooses the first part of a bar that fills the whole list, given its length.
    List<int> barPartsOf(const SymbolList& result, int (*phase)(int)) const;
    bool isPartlyRolled(const SymbolList& queue) const;
    /// Queues what must lie below the result. False when the result may follow at once.
    bool queueLeadIn(const SymbolList& result, int reel);
    double playOnCell(std::string_view folder, CellPos pos, Callback<> done = {});
};

}
