#include "Model/Theme/ThemeModel2.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/features/FixedWildRows.h"

namespace casino::detective {

constexpr int kThemeId = 30008;

/// A hundred lines with a jackpot symbol, and wilds that stay fixed under a pulsing light through free spins.
class ThemeDetective final : public ThemeModel2 {
    void init() override { ThemeModel2::init(rows.setUp(kThemeId)); }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        rows.playWildFrames(pos);
    }

    FixedWildRows rows{*this, {}};
};

const RegisterTheme<ThemeDetective> registered{kThemeId};

}
