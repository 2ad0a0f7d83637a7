#include "Themes_free/features/AppearingWildBar.h"

namespace casino::nile_queen {

constexpr int kThemeId = 10008;

/// A wild bar as tall as a reel, a big scatter, and a jackpot symbol in place of the collect meter.
class ThemeNileQueen final : public Theme {
    void init() override {
        frameAnimate = {
            {"scatter_notify/%d.png", 18}, {"wild/%d.png", 36}, {"wild_appear/%d.png", 14}, {"scatter/%d.png", 36}};
        Theme::init(bar.setUp(kThemeId));
        preLoadResAsync();
    }

    AppearingWildBar bar{*this, {.anchors = {0.21, 0.5, 0.79}, .frameOffset = {52, 36}}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .pause = 3, .below = Copy::BigRun}},
                           .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18, .below = Copy::BigRun}},
                           .resetsPause = true}};
};

const RegisterTheme<ThemeNileQueen> registered{kThemeId};

}
