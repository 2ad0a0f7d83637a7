#pragma once

#include "Themes_free/features/StagedPick.h"

namespace casino::ravo_re_dazuv {

inline constexpr int kThemeId = 40001;

/// The total that a record's list comes to, whatever has been picked of it: the coins of the list on top of `win`,
/// and a multiplier step for each of its -2 on top of `multiple`.
StagedSum ravoTotal(const Value& record);

}
