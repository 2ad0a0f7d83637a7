#pragma once

#include "Prelude.h"

namespace casino {

/// The factors by which a machine is scaled on a tablet.
Vec2 ThemeMatch(int themeId);

/// Where the house-prize icon stands on a machine that has no room for it in the usual place.
struct HousePrizePlace {
    Vec2 icon;
    /// How far the whole machine moves to the right.
    double themeShift = 0;
};

std::optional<HousePrizePlace> HousePrizeMatch(int themeId);
/// The house prize's own place, or the usual one, in the machine's view.
HousePrizePlace housePrizePlace(int themeId);

}
