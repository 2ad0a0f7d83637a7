/*
 * Picks which landed cash is greeted and plays the scatter's clips, treating the giant's reels as
 * one cell. `dealRetData` has to run for a result before its effects do: it fills `JPNotifyList`
 * and clears `giantScatterShown_`, which `animateItem` sets so that one clip serves all of the
 * giant's cells.
 */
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
    SymbolMatrix board = toMatrix(rets["item_list"]);
    // When reels 1 and 5 keep their own cash, part keys are turned into their symbols first, so
    // that the cash lookup gets the symbol and not a part of it.
    if (theme.inFreeSpins() && !giantStandsForAll)
        for (SymbolList& reel : board)
            for (Symbol& key : reel)
                key = giant_.symbolOf(key);
    const Cells landed = cash.cellsIn(board);
    JPNotifyList = greetsAllCash ? landed : promisingCash(landed);
    if (!theme.inFreeSpins()) return;
    if (giantStandsForAll) {
        if (!JPNotifyList.empty()) JPNotifyList = {GiantReel::kCentre};
        return;
    }
    // Trimmed only now, so `promisingCash` has already been given the cash on the giant's other
    // cells.
    JPNotifyList.removeIf([this](CellPos pos) { return giant_.covers(pos.col) && pos != GiantReel::kCentre; });
}

Vec2 GiantEffects::placeOf(CellPos pos) const {
    return theme.getCellPos(giant_.covers(pos.col) ? GiantReel::kCentre : pos);
}

std::optional<HideSelf> GiantEffects::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    if (theme.inFreeSpins()) {
        for (int note : range(1, theme.col))
            theme.stopMusic(fmt::format("n5-{}", note));
    } else {
        addThemeClip(theme, theme.animateNode(), "scatter_notify",
                     {.position = placeOf(pos),
                      .scale = scales_.cell,
                      .animation = scatterAnimations.hint,
                      .end = ClipEnd::Hold});
    }
    return HideSelf();
}

std::optional<ItemAnimation> GiantEffects::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    if (show.cycling) return theme.getSingleItemAnimate();
    // Any giant blinks like a plain symbol.
    return theme.getItemAnimate_4(giant_.isPart(key) ? Symbol(0) : key);
}

std::optional<double> GiantEffects::animateItem(Symbol, CellPos pos, bool play) {
    const bool isGiant = giant_.covers(pos.col);
    // Tested before `play`, so once the giant's clip has started its other cells report 2.9
    // seconds and start no second one.
    if (isGiant && giantScatterShown_) return kScatterTime;
    if (!play) return 0;
    giantScatterShown_ |= isGiant;
    // Whichever of the giant's cells comes first, the centre is the one hidden, as it alone draws
    // the giant.
    theme.retCell(isGiant ? GiantReel::kCentre : pos)->sprite->setVisible(false);
    addThemeClip(theme, theme.animateNode(), "scatter",
                 {.position = placeOf(pos),
                  .scale = scaleOn(pos.col),
                  .animation = isGiant ? scatterAnimations.giant : scatterAnimations.cell,
                  .end = ClipEnd::Hold});
    return kScatterTime;
}

}
