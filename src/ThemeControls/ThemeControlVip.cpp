/*
 * Offers bets that are shares of the player's balance, one for each VIP ratio, divided by the line
 * count and cut to two digits. The list is worked out anew from the current coins at the start and
 * at each bet change, so the same index can stand for another amount afterwards.
 */
#include "ThemeControls/ThemeControlVip.h"

#include "Controllers/Vip/VIPControl.h"
#include "Model/Amounts.h"
#include "Model/User.h"
#include "UI/Slot/Footer.h"

namespace casino {
namespace {

/// Cuts down to two significant digits: 4.938 gives 4.9, 111.1 gives 110.
Bet roundBet(double amount) {
    // The small addend makes up for products that land just under a whole number. 111.1 becomes
    // 1111 tenths, then 11 with unit 100, hence 1100 tenths, or 110. The lower clamp makes 1 the
    // smallest bet.
    auto tenths = static_cast<std::int64_t>(std::clamp(amount, 1.0, 1e17) * 10 + 1e-6);
    std::int64_t unit = 1;
    for (; tenths >= 100; tenths /= 10)
        unit *= 10;
    return {tenths * unit};
}

}

List<Bet> ThemeControlVip::getUnlockBets(Coins balance, int lines) {
    List<Bet> bets;
    for (double ratio : VIPControl::getVipBetRatio())
        bets.push(roundBet(static_cast<double>(balance) / std::max(lines, 1) * ratio));
    return bets;
}

int ThemeControlVip::getBetIndex(std::optional<Bet> value, int fallback) const {
    // A missing value gives index 1 and ignores the fallback, which serves a value below all bets.
    if (!value) return 1;
    for (int index : range(unlockBets.size(), 1, -1))
        if (unlockBets[index] <= *value) return index;
    return fallback;
}

Coins ThemeControlVip::largestReplyBet() const {
    const auto ratios = VIPControl::getVipBetRatio();
    if (ratios.empty()) return kLargestBet;
    const double share = static_cast<double>(User::getInstance().coins) * std::ranges::max(ratios);
    // The cap is applied before the cast, as a double beyond the integer's range can't be
    // converted.
    return std::max(kLargestBet, static_cast<Coins>(std::min(share, static_cast<double>(Value::kLargestAmount))));
}

void ThemeControlVip::initBet(std::optional<Bet> defaultBet, std::optional<List<Bet>>) {
    unlockBets = getUnlockBets(User::getInstance().coins, payline);
    bet = getBetIndex(defaultBet);
    if (footer && bet == unlockBets.size()) footer->setMaxBetBtnEnable({.enable = false});
    updateDiamondExp();
    if (footer && defaultBet) footer->setBetInfo(getCurBet(), payline);
}

void ThemeControlVip::applyBetChange(std::optional<int> index) {
    unlockBets = getUnlockBets(User::getInstance().coins, payline);
    if (index)
        bet = *index;
    else
        stepBetUp();
    // The new list may not have the index.
    if (!unlockBets.has(bet)) bet = 1;
    showJackpotTip();
    showBetChange();
}

}
