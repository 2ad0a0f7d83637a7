/*
 * Prices each jackpot tier as a multiple of the current total bet, adds the pool pair kept from
 * the replies for grand and major, and fires `freshPool` after a result or a bet change once a
 * pair is held.
 */
#include "Themes_free/features/JackpotPools.h"

#include "Model/Amounts.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

Coins JackpotPools::amount(JackpotTier tier) const {
    const Coins totalBet = theme.ctl->getCurTotalBet();
    switch (tier) {
    case JackpotTier::Grand: return timesCoins(totalBet, multiples_.grand) + preData[1].asInt64();
    case JackpotTier::Major: return timesCoins(totalBet, multiples_.major) + preData[2].asInt64();
    case JackpotTier::Minor: return timesCoins(totalBet, multiples_.minor);
    case JackpotTier::Mini: return timesCoins(totalBet, multiples_.mini);
    }
    return 0;
}

void JackpotPools::keep(const Value& pool) {
    // An empty pool writes only while nothing is held and `waitsForPool` is off, so a later reply
    // without one cannot wipe the kept pair.
    if (!pool.empty() || (!preData && !waitsForPool)) preData = Value::list({pool[1].asInt64(), pool[2].asInt64()});
}

void JackpotPools::dealJackpotPool(const Value& pool) {
    keep(pool);
    if (preData) freshPool();
}

// The entry's bet is set next, and that shows the amounts.
void JackpotPools::adjustTheme(Value& reply) {
    keep(reply["theme_jackpot_pool"]);
}

void JackpotPools::dealAboutBetChange() {
    if (preData) freshPool();
}

void JackpotPools::onSpinStop(Value& rets) {
    dealJackpotPool(rets["theme_jackpot_pool"]);
}

}
