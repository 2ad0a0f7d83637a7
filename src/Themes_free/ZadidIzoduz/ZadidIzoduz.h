#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino::zadid_izoduz {

inline constexpr int kThemeId = 40011;

/// The season wild that a plain symbol turns into; none for the symbols that stay.
Symbol seasonWildOf(Symbol key);
/// The shared 99 lines and one of the machine's own.
PayLines zadidLines();
/// What an item's result gives: a win of that many bets, or, for 0 and below, its size in extra picks.
bool givesExtraPicks(Coins result);

}
