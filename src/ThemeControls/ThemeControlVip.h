#pragma once

#include "ThemeControls/ThemeControl.h"

namespace casino {

/// For the machines of the VIP room, whose bets are shares of the player's balance.
class ThemeControlVip : public ThemeControl {
public:
    using ThemeControl::ThemeControl;

    static List<Bet> getUnlockBets(Coins balance, int lines);

    /// The index of the highest bet that is not above the value.
    int getBetIndex(std::optional<Bet> value, int fallback = 1) const override;
    /// The room's bets are shares of the balance, which outgrow the ladder's bound on a rich player's balance: its
    /// largest share, on a single line, is the most it offers at any line count.
    Coins largestReplyBet() const override;
    void initBet(std::optional<Bet> defaultBet = {}, std::optional<List<Bet>> bets = {}) override;
    void updateUnlockBets(const List<Bet>&) override {}

protected:
    void applyBetChange(std::optional<int> index) override;
};

}
