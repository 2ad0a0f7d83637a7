/*
 * Sets up a machine whose board supplies the settings for the base's init, while the other members
 * describe the win effects and the free-spin look. init fills the frame table first, then hands
 * the board's settings to the base and preloads.
 */
#include "Themes_free/features/BigWildRows.h"

namespace casino::pirates {

constexpr int kThemeId = 10016;

/// Master Piece's twin, whose effects play over the reels and whose frame changes for free spins.
class ThemePirates final : public Theme {
    void init() override {
        frameAnimate = {
            {"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"back_action/%d.png", 18}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    void playNotifyPro(Symbol, CellPos pos) override {
        playCellEffect(*this, pos,
                       {.pattern = "scatter_notify/%d.png", .count = 18, .place = CellEffect::Place::OnCell});
    }

    BigWildRows board{*this, {.above = DrawOrder::Above::FirstAsRow}};
    // The scatter's symbol is hidden for 2.8 of the effect's 2.9 seconds, so it is back just
    // before the pause ends.
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png",
                   .pause = 2.9,
                   .above = Copy::Up,
                   .below = Copy::BigThenUpRun,
                   .offset = {0, -14.9}}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .hidesSymbol = 2.8, .below = Copy::UpRun}},
         .resetsPause = true}};
    // The loop's 18 frames match the entry for "back_action" in init's table; keep the two counts
    // equal.
    FreeSpinLook look{
        *this,
        {.swapsSides = true,
         .swapsSeparators = true,
         .loops = {{.pattern = "back_action/%d.png", .count = 18, .at = anchors::right, .anchor = anchors::right}}}};
};

const RegisterTheme<ThemePirates> registered{kThemeId};

}
