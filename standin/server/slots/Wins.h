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
    /// Super mode: every line pays from the right too, under its number after all the lines.
    bool super = false;
};

/// The line or ways wins of a board.
List<Win> findWins(const Machine& machine, const Board& board, const Stake& stake);
Coins sumOf(const List<Win>& wins);
/// Writes `win_lines`, `win_ways` and `win_pos_list`.
void writeWins(const List<Win>& wins, Value& result);
/// Puts the cells of the wins from the right in `win_pos_list_right`, when there are any, and leaves those from the
/// left in `win_pos_list`, each once.
void splitWinSides(const List<Win>& wins, Value& result);

}
