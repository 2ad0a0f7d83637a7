/*
 * Sets up a machine on ThemeModel1 whose wilds are left to the saucer feature and the results, not
 * to the fillers. The class only fills settings and adjusts the pause after a wild; the rules for
 * fillers, faster reels and the saucer sit in its members.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/DelayedWilds.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::aliens {

constexpr int kThemeId = 10047;
/// After a wild on a winning line, so that the next spin lets its frames finish.
constexpr double kWildPause = 2.6;

/// Five reels of three rows, on which a saucer beams symbols into wilds.
class ThemeAliens final : public ThemeModel1 {
    void init() override {
        up_pic = retain_pic = {"s"};
        bgIsBottom = isShowWinNotify = true;
        notifyResIndex = 2;
        flip_pic = {0, 1, 2, 3};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"toWild/%d.png", 31}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 11,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "d"}});
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // The base's action runs first, so the pause set here replaces any that it chose.
    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel1::runWildAction(pos, show);
        nextSpinInterval = kWildPause;
    }

    // The wild is barred from all five reels, and the scatter from 2 and 4, which leaves it 1, 3
    // and 5.
    FillerFilter filter{
        *this,
        {{.keys = {"w"}, .barredReels = {1, 2, 3, 4, 5}}, {.keys = {"s"}, .barredReels = {2, 4}, .oncePerReel = true}}};
    // Matches the filler rule above: reel 5 is the last that can complete scatters on 1 and 3.
    SpeedUpRule speedUp{*this, {.onlyReel = 5, .scattersOn = {1, 3}}};
    // The 31 frames are those listed for toWild in frameAnimate.
    SaucerWilds toWild{*this, {.burstFrames = 31}};
};

const RegisterTheme<ThemeAliens> registered{kThemeId};

}
