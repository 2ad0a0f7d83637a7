#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/TallWilds.h"
#include "UI/common/Display.h"

namespace casino::new_neverland {

constexpr int kThemeId = 10080;

/// Catch Me's twin, whose tall wilds come alive themselves and whose winning symbols blink.
class ThemeNewNeverland final : public Theme {
    void init() override {
        theLineFrame = 18;
        theLineSecFrame = 18;
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .specialKeys = {"w", "v"},
                     .payTable = TallWilds::payTable()});
        theLineFile = getPic("round_light/%d.png");
    }

    // Later reels are sped up only as the run is handed on to them.
    bool checkSpeedUp(int reel) const override { return reel == 2 && Theme::checkSpeedUp(reel); }

    void runWildAction(CellPos pos, const WinShow&) override {
        if (const auto tall = wilds.takeForAnimation(pos.col))
            tall->sprite->run(
                act::forever(Display::frames(getPic(retSymbol(pos) == "v" ? "v/%d.png" : "w/%d.png"), 36, 12)));
    }

    ItemAnimation getItemAnimate(Symbol, CellPos, const WinShow&) override { return getItemAnimate_3_adjust(); }

    TallWilds wilds{*this, {.recentresInPlace = true}};
    SpeedUpRule speedUp{*this, {.unbroken = true}};
};

const RegisterTheme<ThemeNewNeverland> registered{kThemeId};

}
