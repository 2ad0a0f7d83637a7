#include "Themes_free/features/ExtraSpinSymbol.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino::arctic {

constexpr int kThemeId = 10029;

/// Three rows on which a symbol on the first reel earns one more free spin. It snows while they last.
class ThemeArctic final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        flip_pic = {};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}, {"extra/%d.png", 36}, {"freespin/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {28, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    ExtraSpinSymbol extra{*this, {}};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.others = 10, .above = DrawOrder::Above::BothAsRows}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.7}},
         .scatter =
             {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.7, .hidesSymbol = 2.9}},
         .resetsPause = true}};
    FreeSpinLook look{
        *this, {.loops = {{.pattern = "freespin/%d.png", .on = FreeSpinLook::Host::Screen, .z = 3, .scale = {2, 2}}}}};
};

const RegisterTheme<ThemeArctic> registered{kThemeId};

}
