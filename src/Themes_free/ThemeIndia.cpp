#include "Themes_free/features/BarSlide.h"
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/WildBars.h"

namespace casino::india {

constexpr int kThemeId = 10011;

/// A wild bar of four cells that slides into the window when it lands partly outside, and multiplied wins.
class ThemeIndia final : public Theme {
    void init() override {
        keepsEmptyBoard = true;
        big_pic = {"s"};
        bar_pic = {"w"};
        flip_pic = {0, 1, 2, 3, 4};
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
                   .anchors = {0.156, 0.385, 0.615, 0.844},
                   .barChance = 0.25,
                   .tail = WildBars::Tail::NoPieces}};
    BarSlide slide{*this, {.anchorStep = 0.229}};
    DrawOrder order{*this, {.bands = {{{"s"}, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    MultiplierShow multiplier{*this, {.sound = "w2", .layout = "multiple/multiple.csb", .figure = "multiple/x%d.png"}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .pause = 2.9}},
                           .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18}},
                           .resetsPause = true}};
};

const RegisterTheme<ThemeIndia> registered{kThemeId};

}
