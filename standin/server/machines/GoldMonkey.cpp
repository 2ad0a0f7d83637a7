#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// Counts the scatters of a free-spin round. Each third one makes the next symbol from 0 wild, in that very spin.
class GoldMonkey final : public MachineHook {
    static constexpr int kMarks = 9, kGroupSize = 3;
    static constexpr const char* kCount = "theme_troy_scatter_count";

    static int collected(const Play& play) { return play.state["round"]["scatters"].asInt(); }
    static int collectedAfter(const Spin& spin) {
        return std::min(collected(spin) + spin.shown.cellsOf("s").size(), kMarks);
    }

    void onEnter(Play& play, Value& reply) const override {
        if (play.freeSpinsLeft() > 0) reply.set(kCount, collected(play));
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree) return;
        for (int symbol = 0; symbol < collectedAfter(spin) / kGroupSize; ++symbol)
            for (const Cell cell : spin.paid.cellsOf(symbol))
                spin.paid[cell] = "w";
    }

    void onResult(Spin& spin) const override {
        if (!spin.isFree) return;
        const int count = collectedAfter(spin);
        spin.state.table("round").set("scatters", count);
        spin.result.set(kCount, count);
    }
};

const RegisterHook<GoldMonkey> registered{10076};

}
}
