#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// A reel among 2 to 4 that lands full of wilds on the first free spin of a series stays under a stack of wilds until
/// the series ends.
class LockedWildReels : public ThemeFeature {
public:
    /// What keeps the rolling reel from showing through the stack.
    enum class Cover {
        Plate,       ///< a reel background lies under the stack, and the wilds beneath are drawn as plain symbols
        HiddenCells, ///< the cells roll on unseen
    };

    LockedWildReels(Theme& owner, Cover cover) : ThemeFeature(owner), cover_(cover) {}

    bool isLocked(int reel) const { return fixedList.contains(reel); }

    void onReelStop(int reel) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void hideFreeSpinNode() override;

private:
    void lock(int reel);
    void showCells(int reel, bool shown);

    const Cover cover_;
    /// By reel: the stack, with its plate.
    std::map<int, Ref<Node>> fixedList;
    /// The reels that have had their one chance in this series.
    List<int> enterFsFlagList;
};

}
