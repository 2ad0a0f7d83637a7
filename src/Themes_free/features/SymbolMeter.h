#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <string>

namespace casino {

/// The collect meter beside the reels, made from the theme's "jackpot/" folder when the entry reply sets a target.
/// Items fly to it from cells; the server's count and pool correct it later in the spin, and only the server pays it.
class SymbolMeter : public ThemeFeature {
public:
    struct Rules {
        Vec2 position;
        /// Of the meter's tip; "{}" stands for the target.
        std::string tipFormat;
        /// Where a flying item lands, from the meter's icon.
        Vec2 targetOffset;
        std::string sound;
        /// Every cell of this symbol flies to the meter in the step "theme_deal_delay", as soon as its reel lands.
        std::optional<Symbol> collects = {};
    };

    SymbolMeter(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    /// Raises the count by one, with an item that flies from the cell.
    void collectFrom(CellPos pos);
    bool exists() const;

    void onInit() override;
    bool createCollectJackpot(int target, const Value& otherData) override;
    void onReelStop(int reel) override;

private:
    void theme_deal_delay(Value& rets);

    const Rules rules_;
};

}
