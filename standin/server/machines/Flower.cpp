#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Five pools that grow with the bets; flowers that cover a run of cells from the first reel; and the wheel bonus,
/// whose prizes and total the server reckons from its stops.
class Flower final : public MachineHook {
    static constexpr int kJackpots = 5;
    static constexpr int kReels = 5, kRows = 3;
    static constexpr int kSegments = 16;
    /// Mini to grand, in total bets.
    static constexpr std::array<Coins, kJackpots> kMultiples{8, 20, 80, 200, 1000};
    /// Of the total bet, in ten-thousandths, that each spin adds to each pool.
    static constexpr std::array<Coins, kJackpots> kPoolShares{10, 10, 20, 20, 40};
    static constexpr Coins kGrandUnlockBet = 150'000;
    /// For each main segment: its jackpot (0 for coins), and whether it brings in the multiplier wheel.
    static constexpr std::array<int, kSegments> kJackpotOf{5, 0, 1, 0, 3, 0, 2, 0, 1, 0, 4, 0, 3, 0, 2, 0};
    static constexpr std::array<bool, kSegments> kMultiplied{false, false, false, false, true,  false, false, false,
                                                             true,  false, true,  false, false, false, true,  false};
    static constexpr std::array<int, 5> kMultipliers{2, 4, 10, 3, 5};
    static constexpr std::array<int, 8> kCoinBets{5, 10, 15, 20, 25, 30, 40, 50};

    static Value pools(const Play& play) {
        Value pools = play.state["pools"];
        if (pools.size() == kJackpots) return pools;
        pools = Value::list();
        for (int jackpot = 1; jackpot <= kJackpots; ++jackpot)
            pools.push(0);
        return pools;
    }

    void onEnter(Play& play, Value& reply) const override { reply.set("theme_jackpot_pool", pools(play)); }

    void onResult(Spin& spin) const override {
        Value grown = pools(spin);
        if (!spin.isFree)
            for (int jackpot = 1; jackpot <= kJackpots; ++jackpot)
                grown.set(jackpot, grown[jackpot].asInt64() + spin.totalBet() * kPoolShares[jackpot - 1] / 10'000);
        if (spin.result["flower_action_type"].asInt() == 2) spread(spin);
        if (Value bonus = spin.result["bonus_game"]) dealWheel(spin, bonus, grown);
        spin.state.set("pools", grown);
        spin.result.set("theme_jackpot_pool", grown);
    }

    /// Reel 1 is covered whole; each later reel takes some of its rows while the run lasts.
    static void spread(Spin& spin) {
        Value marks = Value::list();
        bool going = true;
        for (int reel = 1; reel <= kReels; ++reel) {
            Value column = Value::list();
            int covered = 0;
            for (int row = 1; row <= kRows; ++row) {
                const bool mark = reel == 1 || (going && spin.random().between(0, 2) > 0);
                covered += mark;
                column.push(mark ? 1 : 0);
            }
            going = going && covered > 0;
            marks.push(column);
        }
        spin.result.set("flower_pos_list", marks);
    }

    /// The prizes of the segments, and the total that the stops pay, with each jackpot back at its base once won.
    static void dealWheel(Spin& spin, Value& bonus, Value& pools) {
        const Coins bet = spin.totalBet();
        std::array<Coins, kSegments> prizes{};
        Value coins = Value::list();
        for (int segment = 1; segment <= kSegments; ++segment) {
            const int jackpot = kJackpotOf[segment - 1];
            prizes[segment - 1] = jackpot ? pools[jackpot].asInt64() + kMultiples[jackpot - 1] * bet
                                          : kCoinBets[spin.random().between(0, kCoinBets.size() - 1)] * bet;
            coins.push(prizes[segment - 1]);
        }
        Coins total = 0;
        const Value items = bonus["items"];
        int lastMain = 0;
        bool multiplying = false;
        for (int index = 1; index <= items.size(); ++index) {
            const int stop = items[index].asInt();
            int jackpot = 0;
            if (multiplying) {
                multiplying = false;
                total += prizes[lastMain - 1] * kMultipliers[(stop - 1) % kMultipliers.size()];
                jackpot = kJackpotOf[lastMain - 1];
            } else if (stop >= 1 && stop <= kSegments) {
                lastMain = stop;
                multiplying = kMultiplied[stop - 1];
                if (!multiplying) {
                    total += prizes[stop - 1];
                    jackpot = kJackpotOf[stop - 1];
                }
            }
            if (!jackpot) continue;
            pools.set(jackpot, 0);
            for (int segment = 1; segment <= kSegments; ++segment)
                if (kJackpotOf[segment - 1] == jackpot) prizes[segment - 1] = kMultiples[jackpot - 1] * bet;
        }
        bonus.set("coins_list", coins).set("all_coins", total).set("grand_lock", bet < kGrandUnlockBet ? 1 : 0);
        // The record's prizes were drawn just now: book what they pay in place of the template's amount.
        const Coins booked = spin.state["bonus"]["coins"].asInt64();
        spin.state.table("bonus").set("coins", total);
        spin.featureWin += total - booked;
    }
};

const RegisterHook<Flower> registered{40015};

}
}
