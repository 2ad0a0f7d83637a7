#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FreeGameMultiplier.h"
#include "Themes_free/features/FreeSpinLook.h"

namespace casino::zada_vov {

constexpr int kThemeId = 10064;

/// Five reels of four rows with a wild bar three cells tall, and free spins whose multiplier a collected count picks.
class ThemeZadaVov final : public ThemeModel1 {
    void init() override { ThemeModel1::init(multiplier.setUp(kThemeId, {52, 36})); }

    Symbol getNormalKey(int reel) override {
        if (const auto last = multiplier.normalKey(reel)) return *last;
        return ThemeModel1::getNormalKey(reel);
    }

    // A drawn stack always comes whole.
    RandomKey checkRandomKey(Symbol key) override { return {key, stacked_pic.contains(key)}; }

    bool checkIsPlayNotify(CellPos pos) override { return retCell(pos)->key != "w"; }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        const bool loop = show.stage == WinStage::Forever;
        if (inFreeSpins()) multiplier.runWilMultiple(pos, loop);
        multiplier.playWildFrames(pos, loop);
    }

    FreeGameMultiplier multiplier{*this, {.barPosition = {8, 80}, .pause = 2.8}};
    FreeSpinLook look{*this, {.swapsSeparators = true, .loops = {{.pattern = "freespin/%d.png", .at = {1, 0.5}}}}};
};

const RegisterTheme<ThemeZadaVov> registered{kThemeId};

}
