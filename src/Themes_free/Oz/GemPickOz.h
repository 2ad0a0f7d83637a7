#pragma once

#include "Prelude.h"

namespace casino {
class ThemeControl;
}

namespace casino::oz {

inline constexpr int kThemeId = 10017;

/// Opens the start dialog of the pick of three gems that shows how many free spins were won; `done` runs once the
/// scene has closed. The spins themselves come with the result.
void openGemPick(ThemeControl& control, Value record, Callback<> done);

}
