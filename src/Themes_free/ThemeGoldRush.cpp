#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino::gold_rush {

constexpr int kThemeId = 10053;
/// The bottom of the reel window, where the footer begins: the lower lights run along it, where they can be seen.
constexpr double kReelsBottom = 75;

/// Three rows on which the scatter comes in stacks of three. Lights run beside and below the reels during free spins.
class ThemeGoldRush final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = scanRules.allScatters = true;
        notifyResIndex = 2;
        big_pic = stacked_pic;
        flip_pic = {};
        Theme::init({.id = kThemeId, .count = 11, .lines = 50, .grid = kThreeRows, .specialKeys = {"w", "s"}});
    }

    StackedStrips strips{*this, {.keys = {"s"}, .length = 3}};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{stacked_pic, 20}}, .others = 10}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.cellsBefore = 4}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .above = Copy::Big, .below = Copy::Big}},
                           .scatter = {{.pattern = "scatter/%d.png"}}}};
    FreeSpinLook look{*this, {.loops = FreeSpinLook::edgeLights("back_action/%d.png", kReelsBottom)}};
};

const RegisterTheme<ThemeGoldRush> registered{kThemeId};

}
