#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kPools = 10;
/// Each pool's start and its growth a spin, in ten-thousandths of the total bet.
constexpr std::int64_t kStartBets = 50;
constexpr std::int64_t kRates[kPools] = {30, 25, 20, 18, 15, 12, 10, 8, 6, 5};
/// The share of a win that goes to the pool of its symbol, in ten-thousandths.
constexpr std::int64_t kWinShare = 300;

/// Ten pools, one for each plain symbol, that grow with every spin and by a share of the wins of their symbol. The
/// episode `jackpot` names the pool that it pays; the pool then starts again.
class ZevarOrod final : public MachineHook {
    static Value pools(Play& play) {
        Value list = play.variables()["pools"];
        if (list.size() == kPools) return list;
        list = Value::list();
        for (int pool = 0; pool < kPools; ++pool)
            list.push(play.totalBet() * kStartBets);
        play.variables().set("pools", list);
        return list;
    }

    static Value rates() {
        Value list = Value::list();
        for (const std::int64_t rate : kRates)
            list.push(rate);
        return list;
    }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_data", Value::map({{"jackpot_pool_list", pools(play)}, {"jackpot_add_mul_list", rates()}}));
    }

    void onResult(Spin& spin) const override {
        Value list = pools(spin).clone();
        for (int pool = 1; pool <= kPools; ++pool)
            list.set(pool, list[pool].asInt64() + spin.totalBet() * kRates[pool - 1] / 10'000);
        for (const Win& win : spin.wins)
            if (win.symbol.isNumber() && win.symbol.asInt() >= 0 && win.symbol.asInt() < kPools) {
                const int pool = win.symbol.asInt() + 1;
                list.set(pool, list[pool].asInt64() + win.coins * kWinShare / 10'000);
            }
        if (const Value won = spin.locals["pool"]) {
            const int pool = std::clamp(won.asInt(), 1, kPools);
            const Coins prize = list[pool].asInt64();
            spin.result.set("jackpot_pool_list", list.clone());
            list.set(pool, spin.totalBet() * kStartBets);
            spin.result.set("jackpot_win", prize).set("jackpot_win_item", pool - 1);
            spin.result.set("jackpot_reset_pool_list", list.clone());
            spin.account().addCoins(prize);
        } else {
            spin.result.set("jackpot_pool_list", list.clone());
        }
        spin.variables().set("pools", list);
    }
};

const RegisterHook<ZevarOrod> registered{20047};

}
}
