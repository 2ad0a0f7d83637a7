#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// A jackpot symbol "a" with the machine's own art. Those in view are animated before a jackpot is celebrated.
class JackpotSymbol : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    void onInit() override;
    void onSpinStop(Value& rets) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    void jackpotDealShow(Value& rets);

    /// The cell that is being dressed is a result's jackpot symbol.
    bool dressesOne_ = false;
};

}
