#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The wilds "w", "v" and "u", which multiply by 2, 5 and 10. Each has its own animation, and a win display opens with
/// one sound: that of the largest wild in its first step. A board that is put back is scanned again for its wilds.
class MultiplierWilds : public ThemeFeature {
public:
    explicit MultiplierWilds(Theme& owner);

    const SymbolSet& keys() const;

    void beforeDrawAnimate() override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void setItemList(const SymbolMatrix& kept, bool) override;

private:
    void playWildMusic();

    /// 0 while the display has drawn no wild.
    int lineMaxWild = 0;
};

}
