#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The coffin of the free-spin round: the column it stands on, the bats that gather by it, and the cells that the
/// bats turn wild. The round ends, at the latest, with the spin after the coffin leaves the reels; spins won before
/// then are played until it does.
class VampireQueen final : public MachineHook {
    static constexpr int kFirstColumn = 2, kOff = 5, kFirstBats = 2, kMostBats = 6;
    static constexpr double kMoves = 0.25, kMoreBats = 0.4, kBatsStrike = 0.35;

    static Value coffin(const Play& play) { return play.state["round"]["coffin"]; }

    void onEnter(Play& play, Value& reply) const override {
        if (play.freeSpinsLeft() > 0 && coffin(play))
            reply.set("theme_data", Value::map({{"coffin_col", coffin(play)["col"].asInt()},
                                                {"bat_cnt", coffin(play)["bats"].asInt()}}));
    }

    // The cells that the bats strike pay as wilds; the reels show what was under them.
    void onBoard(Spin& spin) const override {
        spin.locals.erase("bat_targets");
        if (!spin.isFree || !spin.random().chance(kBatsStrike)) return;
        Value targets = Value::list();
        const int count = spin.random().between(1, 3);
        while (targets.size() < count) {
            const Cell cell{spin.random().between(1, spin.paid.reels()), spin.random().between(1, spin.paid.rows())};
            if (std::ranges::any_of(targets, [&](const Value& taken) { return taken == cell.toValue(); })) continue;
            targets.push(cell.toValue());
            spin.paid[cell] = "w";
        }
        spin.locals.set("bat_targets", targets);
    }

    void onResult(Spin& spin) const override {
        if (!spin.isFree) {
            if (spin.freeSpinsLeft() == 0) return;
            // A new round: the coffin comes together on the second reel.
            spin.state.table("round").set("coffin", Value::map({{"col", kFirstColumn}, {"bats", kFirstBats}}));
            spin.result.set("coffin_col", kFirstColumn).set("bat_cnt", kFirstBats);
            return;
        }
        Value state = spin.state.table("round").table("coffin");
        int column = state["col"].asInt(kFirstColumn), bats = state["bats"].asInt(kFirstBats);
        if (column >= kOff) {
            // The spin after the coffin has left is the round's last, whatever it wins.
            spin.result.erase("free_spins");
            spin.grantFreeSpins(-spin.freeSpinsLeft());
        }
        if (bats < kMostBats && spin.random().chance(kMoreBats)) ++bats;
        if (column < kOff && spin.freeSpinsLeft() > 0 && spin.random().chance(kMoves)) {
            ++column;
            // Past the last reel, the next spin is the round's last.
            if (column == kOff) spin.grantFreeSpins(1 - spin.freeSpinsLeft());
        }
        state.set("col", column).set("bats", bats);
        spin.result.set("coffin_col", column).set("bat_cnt", bats);
        if (const Value targets = spin.locals["bat_targets"]) spin.result.set("bat_to_wild_list", targets);
    }
};

const RegisterHook<VampireQueen> registered{10096};

}
}
