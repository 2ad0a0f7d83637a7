#include "server/slots/Spin.h"

namespace standin {
namespace {

/// A free spin whose template sends `wild_multiple` gets, as `wild_multiples`, a board of that factor on each of its
/// wilds and 1 elsewhere: the multiplier that the client shows on a winning wild, and that `wild_multiply` paid.
class FreeSpinWildMultiples final : public MachineHook {
    void onResult(Spin& spin) const override {
        const Value multiple = spin.result.take("wild_multiple");
        if (!multiple || !spin.isFree) return;
        Value board = Value::list();
        for (int reel = 1; reel <= spin.shown.reels(); ++reel) {
            Value column = Value::list();
            for (int row = 1; row <= spin.shown.rows(); ++row)
                column.push(spin.shown[{reel, row}] == Value("w") ? multiple.asInt() : 1);
            board.push(column);
        }
        spin.result.set("wild_multiples", board);
    }
};

const RegisterHook<FreeSpinWildMultiples> registered{40008};

}
}
