#pragma once

#include "server/slots/Board.h"

namespace standin {

class Machine;

struct Win {
    /// 0 for a ways win.
    int line = 0;
    Value symbol{};
    /// How many reels it spans.
    int count = 0;
    bool reverse = false;
    List<Cell> cells{};
    Coins coins = 0;
};

struct Stake {
    double betPerLine = 0;
    /// Multiplies every win.
    double factor = 1;
    /// Multiplies the wins in which a wild takes part.
    double wildFactor = 1;
};

/// The line or ways wins of a board.
List<Win> findWins(const Machine& machine, const Board& board, const Stake& stake);
Coins sumOf(const List<Win>& wins);
/// Writes `win_lines`, `win_ways` and `win_pos_list`.
void writeWins(const List<Win>& wins, Value& result);

}
