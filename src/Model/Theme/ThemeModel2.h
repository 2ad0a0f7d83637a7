#pragma once

#include "Model/Theme/ThemeModel1.h"

namespace casino {

/// The first model's cells on plain random strips, stopping at once.
class ThemeModel2 : public ThemeModel1 {
public:
    // Settings that most machines of this model share; off, a machine is laid out and drawn as the first model's.

    /// The frame pictures go on the reel layer, under the symbols (`initLayout_fc` and `setControl_fc`).
    bool framed = false;
    /// Cells are drawn by `updateCellSprite_2`, which keeps a retained copy inside its column.
    bool copiesInColumn = false;
    /// In the machine's folder: a picture behind the reels and the frame, at the design area's centre. It needs
    /// `framed`.
    std::string backgroundPicture;

    SymbolList getFrames(int reel, std::optional<int> length) override;
    bool checkColEnterStop(const SymbolList& result, int reel) override;
    void reSetColCache(const SymbolList&, int) override {}

    void initLayout() override;
    void setControl(ThemeControl& control) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
};

}
