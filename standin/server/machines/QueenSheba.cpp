#include "server/slots/Spin.h"

namespace standin {
namespace {

/// In free spins a block of one symbol, three cells of each middle reel, may cover some or all of their rows; the
/// result tells which in `row_rect_list`, bottom row first, with -1 for a row that no block covers.
class QueenSheba final : public MachineHook {
    static constexpr double kBlockChance = 0.6;
    /// The rows that a lower block (A) and an upper one (B) cover, bottom row first; 0 for none.
    static constexpr int kShapes[][3] = {{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {0, 2, 2}, {0, 0, 2}, {1, 1, 2}, {1, 2, 2}};

    static Value blockKey(Play& play) {
        const int key = play.random().between(0, 5);
        return key == 5 ? Value("w") : Value(key);
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree) return;
        if (!spin.random().chance(kBlockChance)) return spin.locals.erase("row_rect_list");
        const auto& shape = kShapes[spin.random().between(0, std::size(kShapes) - 1)];
        const Value lower = blockKey(spin);
        Value upper = blockKey(spin);
        while (upper == lower)
            upper = blockKey(spin);
        Value rows = Value::list();
        for (int row = 1; row <= 3; ++row) {
            const int which = shape[row - 1];
            const Value key = which == 1 ? lower : which == 2 ? upper : Value(-1);
            rows.push(key);
            if (which == 0) continue;
            for (int reel = 2; reel <= 4; ++reel)
                spin.shown[{reel, row}] = spin.paid[{reel, row}] = key;
        }
        spin.locals.set("row_rect_list", rows);
    }

    void onResult(Spin& spin) const override {
        if (const Value rows = spin.locals["row_rect_list"]) spin.result.set("row_rect_list", rows);
    }
};

const RegisterHook<QueenSheba> registered{10086};

}
}
