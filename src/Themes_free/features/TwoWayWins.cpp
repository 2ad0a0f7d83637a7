/*
 * Joins the winning cells of both directions for general use, yet keeps the sides apart for the
 * sweep. mergeWinSides has to run before sweepBothWays, which reads the left list that it stores.
 */
#include "Themes_free/features/TwoWayWins.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr double kSweepOverlap = 0.1;

}

Value mergeWinCells(const Value& left, const Value& right) {
    Value merged = Value::list();
    Cells seen;
    for (const Value& list : {left, right})
        for (CellPos pos : toCells(list)) {
            if (seen.contains(pos)) continue;
            seen.push(pos);
            merged.push(Value::list({pos.col, pos.row}));
        }
    return merged;
}

void mergeWinSides(Value& rets) {
    // A side that is missing reads as empty.
    const Value left = rets["win_pos_list"];
    // Saved before win_pos_list is replaced. Run this once per result, as a second call would take
    // the merged cells for the left side.
    rets.set("win_pos_list_left", left);
    rets.set("win_pos_list", mergeWinCells(left, rets["win_pos_list_right"]));
}

double sweepBothWays(Theme& theme, const Sweep& sweep) {
    const Value& rets = theme.ctl->rets;
    const Cells left = toCells(rets["win_pos_list_left"]), right = toCells(rets["win_pos_list_right"]);
    Sweep first = sweep;
    // The first pass restores only if no second follows, and the second dims only if no first came
    // before, so the two act as one sweep. A first pass ending at 1.2 starts the second at 1.1.
    first.restore = right.empty();
    const double firstEnd = theme.drawAllWinItemsNotify(left, first);
    Sweep second = sweep;
    second.reverse = true;
    second.dim = left.empty();
    second.startDelay = firstEnd > 0 ? firstEnd - kSweepOverlap : 0;
    return theme.drawAllWinItemsNotify(right, second);
}

}
