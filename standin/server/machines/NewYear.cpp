#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// Holds the most common plain symbol of the board while the rest spins twice. Whatever the first respin adds of it
/// is held for the second, whose board pays.
class NewYear final : public MachineHook {
    static constexpr int kPlainSymbols = 9;
    /// Of the free cells of the first respin, about one in this many joins the held symbol.
    static constexpr int kJoinOdds = 5;

    static bool isRespin(const Spin& spin) { return spin.episode == "respin" || spin.episode == "free_respin"; }

    static int heldKey(const Board& board) {
        int best = 0;
        for (int key = 1; key < kPlainSymbols; ++key)
            if (board.cellsOf(key).size() > board.cellsOf(best).size()) best = key;
        return best;
    }

    static int otherKey(int held, int seed) {
        const int key = seed % kPlainSymbols;
        return key == held ? (key + 1) % kPlainSymbols : key;
    }

    static Value cellsWith(const List<Cell>& cells, int key) {
        Value list = Value::list();
        for (const Cell cell : cells)
            list.push(cell.toValue().push(key));
        return list;
    }

    void onBoard(Spin& spin) const override {
        if (!isRespin(spin)) return;
        const int held = heldKey(spin.shown);
        Board last = spin.shown;
        for (const Cell cell : last.cells()) {
            if (last[cell] == held) continue;
            const bool joins = spin.random().between(1, kJoinOdds) == 1;
            last[cell] = joins ? held : otherKey(held, spin.random().between(0, kPlainSymbols - 1));
        }
        spin.paid = last;
    }

    /// The first board is made again from the two that are known: the held symbol where the last one has it.
    void onResult(Spin& spin) const override {
        if (!isRespin(spin)) return;
        const int held = heldKey(spin.shown);
        const List<Cell> first = spin.shown.cellsOf(held);
        List<Cell> joined;
        Board middle = spin.paid;
        for (const Cell cell : middle.cells()) {
            if (middle[cell] == held) {
                if (!first.contains(cell)) joined.push(cell);
                continue;
            }
            middle[cell] = otherKey(held, spin.paid[cell].asInt() + cell.reel + cell.row);
        }
        spin.result.set("theme_tiger_king_extra_item_list", Value::list({middle.toValue(), spin.paid.toValue()}));
        spin.result.set("theme_tiger_king_win_items", Value::list({cellsWith(first, held), cellsWith(joined, held)}));
    }
};

const RegisterHook<NewYear> registered{10050};

}
}
