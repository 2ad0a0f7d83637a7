#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeGameMultiplier.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::zada_vov {

constexpr int kThemeId = 10064;

/// Five reels of four rows with a wild bar three cells tall, and free spins whose multiplier a collected count picks.
class ThemeZadaVov final : public ThemeModel1 {
    void init() override {
        up_pic = retain_pic = {"s"};
        addBar("w", {67.0 / 300, 0.5, 233.0 / 300});
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 1;
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 11,
                           .lines = 30,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {52, 36},
                           .specialKeys = {"w", "s"}});
    }

    Symbol getNormalKey(int reel) override {
        if (const auto last = multiplier.normalKey(reel)) return *last;
        return ThemeModel1::getNormalKey(reel);
    }

    // A drawn stack always comes whole.
    RandomKey checkRandomKey(Symbol key) override { return {key, stacked_pic.contains(key)}; }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!key.isNumber()) return ThemeModel1::getItemAnimate(key, pos, show);
        return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
    }

    bool checkIsPlayNotify(CellPos pos) override { return retCell(pos)->key != "w"; }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        const bool loop = show.stage == WinStage::Forever;
        if (inFreeSpins()) multiplier.runWilMultiple(pos, loop);
        multiplier.playWildFrames(pos, loop);
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true, .barredInFreeSpins = true},
                         {.keys = {"w"}, .barredReels = {1, 5}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    FreeGameMultiplier multiplier{*this, {.barPosition = {8, 80}, .pause = 2.8}};
    FreeSpinLook look{*this, {.swapsSeparators = true, .loops = {{.pattern = "freespin/%d.png", .at = {1, 0.5}}}}};
};

const RegisterTheme<ThemeZadaVov> registered{kThemeId};

}
