/*
 * Sets up a three-row slot machine in which two kinds of wild do the work of a scatter. The scan
 * rules name both as wilds and ask for a chain of them. The win action and the item animation both
 * lead to playWild, which picks the frames by the symbol found in the cell. The features add the
 * free spins' loops on both side pictures and move the chest aside.
 */
#include "Themes_free/features/ChestAside.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino::dark_duzeve {

constexpr int kThemeId = 10066;

/// Three rows with two wilds and no scatter: wilds on an unbroken run of reels from the first take its part.
class ThemeDarkDuzeve final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = keepsEmptyBoard = true;
        // Both wilds must be listed, here and in the filter, for them to be treated alike.
        scanRules = {
            .wilds = {"w", "v"}, .allWilds = true, .wildChain = true, .seesBonus = false, .derivesFeatures = false};
        flip_pic = {};
        frameAnimate = {{"freespin/%d.png", 36}, {"wild/%d.png", 36}, {"vild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {52, 36},
                     .specialKeys = {"w", "v"}});
        preLoadResAsync();
    }

    // The flag plays no part: the kept symbols are scanned anew either way.
    void setItemList(const SymbolMatrix& kept, bool) override { rescan(kept); }

    void runWildAction(CellPos pos, const WinShow&) override { playWild(pos); }
    std::optional<double> animateItem(Symbol, CellPos pos, bool) override { return playWild(pos); }

    // Reads the key from the board, not from the caller, so both callers get frames that match the
    // cell. "v" plays vild and any other key plays wild. The position must have a cell, and a cell
    // without a symbol plays nothing and gives no duration.
    std::optional<double> playWild(CellPos pos) {
        const Symbol key = retCell(pos)->key;
        if (!key) return std::nullopt;
        return playCellEffect(*this, pos, {.pattern = key == "v" ? "vild/%d.png" : "wild/%d.png", .pause = 3}).duration;
    }

    FillerFilter filter{*this, {{.keys = {"w", "v"}, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.unbroken = true}};
    SymbolEffects effects{*this, {.resetsPause = true}};
    // One set of frames serves both sides: the right-hand loop is the same pattern mirrored by a
    // horizontal scale of -1.
    FreeSpinLook look{*this,
                      {.swapsSeparators = true,
                       .loops = {{.pattern = "freespin/%d.png",
                                  .on = FreeSpinLook::Host::LeftPicture,
                                  .at = anchors::right,
                                  .offset = {65, -10},
                                  .anchor = anchors::right,
                                  .blend = Blend::Normal},
                                 {.pattern = "freespin/%d.png",
                                  .on = FreeSpinLook::Host::RightPicture,
                                  .at = anchors::left,
                                  .offset = {200, -10},
                                  .anchor = anchors::left,
                                  .blend = Blend::Normal,
                                  .scale = {-1, 1}}}}};
    /// The free spins' loop on the right frame picture reaches into the chest's column.
    ChestAside chest{*this, {.duringFreeSpins = true}};
};

const RegisterTheme<ThemeDarkDuzeve> registered{kThemeId};

}
