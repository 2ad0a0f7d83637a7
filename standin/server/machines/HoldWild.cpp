/*
 * Serves three slot machines and carries their progress from spin to spin in the "hold_wild" state
 * table. onResult writes that table: the pool, the held cells, the coin bar and the rank. onBoard
 * reads the held cells back to overwrite the board of a free spin, and onEnter builds its reply
 * from the table without setting anything in it. Values act as handles here, so what is set on a
 * fetched table is seen by the helpers that fetch it again.
 */
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kFlowerMachine = 40042, kLanternMachine = 40045, kCoinMachine = 40072;
constexpr int kGoal = 30;
constexpr double kPoolStartBets = 200, kPoolShareOfBet = 0.02;

bool isScatter(const Value& key) {
    return key == "s1" || key == "s2" || key == "s3";
}

/// The 6 x 4 machines whose scatters turn into held wilds: the s2 scatters of the spin that awards free spins, and
/// of each retrigger, are held for the rest of the round and come back as "v", or as "s3" under a scatter. Coins fill
/// a bar towards a goal, and the pool grows with the bets.
class HoldWild final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        Value data = progressOf(play);
        if (play.freeSpinsLeft() > 0) data.set("hold_wild_list", heldPairs(play));
        if (play.machine.id == kCoinMachine)
            data.set("theme_jackpot_pool", pool(play));
        else
            reply.set("theme_jackpot_pool", pool(play));
        reply.set("theme_data", data);
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree) return;
        for (const Value& pair : held(spin)) {
            const Cell cell{pair[1].asInt(), pair[2].asInt()};
            // The shown cell is tested before it is overwritten, so a scatter under a held wild
            // stays visible as "s3", while the paid board gets "w" either way.
            spin.shown[cell] = isScatter(spin.shown[cell]) ? Value("s3") : Value("v");
            spin.paid[cell] = "w";
        }
    }

    void onResult(Spin& spin) const override {
        Value state = machineState(spin);
        // Stored first, because a won jackpot must override it and pool(spin) reads it back
        // further down. With a total bet of 1000 and nothing stored, 200000 becomes 200020;
        // fractions are cut off.
        state.set("pool",
                  pool(spin) + static_cast<std::int64_t>(static_cast<double>(spin.totalBet()) * kPoolShareOfBet));
        if (spin.result["bonus_game"]["jackpot"]) state.set("pool", poolStart(spin));

        const bool awards = static_cast<bool>(spin.result["free_spins"]);
        if (awards) {
            // An award from a paid spin starts an empty list and so drops the cells of the
            // previous round. A retrigger copies the current list and adds only cells not yet in
            // it.
            Value list = spin.isFree ? held(spin).clone() : Value::list();
            for (const Cell& cell : spin.shown.cellsOf("s2"))
                if (!contains(list, cell)) list.push(Value::list({cell.reel, cell.row}));
            state.set("held", list);
            if (spin.machine.id == kLanternMachine) spin.result.set("free_spin_data", shares(spin));
        }
        // Must follow the storing of "held", which heldPairs reads from the state.
        if (awards || spin.isFree) spin.result.set("hold_wild_list", heldPairs(spin));

        const int coins = spin.shown.cellsOf("c").size();
        int progress = state["progress"].asInt() + coins;
        // The rank is copied before it moves on, so the spin that fills the bar reports the goal
        // with the old rank. From 28, four coins report 30 and store 0; the surplus two are not
        // carried over.
        Value data = Value::map({{"goal", kGoal}, {"rank", state["rank"].asInt()}});
        if (progress >= kGoal) {
            data.set("cur_progress", kGoal);
            state.set("rank", (state["rank"].asInt() + 1) % ranks(spin));
            progress = 0;
        } else {
            data.set("cur_progress", progress);
        }
        state.set("progress", progress);
        if (spin.machine.id == kCoinMachine)
            data.set("theme_jackpot_pool", pool(spin));
        else
            spin.result.set("theme_jackpot_pool", pool(spin));
        spin.result.set("theme_data", data);
    }

    /// The free spins of an award, one share for each scatter of the run from reel 1, top rows first.
    static Value shares(Spin& spin) {
        int scatters = 0;
        for (int reel = 1; reel <= spin.shown.reels(); ++reel) {
            int here = 0;
            for (int row = 1; row <= spin.shown.rows(); ++row)
                if (isScatter(spin.shown[{reel, row}])) ++here;
            if (here == 0) break;
            scatters += here;
        }
        const int total = spin.result["free_spins"].asInt();
        Value list = Value::list();
        // The remainder goes to the first shares: 10 spins over 3 scatters give 4, 3, 3. Without a
        // scatter on reel 1 the divisor is 1, which avoids dividing by zero and yields one share
        // with the whole award.
        for (int share = 0; share < std::max(scatters, 1); ++share)
            list.push(total / std::max(scatters, 1) + (share < total % std::max(scatters, 1) ? 1 : 0));
        return list;
    }

    static bool contains(const Value& list, const Cell& cell) {
        for (const Value& pair : list)
            if (pair[1].asInt() == cell.reel && pair[2].asInt() == cell.row) return true;
        return false;
    }

    static int ranks(Play& play) { return play.machine.id == kLanternMachine ? 5 : 3; }
    static Value machineState(Play& play) { return play.state.table("hold_wild"); }
    static Value held(Play& play) {
        const Value list = machineState(play)["held"];
        return list ? list : Value::list();
    }
    /// As the client reads them: reel and row counted from 0.
    static Value heldPairs(Play& play) {
        Value pairs = Value::list();
        for (const Value& pair : held(play))
            pairs.push(Value::list({pair[1].asInt() - 1, pair[2].asInt() - 1}));
        return pairs;
    }
    static std::int64_t poolStart(Play& play) {
        return static_cast<std::int64_t>(static_cast<double>(play.totalBet()) * kPoolStartBets);
    }
    static std::int64_t pool(Play& play) {
        const Value state = machineState(play);
        // Until a spin has stored a pool, the amount follows the current total bet.
        return state["pool"] ? state["pool"].asInt64() : poolStart(play);
    }
    static Value progressOf(Play& play) {
        const Value state = machineState(play);
        return Value::map(
            {{"cur_progress", state["progress"].asInt()}, {"goal", kGoal}, {"rank", state["rank"].asInt()}});
    }
};

const RegisterHook<HoldWild> registered{kFlowerMachine, kLanternMachine, kCoinMachine};

}
}
