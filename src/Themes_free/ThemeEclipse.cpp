#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino::eclipse {

constexpr int kThemeId = 10005;

/// King Gold's twin, with the plain win presentation and separators that lie over the symbols.
class ThemeEclipse final : public Theme {
    void init() override {
        keepsEmptyBoard = scanRules.allScatters = true;
        big_pic = stacked_pic;
        flip_pic = {0, 1, 2, 3};
        Theme::init({.id = kThemeId, .count = 10, .lines = 50, .grid = kFourRows, .specialKeys = {"w", "s"}});
    }

    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        for (const auto& separator : spinLayer->sepLines)
            if (separator) separator->setZOrder(SpinLayer::kEffectsZ - 1);
    }

    Symbol getNormalKey(int) override { return getUnclassedKey(); }

    std::optional<double> animateItem(Symbol, CellPos pos, bool) override {
        return playCellEffect(*this, pos, {.pattern = "scatter/%d.png", .below = Copy::Big, .z = 5 - pos.row}).duration;
    }

    bool addExtraItem(Node& parent, CellPos pos, double seconds) override {
        return retSymbol(pos) != "s" && Theme::addExtraItem(parent, pos, seconds);
    }

    StackedStrips strips{*this, {.keys = {0, 1, 2, 3, "s"}, .length = 4}};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1, 5}}}};
    DrawOrder order{*this, {.bands = {{stacked_pic, 20}}, .firstScreenDrop = 10, .resultsOnly = true}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.cellsBefore = 6}};
    SymbolEffects effects{*this, {.wild = {{.pattern = "wild/%d.png", .above = Copy::Big, .below = Copy::Big}}}};
};

const RegisterTheme<ThemeEclipse> registered{kThemeId};

}
