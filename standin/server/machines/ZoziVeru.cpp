/*
 * Pays a spin's feature coins, then moves a symbol meter and its growing pool on, both kept in the
 * play's state under "jackpot". When the meter fills, the pool is multiplied and credited, and the
 * state entry is erased, so the next spin reads the defaults again: no symbols and kStartPool.
 */
#include "server/Account.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Collect symbols fill a meter; a full one is multiplied by 3, 4 or 5 in a pick of boxes and paid at once.
class ZoziVeru final : public MachineHook {
    static constexpr int kTarget = 40;
    static constexpr Coins kStartPool = 500'000;
    static constexpr double kPoolShare = 0.02;

    static int count(const Play& play) { return play.state["jackpot"]["count"].asInt(); }
    static Coins pool(const Play& play) { return play.state["jackpot"]["pool"].asInt64(kStartPool); }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_jackpot_symbol_target", kTarget)
            .set("theme_jackpot_symbol_count", count(play))
            .set("theme_jackpot_pool", pool(play));
    }

    void onResult(Spin& spin) const override {
        payCoins(spin);
        collect(spin);
    }

    /// The feature symbol's coins come on top of the spin's win and go straight to the balance.
    static void payCoins(Spin& spin) {
        const Coins coins = spin.result["wizard_coins"].asInt64();
        if (coins <= 0) return;
        spin.account().addCoins(coins);
        spin.featureWin += coins;
    }

    static void collect(Spin& spin) {
        const int before = count(spin);
        int collected = before + spin.shown.cellsOf("c").size() + spin.result["wizard_collect"].asInt();
        if (spin.episode == "jackpot") collected = kTarget;
        // Free spins add nothing to the pool. A total bet of 1,000,000 adds 20,000, so a fresh
        // pool grows to 520,000, and a multiplier of 4 would pay 2,080,000.
        const Coins share = spin.isFree ? 0 : platform::roundToInt64(spin.totalBet() * kPoolShare);
        Coins grown = pool(spin) + share;
        if (collected >= kTarget) {
            const int mul = spin.random().between(3, 5);
            const Coins total = grown * mul;
            spin.result.set("wizard_jackpot_mul", mul).set("theme_jackpot_coins", total);
            spin.account().addCoins(total);
            spin.featureWin += total;
            // The reply still carries the full meter and the pool before the multiplier, while the
            // erased state makes the next spin start over.
            spin.result.set("theme_jackpot_pool", grown).set("theme_jackpot_symbol_count", collected);
            spin.state.erase("jackpot");
            return;
        }
        spin.state.set("jackpot", Value::map({{"count", collected}, {"pool", grown}}));
        // A free spin that collects nothing leaves both fields out of the result.
        if (collected != before || share > 0)
            spin.result.set("theme_jackpot_symbol_count", collected).set("theme_jackpot_pool", grown);
    }
};

const RegisterHook<ZoziVeru> registered{40010};

}
}
