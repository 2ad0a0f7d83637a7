/*
 * Sets up a four-row slot machine almost wholly from feature members that are built on the theme
 * and get their settings in place. init fills the base's flags and picture set before it hands the
 * grid and the special keys to Theme::init. The one behaviour written out here is the wild's win
 * effect, which fades in and out.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino::boxing_king {

constexpr int kThemeId = 10027;

/// Four rows with stacks of four. Only the two top symbols, the scatter and the wild are drawn large.
class ThemeBoxingKing final : public Theme {
    static constexpr double kPause = 2.7;

    void init() override {
        isShowWinNotify = keepsEmptyBoard = scanRules.allScatters = fillsUnclassed = true;
        notifyResIndex = 2;
        big_pic = bigKeys;
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {43, 36},
                     .specialKeys = {"w", "s"}});
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        constexpr double kFadeIn = 0.3, kFadeOut = 0.2, kFadeOutLead = 0.3;
        const auto [seconds, sprite] =
            playCellEffect(*this, pos, {.pattern = "wild/%d.png", .pause = kPause, .offset = {-3, 2}});
        sprite->setOpacity(0);
        // The fades end 0.1 s before the effect does: for seconds = 2.7 the hold is 2.1, the
        // fade-out starts at 2.4 and is done at 2.6. An effect shorter than 0.6 s would make the
        // hold negative.
        sprite->run(
            act::sequence(act::fadeIn(kFadeIn), act::delay(seconds - kFadeIn - kFadeOutLead), act::fadeOut(kFadeOut)));
    }

    // Must stay declared ahead of order, whose initialiser reads it, since members are built in
    // declaration order.
    const SymbolSet bigKeys{0, 1, "s", "w"};
    StackedStrips strips{*this, {.keys = {0, 1, 2, 3, "s"}, .length = 4}};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1, 5}}}};
    DrawOrder order{*this, {.bands = {{bigKeys, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.cellsBefore = 6}};
    SymbolEffects effects{
        *this,
        {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = kPause}},
         .bonusPattern = "bonus/%d.png",
         .resetsPause = true}};
};

const RegisterTheme<ThemeBoxingKing> registered{kThemeId};

}
