#include "Themes_free/features/BarAppear.h"
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino::nile_queen {

constexpr int kThemeId = 10008;

/// A wild bar as tall as a reel, a big scatter, and a jackpot symbol in place of the collect meter.
class ThemeNileQueen final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"s"};
        frameAnimate = {
            {"scatter_notify/%d.png", 18}, {"wild/%d.png", 36}, {"wild_appear/%d.png", 14}, {"scatter/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {52, 36},
                     .specialKeys = {"w", "s", "a"}});
        preLoadResAsync();
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        playCellEffect(*this, pos, {.pattern = "wild/%d.png", .pause = 3, .anchor = bars.anchorAt(pos), .z = 1});
    }

    void setItemList(const SymbolMatrix&, bool) override { clearAboveWindow(*this); }
    void createCollectJackpot(int, const Value&) override {}

    SidesBehind sides{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .notAboveWindow = true, .oncePerReel = true}, {.keys = {"a"}, .oncePerReel = true}}};
    WildBars bars{*this, {.pieces = {"wBefore", "w", "wAfter"}, .anchors = {0.21, 0.5, 0.79}, .barChance = 1.0 / 3}};
    BarAppear appear{*this, bars, {}};
    DrawOrder order{*this, {.bands = {{.keys = {"s"}, .z = 20}, {.keys = {"w"}, .z = 10, .flat = true}}}};
    BelowItems belowItems{*this, {.z = 10}};
    SpeedUpRule speedUp{*this, {.reelsBefore = 2, .baseGameOnly = true}};
    JackpotSymbol jackpotSymbol{*this};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .pause = 3, .below = Copy::BigRun}},
                           .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18, .below = Copy::BigRun}},
                           .resetsPause = true}};
};

const RegisterTheme<ThemeNileQueen> registered{kThemeId};

}
