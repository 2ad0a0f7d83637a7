#include "Themes_free/features/GiantEffects.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino {

namespace {

constexpr double kScatterTime = 2.9;

}

void GiantEffects::dealRetData(const Value& rets, const CashTable& cash) {
    giantScatterShown_ = false;
    JPNotifyList = promisingCash(cash.cellsIn(toMatrix(rets["item_list"])));
    if (theme_.inFreeSpins() && !JPNotifyList.empty()) JPNotifyList = {GiantReel::kCentre};
}

Vec2 GiantEffects::placeOf(CellPos pos) const {
    return theme_.getCellPos(giant_.covers(pos.col) ? GiantReel::kCentre : pos);
}

HideSelf GiantEffects::playTheItemNotifyEffect(CellPos pos) {
    if (theme_.inFreeSpins()) {
        for (int note : range(1, theme_.col))
            theme_.stopMusic(fmt::format("n5-{}", note));
    } else {
        addThemeClip(theme_, theme_.animateNode(), "scatter_notify",
                     {.position = placeOf(pos), .scale = scales_.cell, .end = ClipEnd::Hold});
    }
    return {};
}

ItemAnimation GiantEffects::getItemAnimate(Symbol key, const WinShow& show) {
    if (show.cycling) return theme_.getSingleItemAnimate();
    // Any giant blinks like a plain symbol.
    return theme_.getItemAnimate_4(giant_.isPart(key) ? Symbol(0) : key);
}

std::optional<double> GiantEffects::animateItem(CellPos pos, bool play) {
    const bool isGiant = giant_.covers(pos.col);
    if (isGiant && giantScatterShown_) return std::nullopt;
    if (!play) return 0;
    giantScatterShown_ |= isGiant;
    theme_.retCell(isGiant ? GiantReel::kCentre : pos)->sprite->setVisible(false);
    addThemeClip(theme_, theme_.animateNode(), "scatter",
                 {.position = placeOf(pos), .scale = scaleOn(pos.col), .end = ClipEnd::Hold});
    return kScatterTime;
}

}
