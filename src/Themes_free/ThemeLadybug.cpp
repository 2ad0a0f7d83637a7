/*
 * Describes a four-row machine to the base theme and leaves the special play to members that are
 * bound to the theme when it is constructed. init fills the symbol sets and frame lists before it
 * starts the base theme, and takes the pay table from the same feature class that runs the
 * respins.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ReelRespin.h"

namespace casino::ladybug {

constexpr int kThemeId = 10030;

/// Four rows on which the server respins reels and multiplies the wilds of the middle reel; only the wild's art is
/// larger than its cell.
class ThemeLadybug final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        up_pic = {"s"};
        big_pic = {"w"};
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {0, 36},
                     .specialKeys = {"w", "s"},
                     .payTable = ReelRespin::payTable()});
    }

    // The bar on reels 2 and 4 covers the first screen only; later fillers are not held to it.
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {2, 4}, .scope = FillerFilter::Scope::FirstScreen}}};
    // Scatters lie over wilds, and wilds over plain symbols.
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.7}},
         .scatter = {
             {.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9, .hidesSymbol = 2}}}};
    ReelRespin respin{*this, {.sound = "w2", .badge = ReelRespin::loopingBadge()}};
};

const RegisterTheme<ThemeLadybug> registered{kThemeId};

}
