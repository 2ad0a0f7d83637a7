#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/SlidingWildBar.h"

namespace casino::india {

constexpr int kThemeId = 10011;

/// A wild bar of four cells that slides into the window when it lands partly outside, and multiplied wins.
class ThemeIndia final : public Theme {
    void init() override {
        Theme::init(bar.setUp(kThemeId));
        preLoadResAsync();
    }

    SlidingWildBar bar{*this,
                       {.anchors = {0.156, 0.385, 0.615, 0.844},
                        .slide = {.anchorStep = 0.229},
                        .order = {.bands = {{{"s"}, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow},
                        .flipped = {0, 1, 2, 3, 4}}};
    MultiplierShow multiplier{*this, {.sound = "w2", .layout = "multiple/multiple.csb", .figure = "multiple/x%d.png"}};
};

const RegisterTheme<ThemeIndia> registered{kThemeId};

}
