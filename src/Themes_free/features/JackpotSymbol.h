#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// A jackpot symbol "a" with the machine's own art. Those in view are animated before a jackpot is celebrated.
class JackpotSymbol : public ThemeFeature {
public:
    struct Rules {
        /// The machine's own `animateItem` plays each of them, in place of the frames "jackpot_a/%d.png".
        bool machineAnimates = false;
        /// Plays once as they start, if any does.
        std::string sound = {};
    };

    explicit JackpotSymbol(Theme& owner) : JackpotSymbol(owner, Rules{}) {}
    JackpotSymbol(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void onInit() override;
    void onSpinStop(Value& rets) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

private:
    void jackpotDealShow(Value& rets);

    const Rules rules_;
    /// The cell that is being dressed is a result's jackpot symbol.
    bool dressesOne_ = false;
};

}
