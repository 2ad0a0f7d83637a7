/*
 * Grows six stored pools by a share of each spin's total bet, then counts diamonds on the shown
 * board and pays the level they reach. The grown pools go into the result before the checks that
 * may end the method, so a spin without a win reports them too; a pool win replaces them with the
 * emptied state.
 */
#include "server/Account.h"
#include "server/slots/Spin.h"

#include <array>

namespace standin {
namespace {

/// Six progressive jackpots won by four to nine diamonds in the three middle rows, wilds counting as diamonds. Each
/// level pays its pool and a multiple of the total bet, from a least total bet on; three diamonds pay one total bet
/// with the line wins.
class ClassicSlots final : public MachineHook {
    static constexpr int kLevels = 6, kOverLevel = 3;
    static constexpr int kFirstRow = 2, kLastRow = 4;
    static constexpr std::array<int, kLevels> kMultiples{2, 5, 10, 25, 50, 1000};
    static constexpr std::array<Coins, kLevels> kMinBets{0, 0, 0, 50'000, 150'000, 500'000};
    static constexpr std::array<Coins, kLevels> kMinBetsLater{0, 0, 0, 400'000, 2'000'000, 60'000'000};
    static constexpr std::array<Coins, kLevels> kPoolStarts{1'000, 5'000, 20'000, 100'000, 500'000, 5'000'000};
    static constexpr double kPoolShare = 0.005;

    static Value pools(Play& play) {
        Value pools = play.state["jackpot_pools"];
        // A list of any other size, such as none at all, is replaced by the starting amounts.
        if (pools.size() == kLevels) return pools;
        pools = Value::list();
        for (Coins start : kPoolStarts)
            pools.push(start);
        play.state.set("jackpot_pools", pools);
        return pools;
    }

    void onEnter(Play& play, Value& reply) const override { reply.set("theme_jackpot_pool", pools(play).clone()); }

    void onResult(Spin& spin) const override {
        Value pool = pools(spin);
        // Levels count from 1 in the list but from 0 in the arrays, hence the level - 1 below.
        // Free spins feed the pools as well.
        for (int level = 1; level <= kLevels; ++level)
            pool.set(level, pool[level].asInt64() + platform::roundToInt64(spin.totalBet() * kPoolShare));
        int diamonds = 0;
        bool hasJackpotSymbol = false;
        for (const Cell& cell : spin.shown.cells()) {
            if (cell.row < kFirstRow || cell.row > kLastRow) continue;
            const Value& key = spin.shown[cell];
            hasJackpotSymbol |= key == "j";
            diamonds += key == "j" || key == "w" ? 1 : 0;
        }
        spin.result.set("theme_jackpot_pool", pool.clone());
        // Wilds alone win nothing: at least one jackpot symbol must be among the three or more.
        if (!hasJackpotSymbol || diamonds < kOverLevel) return;
        // Three diamonds give level 0, which has no pool, and nine or more give level 6.
        const int level = std::min(diamonds - kOverLevel, kLevels);
        const auto& minBets = spin.account().economy() > 1 ? kMinBetsLater : kMinBets;
        if (level >= 1 && spin.totalBet() < minBets[level - 1]) return;
        Coins prize = spin.totalBet();
        if (level >= 1) {
            // Six diamonds reach level 3: a pool grown to 20,005 at a total bet of 1,000 pays
            // 20,005 + 10 * 1,000 = 30,005.
            prize = pool[level].asInt64() + kMultiples[level - 1] * spin.totalBet();
            pool.set(level, 0);
            spin.result.set("theme_jackpot_pool", pool.clone());
        }
        spin.account().addCoins(prize);
        spin.featureWin += prize;
        spin.result.set("theme_jackpot_coins", prize);
    }
};

const RegisterHook<ClassicSlots> registered{40060};

}
}
