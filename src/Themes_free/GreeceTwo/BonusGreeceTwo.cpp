#include "Themes_free/GreeceTwo/GreeceTwoGame.h"
#include "Themes_free/features/BoxPick.h"

namespace casino::greece_two {

class BonusDialogGreeceTwo final : public BoxPickDialog {
public:
    explicit BonusDialogGreeceTwo(BonusBaseControl& control) : BoxPickDialog(control, "pop/counts") {}
};

class BonusSceneGreeceTwo final : public BonusScene {
public:
    explicit BonusSceneGreeceTwo(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {
        fullScaleDigit = 3;
        valueFont = {4, 1.5};
        picScale = 0.6;
    }

private:
    void loadControls() override {
        takeNumberedItems(*control("tuo"), 12);
        addCounters({.position = {96, 19}, .scale = 0.69}, {.position = {704, 19}, .scale = 0.6});
    }
};

class BonusAnimationGreeceTwo final : public BoxReveal {
public:
    explicit BonusAnimationGreeceTwo(BonusScene& pickScene)
        : BoxReveal(pickScene,
                    {.mirrored = {1, 2, 3, 4, 5, 6}, .flashFrames = 40, .outcomeLift = 12.5, .pictureGrowth = 0.6}) {}
};

const RegisterPickBonus<BonusDialogGreeceTwo, BonusSceneGreeceTwo, BonusAnimationGreeceTwo> registeredBonus{kThemeId};

}
