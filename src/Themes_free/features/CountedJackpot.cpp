/*
 * Keeps the jackpot bars in step with the bet, the pools and the free-spin multiplier, and splits
 * a jackpot prize between the line wins and the dialog. Replies store pools and multipliers, and
 * adjustJackpot redraws the bars from them. A multiplier that comes with a spin result waits in
 * willMulNum_ until takeMultiplier applies it. The same result is then rewritten in place, so the
 * steps that follow read the adjusted win, prize and cells.
 */
#include "Themes_free/features/CountedJackpot.h"

#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

/// The free spins' multiplier of the bars; a damaged one is left out.
std::optional<int> multiplierOf(const Value& value) {
    return replyInt(value, 1, Value::kLargestInt, "the jackpot bars' multiplier");
}

List<Coins> poolsOf(const Value& pool) {
    List<Coins> pools;
    // A damaged amount becomes 0 and is not skipped, because the position in the list is the bar's
    // number.
    for (const Value& amount : pool)
        pools.push(replyCoins(amount, "a jackpot bar's pool").value_or(0));
    return pools;
}

}

void CountedJackpot::adjustTheme(Value& reply) {
    adjustThemeWithFreeSpin(reply);
    adjustThemeWithJackpot(reply);
}

void CountedJackpot::adjustThemeWithFreeSpin(const Value& reply) {
    // The pools come only afterwards, so this draws nothing yet; the bet's set-up draws the bars.
    if (reply["free_spins"].asInt() <= 0) return;
    jackpotMulNum_ = multiplierOf(reply["spin_multiplier"]).value_or(1);
    adjustJackpot(false);
}

void CountedJackpot::adjustThemeWithJackpot(const Value& reply) {
    if (const Value pool = reply["theme_jackpot_pool"]) jackpotData.jackpot_pool = poolsOf(pool);
}

void CountedJackpot::dealAboutBetChange() {
    adjustJackpot(false);
}

void CountedJackpot::onSpinStop(Value& rets) {
    // Reset before the redraw below, so the bars already show the plain prizes when the last free
    // spin stops.
    if (rets.has("free_spins") && rets["free_spins"].asInt() == 0) jackpotMulNum_ = 1;
    if (const Value pool = rets["theme_jackpot_pool"]) jackpotData.jackpot_pool = poolsOf(pool);
    // The award of free spins brings their multiplier, which the bars take only as the spins begin.
    if (const auto multiplier = multiplierOf(rets["spin_multiplier"]))
        willMulNum_ = *multiplier;
    else
        adjustJackpot(true);
    onSpinStopDealBlinkState(rets);
}

void CountedJackpot::hideFreeSpinNode() {
    jackpotMulNum_ = 1;
    adjustJackpot(false);
}

void CountedJackpot::takeMultiplier() {
    if (!willMulNum_) return;
    // Emptied as it is read, so that a second call changes nothing.
    jackpotMulNum_ = *std::exchange(willMulNum_, std::nullopt);
    adjustJackpot(false);
}

Coins CountedJackpot::totalBet() const {
    return theme.ctl ? theme.ctl->getCurTotalBet() : 0;
}

std::optional<Coins> CountedJackpot::barValue(int bar) const {
    // Pools are counted from 1, so bar 3 needs at least three of them.
    if (jackpotData.jackpot_pool.size() < bar) return std::nullopt;
    // Bar 1 stands for 5 symbols and bar 5 for 9. With the default multiples, a bet of 100, a pool
    // of 250 and a multiplier of 2, bar 1 shows (10 * 100 + 250) * 2 = 2500.
    const int count = bar + kFirstBarCount - 1;
    const double stake = static_cast<double>(rules_.multiples[count]) * static_cast<double>(totalBet());
    return roundCoins((stake + static_cast<double>(jackpotData.jackpot_pool[bar])) * jackpotMulNum_);
}

void CountedJackpot::adjustJackpot(bool roll) {
    if (jackpotData.jackpot_pool.empty() || !drawBar) return;
    for (int bar : range(1, kBars))
        if (const auto value = barValue(bar)) drawBar(bar, *value, roll);
}

// Only draws: the stored pools change when a reply brings new ones. A count below the first bar or
// beyond the multiples is ignored.
void CountedJackpot::clearJackpot(int count) {
    const int bar = count - kFirstBarCount + 1;
    if (bar < 1 || bar > kBars || count > rules_.multiples.size() || !drawBar) return;
    // The pool of a won bar starts again from nothing.
    drawBar(bar,
            roundCoins(static_cast<double>(rules_.multiples[count]) * static_cast<double>(totalBet()) * jackpotMulNum_),
            false);
}

// The cells and the count are refreshed for every result, even one without a prize, so they never
// describe an earlier spin.
void CountedJackpot::onSpinStopDealBlinkState(Value& rets) {
    jackpotCRPosList_.clear();
    const SymbolMatrix matrix = toMatrix(rets["item_list"]);
    for (int reel : matrix.indices())
        for (int row : matrix[reel].indices())
            if (matrix[reel][row] == rules_.symbol) jackpotCRPosList_.push({reel, row});
    jackpotCnt_ = static_cast<int>(jackpotCRPosList_.size());
    if (!rets["win_pos_list"]) rets.set("win_pos_list", Value::list());
    if (!rets["jackpot_win"] && !rets["theme_jackpot_coins"]) return;

    Coins prize = replyCoins(rets["jackpot_win"], "the jackpot's win").value_or(0);
    // These coins take precedence over jackpot_win and are written back to it, so both hold one
    // amount.
    if (const Value coins = rets["theme_jackpot_coins"]) {
        prize = replyCoins(coins, "the jackpot's coins").value_or(0);
        rets.set("jackpot_win", prize);
    }
    // The prize is added first and taken off again if the dialog pays it. With a win of 500 and a
    // prize of 200, four symbols leave 700 in total_win and six leave 500.
    Coins totalWin = replyCoins(rets["total_win"], "the spin's win").value_or(0) + prize;
    // A count that the window cannot hold is damaged, and would stretch the dialog's count-up without end.
    if (const auto count = replyInt(rets["jackpot_win_data"], 0, theme.col * theme.row, "the jackpot's count"))
        jackpotCnt_ = *count;
    // Decided by the server's count where it is valid, otherwise by the symbols found in the
    // window.
    if (jackpotCnt_ < kFirstBarCount) {
        // Paid with the line wins.
        rets.erase("jackpot_win");
        rets.erase("jackpot_win_data");
        if (rules_.smallPrizeShows)
            rets.set("jackpot_deal_show", true);
        else
            rets.erase("jackpot_deal_show");
    } else {
        // The dialog pays it.
        totalWin -= prize;
        clearJackpot(jackpotCnt_);
    }
    rets.set("total_win", totalWin);
    Value cells = rets["win_pos_list"];
    for (const Value& pair : toPairs(jackpotCRPosList_))
        cells.push(pair);
}

}
