/*
 * Registers the box-pick bonus of kThemeId by handing RegisterBoxPick the look in kBonus and three
 * classes that add nothing to BoxPickDialog, BoxPickScene and BoxReveal but a type of their own,
 * so how the bonus plays is settled in those bases.
 */
#include "Themes_free/GreeceTwo/GreeceTwoGame.h"
#include "Themes_free/features/BoxPick.h"

namespace casino::greece_two {

const BoxPickLook kBonus{
    .picksLabel = "pop/counts",
    .picScale = 0.6,
    .counters = BoxPickLook::Counters{{.position = {96, 19}, .scale = 0.69}, {.position = {704, 19}, .scale = 0.6}},
    .reveal = {.mirrored = {1, 2, 3, 4, 5, 6}, .flashFrames = 40, .outcomeLift = 12.5, .pictureGrowth = 0.6}};

class BonusDialogGreeceTwo final : public BoxPickDialog {
    using BoxPickDialog::BoxPickDialog;
};

class BonusSceneGreeceTwo final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;
};

class BonusAnimationGreeceTwo final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

const RegisterBoxPick<kBonus, BonusDialogGreeceTwo, BonusSceneGreeceTwo, BonusAnimationGreeceTwo> registeredBonus{
    kThemeId};

}
