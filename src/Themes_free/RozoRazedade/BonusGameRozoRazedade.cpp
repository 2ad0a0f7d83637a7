#include "Themes_free/RozoRazedade/ThemeRozoRazedade.h"
#include "Themes_free/features/CloudPick.h"

namespace casino::rozo_razedade {

/// Clouds rise through the sky; each one tapped reveals the next prize: more picks or more free spins.
class BonusGameRozoRazedade final : public CloudPick {
public:
    using CloudPick::CloudPick;
};

const RegisterBonusGame<BonusGameRozoRazedade> registered{kThemeId};

}
