#include "Themes_free/features/BigWildRows.h"

namespace casino::master_piece {

constexpr int kThemeId = 10034;

/// Three rows with a big wild and a tall scatter, which never have such a neighbour outside the window.
class ThemeMasterPiece final : public Theme {
    void init() override {
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    BigWildRows board{*this, {}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .resetsPause = true}};
};

const RegisterTheme<ThemeMasterPiece> registered{kThemeId};

}
