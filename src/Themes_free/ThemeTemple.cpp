/*
 * Builds a slot theme almost wholly out of feature members. The bar's setUp turns the theme id
 * into the settings that the base init takes, and resource loading is then started asynchronously.
 */
#include "Themes_free/features/AppearingWildBar.h"

namespace casino::temple {

constexpr int kThemeId = 10042;

/// Nile Queen's twin, with a further symbol "j" and frame pictures that come alive in free spins.
class ThemeTemple final : public Theme {
    void init() override {
        frameAnimate = {{"wild/%d.png", 36}, {"wild_appear/%d.png", 14}, {"scatter/%d.png", 36}};
        Theme::init(bar.setUp(kThemeId));
        preLoadResAsync();
    }

    // The bar also supplies the settings for init, so a change here can reach beyond the bar's own
    // drawing.
    AppearingWildBar bar{*this,
                         {.innerSides = Vec2{40, 36},
                          .anchors = {0.225, 0.5, 0.775},
                          .frameOffset = {48, 36},
                          .moreKeys = {"j"},
                          .flipped = SymbolSet{0, 1, 2, 3, 4}}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .resetsPause = true}};
    FreeSpinLook look{*this, {.loops = {{.pattern = "freespin/%d.png", .count = 24, .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeTemple> registered{kThemeId};

}
