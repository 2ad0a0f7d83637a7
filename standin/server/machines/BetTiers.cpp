/*
 * Keeps the player's tier and five pools in the play's state, where an entry reads them and a
 * result updates them. A result first adds the spin's share to the pools, then checks for the
 * jackpot marker, so a win includes what its own spin added. The win empties its pool, credits the
 * account and sends the picks that lead to it.
 */
#include "server/slots/BoardMaker.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <array>
#include <string>

namespace standin {
namespace {

/// The bet-tier machines: the chosen tier is kept and answered with its strips, five pools grow with every paid spin,
/// and the jackpot game of an episode is dealt as a match of three, the mega only on the top tier.
class BetTiers final : public MachineHook {
    static constexpr int kTiers = 5;
    // Tier 0 is the top one and 4 the lowest, which also stands in when no tier has been chosen.
    static constexpr int kLowestTier = kTiers - 1;
    // The order matters: the multiples and growth rates share these indexes, and mega must stay
    // last because the draws shut it out by stopping at index 3.
    static constexpr std::array<const char*, 5> kPools{"mini", "minor", "major", "grand", "mega"};
    static constexpr std::array<Coins, 5> kMultiples{8, 20, 90, 1000, 10'000};
    /// Of the total bet, per pool, in ten-thousandths.
    static constexpr std::array<Coins, 5> kGrowth{30, 20, 10, 5, 2};
    static constexpr int kMarks = 3;
    static constexpr const char* kPick = "jackpot_pick";

    static Value pools(Play& play) {
        Value list = play.state["tier_pools"];
        if (!list.isMap()) {
            list = Value::map();
            for (const char* pool : kPools)
                list.set(pool, 0);
            play.state.set("tier_pools", list);
        }
        return list;
    }

    static int tierOf(const Play& play) { return std::clamp(play.state["tier"].asInt(kLowestTier), 0, kLowestTier); }

    static Value strips(const Play& play) {
        Value sets = Value::map();
        // Both sets come from the same fill, but each gets a filler and strips of its own.
        for (const char* name : {"main_reel", "free_reel"}) {
            const Filler filler(play, play.machine.play["fill"]);
            Value reels = Value::list();
            for (int reel = 1; reel <= play.machine.reels; ++reel) {
                Value strip = Value::list();
                for (const Value& key : filler.strip(reel, kStripLength))
                    strip.push(key);
                reels.push(strip);
            }
            sets.set(name, reels);
        }
        return sets;
    }

    void onEnter(Play& play, Value& reply) const override {
        reply.table("theme_reels").set("last_choice", tierOf(play));
        reply.set("jackpot_add_pool_list", pools(play).clone());
    }

    Value acceptChoice(Play& play, const Value& value) const override {
        // An answer out of range is pulled to the nearest tier, so 7 becomes 4 and -1 becomes 0.
        const int tier = std::clamp(value.asInt(kLowestTier), 0, kLowestTier);
        play.state.set("tier", tier);
        play.locals.set("reels", strips(play));
        return tier;
    }

    /// The picks end on the third of the won pool; the other pools show at most two each, and the rest of the board
    /// holds what is left of three of each.
    static Value dealGame(Spin& spin, const std::string& won, bool megaOpen) {
        platform::Random& random = spin.random();
        std::array<int, 5> picked{};
        Value picks = Value::list();
        // The name must be one of the five pools, since an unknown one would give index 5, past
        // the end of the counts.
        const auto place = [&](std::string_view pool) {
            return static_cast<std::size_t>(std::ranges::find(kPools, pool) - kPools.begin());
        };
        const int others = random.between(0, 4);
        for (int index = 0; index < others; ++index) {
            const auto pool = static_cast<std::size_t>(random.between(0, megaOpen ? 4 : 3));
            // A rejected draw isn't repeated, so fewer fillers than drawn may appear.
            if (kPools[pool] == won || picked[pool] >= kMarks - 1) continue;
            ++picked[pool];
            picks.push(kPools[pool]);
        }
        for (int mark = 0; mark < kMarks; ++mark) {
            // Positions count from 1. The first two marks land anywhere among the picks, while the
            // third goes to the end and closes the game.
            const int at = mark == kMarks - 1 ? picks.size() + 1 : random.between(1, picks.size() + 1);
            picks.insert(at, won.c_str());
        }
        // With its count at three, the won pool adds nothing to the rest. A pool picked once
        // leaves two there, and picks and rest always total 15.
        picked[place(won)] = kMarks;
        Value left = Value::list();
        for (std::size_t pool = 0; pool < kPools.size(); ++pool)
            for (int count = picked[pool]; count < kMarks; ++count)
                left.insert(random.between(1, left.size() + 1), kPools[pool]);
        return Value::map({{"item_list", picks}, {"left_item_list", left}});
    }

    void onResult(Spin& spin) const override {
        Value list = pools(spin);
        // A total bet of 10,000 adds 30 to mini and 2 to mega.
        if (!spin.isFree)
            for (std::size_t pool = 0; pool < kPools.size(); ++pool)
                list.set(kPools[pool], list[kPools[pool]].asInt64() + spin.totalBet() * kGrowth[pool] / 10'000);
        const bool dealt = static_cast<bool>(spin.result.take(kPick));
        if (dealt) {
            const bool megaOpen = tierOf(spin) == 0;
            const int pool = spin.random().between(0, megaOpen ? 4 : 3);
            const std::string won = kPools[static_cast<std::size_t>(pool)];
            // A minor pool of 500 at a total bet of 1,000 pays 500 + 20 * 1,000 = 20,500.
            const Coins prize = list[won].asInt64() + kMultiples[static_cast<std::size_t>(pool)] * spin.totalBet();
            list.set(won, 0);
            spin.result.set("jackpot_game", dealGame(spin, won, megaOpen)).set("theme_jackpot_coins", prize);
            spin.account().addCoins(prize);
            spin.featureWin += prize;
            spin.endsBatch = true;
        }
        spin.state.set("tier_pools", list);
        spin.result.set("jackpot_add_pool_list", list.clone());
    }
};

const RegisterHook<BetTiers> registered{30029, 30033, 30039};

}
}
