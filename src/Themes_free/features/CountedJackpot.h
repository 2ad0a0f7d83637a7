#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// A jackpot symbol that pays by its count anywhere in the window. Five bars show the prizes of 5 to 9 of them: a
/// multiple of the total bet and the server's pool, times the multiplier of the free spins. A prize of fewer symbols
/// is paid with the line wins; a larger one by the machine's own dialog, whose bar then starts again from its multiple.
class CountedJackpot : public ThemeFeature {
public:
    struct Rules {
        Symbol symbol = "j";
        /// By the symbol count, from 1.
        List<int> multiples = {0, 0, 1, 3, 10, 30, 100, 500, 3000};
        /// A prize paid with the line wins still runs the step that plays the symbols.
        bool smallPrizeShows = true;
    };

    /// The count of the first bar, from which the dialog pays, and the number of bars.
    static constexpr int kFirstBarCount = 5, kBars = 5;
    /// A dialog whose count is unknown shows this one.
    static constexpr int kUnknownCount = 3;

    CountedJackpot(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStop(Value& rets) override;
    void hideFreeSpinNode() override;

    /// The multiplier that the result of a free-spin award brought applies from now on.
    void takeMultiplier();
    /// Absent until the first pools have come.
    std::optional<Coins> barValue(int bar) const;
    int multiplier() const { return jackpotMulNum_; }
    /// Of the last result: the count (the server's, when it names one) and the cells of the symbol.
    int count() const { return jackpotCnt_; }
    const Cells& cells() const { return jackpotCRPosList_; }

    /// Draws a bar, by its number from 1: its amount, and whether it rolls up to it.
    Callback<void(int, Coins, bool)> drawBar;

private:
    void adjustThemeWithFreeSpin(const Value& reply);
    void adjustThemeWithJackpot(const Value& reply);
    void adjustJackpot(bool roll);
    void clearJackpot(int count);
    void onSpinStopDealBlinkState(Value& rets);
    Coins totalBet() const;

    const Rules rules_;
    /// The server's pools, by bar.
    struct JackpotData {
        List<Coins> jackpot_pool;
    } jackpotData;
    int jackpotMulNum_ = 1;
    std::optional<int> willMulNum_;
    int jackpotCnt_ = 0;
    Cells jackpotCRPosList_;
};

}
