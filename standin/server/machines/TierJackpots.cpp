#include "server/Account.h"
#include "server/slots/Spin.h"

#include <array>

namespace standin {
namespace {

constexpr int kTiers = 5;
/// The least total bets of the tiers, the top one first.
using LeastBets = std::array<Coins, kTiers>;
constexpr LeastBets kFirstLeastBets{750'000, 375'000, 125'000, 50'000, 25'000};

/// Five growing jackpot pools won by five to nine jackpot symbols, a smaller prize for three or four, a counter of
/// free-spin triggers that the level pick empties, and the boxes that show the extras of each new series, with the
/// flags of those extras. A locked tier still pays, at its least bet, as its label shows; from the second economy on
/// those least bets may be others.
class TierJackpots : public MachineHook {
public:
    TierJackpots() : TierJackpots(kFirstLeastBets) {}
    explicit TierJackpots(const LeastBets& laterLeastBets) : laterLeastBets_(laterLeastBets) {}

private:
    static constexpr int kMostTriggers = 10;
    static constexpr int kLeastLarge = 5;
    static constexpr double kPoolShare = 0.002;
    static constexpr int kPicks[] = {2, 3};
    static constexpr int kValues[] = {2, 3, 5, 0, -2, -3, -1, 2};

    /// A new account's pools; index 1 is the top tier.
    static constexpr Coins kStartPools[] = {5'000'000, 1'000'000, 500'000, 200'000, 100'000};
    static constexpr Coins kMultipliers[] = {500, 100, 50, 25, 10};

    /// The account's economy chooses the table, as the client's labels do.
    Coins leastBet(const Play& play, int index) const {
        return (play.account().economy() > 1 ? laterLeastBets_ : kFirstLeastBets)[index - 1];
    }

    static Value pools(const Play& play) {
        Value pools = play.state["pools"];
        if (pools.size() == kTiers) return pools;
        pools = Value::list();
        for (Coins start : kStartPools)
            pools.push(start);
        return pools;
    }

    static int triggers(const Play& play) { return play.state["triggers"].asInt(); }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_jackpot_pool", pools(play)).set("trigger_freespin", triggers(play));
        reply.set("win_double", play.state["win_double"].asInt())
            .set("win_retrigger", play.state["win_retrigger"].asInt());
    }

    void onResult(Spin& spin) const override {
        Value grown = pools(spin);
        if (!spin.isFree)
            for (int index = 1; index <= kTiers; ++index)
                grown.set(index, grown[index].asInt64() + platform::roundToInt64(spin.totalBet() * kPoolShare));
        payJackpot(spin, grown);
        spin.state.set("pools", grown);
        spin.result.set("theme_jackpot_pool", grown);
        countTriggers(spin);
    }

    void payJackpot(Spin& spin, Value& grown) const {
        const int count = spin.shown.cellsOf("j").size() + spin.shown.cellsOf("v").size();
        if (count < 3) return;
        Coins coins = count * spin.totalBet();
        if (count >= kLeastLarge && count < kLeastLarge + kTiers) {
            // Five symbols win the lowest tier, nine the top one.
            const int index = kLeastLarge + kTiers - count;
            coins = grown[index].asInt64() + kMultipliers[index - 1] * std::max(spin.totalBet(), leastBet(spin, index));
            // It starts again from nothing, as the client shows it once paid.
            grown.set(index, 0);
        }
        spin.result.set("theme_jackpot_coins", coins);
        spin.account().addCoins(coins);
        spin.featureWin += coins;
    }

    static void countTriggers(Spin& spin) {
        if (spin.result.has("bonus_game")) return spin.state.set("triggers", 0), void();
        if (spin.isFree || !spin.result.has("free_spins")) return;
        const int count = std::min(triggers(spin) + 1, kMostTriggers);
        spin.state.set("triggers", count);
        spin.result.set("trigger_freespin", count);
        if (!spin.result.has("theme_free_spin_game")) spin.result.set("theme_free_spin_game", boxes(spin));
        const Value picked = spin.result["theme_free_spin_game"]["items"];
        int doubled = 0, retriggers = 0, extra = 0;
        for (int index = 1; index <= picked.size(); ++index) {
            const int value = picked[index].asInt();
            doubled = doubled || value == -1;
            retriggers = retriggers || value == 0;
            extra += extraSpins(value);
        }
        // The boxes' spins join the series, so that the start dialog tells the count that the board ended on.
        spin.result.set("free_spins", spin.result["free_spins"].asInt() + extra);
        spin.grantFreeSpins(extra);
        spin.state.set("win_double", doubled).set("win_retrigger", retriggers);
        spin.result.set("win_double", doubled).set("win_retrigger", retriggers);
    }

    /// 2, 3 and 5 are spins, as are -2 and -3; 0 and -1 are the other extras.
    static int extraSpins(int value) { return value > 0 ? value : value < -1 ? -value : 0; }

    static Value boxes(Spin& spin) {
        List<int> values(std::vector<int>(std::begin(kValues), std::end(kValues)));
        spin.random().shuffle(values);
        const int picks = kPicks[spin.random().between(0, 1)];
        Value items = Value::list(), left = Value::list();
        for (int index = 1; index <= values.size(); ++index)
            (index <= picks ? items : left).push(values[index]);
        return Value::map({{"items", items}, {"left_items", left}});
    }

    LeastBets laterLeastBets_;
};

/// Vevu Zuza's tiers ask more from the second economy on: the top one thirty million.
struct VevuZuzaJackpots final : TierJackpots {
    VevuZuzaJackpots() : TierJackpots({30'000'000, 1'000'000, 200'000, 100'000, 50'000}) {}
};

const RegisterHook<VevuZuzaJackpots> vevuZuza{30032};
/// Zizaz keeps one table in every economy.
const RegisterHook<TierJackpots> zizaz{30038};

}
}
