/*
 * Keeps ten growing amounts in one list in the play's state, entries 1 to 5 for fire and 6 to 10
 * for ice, and pays from it when enough symbols show. A result first grows the pools, then awards
 * each element, then sends the list, so a win includes its own spin's share and the client sees
 * the emptied pool. The choice is apart from the pools: it draws the wheel stops, pays their
 * prizes and grants the free spins in one go.
 */
#include "server/slots/Spin.h"

#include <algorithm>
#include <array>

namespace standin {
namespace {

/// The fire and ice machines: ten pools that grow with the bet, jackpots won by five to nine symbols of one element,
/// wins from each side listed apart, and the wheel that the fire or ice choice deals and pays.
class FireIce final : public MachineHook {
    static constexpr int kTiers = 5;
    static constexpr std::array<int, kTiers> kMultipliers{10, 25, 50, 100, 500};
    static constexpr std::array<Coins, kTiers> kUnlocks{25'000, 50'000, 125'000, 375'000, 750'000};
    static constexpr std::array<Coins, kTiers> kNewerUnlocks{100'000, 200'000, 400'000, 2'000'000, 60'000'000};
    /// Of the total bet, per tier, in ten-thousandths.
    static constexpr std::array<int, kTiers> kGrowth{20, 15, 10, 6, 3};
    /// A few symbols short of a tier pay this many total bets each.
    static constexpr double kShortPay = 0.5;

    enum Kind { FreeSpins, Prize, Multiplier };
    struct Segment {
        Kind kind;
        // The number of symbols the segment stands for: 5 to 9 match tiers 1 to 5, and free spins
        // carry 0.
        int count;
    };
    /// The two main wheels by "game_type", as the client draws them.
    static constexpr std::array<std::array<Segment, 16>, 2> kWheels{{
        {{{Prize, 6},
          {FreeSpins, 0},
          {Multiplier, 5},
          {FreeSpins, 0},
          {Prize, 7},
          {FreeSpins, 0},
          {Multiplier, 8},
          {Prize, 4},
          {FreeSpins, 0},
          {Prize, 5},
          {FreeSpins, 0},
          {Multiplier, 4},
          {FreeSpins, 0},
          {Multiplier, 3},
          {Prize, 9},
          {FreeSpins, 0}}},
        {{{FreeSpins, 0},
          {Multiplier, 6},
          {FreeSpins, 0},
          {Multiplier, 3},
          {Prize, 9},
          {FreeSpins, 0},
          {Prize, 6},
          {FreeSpins, 0},
          {Multiplier, 4},
          {FreeSpins, 0},
          {Prize, 8},
          {FreeSpins, 0},
          {Multiplier, 7},
          {Prize, 5},
          {FreeSpins, 0},
          {Prize, 4}}},
    }};
    static constexpr std::array<int, 8> kWheelMultipliers{2, 5, 3, 4, 2, 5, 3, 4};
    static constexpr std::array<int, 3> kFreeSpinCounts{8, 10, 12};

    static Coins unlockOf(const Play& play, int tier) {
        return (play.account().economy() > 1 ? kNewerUnlocks : kUnlocks)[tier - 1];
    }

    // A list that is missing or not ten long is replaced by ten zeros, which drops what it held.
    // Callers change the list through the returned handle and do not write it back, so replies are
    // given a clone.
    static Value pools(Play& play) {
        Value list = play.state["fire_ice_pools"];
        if (list.size() != 2 * kTiers) {
            list = Value::list();
            for (int i = 0; i < 2 * kTiers; ++i)
                list.push(0);
            play.state.set("fire_ice_pools", list);
        }
        return list;
    }

    // The entry runs from 1 to 10 and picks the pool, while the tier runs from 1 to 5 and picks
    // the multiplier. With 1,000 grown in tier 2 and an unlocked total bet of 60,000, the value is
    // 1,000 + 25 * 60,000 = 1,501,000.
    static Coins tierValue(const Play& play, const Value& list, int entry, int tier) {
        return list[entry].asInt64() + kMultipliers[tier - 1] * std::max(play.totalBet(), unlockOf(play, tier));
    }

    void onEnter(Play& play, Value& reply) const override { reply.set("theme_jackpot_pool", pools(play).clone()); }

    void onResult(Spin& spin) const override {
        // The client merges the wins of both sides itself.
        splitWinSides(spin.wins, spin.result);
        Value list = pools(spin);
        // Both elements grow alike. The division drops fractions: a total bet of 50,000 adds 100
        // to tier 1 and 15 to tier 5, while one under 3,334 adds nothing to tier 5.
        for (int tier = 1; tier <= kTiers; ++tier)
            for (int entry : {tier, kTiers + tier})
                list.set(entry, list[entry].asInt64() + spin.totalBet() * kGrowth[tier - 1] / 10'000);
        // The key "jwd" is in both lists, so such a symbol counts towards fire and ice alike, and
        // one spin can win on both sides.
        award(spin, list, "fire", {"jf", "jwf", "jwd"}, 0);
        award(spin, list, "ice", {"ji", "jwi", "jwd"}, kTiers);
        spin.result.set("theme_jackpot_pool", list.clone());
    }

    /// Five or more of an element win the tier of that count, once it is open; fewer, from three, a little.
    static void award(Spin& spin, Value& list, const char* element, std::initializer_list<const char*> keys,
                      int offset) {
        int count = 0;
        for (const char* key : keys)
            count += spin.shown.cellsOf(key).size();
        Coins coins = 0;
        if (count >= 5) {
            // Five symbols give tier 1, and nine or more give tier 5.
            const int tier = std::min(count - 4, kTiers);
            // A locked tier pays nothing, not even the small pay for three or four symbols, and
            // its pool keeps growing.
            if (spin.totalBet() < unlockOf(spin, tier)) return;
            coins = tierValue(spin, list, offset + tier, tier);
            list.set(offset + tier, 0);
        } else if (count >= 3) {
            // Four symbols at a total bet of 1,000 pay 4 * 1,000 * 0.5 = 2,000.
            coins = static_cast<Coins>(static_cast<double>(count * spin.totalBet()) * kShortPay);
        } else {
            return;
        }
        spin.result.set(std::string("theme_jackpot_coins_") + element, coins);
        spin.account().addCoins(coins);
        spin.featureWin += coins;
    }

    void onChoice(Play& play, const Value&, Value& answer) const override {
        // A missing type falls back to the first wheel, and the clamp keeps the index within the
        // two.
        const int gameType = std::clamp(answer["game_type"].asInt(1), 1, 2);
        const auto& wheel = kWheels[gameType - 1];
        platform::Random& random = play.random();

        Value locks = Value::list();
        List<int> prizes, endings;
        for (int segment = 1; segment <= 16; ++segment) {
            const Segment& shown = wheel[segment - 1];
            // In the first economy a total bet of 60,000 opens the tiers of five and six symbols
            // and locks seven to nine.
            const bool locked = shown.count >= 5 && play.totalBet() < unlockOf(play, shown.count - 4);
            locks.push(locked ? 1 : 0);
            if (shown.kind == FreeSpins)
                endings.push(segment);
            else if (!locked && shown.count <= 6)
                prizes.push(segment);
        }

        Value stops = Value::list(), wins = Value::list();
        Coins paid = 0;
        // Up to two prize stops come before the closing one, which is a free-spin segment, so the
        // wheel ends in free spins whatever else it pays.
        const int boards = random.between(0, 2);
        for (int board = 0; board < boards && !prizes.empty(); ++board) {
            const int segment = random.pick(prizes);
            const Segment& stop = wheel[segment - 1];
            // At a total bet of 1,000, five symbols pay 10 * 1,000 / 4 = 2,500 and six pay 6,250,
            // while three pay 1,500 and four 2,000.
            Coins prize =
                stop.count >= 5 ? kMultipliers[stop.count - 5] * play.totalBet() / 4 : stop.count * play.totalBet() / 2;
            stops.push(segment);
            if (stop.kind == Multiplier) {
                const int small = random.between(1, 8);
                // The small wheel's stops are numbered on from the main wheel's 16, so its second
                // segment is sent as 18 and multiplies by 5. Such a prize takes two entries in the
                // stops but one in the wins.
                stops.push(16 + small);
                prize *= kWheelMultipliers[small - 1];
            }
            wins.push(prize);
            paid += prize;
        }
        stops.push(random.pick(endings));
        const int spins = kFreeSpinCounts[random.between(0, 2)];

        answer.set("game_type", gameType)
            .set("lock_list", locks)
            .set("bonus_item_list", stops)
            .set("bonus_win_list", wins)
            .set("free_spins", spins);
        play.account().addCoins(paid);
        play.grantFreeSpins(spins);
    }
};

const RegisterHook<FireIce> registered{40039, 40050};

}
}
