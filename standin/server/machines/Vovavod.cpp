/*
 * Keeps a bar, a map rank, keys, buffs, a coin count and a pool in one saved table, and sends them
 * to the client as theme data. A result passes through in a fixed order: the pool and counts are
 * updated, a bonus moves the map, the report is built from the table, and only then are the bar
 * and map cleared. Entry sends the same report from the table without changing it.
 */
#include "server/slots/Spin.h"

#include <algorithm>
#include <array>

namespace standin {
namespace {

constexpr int kGoal = 30;
// Ordinary bonuses stop at 99; only a game of type 3 sets the rank to 100.
constexpr int kLastStage = 99, kFinalStage = 100;
constexpr int kBuffs = 3;
constexpr std::array<int, 22> kMilestones{4,  9,  12, 18, 22, 27, 30, 37, 41, 46, 49,
                                          55, 59, 62, 69, 73, 78, 82, 87, 90, 93, 99};
constexpr std::int64_t kPoolStart = 2'000'000, kPoolStepPerBet = 2;

bool isMilestone(int stage) {
    return std::ranges::find(kMilestones, stage) != kMilestones.end();
}

/// Big symbols fill the bar; each bonus advances the map one stage, the ice board at the last stage sends it back to
/// the start. The three wheels' keys and marked amounts give the map a key or raise a buff, which the ice board spends.
/// In free spins the coins are counted for the coin bar.
class Vovavod final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_data", themeData(play));
        if (play.freeSpinsLeft() > 0) reply.set("cur_collect_cnt", map(play)["coins"].asInt());
    }

    void onResult(Spin& spin) const override {
        Value state = map(spin);
        // The pool grows on free spins too: a total bet of 100 takes it from 2,000,000 to
        // 2,000,200.
        state.set("pool", pool(spin) + static_cast<std::int64_t>(spin.totalBet() * kPoolStepPerBet));
        if (spin.isFree) {
            state.set("coins", state["coins"].asInt() + spin.shown.cellsOf("c").size());
            spin.result.set("cur_collect_cnt", state["coins"].asInt());
        } else if (spin.result["free_spins"]) {
            // Only an award outside free spins clears the count, so a retrigger keeps the coins
            // gathered so far.
            state.set("coins", 0);
        }
        int progress =
            spin.isFree ? state["progress"].asInt() : state["progress"].asInt() + spin.shown.cellsOf(Value(0)).size();
        // Holds what this result alone won; it is merged into the report but not saved under these
        // names.
        Value data = Value::map();
        if (Value bonus = spin.result["bonus_game"]) {
            progress = kGoal;
            advance(spin, state, bonus, data);
        }
        // Must precede the report, which reads the table again. A bar at 28 that gets 5 symbols is
        // sent as 30, not 33.
        state.set("progress", std::min(progress, kGoal));
        Value reported = themeData(spin);
        for (const auto& [key, value] : data.entries())
            reported.set(key, value);
        spin.result.set("theme_data", reported);
        // A full bar empties once its bonus has been sent.
        if (progress >= kGoal) state.set("progress", 0);
        // Comes after the report, so the client still sees rank 100 and the buffs that the board
        // used.
        if (spin.result["bonus_game"]["game_type"].asInt() == 3) reset(state);
    }

    static void advance(Spin& spin, Value& state, Value& bonus, Value& data) {
        const int type = bonus["game_type"].asInt();
        const int rank = type == 3 ? kFinalStage : std::min(state["rank"].asInt() + 1, kLastStage);
        state.set("rank", rank);
        if (type == 3) {
            // Values that the bonus already carries are kept; the saved buffs only fill a gap.
            if (!bonus["buff_list"]) bonus.set("buff_list", state["buffs"] ? state["buffs"] : zeroBuffs());
            if (!bonus["init_jackpot_pool"]) bonus.set("init_jackpot_pool", kPoolStart);
            return;
        }
        if (type != 2) return;
        const Value stops = bonus["items"];
        for (int taken = 1; taken <= stops.size(); ++taken) {
            const int itemType = bonus["value_list"][taken][stops[taken].asInt()]["item_type"].asInt();
            // One result gives at most one key and one buff, from the first stops that yield them.
            if ((itemType == 1 || itemType == 2) && !data["reward_key"]) {
                const int stage = keyStage(spin, rank);
                // A stop that found no stage leaves the key unclaimed, so a later key stop may try
                // again.
                if (!stage) continue;
                Value keys = state["keys"] ? state["keys"] : Value::list();
                keys.push(stage);
                state.set("keys", keys);
                data.set("reward_key", stage);
            }
            if (itemType >= 5 && itemType <= 7 && !data["reward_buff"]) {
                // Item types 5 to 7 become buffs 1 to 3, matching the list's positions, which
                // count from 1.
                const int buff = itemType - 4;
                Value buffs = state["buffs"] ? state["buffs"] : zeroBuffs();
                buffs.set(buff, buffs[buff].asInt() + 1);
                state.set("buffs", buffs);
                data.set("reward_buff", buff);
            }
        }
    }

    // Draws from the eight stages after the already advanced rank and rejects milestones and
    // anything past 99. From rank 21 the range is 22 to 29, without 22 and 27. Ten failed draws
    // give 0, which is certain from rank 98 on, as 99 is itself a milestone.
    static int keyStage(Spin& spin, int rank) {
        for (int tries = 0; tries < 10; ++tries) {
            const int stage = rank + 1 + spin.random().between(0, 7);
            if (stage <= kLastStage && !isMilestone(stage)) return stage;
        }
        return 0;
    }

    // New lists replace the old ones instead of being emptied in place, so what the result already
    // holds keeps its values. The pool and coins stay.
    static void reset(Value& state) {
        state.set("rank", 0);
        state.set("buffs", zeroBuffs());
        state.set("keys", Value::list());
    }

    static Value zeroBuffs() {
        Value buffs = Value::list();
        for (int buff = 0; buff < kBuffs; ++buff)
            buffs.push(0);
        return buffs;
    }

    static Value map(Play& play) { return play.state.table("vovavod"); }

    static std::int64_t pool(Play& play) {
        const Value state = map(play);
        return state["pool"] ? state["pool"].asInt64() : kPoolStart;
    }

    static Value themeData(Play& play) {
        const Value state = map(play);
        return Value::map({{"cur_progress", state["progress"].asInt()},
                           {"goal", kGoal},
                           {"rank", state["rank"].asInt()},
                           {"middle_keys", state["keys"] ? state["keys"] : Value::list()},
                           {"theme_jackpot_pool", pool(play)},
                           {"buff_list", state["buffs"] ? state["buffs"] : zeroBuffs()}});
    }
};

const RegisterHook<Vovavod> registered{40071};

}
}
