/*
 * Rebuilds a reel's queue before it stops, from the bottom up: the rest of the shape rolling by,
 * single symbols, what completes the result below, and what completes it above.
 */
#include "Model/Theme/ThemeModel4.h"

#include "ThemeControls/ThemeControl.h"

namespace casino {

/// The lead-in first goes on with the bar or stack that was rolling by, and ends with what belongs under the result.
void ThemeModel4::adjustStopColKeyCache(int reel, int leadIn, const SymbolList& result) {
    if (stacked_pic.empty() && bar_list.empty()) return;

    const Symbol next = ctl->caches[reel].valueOr(1);
    SymbolList rollingBy;
    // A stack of 4 goes on for 1 to 3 more cells; the inner maximum keeps the range valid for a
    // length of 1.
    if (stacked_pic.contains(next))
        rollingBy = SymbolList::filled(rng().between(1, std::max(stacked_len.at(next) - 1, 1)), next);
    else if (const BarPart part = tranItemKey(next); part.index > 1)
        rollingBy = barParts(part.base, *part.index, bar_len.at(part.base));

    const SymbolList below = nearestCompletionBelow(result, reel, leadIn);
    SymbolList queue;
    // With a lead-in of 6 and 2 cells of completion, 4 places are filled here, and a longer
    // remainder is cut off.
    for (int place : range(1, leadIn - below.size()))
        queue.push(rollingBy.has(place) ? rollingBy[place] : getRandomKey(reel));
    queue.append(below);
    queue.append(completionAbove(result, reel));
    ctl->caches[reel] = queue;
}

std::optional<double> ThemeModel4::animateItem(Symbol kind, CellPos pos, bool play) {
    if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
    return play ? playFeatureFrames(kind, pos, false) : 0;
}

}
