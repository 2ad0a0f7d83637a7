#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Counts the collect symbols of a free-spin round against four thresholds. Each threshold reached makes one of the
/// symbols 1 to 4 pay as the wolf, 0, for the rest of the round, from the spin that reaches it; a collected symbol
/// pays as the wolf too.
class GoldWolf final : public MachineHook {
    static constexpr int kThresholds[] = {3, 6, 10, 15};
    static constexpr const char* kCollect = "c";

    static int collected(const Play& play) { return play.state["round"]["collected"].asInt(); }
    static int collectedAfter(const Spin& spin) {
        return collected(spin) + static_cast<int>(spin.shown.cellsOf(kCollect).size());
    }
    static int levelsAt(int count) {
        int levels = 0;
        for (int threshold : kThresholds)
            if (threshold <= count) ++levels;
        return levels;
    }

    void onEnter(Play& play, Value& reply) const override {
        Value thresholds = Value::list();
        for (int threshold : kThresholds)
            thresholds.push(threshold);
        Value data = Value::map({{"collect_cnt_config", thresholds}});
        if (play.freeSpinsLeft() > 0) data.set("curCnt", collected(play));
        reply.set("theme_data", data);
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree) return;
        for (const Cell cell : spin.shown.cellsOf(kCollect))
            spin.paid[cell] = 0;
        for (int level = 1; level <= levelsAt(collectedAfter(spin)); ++level)
            for (const Cell cell : spin.paid.cellsOf(level))
                spin.paid[cell] = 0;
    }

    void onResult(Spin& spin) const override {
        if (!spin.isFree) return;
        const int count = collectedAfter(spin);
        spin.state.table("round").set("collected", count);
        spin.result.set("cur_collect_cnt", count);
    }
};

const RegisterHook<GoldWolf> registered{30022};

}
}
