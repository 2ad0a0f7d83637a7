/*
 * Configures a three-row machine with several wild symbols, almost wholly through feature members.
 * MultiplierWilds supplies the wild keys, which the filler filter and the draw order reuse, so
 * these agree on what counts as a wild.
 */
#include "Themes_free/features/MultiplierWilds.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/WildReelsFirst.h"

namespace casino::wild_easter {

constexpr int kThemeId = 10065;

/// Wilds that multiply by 2, 5 and 10. In free spins all winning cells are shown together before the lines.
class ThemeWildEaster final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = keepsEmptyBoard = true;
        big_pic = {"w", "v", "u", "s"};
        retain_pic = {"s"};
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild_2/%d.png", 36}, {"wild_5/%d.png", 36}, {"wild_10/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {52, 36},
                     .specialKeys = {"w", "v", "u", "s"}});
        preLoadResAsync();
    }

    // Must stay declared above filter and order: members are initialised in order of declaration,
    // and both call wilds.keys() in their initialisers.
    MultiplierWilds wilds{*this};
    FillerFilter filter{*this,
                        {{.keys = wilds.keys(), .barredReels = {1}, .notAboveWindow = true},
                         {.keys = {"s"}, .barredReels = {4, 5}, .notAboveWindow = true, .oncePerReel = true}}};
    // Scatters lie in band 30, above the wilds in band 20.
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {wilds.keys(), 20}}, .firstScreenDrop = 10}};
    BelowItems belowItems{*this};
    WildReelsFirst stops{*this};
    // Only scatters get an effect here; the wilds' frames are merely listed in frameAnimate.
    SymbolEffects effects{
        *this,
        {.scatter = {{.pattern = "scatter/%d.png", .pause = 3, .above = Copy::Big, .below = Copy::BigRun}},
         .resetsPause = true}};
    FreeSpinLook look{*this,
                      {.swapsSeparators = true,
                       .loops = {{.pattern = "freespin/%d.png", .at = anchors::right, .anchor = anchors::right}}}};
};

const RegisterTheme<ThemeWildEaster> registered{kThemeId};

}
