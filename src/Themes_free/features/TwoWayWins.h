#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// For lines that pay from both sides: the server lists the cells of wins from the right in `win_pos_list_right`.

/// The cells of both lists, each once.
Value mergeWinCells(const Value& left, const Value& right);
/// Keeps the server's `win_pos_list` as `win_pos_list_left`, and puts the cells of both sides in its place.
void mergeWinSides(Value& rets);
/// The win-notify sweep of the left cells from the first reel, then of the right ones from the last, which begins a
/// little before the first has ended. Gives the time until the second is over.
double sweepBothWays(Theme& theme, const Sweep& sweep);

}
