#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kGoal = 40;
constexpr int kStages = 20;

/// Shoes walk the road towards its goal, and each bonus advances the map by one stage; the last stage starts again.
class RivozoVuRa final : public MachineHook {
    /// An unplayed cash-respin board is reported as a respin, which the client can play on from its record.
    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_data", themeData(play));
        const Value bonus = play.state["bonus"];
        if (!bonus["respin"]) return;
        reply.erase("bonus_game_id");
        reply.erase("bonus_game_coins");
        reply.set("respin_all_win", bonus["coins"]);
    }

    /// The board's grand is won only at the last stage of the map.
    void onScript(Spin& spin) const override {
        const Value respin = spin.script["respin"];
        if (!respin.isMap() || spin.state.table("road")["rank"].asInt() % kStages + 1 == kStages) return;
        // The recipe's own table stays as it is.
        Value ownRespin = respin.clone();
        ownRespin.erase("full");
        spin.script.set("respin", ownRespin);
    }

    void onResult(Spin& spin) const override {
        Value road = spin.state.table("road");
        // A road that reached its goal last time starts again, so the goal itself is reported once.
        int progress = road["progress"].asInt();
        if (progress >= kGoal) progress = 0;
        progress = std::min<int>(kGoal, progress + spin.shown.cellsOf("c").size());
        road.set("progress", progress);
        if (spin.result["bonus_game"]) road.set("rank", road["rank"].asInt() % kStages + 1);
        spin.result.set("theme_data", themeData(spin));
    }

    static Value themeData(Play& play) {
        const Value road = play.state.table("road");
        return Value::map(
            {{"cur_progress", road["progress"].asInt()}, {"goal", kGoal}, {"rank", road["rank"].asInt()}});
    }
};

const RegisterHook<RivozoVuRa> registered{40058};

}
}
