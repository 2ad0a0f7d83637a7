/*
 * Follows the symbol "e" through a spin. While reels roll in free spins, filterKey turns some
 * scatters of reel 1 into it; when the result is in, onSpinStop looks for it there and books the
 * step theme_deal_show; when the reel lands, onReelStop plays its animation. The step then
 * announces the extra spin and raises the count.
 */
#include "Themes_free/features/ExtraSpinSymbol.h"

#include "Model/Theme/Machine.h"
#include "Themes_free/features/CellEffect.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr int kReel = 1;
/// Of the scatters that would roll by on that reel in free spins.
constexpr double kExtraShare = 1.0 / 3;
constexpr double kAnnounceAfter = 2.6;
constexpr int kAnnounceFrames = 90;

}

void ExtraSpinSymbol::onInit() {
    theme.specialPics["e"] = theme.getPic("i_e.png");
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

Symbol ExtraSpinSymbol::filterKey(Symbol key, const CellSlot& slot) {
    // Cells of the first screen and of the result keep their key, so the chance below changes only
    // what rolls by.
    if (key != "s" || slot.col != kReel || slot.initial || slot.isResult() || !theme.inFreeSpins()) return key;
    return rng().chance(kExtraShare) ? "e" : key;
}

void ExtraSpinSymbol::afterSkin(ReelCell& cell, const CellSlot&) {
    cell.sprite->setAnchor(cell.key == "e" ? rules_.extraAnchor : anchors::center);
}

void ExtraSpinSymbol::onSpinStop(Value& rets) {
    const std::optional<int> row = toSymbols(rets["item_list"][kReel]).indexOf("e");
    if (!row || !theme.inFreeSpins()) return;
    // The entry's presence is what counts: theme_deal_show erases it without reading the row.
    rets.set(kStep, *row);
    rets.erase("free_spins");
}

void ExtraSpinSymbol::onReelStop(int reel) {
    if (reel != kReel) return;
    if (const std::optional<int> row = theme.retColumn(reel).indexOf("e")) runExtraAction({reel, *row});
}

void ExtraSpinSymbol::runExtraAction(CellPos pos) {
    theme.playMusic("e1", true);
    playCellEffect(theme, pos,
                   {.pattern = "extra/%d.png",
                    .place = CellEffect::Place::OnCell,
                    .pause = 2.7,
                    .hidesSymbol = rules_.hidesSymbol,
                    .anchor = rules_.extraAnchor});
}

void ExtraSpinSymbol::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    theme.after(kAnnounceAfter, [this] {
        addLayoutAnimation(quor::scene(),
                           {.file = theme.getPic("freespinAdd/MainScene"), .lastFrame = kAnnounceFrames, .speed = 1});
        theme.playMusic("e2", true);
        addFreespinOne();
    });
    // Hands on when the announcement has played: 2.6 + 90 / 60.0 = 4.1 seconds. With a whole 60
    // the division would give 1 and cut it short.
    theme.handOn(kAnnounceAfter + kAnnounceFrames / 60.0);
}

void ExtraSpinSymbol::addFreespinOne() {
    theme.ctl->spinning = false;
    theme.freeSpinLabel->setText(std::to_string(++theme.ctl->freespin));
}

}
