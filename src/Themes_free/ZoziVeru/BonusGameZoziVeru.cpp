/*
 * Registers a bonus game for theme 40010 that runs StepPick with empty options, unchanged.
 */
#include "Themes_free/features/StepPick.h"

namespace casino::zozi_veru {

constexpr int kThemeId = 40010;

class BonusGameZoziVeru final : public StepPick {
public:
    explicit BonusGameZoziVeru(const BonusGameContext& context) : StepPick(context, {}) {}
};

const RegisterBonusGame<BonusGameZoziVeru> registered{kThemeId};

}
