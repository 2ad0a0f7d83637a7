#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

namespace casino::master_piece {

constexpr int kThemeId = 10034;

/// Three rows with a big wild and a tall scatter, which never have such a neighbour outside the window.
class ThemeMasterPiece final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"w"};
        up_pic = {"s"};
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 40,
                     .grid = kThreeRows,
                     .frameOffset = {50, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"w", "s"}, .clearsAfterFreeSpins = true}};
    PlainNeighbours neighbours{
        *this, {.below = {.inAnyRow = {"s"}, .inEdgeRow = {"w"}}, .above = {.inAnyRow = {"s"}, .inEdgeRow = {"w"}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .resetsPause = true}};
};

const RegisterTheme<ThemeMasterPiece> registered{kThemeId};

}
