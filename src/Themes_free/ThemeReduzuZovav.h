#pragma once

#include "Model/Theme/Symbols.h"

#include <map>

namespace casino::reduzu_zovav {

inline constexpr int kThemeId = 10051;

/// By reel, what its scatter weighs: 1 for a single one, 2 for a double; reels without one are left out.
std::map<int, int> scatterWeights(const SymbolMatrix& matrix);
/// Whether a reel waits: from the second on, once the reels before it weigh 2 or more.
bool speedsUp(const std::map<int, int>& weights, int reel);

}
