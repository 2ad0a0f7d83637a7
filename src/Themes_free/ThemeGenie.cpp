/*
 * Registers theme 10004 and its pick bonus. The machine's behaviour sits in the FullReelWilds
 * member, which also supplies the setup that init passes to the base theme. The bonus classes add
 * no code of their own, and their layout and reveal come from kBonus.
 */
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/FullReelWilds.h"

namespace casino::genie {

constexpr int kThemeId = 10004;
constexpr int kSymbolFrames = 36, kNotifyFrames = 18;

/// Wilds that fill their reel and feed a meter of jewels, and a pick of ten lamps whose win a card multiplies.
class ThemeGenie final : public Theme {
    void init() override {
        // The wild's 66 frames have to reach the lastLoop given to the reels below. Its loop from
        // 31 to 66 is 36 frames long, the same as the scatter and bonus animations.
        frameAnimate = {{"wild/%d.png", 66},
                        {"bonus_notify/%d.png", kNotifyFrames},
                        {"scatter_notify/%d.png", kNotifyFrames},
                        {"scatter/%d.png", kSymbolFrames},
                        {"bonus/%d.png", kSymbolFrames}};
        Theme::init(reels.setUp(kThemeId));
        preLoadResAsync();
    }

    FullReelWilds reels{*this,
                        {.frames = {.firstLoop = 31, .lastLoop = 66},
                         .introTime = 2.5,
                         .collectsAfter = 2,
                         .tipFormat = "Collect {} Genie Jewels\n& Win Genie Jackpot!",
                         .trailOffset = {-4, -17}}};
};

// The registration below takes this object itself as a template argument, so it has to remain an
// object with static storage and cannot become a local one.
const BoxPickLook kBonus{
    .container = "bg",
    .boxCount = 10,
    .picScale = 0.6,
    .counters = BoxPickLook::Counters{{.position = {108, 19}, .scale = 0.69}, {.position = {688, 19}, .scale = 0.6}},
    .reveal = {.flashFrames = 40,
               .flashOffset = {-8, -1},
               .outcomeLift = 3,
               .outcomeShift = -8,
               .pictureGrowth = 0.6,
               .opensBox = false},
    .multiplier = BoxPickLook::Multiplier{}};

class BonusDialogGenie final : public MultipliedPickDialog {
    using MultipliedPickDialog::MultipliedPickDialog;
};

class BonusSceneGenie final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;
};

class BonusAnimationGenie final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

const RegisterTheme<ThemeGenie> registered{kThemeId};
const RegisterBoxPick<kBonus, BonusDialogGenie, BonusSceneGenie, BonusAnimationGenie> registeredBonus{kThemeId};

}
