#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/SymbolChanger.h"

namespace casino::gladiator {

constexpr int kThemeId = 10028;
constexpr int kChangerStack = 4;
/// After a wild on a winning line, so that the next spin lets its frames finish.
constexpr double kWildPause = 2.7;

/// Five reels of four rows, on which stacks of changers open on the symbol that the result names. Free spins pay
/// double.
class ThemeGladiator final : public ThemeModel1 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w", "c"};
        on_pic = {0, 1, 2};
        retain_pic = {0, 1, 2, "s", "w", "c"};
        addStack("c", kChangerStack);
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {48, 36},
                           .specialKeys = {"w", "s", "d"}});
        // After the strip keys, so that random strips never draw a changer.
        pics["c"] = getPic("i_c.png");
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel1::runWildAction(pos, show);
        nextSpinInterval = kWildPause;
    }

    // Several scatters may land on a reel, and all of them count.
    void genSpecials() override { genSpecials_2(); }

    bool isFreeSpinDouble() override { return true; }

    FillerFilter filter{*this,
                        {{.keys = {"s", "w", "c"}, .scope = FillerFilter::Scope::FirstScreen, .notAboveWindow = true}}};
    SpeedUpRule speedUp{*this, {.cellsBefore = 4, .unbroken = true}};
    SymbolChanger changer{*this, {}};
    FreeSpinLook look{*this, {.swapsSides = true}};
};

const RegisterTheme<ThemeGladiator> registered{kThemeId};

}
