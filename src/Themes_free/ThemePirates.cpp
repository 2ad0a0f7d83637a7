#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

namespace casino::pirates {

constexpr int kThemeId = 10016;

/// Master Piece's twin, whose effects play over the reels and whose frame changes for free spins.
class ThemePirates final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"w"};
        up_pic = {"s"};
        flip_pic = {};
        frameAnimate = {
            {"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"back_action/%d.png", 18}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 40,
                     .grid = kThreeRows,
                     .frameOffset = {50, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    void playNotifyPro(Symbol, CellPos pos) override {
        playCellEffect(*this, pos,
                       {.pattern = "scatter_notify/%d.png", .count = 18, .place = CellEffect::Place::OnCell});
    }

    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"w", "s"}, .clearsAfterFreeSpins = true}};
    PlainNeighbours neighbours{
        *this, {.below = {.inAnyRow = {"s"}, .inEdgeRow = {"w"}}, .above = {.inAnyRow = {"s"}, .inEdgeRow = {"w"}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png",
                   .pause = 2.9,
                   .above = Copy::Up,
                   .below = Copy::BigThenUpRun,
                   .offset = {0, -14.9}}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .hidesSymbol = 2.8, .below = Copy::UpRun}},
         .resetsPause = true}};
    FreeSpinLook look{
        *this,
        {.swapsSides = true,
         .swapsSeparators = true,
         .loops = {{.pattern = "back_action/%d.png", .count = 18, .at = anchors::right, .anchor = anchors::right}}}};
};

const RegisterTheme<ThemePirates> registered{kThemeId};

}
