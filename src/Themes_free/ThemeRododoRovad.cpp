#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/DelayedWilds.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::rododo_rovad {

constexpr int kThemeId = 10081;
/// After a wild on a winning line, so that the next spin lets its frames finish.
constexpr double kWildPause = 2.6;
constexpr int kParticleFrames = 36;
constexpr double kParticleFps = 24;
constexpr Vec2 kParticlePoints[] = {{50, 300}, {750, 300}};

/// While the reels roll, symbol 0 shows as a scatter on the reels where scatters land.
class ScatterForZero final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    Symbol filterKey(Symbol key, const CellSlot& slot) override {
        const bool rolling = !slot.initial && !slot.isResult();
        return rolling && key == 0 && slot.col % 2 == 1 ? Symbol("s") : key;
    }
};

/// Five reels of three rows, on which markers fly in and turn symbols into wilds.
class ThemeRododoRovad final : public ThemeModel1 {
    void init() override {
        bgIsBottom = isShowWinNotify = true;
        notifyResIndex = 2;
        flip_pic = {};
        theLineFrame = 18;
        theLineSecFrame = 18;
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"toWild/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 11,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {52, 36},
                           .specialKeys = {"w", "s", "d"}});
        theLineFile = getPic("round_light/%d.png");
    }

    void setControl(ThemeControl& control) override {
        ThemeModel1::setControl(control);
        if (decorated_) return;
        decorated_ = true;
        for (const Vec2 point : kParticlePoints)
            addFrameAnimation(shakyNode, {.pattern = getPic("particle/%d.png"),
                                          .count = kParticleFrames,
                                          .fps = kParticleFps,
                                          .position = point,
                                          .end = FrameEnd::Loop});
    }

    // Every winner blinks hard, but a wild plays its own frames.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        return key == "w" ? ThemeModel1::getItemAnimate(key, pos, show) : ItemAnimation(getItemAnimate_3_adjust());
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel1::runWildAction(pos, show);
        nextSpinInterval = kWildPause;
    }

    bool decorated_ = false;

    FillerFilter filter{
        *this,
        {{.keys = {"w"}, .barredReels = {1, 2, 3, 4, 5}}, {.keys = {"s"}, .barredReels = {2, 4}, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 5, .scattersOn = {1, 3}}};
    ScatterForZero zeroes{*this};
    MarkerWilds toWild{*this, {.burstFrames = 15}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeRododoRovad> registered{kThemeId};

}
