/*
 * Puts a slot theme together from a sliding wild bar, a multiplier clip and a look for free spins,
 * with the bar supplying the base settings. Showing a multiplier holds the round until the clip's
 * done callback calls handOn.
 */
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/SlidingWildBar.h"
#include "Utils/Stage.h"

namespace casino::unicorn {

constexpr int kThemeId = 10025;

/// Shows the multiplier as a clip in the middle of the screen.
class MultiplierClip final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

    // The number picks the animation by name, so 3 plays "out_3". The clip is a child of
    // spinLayer, so the layer's position is taken off the screen centre: a centre of (400, 240)
    // and a layer at (40, 20) give (360, 220).
    void show(int multiple) override {
        addSpinAnimation(theme.spinLayer, {.path = theme.getPic("multiple/skeleton"),
                                           .animation = "out_" + std::to_string(multiple),
                                           .position = quor::layoutCenter() - theme.spinLayer->position(),
                                           .z = 10,
                                           .done = theme.call([this] { theme.handOn(); })});
    }
};

/// India's twin, with a taller bar and a look of its own for free spins.
class ThemeUnicorn final : public Theme {
    void init() override {
        Theme::init(bar.setUp(kThemeId));
        preLoadResAsync();
    }

    // The slide step matches the gap between neighbouring anchors, as in 0.406 - 0.219 = 0.187
    // after rounding, so change them together.
    SlidingWildBar bar{*this,
                       {.anchors = {0.219, 0.406, 0.594, 0.781},
                        .slide = {.anchorStep = 0.1875, .wipesOldPlace = true},
                        .order = {.bands = {{.keys = {"s"}, .z = 20}, {.keys = {"w"}, .z = 10, .flat = true}}}}};
    MultiplierClip multiplier{*this, {.sound = "w2"}};
    FreeSpinLook look{*this,
                      {.swapsSides = true,
                       .loops = {{.pattern = "freespin/background/%d.png",
                                  .count = 47,
                                  .on = FreeSpinLook::Host::ScreenEdges,
                                  .at = anchors::left,
                                  .anchor = anchors::left,
                                  .twin = {.latestStart = 47}}}}};
};

const RegisterTheme<ThemeUnicorn> registered{kThemeId};

}
