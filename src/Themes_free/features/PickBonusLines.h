#pragma once

#include "Model/Theme/SlotTypes.h"

#include <string_view>

namespace casino {

/// Lines written as groups of one row digit per reel, counted from 0 at the bottom: "11111 00000 22222".
PayLines payLinesOf(std::string_view rows);

/// The 99 lines that the three-row pick-bonus machines and others share; each takes as many as it plays.
PayLines pickBonusLines(int count = 99);

/// The shared table of three rows, whose 99 lines differ from those above, and 1, 0, 0, 2, 2 as the hundredth.
PayLines hundredLines();

}
