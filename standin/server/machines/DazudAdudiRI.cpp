#include "server/slots/Spin.h"

namespace standin {
namespace {

/// A spin whose template sends `respins: N` plays that many respins after the stop: symbol 0 and wilds on reels 2 to
/// 5 stay, and the other cells of those reels are drawn again. The last board is the one that pays.
class DazudAdudiRI final : public MachineHook {
    static constexpr int kFirstRespunReel = 2;
    static constexpr int kPlainSymbols = 12;

    static bool isHeld(const Value& key) { return key == Value(0) || key == Value("w"); }

    static Value draw(Spin& spin) {
        const int roll = spin.random().between(1, 12);
        if (roll <= 2) return 0;
        if (roll == 3) return "w";
        return spin.random().between(1, kPlainSymbols - 1);
    }

    void onBoard(Spin& spin) const override {
        const int respins = spin.evaluate(spin.script["send"]["respins"]).asInt();
        if (respins <= 0) return;
        Board board = spin.shown;
        Value list = Value::list();
        for (int respin = 1; respin <= respins; ++respin) {
            for (int reel = kFirstRespunReel; reel <= board.reels(); ++reel)
                for (int row = 1; row <= board.rows(); ++row)
                    if (!isHeld(board[{reel, row}])) board[{reel, row}] = draw(spin);
            list.push(board.toValue());
        }
        spin.paid = board;
        spin.locals.set("respins", list);
    }

    void onResult(Spin& spin) const override {
        if (!spin.result.take("respins")) return;
        spin.result.set("spin_respin_list", spin.locals["respins"]);
        spin.endsBatch = true;
    }
};

const RegisterHook<DazudAdudiRI> registered{10077};

}
}
