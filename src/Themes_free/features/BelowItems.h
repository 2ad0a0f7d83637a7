#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <vector>

namespace casino {

/// A classic column has no cell below its window, so a big symbol that comes to rest there would lose the part of its
/// picture that reaches in. This leaves a still copy of it until the reel starts again.
class BelowItems : public ThemeFeature {
public:
    struct Rules {
        /// By default the machine's `big_pic`.
        std::optional<SymbolSet> keys = {};
        /// In the reel layer.
        int z = 2;
        /// When free spins end the copies go and the cell above each reel turns plain, for the board that is put back.
        bool clearsAfterFreeSpins = false;
        /// The copy stays in the reel's own strip, where the cell lay, ordered among its cells by these bands; empty
        /// puts it in the reel layer at `z`.
        std::vector<std::pair<SymbolSet, int>> inStrip = {};
    };

    explicit BelowItems(Theme& owner);
    BelowItems(Theme& owner, Rules rules);

    void beforeReskin(ReelCell& cell, const CellSlot& slot) override;
    void onReelStart(int reel) override;
    void hideFreeSpinNode() override;
    void removeAll();
    void remove(int reel);

protected:
    /// Whether a symbol that has come to rest below a reel gets its copy.
    virtual bool keeps(Symbol key, int reel) const;

private:
    int stripOrderOf(Symbol key) const;

    const Rules rules_;
    std::map<int, Ref<Node>> belowItem;
};

}
