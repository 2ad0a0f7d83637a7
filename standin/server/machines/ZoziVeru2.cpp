#include "server/Account.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Two wilds of a row three reels or more apart make the row wild between them, and in free spins the last reel is
/// wild. Every wild line feeds the jackpot display's counter, which the client shows in levels; an egg bonus starts it
/// over. Two twins play so.
class WildLines final : public MachineHook {
    static constexpr int kReach = 2;
    /// The server's own least total bet for the jackpot, below the client's ladder for most players.
    static constexpr Coins kMinTotalBet = 1'000'000;

    static int counter(const Play& play) { return play.state["collect_feature"].asInt(); }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("collect_feature", counter(play)).set("min_tb", kMinTotalBet);
    }

    void onBoard(Spin& spin) const override {
        for (const auto& [row, first, last] : runs(spin.shown))
            for (int reel = first; reel <= last; ++reel)
                spin.paid[Cell{reel, row}] = "w";
        if (spin.isFree)
            for (int row = 1; row <= spin.paid.rows(); ++row)
                spin.paid[Cell{spin.paid.reels(), row}] = "w";
    }

    void onResult(Spin& spin) const override {
        const int lines = runs(spin.shown).size();
        // The client turns the row wild itself, so the result is no plain one.
        if (lines > 0 && spin.episode.empty()) spin.result.set("episode", "wild_line");
        int collected = counter(spin) + lines;
        if (spin.result.has("bonus_game")) collected = 0;
        spin.state.set("collect_feature", collected);
        spin.result.set("collect_feature", collected).set("min_tb", kMinTotalBet);
    }

    struct Run {
        int row, first, last;
    };

    /// Rows whose first and last wild are three reels or more apart.
    static List<Run> runs(const Board& board) {
        List<Run> found;
        for (int row = 1; row <= board.rows(); ++row) {
            int first = 0, last = 0;
            for (int reel = 1; reel <= board.reels(); ++reel)
                if (board[Cell{reel, row}] == Value("w")) {
                    if (first == 0) first = reel;
                    last = reel;
                }
            if (first > 0 && last - first >= kReach) found.push({row, first, last});
        }
        return found;
    }
};

const RegisterHook<WildLines> registered{30047, 30030};

}
}
