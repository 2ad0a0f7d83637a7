#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

namespace casino {

/// Draws the symbols whose art reaches into the neighbouring reels again, on a layer over all reels, wherever they
/// rest in the window, so that no reel's own cell cuts them.
class BiggerSymbols : public ThemeFeature {
public:
    BiggerSymbols(Theme& owner, SymbolSet keys);

    void onReelStart(int reel) override;
    void onReelStop(int reel) override;
    void setItemList(const SymbolMatrix& kept, bool free) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

    bool isBigger(Symbol key) const { return bigger_pic.contains(key); }
    /// Shows or hides the copies of one key.
    void setVisible(Symbol key, bool visible);
    void cleanBiggerCol(int reel);

private:
    struct Copy {
        Symbol key;
        int row = 0;
        Ref<Sprite> sprite;
    };

    void createAndShowBiggerSprite(Symbol key, CellPos pos);

    const SymbolSet bigger_pic;
    Ref<Node> midLayer;
    std::map<int, List<Copy>> colBiggerSet;
};

}
