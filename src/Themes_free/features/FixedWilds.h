#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

namespace casino {

/// In free spins a wild that lands stays fixed where it landed until the series ends. The fixed wild draws it from then
/// on, so the cell under it shows a plain symbol. A series that is taken up again starts with none.
class FixedWilds : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    /// The fixed wild of a cell, if it has one.
    Ref<Sprite> fixedAt(CellPos pos) const;

    void enterFreeSpin() override;
    void onReelStop(int reel) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void hideFreeSpinNode() override;

private:
    Ref<Node> fixed_layer;
    std::map<CellPos, Ref<Sprite>> fixed_list;
};

}
