/*
 * Configures the first farm on FarmFamily and registers both the machine and its bonus game under
 * one id.
 */
#include "Model/Theme/Machine.h"
#include "Themes_free/Farm/FarmFamily.h"
#include "Themes_free/features/FieldPick.h"

namespace casino::farm {

constexpr int kThemeId = 40004;

class ThemeFarm final : public FarmFamily {
public:
    // hidesTriggered and music keep their defaults, so triggered symbols stay visible under their
    // clips and "b5" is listed among the effects.
    ThemeFarm()
        : FarmFamily(
              {.id = kThemeId,
               .sounds = {"b5", "nangua", "dishu"},
               .pictures = {"scatter/scatter2.png", "scatter/scatter3.png", "bonus/bonus2.png", "bonus/bonus3.png",
                            "wild/wild2.png", "wild/wild3.png", "wild/wild4.png", "wild/wild5.png", "wild/wild6.png"},
               .overReels = Picture{"theme_frame/bg_normal.png"}}) {}
};

class BonusGameFarm final : public FieldPick {
public:
    // Empty rules leave the field pick at its defaults.
    explicit BonusGameFarm(const BonusGameContext& context) : FieldPick(context, {}) {}
};

const RegisterTheme<ThemeFarm> registered{kThemeId};
const RegisterBonusGame<BonusGameFarm> registeredBonus{kThemeId};

}
