/*
 * Holds the fixed map of the board's cells and turns a target cell into a timed list of lamp
 * steps. The board light and the left-luck light each have a generator that only computes indexes
 * and waits; the caller plays the result. The cell lists derive from one table: the prize cells
 * are its "special" entry sorted, and the symbol cells are the rest of the ring. `List` counts
 * from 1, so positions here run from 1 to the size.
 */
#include "Themes_free/ZuridevEdo777/LampBoard.h"

#include <algorithm>

namespace casino::zuridev_edo777 {

namespace {

constexpr int kLastSymbolLapCell = 42;
constexpr int kAccelerationSteps = 6;
constexpr double kStartInterval = 0.1;
// These ranges are drawn as whole numbers and divided by 1000, so a draw of 40 means a wait of
// 0.04 seconds.
constexpr int kTopMin = 40, kTopMax = 50, kFinalMin = 200, kFinalMax = 300, kPerMille = 1000;
constexpr int kSlowStepsMin = 7, kSlowStepsMax = 11;
constexpr int kLeastLuckDistance = 20;

List<int> sorted(List<int> cells) {
    std::ranges::sort(cells);
    return cells;
}

}

const std::map<BoardKey, List<int>>& boardCells() {
    static const std::map<BoardKey, List<int>> cells{
        {"0", {5, 13, 31, 39}},
        {"1", {16, 25, 34, 42, 51}},
        {"2", {2, 3, 18, 28, 29, 45, 46}},
        {"3", {4, 12, 21, 30, 38, 47}},
        {"4", {14, 15, 23, 24, 40, 41, 52}},
        {"5", {6, 7, 19, 20, 32, 33, 44}},
        {"6", {11, 26, 36, 37, 49, 50}},
        {"free_spins", {1, 17, 27, 35, 43}},
        {"bar_1", {10}},
        {"bar_2", {8}},
        {"bar_3", {9}},
        {"left_luck", {48}},
        {"right_luck", {22}},
        {"special", {1, 17, 27, 35, 43, 10, 8, 9, 48, 22}},
    };
    return cells;
}

// The "special" entry is grouped by prize, not by cell, so a copy is sorted once, on the first
// call. The result starts 1, 8, 9, 10, 17.
const List<int>& prizeCells() {
    static const List<int> cells = sorted(boardCells().at("special"));
    return cells;
}

const List<int>& symbolCells() {
    static const List<int> cells = [] {
        List<int> symbols;
        for (int cell : range(1, kBoardCellCount))
            if (std::ranges::find(prizeCells(), cell) == prizeCells().end()) symbols.push(cell);
        return symbols;
    }();
    return cells;
}

// An empty key counts as a prize key too, so `land` never looks for it among the symbols.
bool isPrizeKey(const BoardKey& key) {
    return key.empty() || key.front() < '0' || key.front() > '9';
}

LightSteps generateSpinAction(int target, bool accelerate, Random& random) {
    int laps = 1;
    // Leaving out the lap still gives at least 43 steps, so the speeding up (6) and the slowing
    // (at most 11) cannot overlap.
    if (target > kLastSymbolLapCell && random.between(0, 1) == 0) laps = 0;

    const double top = static_cast<double>(random.between(kTopMin, kTopMax)) / kPerMille;
    const double final = static_cast<double>(random.between(kFinalMin, kFinalMax)) / kPerMille;
    const int slowSteps = random.between(kSlowStepsMin, kSlowStepsMax);
    const int fastSteps = accelerate ? kAccelerationSteps : 0;
    const double speedUp = (kStartInterval - top) / kAccelerationSteps;
    const double slowDown = (final - top) / slowSteps;

    const int total = laps * kBoardCellCount + target;
    LightSteps steps;
    for (int step : range(1, total)) {
        // Steps count on through the lap while cells wrap: step 52 is cell 52 and step 53 is cell
        // 1 again.
        const int cell = (step - 1) % kBoardCellCount + 1;
        double wait = top;
        // With a top of 0.04, `speedUp` is 0.01: step 1 waits 0.1, step 2 waits 0.08 and step 6
        // reaches 0.04.
        if (step == 1 && fastSteps > 0)
            wait = kStartInterval;
        else if (step <= fastSteps)
            wait = kStartInterval - speedUp * step;
        const int fromEnd = total - step; // 0 for the last step
        // With 10 slow steps, a top of 0.04 and a final of 0.24, the tenth step from the end waits
        // 0.06 and the last one 0.24.
        if (fromEnd < slowSteps) wait = top + slowDown * (slowSteps - fromEnd);
        steps.push({.index = cell, .curSpeed = wait});
    }
    return steps;
}

LightSteps generateLuckSpinAction(double interval, int target, int start, const List<int>& runList, bool forward) {
    const auto indexOf = [&](int cell) {
        const auto found = std::ranges::find(runList, cell);
        return found == runList.end() ? 0 : static_cast<int>(found - runList.begin()) + 1;
    };
    const int count = runList.size();
    const int to = indexOf(target);
    int from = 0;
    // The left-luck cell is a prize cell and has no position in a list of symbol cells, so the run
    // begins at the cell after it.
    if (start == kLeftLuckCell) {
        from = indexOf(kLeftLuckCell + 1);
    } else {
        from = indexOf(start) + (forward ? 1 : -1);
        if (from > count) from = 1;
        if (from < 1) from = count;
    }

    List<int> positions;
    if (forward) {
        // A target behind the start splits the run at the end of the list: from 40 to 3 among 42
        // positions gives 40, 41, 42, 1, 2, 3.
        if (to < from) {
            for (int position : range(from, count))
                positions.push(position);
            for (int position : range(1, to))
                positions.push(position);
        } else {
            for (int position : range(from, to))
                positions.push(position);
        }
    } else {
        if (from < to) {
            for (int position : range(from, 1, -1))
                positions.push(position);
            for (int position : range(count, to, -1))
                positions.push(position);
        } else {
            for (int position : range(from, to, -1))
                positions.push(position);
        }
    }

    LightSteps steps;
    for (int position : positions)
        steps.push({.index = runList[position], .curSpeed = interval});
    if (!steps.empty()) steps[steps.size()].isPlayBreak = true;
    return steps;
}

// Forward from 50 to 5 is 52 - 50 + 5 = 7. Equal cells give a whole lap of 52, not 0.
int ringDistance(int from, int to, bool forward) {
    if (forward) return to > from ? to - from : kBoardCellCount - from + to;
    return to < from ? from - to : kBoardCellCount - to + from;
}

List<int> luckCandidates(const BoardKey& key, int from, bool forward) {
    List<int> candidates;
    const auto found = boardCells().find(key);
    if (found == boardCells().end()) return candidates;
    // The start cell needs its own test, since its distance of 52 would pass the limit. For "0"
    // from 48 forward, the distances are 9, 17, 35 and 43, so 31 and 39 remain.
    for (int cell : found->second)
        if (cell != from && ringDistance(from, cell, forward) > kLeastLuckDistance) candidates.push(cell);
    return candidates;
}

}
