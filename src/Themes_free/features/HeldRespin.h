#pragma once

// The respin that the server decides: symbols 0 and wilds stay held while reels 2 to 5 spin again, one after another,
// onto the result's next matrix, once or twice, before the wins of the last matrix are shown.

#include "Model/Theme/ThemeFeature.h"

#include <map>
#include <set>

namespace platform {
class Layout;
}

namespace casino {

class HeldRespin : public ThemeFeature {
public:
    struct Rules {
        /// How far the respin frame's side pieces move outward.
        double sideShift = 1;
        /// For one cell of a respun reel to roll by.
        double stepTime = 0.03;
        /// The held copies: their scale, how they fade in, and whether a lower row lies over a higher one.
        double copyScale = 1;
        std::optional<double> copyFade = 0.3;
        bool copiesByRow = true;
        /// A held cell whose reel rolls a 0 or a wild by shows another symbol at this depth less its row.
        std::optional<int> heldCellZ = 30;
        /// The respin sound stops after each pass of the reels, not only at the end.
        bool stopsSoundAfterPass = false;
    };

    static constexpr std::string_view kLastMatrix = "theme_buffalo_item_list_2";
    static constexpr std::string_view kFirstMatrix = "theme_buffalo_item_list_1";

    HeldRespin(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    void onInit() override;
    void onSpinStart() override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

    static bool isHeldKey(Symbol key) { return key == 0 || key == "w"; }
    bool isFixed(CellPos pos) const { return fixList.contains(pos); }

private:
    void handleThemeBuffaloRespin(Value& rets);
    void respin(Value& rets);
    void respinReel(Value& rets, int reel);
    void addAllExtraItemToAnimateNode(const Value& matrix);
    void addExtraItemToAnimateNode(CellPos pos, Symbol key);
    void revertFakeItems();
    void finish();

    const Rules rules_;
    std::set<CellPos> fixList;
    /// Of the running result: the held symbols, and the reels that are held whole.
    std::map<CellPos, Symbol> staticItems;
    std::set<int> staticReels;
    /// The cells that show another symbol under their held copy.
    std::set<CellPos> covered;
    Ref<Node> upperLayer;
    Ref<Layout> reelEffect;
};

}
