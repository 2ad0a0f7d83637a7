#pragma once

#include "dataconfig/Economy.h"

namespace casino {

/// The total experience at which a level begins: the table's entry, and a formula beyond it.
double expOfLevel(const Economy& tables, int level, bool newCurve = true);

/// The coins for reaching a level; 0 when the tables hold no bonuses.
Coins levelUpBonus(const Economy& tables, int level);

}
