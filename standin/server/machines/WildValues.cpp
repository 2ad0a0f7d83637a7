#include "server/slots/Spin.h"

#include <cmath>

namespace standin {

namespace {

/// Wilds that carry a multiple of the line bet, sent as `wild_multiples` by reel and row. A valued wild on a win adds
/// its value to the win. The recipe's `hook` gives the share of wilds that are valued and the multiples; a template
/// that sends `valued_wilds` values every wild of its board.
class WildValues final : public MachineHook {
    void onResult(Spin& spin) const override {
        const Value settings = spin.machine.play["hook"];
        const bool all = spin.result.take("valued_wilds").asInt() == 1;
        const List<Cell> wilds = spin.shown.cellsOf("w");
        if (wilds.empty()) return;
        const auto multiples = settings["multiples"];
        List<Cell> won;
        for (const Value& pair : spin.result["win_pos_list"])
            won.push({pair[1].asInt(), pair[2].asInt()});

        Value board = Value::list();
        for (int reel = 1; reel <= spin.shown.reels(); ++reel) {
            Value column = Value::list();
            for (int row = 1; row <= spin.shown.rows(); ++row)
                column.push(0);
            board.push(column);
        }
        for (const Cell cell : wilds) {
            if (!all && spin.random().unit() >= settings["share"].asDouble()) continue;
            const int multiple = multiples[spin.random().between(1, multiples.size())].asInt();
            board[cell.reel].set(cell.row, multiple);
            if (won.contains(cell)) spin.win += static_cast<Coins>(std::floor(spin.bet * multiple));
        }
        spin.result.set("wild_multiples", board);
    }
};

const RegisterHook<WildValues> registered{40025};

}

}
