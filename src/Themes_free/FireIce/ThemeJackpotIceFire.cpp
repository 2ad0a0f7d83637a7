#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/FireIce/FireIce.h"

namespace casino::fire_ice {
namespace {

constexpr int kThemeId = 40039;

/// The fire and ice jackpot machine: the twin whose descriptions give the defaults of `FireIceRules`.
class ThemeJackpotIceFire final : public FireIceMachine {
public:
    ThemeJackpotIceFire() : FireIceMachine(jackpotIceFireRules()) {}
};

const RegisterTheme<ThemeJackpotIceFire> registered{kThemeId};

}

const FireIceRules& jackpotIceFireRules() {
    static const FireIceRules kRules{.id = kThemeId};
    return kRules;
}

}
