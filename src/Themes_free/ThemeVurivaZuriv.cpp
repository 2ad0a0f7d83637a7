#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FlyingWilds.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::vuriva_zuriv {

constexpr int kThemeId = 10068;
constexpr Vec2 kFrameOffset{52, 36};

/// Five reels of three rows, on which wilds fly in from other wilds and their badges count the landings.
class ThemeVurivaZuriv final : public ThemeModel1 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        keepsCellScales = true;
        frameAnimate = {
            {"wild/%d.png", 36}, {"scatter/%d.png", 36}, {"wild_fall/%d.png", 11}, {"wild_light_2/%d.png", 11}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = kFrameOffset,
                           .specialKeys = {"w", "s", "d"}});
    }

    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    // The first model's per-spin clean-up does not run here, so the pause after a wild stays long once set.
    void cleanStatus(bool keepSounds) override { Theme::cleanStatus(keepSounds); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // Takes the base's place: only the fixed wilds go.
    void onSpinStart() override { flights.startSpin(); }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel1::runWildAction(pos, show);
        flights.popReelBadge(pos);
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true, .barredInFreeSpins = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    FlyingWilds flights{*this, {.leftWidgetsLookAtLanding = true}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeVurivaZuriv> registered{kThemeId};

}
