/*
 * Sets up a machine almost wholly from feature members, each of which is given the theme itself.
 * Control passes through init, which fills the inherited settings, hands the grid and keys to
 * Theme::init and then starts loading resources. The list of multiplying wilds comes from one
 * member and is shared by the picture settings, the filler rules and the drawing order.
 */
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/MultiplierWilds.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/WildReelsFirst.h"

namespace casino::sevens {

constexpr int kThemeId = 10013;

/// Wilds that multiply by 2, 5 and 10, and a jackpot symbol of its own.
class Theme777 final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        big_pic = wilds.keys();
        up_pic = {"s"};
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild_2/%d.png", 36},         {"wild_5/%d.png", 36},
                        {"wild_10/%d.png", 36}, {"freespin/light/%d.png", 30}, {"freespin/line/%d.png", 7}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {52, 36},
                     .specialKeys = {"w", "v", "u", "s", "a"}});
        preLoadResAsync();
    }

    // The symbol passed in is ignored: the notice is played as the scatter's for whichever key the
    // caller names.
    void playNotifyPro(Symbol, CellPos pos) override { Theme::playNotifyPro("s", pos); }

    // Must stay declared before filter and order, whose initializers call wilds.keys() while the
    // theme is being constructed.
    MultiplierWilds wilds{*this};
    SidesBehind sides{*this};
    FillerFilter filter{*this,
                        {{.keys = wilds.keys(), .barredReels = {1}, .notAboveWindow = true},
                         {.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true},
                         {.keys = {"a"}, .oncePerReel = true}}};
    DrawOrder order{
        *this,
        {.bands = {{{"s"}, 30}, {wilds.keys(), 20}}, .above = DrawOrder::Above::FirstAsRow, .firstScreenDrop = 10}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"s"}}};
    WildReelsFirst stops{*this};
    JackpotSymbol jackpotSymbol{*this};
    SymbolEffects effects{
        *this,
        {.scatter = {{.pattern = "scatter/%d.png", .pause = 3, .above = Copy::Big, .below = Copy::BigRun}},
         .resetsPause = true}};
    // The counts 30 and 7 repeat those that frameAnimate gives for the same two patterns, so
    // change them together.
    FreeSpinLook look{
        *this,
        {.loops = {
             {.pattern = "freespin/light/%d.png", .count = 30, .at = anchors::right, .anchor = anchors::right, .z = 2},
             {.pattern = "freespin/line/%d.png", .count = 7, .on = FreeSpinLook::Host::EachSeparator}}}};
};

const RegisterTheme<Theme777> registered{kThemeId};

}
