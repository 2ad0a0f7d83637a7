#include "server/Account.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Each jackpot bar that shows on the middle row of reel 5 fills the jar by one; the sixtieth turns the wheel, whose
/// multiplier of 2 to 5 the server draws and pays with the spin.
class VaviRedavuzivi final : public MachineHook {
    static constexpr int kFull = 60;
    static constexpr int kBarReel = 5, kBarRow = 2;
    static constexpr Coins kStartPool = 200'000;
    static constexpr double kPoolShare = 0.05;

    static int count(const Play& play) { return play.state["jar"]["count"].asInt(); }
    static Coins pool(const Play& play) { return play.state["jar"]["pool"].asInt64(kStartPool); }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_jackpot_symbol_count", count(play)).set("theme_jackpot_pool", pool(play));
    }

    void onResult(Spin& spin) const override {
        const bool bar = spin.shown.cellsOf("j").contains(Cell{kBarReel, kBarRow});
        int collected = count(spin) + (bar ? 1 : 0);
        if (bar && spin.episode == "jackpot") collected = kFull;
        const Coins share = spin.isFree ? 0 : platform::roundToInt64(spin.totalBet() * kPoolShare);
        const Coins grown = pool(spin) + share;
        // The count goes with every result, so that the client's meter never runs ahead of it after a wheel.
        spin.result.set("theme_jackpot_symbol_count", collected).set("theme_jackpot_pool", grown);
        if (collected < kFull) {
            spin.state.set("jar", Value::map({{"count", collected}, {"pool", grown}}));
            return;
        }
        const int mul = spin.random().between(2, 5);
        const Coins coins = grown * mul;
        spin.result.set("theme_jackpot_multiplier", Value::map({{"items", Value::list({mul})}}))
            .set("theme_jackpot_coins", coins);
        spin.account().addCoins(coins);
        spin.featureWin += coins;
        spin.state.erase("jar");
    }
};

const RegisterHook<VaviRedavuzivi> registered{40016};

}
}
