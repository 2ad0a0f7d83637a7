#include "Themes_free/features/JackpotSymbol.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/CellEffect.h"

namespace casino {

namespace {

constexpr std::string_view kStep = "jackpot_deal_show";
/// The animation's last second runs on into the celebration.
constexpr double kStepTime = 2;

}

void JackpotSymbol::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { jackpotDealShow(rets); });
}

void JackpotSymbol::onSpinStop(Value& rets) {
    if (rets["jackpot_win"]) rets.set(kStep, true);
}

Symbol JackpotSymbol::filterKey(Symbol key, const CellSlot& slot) {
    dressesOne_ = key == "a" && slot.isResult();
    return key;
}

// In free spins the machine draws a plain symbol for it, but it still counts as one.
void JackpotSymbol::afterSkin(ReelCell& cell, const CellSlot&) {
    if (dressesOne_) cell.key = "a";
}

void JackpotSymbol::jackpotDealShow(Value& rets) {
    rets.erase(kStep);
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retCell({reel, row})->key == "a") {
                if (rules_.machineAnimates)
                    theme.animateItem("a", {reel, row}, true);
                else
                    playCellEffect(theme, {reel, row}, {.pattern = "jackpot_a/%d.png", .pause = 2.9});
                if (!rules_.sound.empty()) theme.playMusic(rules_.sound, true);
            }
    theme.handOn(kStepTime);
}

}
