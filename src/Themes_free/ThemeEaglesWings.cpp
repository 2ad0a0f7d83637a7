#include "Themes_free/features/LockedWildReels.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/WildReelsFirst.h"

namespace casino::eagles_wings {

constexpr int kThemeId = 10057;

/// Jack Bean's twin, whose locked reels roll on unseen and whose effects play over the reels.
class ThemeEaglesWings final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"w"};
        up_pic = {"s"};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {53, 42},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    SidesBehind sides{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1, 5}}}};
    LockedWildReels locks{*this, LockedWildReels::Cover::HiddenCells};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .firstScreenDrop = 10}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"s"}, .z = 10, .clearsAfterFreeSpins = true}};
    PlainNeighbours neighbours{*this, {.above = {.inEdgeRow = {"w", "s"}}}};
    WildReelsFirst wildReelsFirst{*this};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = 2.9}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .hidesSymbol = 3, .below = Copy::UpRun}},
         .resetsPause = true}};
    FreeSpinLook look{*this, {.swapsSides = true, .swapsSeparators = true}};
};

const RegisterTheme<ThemeEaglesWings> registered{kThemeId};

}
