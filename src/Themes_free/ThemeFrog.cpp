/*
 * Registers theme 10024, whose init only fills in settings and starts the base theme. The rest is
 * done by feature members constructed with the theme, which cover the strips, filler, draw order,
 * reel speed-up, symbol effects and free-spin look.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino::frog {

constexpr int kThemeId = 10024;

/// Three rows on which the scatter comes in stacks of three. A bird flies about during free spins.
class ThemeFrog final : public Theme {
    void init() override {
        keepsEmptyBoard = scanRules.allScatters = true;
        big_pic = {"w", "s"};
        flip_pic = {};
        // Patterns are listed with their frame counts. The bird's pattern and its 53 frames appear
        // again in the free-spin look below, so both places must change together.
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freespin/flyBird/%d.png", 53}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {30, 36},
                     .specialKeys = {"w", "s"}});
    }

    StackedStrips strips{*this, {.keys = {"s"}, .length = 3}};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1}}}};
    // With these values scatters at 40 lie over wilds at 30, and both lie over the remaining
    // symbols at 10.
    DrawOrder order{*this, {.bands = {{{"s"}, 40}, {{"w"}, 30}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.cellsBefore = 4}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .bonusPattern = "bonus/%d.png",
                           .resetsPause = true}};
    // The loop is hosted by the screen and not by the reels: it is anchored at the bottom, 261 up.
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/flyBird/%d.png",
                                  .count = 53,
                                  .on = FreeSpinLook::Host::Screen,
                                  .at = anchors::bottom,
                                  .offset = {0, 261},
                                  .z = 3,
                                  .blend = Blend::Normal}}}};
};

const RegisterTheme<ThemeFrog> registered{kThemeId};

}
