#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kMultipleReel = 3;
constexpr int kLowestFiller = 2, kHighestFiller = 9;

/// An episode's board is where the reels end. The reels that its `respin` names first stop on plain symbols and are
/// then respun onto it; `multiple` marks each wild of the middle reel with that multiplier.
class ReelRespin final : public MachineHook {
    static List<int> respunReels(const Spin& spin) {
        const Value reels = spin.locals["respin"];
        return reels.isList() ? reels.asInts() : reels ? List<int>{reels.asInt()} : List<int>{};
    }

    void onBoard(Spin& spin) const override {
        for (const int reel : respunReels(spin))
            for (int row = 1; reel >= 1 && reel <= spin.shown.reels() && row <= spin.shown.rows(); ++row)
                spin.shown[{reel, row}] = spin.random().between(kLowestFiller, kHighestFiller);
    }

    void onResult(Spin& spin) const override {
        Value columns = Value::map();
        for (const int reel : respunReels(spin)) {
            Value column = Value::list();
            for (int row = 1; row <= spin.paid.rows(); ++row)
                column.push(spin.paid[{reel, row}]);
            columns.set(std::to_string(reel), column);
        }
        if (!columns.empty()) spin.result.set("theme_egypt_respin", columns);

        const Value multiple = spin.locals["multiple"];
        if (!multiple) return;
        Value rows = Value::map();
        for (int row = 1; row <= spin.paid.rows(); ++row)
            if (spin.paid[{kMultipleReel, row}] == "w") rows.set(std::to_string(row), multiple);
        spin.result.set("theme_egypt_wild_multiple", rows);
    }
};

const RegisterHook<ReelRespin> registered{11, 10002, 10030, 10038, 10061, 10094};

}
}
