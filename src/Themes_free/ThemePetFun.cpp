#include "Model/Theme/ThemeModel2.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/features/FixedWildRows.h"

namespace casino::pet_fun {

constexpr int kThemeId = 10089;

/// The hundred lines of fixed wilds, whose wild has a picture and frames of its own in free spins.
class ThemePetFun final : public ThemeModel2 {
    void init() override {
        backgroundPicture = "background.png";
        ThemeModel2::init(rows.setUp(kThemeId));
        frees["w"] = getPic("i_w_f.png");
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        rows.playWildFrames(pos);
    }

    FixedWildRows rows{*this, {.freeSpinWild = true}};
};

const RegisterTheme<ThemePetFun> registered{kThemeId};

}
