#include "Themes_free/features/BarAppear.h"
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino::temple {

constexpr int kThemeId = 10042;

/// Nile Queen's twin, with a further symbol "j" and frame pictures that come alive in free spins.
class ThemeTemple final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"s"};
        flip_pic = {0, 1, 2, 3, 4};
        frameAnimate = {{"wild/%d.png", 36}, {"wild_appear/%d.png", 14}, {"scatter/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s", "j", "a"}});
        preLoadResAsync();
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        playCellEffect(*this, pos, {.pattern = "wild/%d.png", .pause = 3, .anchor = bars.anchorAt(pos), .z = 1});
    }

    void setItemList(const SymbolMatrix&, bool) override { clearAboveWindow(*this); }
    void createCollectJackpot(int, const Value&) override {}

    SidesBehind sides{*this, {.innerPair = Vec2{40, 36}}};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .notAboveWindow = true, .oncePerReel = true}, {.keys = {"a"}, .oncePerReel = true}}};
    WildBars bars{*this, {.pieces = {"wBefore", "w", "wAfter"}, .anchors = {0.225, 0.5, 0.775}, .barChance = 1.0 / 3}};
    BarAppear appear{*this, bars, {}};
    DrawOrder order{*this, {.bands = {{.keys = {"s"}, .z = 20}, {.keys = {"w"}, .z = 10, .flat = true}}}};
    BelowItems belowItems{*this, {.z = 10}};
    SpeedUpRule speedUp{*this, {.reelsBefore = 2, .baseGameOnly = true}};
    JackpotSymbol jackpotSymbol{*this};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .resetsPause = true}};
    FreeSpinLook look{*this, {.loops = {{.pattern = "freespin/%d.png", .count = 24, .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeTemple> registered{kThemeId};

}
