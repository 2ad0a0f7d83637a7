#pragma once

// What the file of a line machine on `Theme` is put together from.

#include "Model/Theme/Machine.h"
#include "Themes_free/features/BelowItems.h"
#include "Themes_free/features/DrawOrder.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SidesBehind.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/SymbolEffects.h"

namespace casino {

inline constexpr Grid kThreeRows{.col = 5, .row = 3, .cellw = 114, .cellh = 110};
inline constexpr Grid kFourRows{.col = 5, .row = 4, .cellw = 114, .cellh = 83};

}
