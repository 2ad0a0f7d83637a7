/*
 * Runs a theme whose board, wilds and symbol animations come from features set up as members, with
 * a pick bonus built on the shared box classes. The theme's init takes its settings from the
 * board, and the bonus differs from the shared one just by the values in kBonus.
 */
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/HeldWildRows.h"
#include "Themes_free/features/HeldWilds.h"
#include "Themes_free/features/PairSpeedUp.h"

namespace casino::mermaid {

constexpr int kThemeId = 10019;
constexpr int kSymbolFrames = 36;

/// Wilds that turn into held bars in free spins, and a pick of twelve boxes.
class ThemeMermaid final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        // The counts 24 and 40 are written again in heldWilds, so a change of the art has to be
        // made in both places.
        frameAnimate = {{"wild_normal/%d.png", kSymbolFrames},
                        {"wild_toBar/%d.png", 24},
                        {"wild/%d.png", 40},
                        {"scatter/%d.png", kSymbolFrames},
                        {"bonus/%d.png", kSymbolFrames}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    HeldWildRows board{*this, {.frameOffset = {0, 36}}};
    FreeSpinLook freeSpinLook{*this, {.swapsSeparators = true}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .bonusPattern = "bonus/%d.png",
                           .resetsPause = true}};
    HeldWilds heldWilds{*this,
                        {.frameCount = 40,
                         .herald = HeldWilds::Herald{{"wild_toBar/%d.png", 24}, 1.0 / 6},
                         .growSound = "w2",
                         .heldSound = "w3",
                         .firstReplayFrame = 5,
                         .lastReplayFrame = 40,
                         .undisturbedFor = 4,
                         .winSound = "w1",
                         .calmsItsReel = true}};
    PairSpeedUp speedUp{*this};
};

// Items 1 to 3 and 10 to 12 are mirrored and take the other flash offset: item 2 has its flash at
// (-13, 27), item 5 at (20, 27).
const BoxPickLook kBonus{.picksLabel = "ziti",
                         .picScale = 0.54,
                         .reveal = {.mirrored = {1, 2, 3, 10, 11, 12},
                                    .flashFrames = 19,
                                    .flashOffset = {20, 27},
                                    .mirroredFlashOffset = Vec2{-13, 27}}};

// This class and the two below add nothing but a type of their own for the registration, and
// inherit their constructors.
class BonusDialogMermaid final : public BoxPickDialog {
    using BoxPickDialog::BoxPickDialog;
};

class BonusSceneMermaid final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;
};

class BonusAnimationMermaid final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

const RegisterTheme<ThemeMermaid> registered{kThemeId};
const RegisterBoxPick<kBonus, BonusDialogMermaid, BonusSceneMermaid, BonusAnimationMermaid> registeredBonus{kThemeId};

}
