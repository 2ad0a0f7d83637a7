#include "server/Account.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <array>

namespace standin {
namespace {

/// A jackpot symbol that pays by its count anywhere, from five symbols on with a pool of its own for each count, and
/// free spins that open with a board of twenty tiles: the first of six prizes to collect three marks chooses how many
/// free spins there are and what they multiply.
class CountedJackpot final : public MachineHook {
    static constexpr std::array<int, 10> kMultiples{0, 0, 0, 1, 3, 10, 30, 100, 500, 3000};
    static constexpr int kFewest = 3, kFirstPooled = 5, kMost = 9, kPools = 5;
    static constexpr std::array<Coins, kPools> kPoolStarts{20'000, 50'000, 150'000, 600'000, 2'500'000};
    static constexpr double kPoolShare = 0.01;
    static constexpr int kTiles = 20;
    /// The prizes in the order of the board's nodes: the free spins, their multiplier and the item that marks them.
    struct Prize {
        int spins, multiple, item;
    };
    static constexpr std::array<Prize, 6> kPrizes{Prize{20, 3, 6}, Prize{15, 2, 5}, Prize{11, 2, 4},
                                                  Prize{10, 2, 3}, Prize{7, 2, 2},  Prize{5, 2, 1}};
    static constexpr int kWildItem = 0, kLastItem = 6;
    static constexpr double kWildChance = 0.3;

    static Value pools(Play& play) {
        Value pools = play.state["jackpot_pools"];
        if (pools.size() == kPools) return pools;
        pools = Value::list();
        for (Coins start : kPoolStarts)
            pools.push(start);
        play.state.set("jackpot_pools", pools);
        return pools;
    }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_jackpot_pool", pools(play).clone());
        if (play.freeSpinsLeft() > 0) reply.set("spin_multiplier", play.variables()["fs_mul"].asInt(1));
    }

    void onScript(Spin& spin) const override {
        if (spin.isFree || !spin.script["free_spins"]) return;
        const int prize = spin.random().between(1, static_cast<int>(kPrizes.size()));
        spin.locals.set("board_prize", prize);
        spin.script.set("free_spins", kPrizes[prize - 1].spins);
    }

    void onResult(Spin& spin) const override {
        Value pool = pools(spin);
        if (!spin.isFree)
            for (int index = 1; index <= kPools; ++index)
                pool.set(index, pool[index].asInt64() + platform::roundToInt64(spin.totalBet() * kPoolShare));
        payJackpot(spin, pool);
        spin.result.set("theme_jackpot_pool", pool.clone());
        if (spin.result.take("jackpot_news")) pushNews(spin);
        if (const auto prize = spin.locals["board_prize"].optInt()) {
            const Prize& won = kPrizes[*prize - 1];
            spin.variables().set("fs_mul", won.multiple);
            spin.result.set("spin_multiplier", won.multiple).set("free_spins_game", board(spin, won));
        }
    }

    /// Another player's jackpot in this machine, which an episode that asks for it pushes.
    static void pushNews(Spin& spin) {
        const int count = spin.random().between(kFirstPooled, kMost);
        spin.request.push("theme_jp_cmd", Value::map({{"theme_id", spin.machine.id},
                                                      {"coins", spin.totalBet() * kMultiples[count]},
                                                      {"cnt", count},
                                                      {"player_data", Value::list({7002, 0, "Lucky Liz", ""})}}));
    }

    static void payJackpot(Spin& spin, Value& pool) {
        const int count = std::min(static_cast<int>(spin.shown.cellsOf("j").size()), kMost);
        if (count < kFewest) return;
        Coins prize = kMultiples[count] * spin.totalBet();
        if (count >= kFirstPooled) {
            const int index = count - kFirstPooled + 1;
            prize += pool[index].asInt64();
            pool.set(index, kPoolStarts[index - 1]);
        }
        if (spin.isFree) prize *= spin.variables()["fs_mul"].asInt(1);
        spin.account().addCoins(prize);
        spin.featureWin += prize;
        spin.result.set("jackpot_win", prize).set("jackpot_win_data", count);
    }

    /// Taps that give the prize its third mark last, and no other prize a third; then the tiles left.
    static Value board(Spin& spin, const Prize& won) {
        platform::Random& random = spin.random();
        const bool wild = random.chance(kWildChance);
        List<int> taps;
        if (wild) taps.push(kWildItem);
        for (int i = 0; i < (wild ? 1 : 2); ++i)
            taps.push(won.item);
        for (const Prize& other : kPrizes)
            if (other.item != won.item)
                for (int i = random.between(0, wild ? 1 : 2); i > 0; --i)
                    taps.push(other.item);
        random.shuffle(taps);
        taps.push(won.item);
        Value items = Value::list(), left = Value::list();
        for (int item : taps)
            items.push(item);
        for (int tile = taps.size() + 1; tile <= kTiles; ++tile)
            left.push(random.between(kWildItem, kLastItem));
        return Value::map({{"items", items}, {"left_items", left}});
    }
};

const RegisterHook<CountedJackpot> registered{40013, 40021};

}
}
