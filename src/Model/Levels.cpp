/*
 * Gives experience and bonus figures per level, from the economy tables as far as they reach and
 * from formulas beyond. The tables' version number picks the experience formula.
 */
#include "Model/Levels.h"

#include <cmath>

namespace casino {
namespace {

double floorTo(double amount, double unit) {
    return std::floor(amount / unit) * unit;
}

double firstCurve(int level, bool newCurve) {
    // The curve changes pieces after level 90, and each piece counts from its own start. On the
    // new curve level 90 gives 13,122e6 and level 91 gives 13,570.03e6.
    const double d = level - (level <= 90 ? 30 : 90);
    const double cube = d * d * d;
    if (level <= 90) return newCurve ? 95e6 * d + 30'000 * cube + 942e6 : 3 * (30e6 * d + 40'000 * cube + 340e6);
    return newCurve ? 450e6 * d + 30'000 * cube + 13'120e6 : 3 * (500e6 * d + 20'000 * cube + 10'780e6);
}

}

double expOfLevel(const Economy& tables, int level, bool newCurve) {
    if (level <= tables.NEED_EXP.size()) return tables.NEED_EXP.clamped(level);
    if (tables.NUMBERICAL_VALUE_VERSION > 1) {
        // Below level 1380 y is negative and pow gives not a number, so the table has to cover
        // those levels.
        const double y = level / 10.0 - 138;
        return floorTo(215'384'610 * std::pow(y, 2.6) + 7e9 * y * y + 1.66e12 * y + 53'181'217'157'740, 2e8);
    }
    if (tables.NUMBERICAL_VALUE_VERSION == 1) {
        const double x = (level - 1390) * 0.1 + 1;
        return 2.4e11 * x + 2.4e7 * std::pow(x, 2.5) + 3e9 * x * x + 8'217'384'142'591;
    }
    return firstCurve(level, newCurve);
}

Coins levelUpBonus(const Economy& tables, int level) {
    if (tables.LeveL_UP_BONUS.empty()) return 0;
    if (level <= tables.LeveL_UP_BONUS.size()) return tables.LeveL_UP_BONUS.clamped(level);
    // k grows by one every ten levels: 1390 to 1399 give 1, 1400 gives 2.
    const double k = std::floor((level - 1390) / 10.0) + 1;
    const double m = std::floor(0.04 * std::pow(k, 1.6) + k);
    return roundCoins(floorTo(200 * (m * 7e6 + 8.3e8) * 0.15 * 0.05, 100'000));
}

}
