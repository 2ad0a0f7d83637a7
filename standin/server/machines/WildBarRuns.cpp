#include "server/slots/Spin.h"

namespace standin {

namespace {

/// The wilds of a reel come as one bar that runs out of the window at its top or at its bottom, as the machine's art
/// is drawn for. These machines change no symbols after the board is drawn, so it pays as it shows.
class WildBarRuns final : public MachineHook {
    void onBoard(Spin& spin) const override {
        Board& board = spin.shown;
        for (int reel = 1; reel <= board.reels(); ++reel) {
            int wilds = 0;
            for (int row = 1; row <= board.rows(); ++row)
                if (board[{reel, row}] == Value("w")) ++wilds;
            if (wilds == 0 || wilds == board.rows()) continue;
            const int first = board[{reel, 1}] == Value("w") ? 1 : board.rows() - wilds + 1;
            for (int row = 1; row <= board.rows(); ++row) {
                const bool wild = row >= first && row < first + wilds;
                if (wild)
                    board[{reel, row}] = Value("w");
                else if (board[{reel, row}] == Value("w"))
                    board[{reel, row}] = Value(spin.random().between(0, kPlainSymbols - 1));
            }
        }
        spin.paid = spin.shown;
    }

    static constexpr int kPlainSymbols = 10;
};

const RegisterHook<WildBarRuns> registered{40019, 40027};

}

}
