#include "Themes_free/RuvozUrod/RuvozUrodFamily.h"

namespace casino::ruvoz_urod {

constexpr int kThemeId = 10039;

/// The family as first drawn: wilds and scatters alone are stacked, and free spins keep the base's look.
class ThemeRuvozUrod final : public RuvozUrodFamily {
public:
    ThemeRuvozUrod()
        : RuvozUrodFamily({.id = kThemeId,
                           .frames = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freeChose/click/%d.png", 36}}}) {}
};

const RegisterTheme<ThemeRuvozUrod> registered{kThemeId};

}
