#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The symbol "e", which on reel 1 of a free spin earns one more, in place of whatever else that result awards. It
/// comes before the machine's `FillerFilter`, since those that roll by are made from scatters.
class ExtraSpinSymbol : public ThemeFeature {
public:
    struct Rules {
        /// Of its picture and its animation.
        Vec2 extraAnchor = {0.5, 0.5};
        /// For how long the picture is hidden under the animation.
        std::optional<double> hidesSymbol = {};
    };

    ExtraSpinSymbol(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    void onInit() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    void runExtraAction(CellPos pos);
    void theme_deal_show(Value& rets);
    void addFreespinOne();

    const Rules rules_;
};

}
