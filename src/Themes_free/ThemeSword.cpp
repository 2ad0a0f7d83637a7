#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::sword {

constexpr int kThemeId = 10048;
constexpr int kStack = 3;
constexpr double kWildPause = 2.9;
constexpr int kWildFrames = 36;

/// Five reels of three rows whose wild is a bar as tall as a reel; a win on it plays once over the whole bar.
class ThemeSword final : public ThemeModel1 {
    void init() override {
        up_pic = {"s"};
        big_pic = {1, 2};
        addBar("w", {0.264, 0.5, 0.736});
        for (int key : {0, 1, 2, 3})
            addStack(key, kStack);
        flip_pic = {0, 1};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 9,
                           .lines = 40,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {52, 36},
                           .specialKeys = {"w", "s"}});
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // Each winning cell of the bar starts the one animation on the bar's lowest cell in the window.
    void runWildAction(CellPos pos, const WinShow&) override {
        nextSpinInterval = kWildPause;
        playMusic("w2", true);
        const std::optional<int> part = retCell(pos)->wPos;
        if (!part || *part < 1) return;
        runWildBarAnimate({pos.col, std::max(1, pos.row + 1 - *part)});
    }

    double runWildBarAnimate(CellPos pos) {
        const Ref<ReelCell> cell = retCell(pos);
        const auto frames = addFrameAnimation(
            animateNode(), {.pattern = getPic("wild/%d.png"), .count = kWildFrames, .position = getCellPos(pos)});
        frames.node->setAnchor({0.5, cell->anthor});
        return frames.duration;
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
};

const RegisterTheme<ThemeSword> registered{kThemeId};

}
