#include "Themes_free/features/ExtraSpinSymbol.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino::island {

constexpr int kThemeId = 10040;

/// The copy lies over the whole reel, so a wild gets none where it would cover a scatter.
class BelowUnlessOverScatter final : public BelowItems {
    using BelowItems::BelowItems;

    bool keeps(Symbol key, int reel) const override {
        return key == "s" || (key == "w" && theme.retSymbol({reel, 1}) != "s");
    }
};

/// Arctic's twin, with a wild and a scatter that overlap their neighbours.
class ThemeIsland final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        flip_pic = {};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}, {"extra/%d.png", 36}, {"freespin/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {49, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    // The picture comes back with the next line, or the next spin.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        hideTheItem(pos);
    }

    SidesBehind sides{*this};
    ExtraSpinSymbol extra{*this, {.extraAnchor = {0.5, 0.46}, .hidesSymbol = 2.8}};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowUnlessOverScatter belowItems{*this, {.z = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.7}},
         .scatter =
             {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.7, .hidesSymbol = 2.9}},
         .resetsPause = true}};
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/sakura/%d.png", .count = 24, .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeIsland> registered{kThemeId};

}
