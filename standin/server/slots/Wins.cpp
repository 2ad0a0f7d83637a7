/*
 * Finds the winning combinations on a board and writes them into the result for the client.
 * `findWins` builds an `Evaluator`, which translates the board into counting symbols and wild
 * factors, then searches either along the machine's lines or across neighbouring reels. Both
 * searches price a win through `coinsFor`. `writeWins` and `splitWinSides` turn the list into
 * reply fields.
 */
#include "server/slots/Wins.h"

#include "server/slots/Machine.h"

#include <algorithm>
#include <cmath>

namespace standin {

using platform::roundToInt64;

namespace {

class Evaluator {
public:
    Evaluator(const Machine& machine, const Board& board, const Stake& stake)
        : machine_(machine), stake_(stake), symbols_(board), wilds_(board.reels(), board.rows()) {
        for (const Cell cell : board.cells()) {
            // The factor is looked up for the translated symbol, so an alias or a piece of a wild
            // is wild as well. Cells that are not wild stay absent in `wilds_`, which is how the
            // rest of the class tells them apart.
            symbols_[cell] = machine.countsAs(board[cell]);
            wilds_[cell] = machine.wildFactor(symbols_[cell]);
        }
    }

    List<Win> lineWins() const {
        List<Win> wins;
        for (int number : machine_.lines.indices()) {
            List<Cell> cells;
            for (int reel : range(1, machine_.reels))
                cells.push({reel, machine_.lines[number][reel]});
            Win forward = bestAlong(cells);
            forward.line = number;
            if (forward.coins > 0) wins.push(forward);
            // A run over all reels is the same read from the other end, so it is not paid again.
            if (!(machine_.play["both_ways"] || stake_.super) || forward.count == machine_.reels) continue;

            std::ranges::reverse(cells);
            Win backward = bestAlong(cells);
            backward.line = stake_.super ? number + machine_.lines.size() : number;
            backward.reverse = true;
            if (backward.coins > 0) wins.push(backward);
        }
        return wins;
    }

    List<Win> waysWins() const {
        List<Value> seen;
        List<Win> wins;
        for (const Cell cell : symbols_.cells()) {
            // Wilds are not tried as a symbol of their own here, and each other symbol is tried
            // once.
            if (wilds_[cell] || seen.contains(symbols_[cell])) continue;
            seen.push(symbols_[cell]);
            // The symbol's own cell must be in the win. With wilds on reels 1 to 3, nothing
            // matching on reel 4 and the symbol on reel 5 alone, the wilds would otherwise pay as
            // that symbol.
            if (Win win = waysOf(symbols_[cell]); win.coins > 0 && win.cells.contains(cell)) wins.push(win);
        }
        return wins;
    }

private:
    bool matches(Cell cell, const Value& symbol) const { return wilds_[cell] || symbols_[cell] == symbol; }

    Coins coinsFor(const Win& win, double factor) const {
        // The stake's wild factor applies once, however many wilds take part. Pay 5 at 10 per line
        // with a wild's own factor 2 and a stake wild factor 3 gives 300, rounded at the end.
        const bool hasWild = std::ranges::any_of(win.cells, [&](Cell cell) { return !wilds_[cell].isAbsent(); });
        return roundToInt64(machine_.pay(win.symbol, win.count) * stake_.betPerLine * stake_.factor * factor *
                            (hasWild ? stake_.wildFactor : 1));
    }

    Win runOf(const Value& symbol, const List<Cell>& line) const {
        Win win{.symbol = symbol};
        double factor = 1;
        for (const Cell cell : line) {
            if (!matches(cell, symbol)) break;
            win.cells.push(cell);
            // Wild factors multiply along a line: 2 and 3 give 6. A cell without one counts as 1.
            factor *= wilds_[cell].asDouble(1);
        }
        win.count = win.cells.size();
        win.coins = coinsFor(win, factor);
        return win;
    }

    /// Leading wilds pay as themselves or as the first other symbol, whichever is more.
    Win bestAlong(const List<Cell>& line) const {
        Win best = runOf(symbols_[line.front()], line);
        const auto other = std::ranges::find_if(line, [&](Cell cell) { return !wilds_[cell]; });
        // With no leading wild, or nothing but wilds, there is just one reading. For wild, wild,
        // A, A, B the choice is between two wilds and four A; a tie keeps the wilds.
        if (other == line.begin() || other == line.end()) return best;
        Win substituted = runOf(symbols_[*other], line);
        return substituted.coins > best.coins ? substituted : best;
    }

    Win waysOf(const Value& symbol) const {
        Win win{.symbol = symbol};
        double ways = 1;
        for (int reel : range(1, symbols_.reels())) {
            double onReel = 0;
            for (int row : range(1, symbols_.rows())) {
                if (!matches({reel, row}, symbol)) continue;
                win.cells.push({reel, row});
                // A wild with factor 2 counts as two symbols on its reel.
                onReel += wilds_[{reel, row}].asDouble(1);
            }
            if (onReel == 0) break;
            // Reels with 2, 1 and 3 matches make 6 ways. With 3 rows and 27 bet lines, the scaling
            // below gives 6 * 27 / 27, so a factor of 6.
            ways *= onReel;
            win.count = reel;
        }
        // Scaled so that a pay table returns as much here as it does on lines.
        win.coins = coinsFor(win, ways * machine_.betLines / std::pow(symbols_.rows(), win.count));
        return win;
    }

    const Machine& machine_;
    Stake stake_;
    Board symbols_;
    Board wilds_; // the factor of each wild
};

}

List<Win> findWins(const Machine& machine, const Board& board, const Stake& stake) {
    const Evaluator evaluator(machine, board, stake);
    return machine.paysWays() ? evaluator.waysWins() : evaluator.lineWins();
}

Coins sumOf(const List<Win>& wins) {
    Coins sum = 0;
    for (const Win& win : wins)
        sum += win.coins;
    return sum;
}

void writeWins(const List<Win>& wins, Value& result) {
    // Without `win_lines`, even an empty one, the client would award free spins of its own.
    Value lines = Value::list(), ways;
    List<Cell> cells;
    for (const Win& win : wins) {
        Value entry = Value::map({{"symbol", win.symbol}, {"count", win.count}, {"win", win.coins}});
        if (win.reverse) entry.set("reverse", true);
        // Line wins carry their number; a ways win has none and lists its own cells instead.
        if (win.line > 0)
            lines.push(entry.set("line", win.line));
        else
            ways.push(entry.set("win_pos", win.cells));
        for (const Cell cell : win.cells)
            if (!cells.contains(cell)) cells.push(cell);
    }
    result.set("win_lines", lines).set("win_ways", ways).set("win_pos_list", cells);
}

// Replaces the `win_pos_list` that `writeWins` sets, so it must run after it. A cell that wins in
// both directions appears in both lists, once in each.
void splitWinSides(const List<Win>& wins, Value& result) {
    Value left = Value::list(), right = Value::list();
    List<Cell> leftCells, rightCells;
    for (const Win& win : wins)
        for (const Cell cell : win.cells) {
            Value& list = win.reverse ? right : left;
            List<Cell>& seen = win.reverse ? rightCells : leftCells;
            if (seen.contains(cell)) continue;
            seen.push(cell);
            list.push(cell.toValue());
        }
    result.set("win_pos_list", left);
    if (!right.empty()) result.set("win_pos_list_right", right);
}

}
