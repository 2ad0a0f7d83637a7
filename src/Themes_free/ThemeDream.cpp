/*
 * Sets up a four-row slot mostly from feature objects that attach themselves to the theme, each
 * with its own rules. The theme itself decides only how a winning symbol moves: a tall one is
 * played as a single effect at its middle cell, and the others go to the base class.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/TallSymbols.h"

#include <fmt/core.h>

namespace casino::dream {

constexpr int kThemeId = 10018;

/// In free spins the two top symbols are three cells high, and come alive for every line through them.
class ThemeDream final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        flip_pic = {0, 1, 2, 3};
        frameAnimate = {{"i_0/%d.png", 36}, {"i_1/%d.png", 36}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {48, 33},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Asked first, because middleOf and the effect below make sense only for a symbol that is
        // tall at the moment.
        if (!tall.isTall(key)) return Theme::getItemAnimate(key, pos, show);
        runItemAction(key.number(), tall.middleOf(pos));
        return {};
    }

    // The pattern keeps its %d for the frame number: key 1 gives "i_1/%d.png". Only i_0 and i_1
    // have frames declared in init, so no other key may be passed.
    void runItemAction(int key, CellPos middle) {
        playMusic(key == 0 ? "w2" : "w3");
        playCellEffect(*this, middle, {.pattern = fmt::format("i_{}/%d.png", key), .pause = 3});
    }

    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1, 5}}}};
    // Scatters lie over wilds and wilds over the rest; belowItems uses 10, beneath the lowest band
    // here.
    DrawOrder order{*this, {.bands = {{{"s"}, 40}, {{"w"}, 30}}, .others = 20, .above = DrawOrder::Above::FirstAsRow}};
    TallSymbols tall{*this, {.bottomAnchor = 0.1807, .topAnchor = 0.8192, .endsZ = 100}};
    BelowItems belowItems{*this, {.keys = {{"s", "w"}}, .z = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.5, .hidesSymbol = 2.9}},
         .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.5}},
         .resetsPause = true}};
    FreeSpinLook look{*this, {.swapsSides = true}};
};

const RegisterTheme<ThemeDream> registered{kThemeId};

}
