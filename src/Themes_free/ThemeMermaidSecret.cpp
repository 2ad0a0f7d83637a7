#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel3.h"
#include "Themes_free/features/EggFreeSpins.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Sprite.h"

namespace casino::mermaid_secret {

constexpr int kThemeId = 10085;
constexpr int kSymbolFrames = 36;
constexpr Vec2 kFrameLeftAt{59, 225}, kFrameRightAt{741, 225};
/// Over the background halves, under the reels.
constexpr int kFrameZ = 1;

/// The egg screen, "freegame/freegame", which `EggFreeSpins` opens.
using MermaidSecretFreeGame = DuzeveFreeGame;

/// Nine symbols on new columns of four rows, whose scatters open the choice of an egg: it fixes the free spins and
/// their strips, while the floor stays as it is.
class ThemeMermaidSecret final : public ThemeModel3 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        theme_musics_add = {"w2"};
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 1;
        roundLightIndex = 1;
        frameAnimate = {{"wild/%d.png", kSymbolFrames}, {"scatter/%d.png", kSymbolFrames}};
        ThemeModel3::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {3, 90},
                           .specialKeys = {"w", "s"}});
        // Its spin start does none of the base's work: a tablet's side bar stays out.
        hidePadBarOnSpin = false;
    }

    void initLayout() override {
        initLayout_fc();
        for (const auto& [name, at] : {std::pair{"kuang_left.png", kFrameLeftAt}, {"kuang_right.png", kFrameRightAt}})
            backParent->add<Sprite>({.position = onScreen(at), .z = kFrameZ, .name = name}, getPic(name));
    }

    void setControl(ThemeControl& control) override { setControl_fc(control); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    void enterThemeByFreespin(Callback<> go, const Value&) override { eggs.enterThemeByFreespin(std::move(go)); }

    EggFreeSpins eggs{*this,
                      {.flashFrames = 11,
                       .flashFps = 12,
                       .flashScale = 1.5,
                       .flashShift = {10, 10},
                       .dimTime = 0.3,
                       .dimSteps = 0,
                       .closeDelay = 2.1,
                       .unswollen = {0, 1, 2, 3, "w"}}};
};

const RegisterTheme<ThemeMermaidSecret> registered{kThemeId};

}
