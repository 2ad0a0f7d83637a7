#include "Themes_free/features/StackedFourRows.h"

namespace casino::eclipse {

constexpr int kThemeId = 10005;

/// King Gold's twin, with the plain win presentation and separators that lie over the symbols.
class ThemeEclipse final : public Theme {
    void init() override { Theme::init(board.setUp(kThemeId)); }

    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        for (const auto& separator : spinLayer->sepLines)
            if (separator) separator->setZOrder(SpinLayer::kEffectsZ - 1);
    }

    StackedFourRows board{*this, {}};
};

const RegisterTheme<ThemeEclipse> registered{kThemeId};

}
