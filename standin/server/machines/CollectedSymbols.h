#pragma once

#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {

/// Counts one symbol over a free-spin round on a board of marks. Each third one makes the next symbol from 0 wild, in
/// that very spin, and the count goes out with every free-spin result and with an entry while spins are left.
class CollectedSymbols : public MachineHook {
protected:
    CollectedSymbols(const char* key, int marks) : key_(key), marks_(marks) {}

private:
    static constexpr int kGroupSize = 3;
    static constexpr const char* kCount = "theme_troy_scatter_count";

    static int collected(const Play& play) { return play.state["round"]["scatters"].asInt(); }
    int collectedAfter(const Spin& spin) const {
        return std::min(collected(spin) + static_cast<int>(spin.shown.cellsOf(key_).size()), marks_);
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

    const char* key_;
    int marks_;
};

}
