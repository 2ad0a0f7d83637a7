#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

namespace casino {

/// Wilds "w" and "v" that are three rows high. One of a reel's wild cells draws the whole picture over the others, and
/// none is seen rolling by. Wilds on an unbroken run of reels from the first stand in for scatters.
///
/// A board that is put back is scanned again, since the centres come from the scan. A run that stands in for scatters
/// is shown by the machine's `runWildAction`.
class TallWilds : public ThemeFeature {
public:
    struct Rules {
        /// A cell that gives up the tall picture moves its anchor back without moving the picture. By default the
        /// picture jumps to the cell's centre.
        bool recentresInPlace = false;
    };

    struct Drawn {
        Ref<Sprite> sprite;
        /// May be the row just below or just above the window.
        int middleRow = 0;
    };

    TallWilds(Theme& owner, Rules rules);

    static PayTable payTable();
    /// The centre row of a reel's tall wild; absent where its wild cells make none.
    std::optional<int> getMiddleWild(int reel) const;
    /// A reel's tall wild, the first time in a spin that it is asked for.
    std::optional<Drawn> takeForAnimation(int reel);

    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;
    void cleanStatus() override { wild_sprites.clear(); }
    void setItemList(const SymbolMatrix& kept, bool) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

private:
    /// The height at which a result cell hangs the tall picture; absent when another cell draws it, or none does.
    std::optional<double> anchorFor(int cellRow, int middleRow) const;
    void showTall(ReelCell& cell);
    void showPlain(ReelCell& cell);

    const Rules rules_;
    std::map<int, Drawn> wild_sprites;
};

}
