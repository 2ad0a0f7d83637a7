#include "Themes_free/features/BarSlide.h"
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/WildBars.h"
#include "Utils/Stage.h"

namespace casino::unicorn {

constexpr int kThemeId = 10025;

/// Shows the multiplier as a clip in the middle of the screen.
class MultiplierClip final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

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
        keepsEmptyBoard = true;
        big_pic = {"s"};
        bar_pic = {"w"};
        flip_pic = {};
        frameAnimate = {{"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {51, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    // By now the bar fills its reel.
    void runWildAction(CellPos pos, const WinShow&) override {
        playCellEffect(*this, {pos.col, 1}, {.pattern = "wild/%d.png", .pause = 2.9, .anchor = bars.anchorOfPiece(1)});
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true},
                         {.keys = {"w", "w_1", "w_2", "w_3", "w_4"}, .barredReels = {1}}}};
    WildBars bars{*this,
                  {.pieces = {"w_1", "w_2", "w_3", "w_4"},
                   .anchors = {0.219, 0.406, 0.594, 0.781},
                   .barChance = 0.25,
                   .tail = WildBars::Tail::NoPieces}};
    BarSlide slide{*this, {.anchorStep = 0.1875, .wipesOldPlace = true}};
    DrawOrder order{*this, {.bands = {{.keys = {"s"}, .z = 20}, {.keys = {"w"}, .z = 10, .flat = true}}}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    MultiplierClip multiplier{*this, {.sound = "w2"}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .pause = 2.9}},
                           .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18}},
                           .resetsPause = true}};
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
