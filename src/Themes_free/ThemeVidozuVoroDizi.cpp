/*
 * Runs a three-row theme of 40 lines whose extra step after the stop turns cells named by the
 * server into wilds. symbol_update_to_wild starts a conversion for each cell inside the window,
 * and enterAsWild swaps the symbol and the records in ctl partway through it. The framed cell is
 * checked for the meter after the conversions, so that the check sees their result. Effects,
 * speed-up and the look of free spins are left to the feature members at the end of the class.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/SymbolMeter.h"
#include "UI/common/CollectJackpot.h"

namespace casino::vidozu_voro_dizi {

constexpr int kThemeId = 10058;
/// The bottom of the reel window, along which the lower lights of free spins run.
constexpr double kReelsBottom = 75;

/// After the stop the server may turn cells into wilds. A wild that ends up in the framed bottom cell of reel 3 adds a
/// basketball to the meter.
class ThemeVidozuVoroDizi final : public Theme {
    static constexpr std::string_view kStep = "symbol_update_to_wild";
    static constexpr CellPos kFramedCell{3, 1};
    static constexpr const char* kTip = "Collect 20 Basketballs\nWin Basketball Jackpot!";
    static constexpr double kEffectPause = 3;
    static constexpr int kToWildFrames = 36;
    /// Into the conversion's frames, when the cell takes the wild.
    static constexpr double kSwapAfter = 19 / 12.0;
    static constexpr int kFrameZ = 6, kTipZ = 7;

    void init() override {
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36},
                        {"wild/%d.png", 36},
                        {"to_wild/%d.png", kToWildFrames},
                        {"freespin/back_action/%d.png", 24}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 40,
                     .grid = kThreeRows,
                     .frameOffset = {53, ThemeSpec{}.frameOffset.y},
                     .specialKeys = {"w", "s"}});
        defineStep(kStep, [this](Value& rets) { symbol_update_to_wild(rets); });
        preLoadResAsync();
    }

    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        jackpotFrame = spinLayer->add<Sprite>(
            {.position = getCellPos(kFramedCell), .z = kFrameZ, .name = "jackpotFrame"}, getPic("jackpot_notify.png"));
        jackpotFrame->addTapListener(call([this] { showTipNode(); }));
    }

    void showTipNode() {
        CollectJackpot::showBubble(getPic("jackpot/"), tipNode, *spinLayer,
                                   jackpotFrame->position() + Vec2{cellw / 2, 0}, kTipZ, kTip);
    }

    // When the base has no matrix to give, the caller gets an empty one, never a missing value.
    std::optional<SymbolMatrix> getRetsForFreespin() override {
        return Theme::getRetsForFreespin().value_or(SymbolMatrix{});
    }

    // Server cells count from 0 and the theme's from 1, so {2, 0} becomes {3, 1}, the framed cell.
    // The conversions run side by side, so the step waits for the longest, not the sum; with no
    // cell in the window it waits 0 seconds.
    void symbol_update_to_wild(Value& rets) {
        double last = 0;
        for (const auto [col, row] : toCells(rets.take(kStep)))
            if (const CellPos pos{col + 1, row + 1}; isInWindow(pos)) last = std::max(last, changeToWild(pos));
        // enterAsWild has put in its "w" by now; an earlier look would find the old symbol. A "w"
        // that the reels themselves brought to the framed cell counts too, even when nothing was
        // converted.
        after(last, [this] {
            if (retSymbol(kFramedCell) == "w") meter.collectFrom(kFramedCell);
        });
        handOn(last);
    }

    /// Gives the conversion's length.
    double changeToWild(CellPos pos) {
        playMusic("w2", true);
        // For the first 19 / 12, about 1.58, seconds the frames play over the old symbol; the swap
        // then happens underneath them.
        after(kSwapAfter, [this, pos] { enterAsWild(pos); });
        return addFrameAnimation(animateNode(), {.pattern = getPic("to_wild/%d.png"),
                                                 .count = kToWildFrames,
                                                 .position = getCellPos(pos),
                                                 .blend = Blend::Additive})
            .duration;
    }

    void enterAsWild(CellPos pos) {
        ReelCell& cell = *retCell(pos);
        cell.removeChildByName(ReelCell::kOverlay);
        updateCellSprite(cell, "w", {.col = pos.col, .index = pos.row});
        cell.setZOrder(0);
        // The cell must leave the s and d lists and stand just once among the wilds, or whatever
        // reads these lists would still take it for its old symbol.
        Specials& scan = ctl->specials;
        if (!scan.w.has(pos)) scan.w.add(pos);
        scan.s.remove(pos);
        scan.d.remove(pos);
        if (Value column = ctl->rets["item_list"][pos.col]) column.set(pos.row, "w");
    }

    Ref<Sprite> jackpotFrame;
    Ref<Node> tipNode;

    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = kEffectPause}},
         .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = kEffectPause}},
         .resetsPause = true}};
    SymbolMeter meter{*this, {.position = {-3, 73}, .tipFormat = kTip, .targetOffset = {8, 6}, .sound = "j2"}};
    FreeSpinLook look{
        *this,
        {.swapsSeparators = true, .loops = FreeSpinLook::edgeLights("freespin/back_action/%d.png", kReelsBottom)}};
};

const RegisterTheme<ThemeVidozuVoroDizi> registered{kThemeId};

}
