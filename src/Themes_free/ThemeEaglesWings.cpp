/*
 * Registers theme 10057, a machine made of settings: init has the board produce the setup that the
 * base theme starts with, and the effects and look members attach themselves to the theme when it
 * is constructed.
 */
#include "Themes_free/features/LockedWildRows.h"

namespace casino::eagles_wings {

constexpr int kThemeId = 10057;

/// Jack Bean's twin, whose locked reels roll on unseen and whose effects play over the reels.
class ThemeEaglesWings final : public Theme {
    void init() override {
        isShowFSWinEffect = true;
        // The argument is evaluated first, so the board has been set up for this id before the
        // base theme starts.
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    LockedWildRows board{*this,
                         {.cover = LockedWildReels::Cover::HiddenCells,
                          .order = {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .firstScreenDrop = 10},
                          .frameOffset = {53, 42}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = 2.9}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .hidesSymbol = 3, .below = Copy::UpRun}},
         .resetsPause = true}};
    FreeSpinLook look{*this, {.swapsSides = true, .swapsSeparators = true}};
};

const RegisterTheme<ThemeEaglesWings> registered{kThemeId};

}
