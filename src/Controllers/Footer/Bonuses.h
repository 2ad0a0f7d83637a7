#pragma once

#include "Model/Numbers.h"
#include "Prelude.h"

namespace casino {

/// The day's bonus, as the daily wheels show it.
struct DailyBonus {
    /// The sum of the three parts, which is what is paid.
    Coins dailyBonus = 0;
    /// Decides where the wheel stops.
    Coins baseBonus = 0;
    Coins levelBonus = 0;
    /// Tells the day of the streak.
    Coins returnBonus = 0;
    /// The server's own segments, if it has any.
    List<Coins> bonuslist = {};
};

/// A box-pick bonus, won by a video or bought.
struct ExtraMegaBonus {
    /// The hourly bonus with its early-bird extra.
    Coins baseBonus = 0;
    int vipLevel = 1;
    double vipMutiple = 1;
    int multiple = 1;
    Coins totalBonus = 0;
};

}
