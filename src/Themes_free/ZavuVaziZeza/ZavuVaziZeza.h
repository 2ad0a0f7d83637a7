#pragma once

#include "Model/Theme/Theme.h"

namespace casino::zavu_vazi_zeza {

inline constexpr int kThemeId = 40002;

/// Where a wild may show outside the result: `w` on the middle reel, `w2` on reels 2 and 4, none on the outer two.
Symbol placeWild(Symbol key, int reel, Theme& theme);
/// The picture rank of each value of the game, as "v_" + value: its place among the distinct values, from the lowest.
Value cardRanks(const Value& items, const Value& leftItems);

}
