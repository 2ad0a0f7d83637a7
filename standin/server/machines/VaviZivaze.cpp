/*
 * Plays out the features left on a finished respin board one after another. A result that carries
 * respin boards stores the last board and its feature cells in the `respin` state. From then on
 * each free spin takes its script from the series of the first queued cell and adds its win to the
 * running total. When a series has no spins left, its cell leaves the queue and the next one
 * opens.
 */
#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kWildMark = 30;

/// Each feature symbol on the last respin board is followed by a series of free spins, whose wins join the respin's
/// total. The recipe's `hook` describes the series by key: `opens` is followed as one begins, and its spins are played
/// with the templates `each`, `first`, `last`, `until_win` and `after_win`.
class VaviZivaze final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        Value game = play.state["respin"];
        if (!game) return;
        reply.set("respin_result", game["board"]).set("bet", play.bet);
        if (play.freeSpinsLeft() == 0) return;
        // The client sets the series up afresh.
        game.erase("won");
        announceSeries(play, reply);
    }

    void onScript(Spin& spin) const override {
        const Value game = spin.state["respin"];
        if (!spin.isFree || !game) return;
        const Value series = currentSeries(spin);
        // `won` is set only once a result is in, so the spin that wins first still plays
        // `until_win`, and `after_win` starts with the one following.
        spin.script.merge(series["each"]).merge(series[game["won"] ? "after_win" : "until_win"]);
        if (!game["begun"]) spin.script.merge(series["first"]);
        if (spin.freeSpinsLeft() == 0) spin.script.merge(series["last"]);
    }

    void onResult(Spin& spin) const override {
        if (const Value boards = spin.result["theme_respin"]) return startGame(spin, boards[boards.size()]);
        Value game = spin.state["respin"];
        if (!spin.isFree || !game) return;

        markNewWilds(spin);
        spin.withheld = spin.win;
        // With wins of 200 and then 300, the second result reports 300 as `respin_total_win` and
        // 500 as `respin_all_win`.
        game.set("coins", game["coins"].asInt64() + spin.win).set("begun", true);
        if (spin.win > 0) game.set("won", true);
        spin.result.set("respin_total_win", spin.win).set("respin_all_win", game["coins"]);
        if (spin.freeSpinsLeft() > 0) return;

        spin.endsBatch = true;
        // The current series is always the one at index 1, so this removal must come before
        // `openSeries`, or the same feature would open again.
        game["features"].removeAt(1);
        if (!openSeries(spin)) spin.result.set("fs_complete", 1);
    }

    static void startGame(Spin& spin, const Value& board) {
        Value features = Value::list();
        // Cells queue up reel by reel, so a feature at reel 2, row 3 plays before one at reel 3,
        // row 1.
        for (int reel : range(1, board.size()))
            for (int row : range(1, board[reel].size()))
                if (spin.machine.play["hook"].has(board[reel][row].asText())) features.push(Cell{reel, row});
        spin.state["respin"].set("board", board.clone()).set("features", features);
        openSeries(spin);
    }

    static Value currentSeries(const Play& play) {
        const Value game = play.state["respin"], cell = game["features"][1];
        return play.machine.play["hook"][game["board"][cell[1].asInt()][cell[2].asInt()].asText()];
    }

    static bool openSeries(Spin& spin) {
        Value game = spin.state["respin"];
        if (game["features"].empty()) return false;
        game.erase("begun");
        game.erase("won");
        spin.follow(currentSeries(spin)["opens"], spin.result);
        announceSeries(spin, spin.result);
        return true;
    }

    static void announceSeries(const Play& play, Value& message) {
        message.set("next_fs", play.state["respin"]["features"][1].clone());
        message.merge(play.evaluate(currentSeries(play)["opens"]["send"]));
    }

    static void markNewWilds(Spin& spin) {
        Board marked = spin.shown;
        // A cell that pays differently from what it shows is marked: a shown 4 goes out as 34.
        for (const Cell cell : marked.cells())
            if (marked[cell] != spin.paid[cell]) marked[cell] = marked[cell].asInt() + kWildMark;
        spin.result.set("item_list", marked);
    }
};

const RegisterHook<VaviZivaze> registered{40074};

}
}
