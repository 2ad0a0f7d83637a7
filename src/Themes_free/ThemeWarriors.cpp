#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/FullReelWilds.h"

namespace casino::warriors {

constexpr int kThemeId = 10010;
constexpr int kSymbolFrames = 36, kNotifyFrames = 18;
constexpr double kFps = 12;
/// A landing scatter or bonus symbol covers its cell for this long.
constexpr double kLandingCover = 2.8;

/// Genie's twin: wilds that fill their reel and feed a meter of flames, and a pick whose win a turned shield
/// multiplies. Its plain symbols cover the row above them, and none of them turns on a win.
class ThemeWarriors final : public Theme {
    void init() override {
        flip_pic = {};
        frameAnimate = {{"wild/%d.png", 50},
                        {"bonus_notify/%d.png", kNotifyFrames},
                        {"scatter_notify/%d.png", kNotifyFrames},
                        {"scatter/%d.png", kSymbolFrames},
                        {"bonus/%d.png", kSymbolFrames}};
        Theme::init(reels.setUp(kThemeId));
        preLoadResAsync();
    }

    // Shows what a landing symbol covered, and leaves fades to whatever runs them.
    void showAllItem(bool) override {
        for (const auto& column : spinLayer->spins)
            for (const auto& cell : column->cells)
                cell->sprite->setVisible(true);
    }

    FullReelWilds reels{*this,
                        {.frames = {.firstLoop = 15, .lastLoop = 49},
                         .introTime = 14 / kFps,
                         .collectsAfter = 32 / kFps,
                         .tipFormat = "Collect {} Flames\n& Win Warriors Jackpot!",
                         .trailOffset = {-4, -4},
                         .plainBand = 10,
                         .wildPauses = true,
                         .landingHidesCell = kLandingCover}};
};

const BoxPickLook kBonus{
    .container = "bg",
    .boxCount = 10,
    .picScale = 0.6,
    .counters = BoxPickLook::Counters{{.position = {108, 26}, .scale = 0.69}, {.position = {688, 26}, .scale = 0.6}},
    .reveal = {.flashFrames = 40,
               .flashOffset = {-9, 3},
               .outcomeLift = 7,
               .outcomeShift = -9,
               .pictureGrowth = 0.6,
               .opensBox = false},
    .multiplier = BoxPickLook::Multiplier{.framesChoice = false, .decoyTint = Color::grey(100)}};

class BonusDialogWarriors final : public MultipliedPickDialog {
    using MultipliedPickDialog::MultipliedPickDialog;
};

class BonusSceneWarriors final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;
};

class BonusAnimationWarriors final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

const RegisterTheme<ThemeWarriors> registered{kThemeId};
const RegisterBoxPick<kBonus, BonusDialogWarriors, BonusSceneWarriors, BonusAnimationWarriors> registeredBonus{
    kThemeId};

}
