/*
 * Keeps a grid of ice levels, a pool and a start time in the "ice" state table. Entering the
 * machine and each paid spin first call restartIfDue, so both work on a round whose time is not
 * used up. onResult then lowers the levels of winning cells, adds to the pool, and either stores
 * it or pays it out and begins a new round. Free spins leave all of this untouched.
 */
#include "server/Account.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

/// An ice cover over the base game that each winning cell lowers by a level, and a pool that grows with the bets and
/// is paid when the last ice breaks. The pool restarts once its countdown has run out, or after it has been paid.
class IceJackpot final : public MachineHook {
    static constexpr int kReels = 5, kRows = 4;
    static constexpr int kFull = 3, kClear = 1;
    static constexpr std::int64_t kDuration = 28800;
    static constexpr int kBaseMultiple = 20;
    static constexpr double kPoolShare = 0.05;

    static Value ice(Play& play) { return play.state.table("ice"); }

    // Uses the total bet at the moment of the restart; a later change of bet does not rescale the
    // stored pool.
    static Coins basePool(Play& play) { return play.totalBet() * kBaseMultiple; }

    static Value freshLevels() {
        Value levels = Value::list();
        for (int reel = 1; reel <= kReels; ++reel) {
            Value column = Value::list();
            for (int row = 1; row <= kRows; ++row)
                column.push(kFull);
            levels.push(column);
        }
        return levels;
    }

    static void restart(Play& play) {
        ice(play).set("levels", freshLevels()).set("pool", basePool(play)).set("start", play.request.now());
    }

    static void restartIfDue(Play& play) {
        Value state = ice(play);
        // Missing levels mean that no round has begun. An expired round loses its levels and
        // whatever its pool had gathered.
        if (!state["levels"] || play.request.now() - state["start"].asInt64() >= kDuration) restart(play);
    }

    void onEnter(Play& play, Value& reply) const override {
        restartIfDue(play);
        const Value state = ice(play);
        const std::int64_t left =
            std::max<std::int64_t>(kDuration - (play.request.now() - state["start"].asInt64()), 0);
        reply.set("theme_data", Value::map({{"ice_state", state["levels"]},
                                            {"ice_jackpot_pool", state["pool"]},
                                            {"ice_jackpot_time_remain", left},
                                            {"ice_jackpot_base_multiple", kBaseMultiple},
                                            {"ice_jackpot_duration", kDuration}}));
    }

    void onResult(Spin& spin) const override {
        if (spin.isFree) return;
        restartIfDue(spin);
        // Fetched after restartIfDue, which may have put a new list in the table. The levels are
        // then edited in place, so they need no storing afterwards.
        Value state = ice(spin);
        Value levels = state["levels"];
        const bool clearAll = spin.episode == "ice_jackpot";
        bool frozen = false;
        for (int reel = 1; reel <= kReels; ++reel)
            for (int row = 1; row <= kRows; ++row) {
                int level = levels[reel][row].asInt();
                if (clearAll) level = kClear;
                levels[reel].set(row, level);
                frozen |= level > kClear;
            }
        for (const Value& cell : spin.result["win_pos_list"]) {
            Value column = levels[cell[1].asInt()];
            // A level goes from 3 to 2 to 1 and stays there; a cell listed twice drops twice.
            if (column) column.set(cell[2].asInt(), std::max(column[cell[2].asInt()].asInt() - 1, kClear));
        }
        for (int reel = 1; reel <= kReels && !frozen; ++reel)
            for (int row = 1; row <= kRows; ++row)
                frozen |= levels[reel][row].asInt() > kClear;

        // With a total bet of 1000, a fresh pool of 20000 becomes 20050, and a payout includes
        // this spin's share.
        Coins pool = state["pool"].asInt64() + platform::roundToInt64(spin.totalBet() * kPoolShare);
        // Copied before any restart, so a paying spin still reports the grid it was played on.
        spin.result.set("ice_state", levels.clone());
        if (!frozen) {
            spin.result.set("jackpot_win", pool);
            spin.account().addCoins(pool);
            spin.featureWin += pool;
            restart(spin);
            // Read again so that the reply shows the new round's pool, while "jackpot_win" keeps
            // the amount paid.
            pool = ice(spin)["pool"].asInt64();
        } else {
            state.set("pool", pool);
        }
        spin.result.set("ice_jackpot_pool", pool);
    }
};

const RegisterHook<IceJackpot> registered{9064};

}
}
