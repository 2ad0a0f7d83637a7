#pragma once

// The lamp board around the reels of the lamp machine: which cell shows what, and the steps that the running lights
// take. It knows no nodes, so that its rules can be checked alone.

#include "Prelude.h"
#include "core/List.h"
#include "core/Random.h"

#include <map>
#include <string>

namespace casino::zuridev_edo777 {

inline constexpr int kBoardCellCount = 52;
/// Where the left-luck light starts: the left-luck cell itself.
inline constexpr int kLeftLuckCell = 48;
inline constexpr int kLeftLuckBoxes = 5;

/// A board key: a symbol "0" to "6", or a prize name.
using BoardKey = std::string;

/// The cells of each board key, in the order in which the light meets them; "special" holds the ten prize cells.
const std::map<BoardKey, List<int>>& boardCells();
/// The 42 symbol cells and the ten prize cells, each in ascending order.
const List<int>& symbolCells();
const List<int>& prizeCells();
bool isPrizeKey(const BoardKey& key);

/// One step of a running light: the cell that flashes and the wait after it. The left-luck light lands on the step
/// that has `isPlayBreak`.
struct LightStep {
    int index = 0;
    double curSpeed = 0;
    bool isPlayBreak = false;
};
using LightSteps = List<LightStep>;

/// The board light from cell 1 to the target: a lap first (skipped half the time for a target above 42), speeding up
/// over six steps when `accelerate` is set, and slowing over the last seven to eleven.
LightSteps generateSpinAction(int target, bool accelerate, Random& random);

/// The left-luck light from `start` to `target` over the cells of `runList`, forward or backward, wrapping round.
LightSteps generateLuckSpinAction(double interval, int target, int start, const List<int>& runList, bool forward);

/// The distance from `from` to `to` round the 52-cell ring, in a direction.
int ringDistance(int from, int to, bool forward);
/// The cells of a symbol that a left-luck run from `from` may land on: more than 20 cells away in its direction.
List<int> luckCandidates(const BoardKey& key, int from, bool forward);

}
