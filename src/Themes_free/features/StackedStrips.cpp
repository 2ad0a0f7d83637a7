/*
 * Fills reels with random symbols and keeps stacks whole where a result joins the strip.
 * `isMidRun` tells whether the front of the queue is inside a stack, while `leadIn` and `tail`
 * extend a stack at either end of the result through `completion`.
 */
#include "Themes_free/features/StackedStrips.h"

#include "Model/Theme/Theme.h"

namespace casino {

namespace {

/// Of the draws of a stacked symbol, this share becomes a stack and the rest a plain symbol.
constexpr double kStackChance = 0.25;

}

StackedStrips::StackedStrips(Theme& owner, Rules rules)
    : PlainNeighbours(owner, rules.plainNeighbours), stackedLen(rules.length),
      extendsWholeStacks_(rules.extendsWholeStacks) {
    theme.stacked_pic = rules.keys;
}

std::optional<SymbolList> StackedStrips::getFrames(int reel, std::optional<int> length) {
    SymbolList strip;
    for (int draws = stripDraws(length); draws > 0; --draws) {
        // One draw may add `stackedLen` symbols, so the strip can grow longer than the number of
        // draws.
        const Symbol key = rng().pick(theme.keys);
        if (!theme.stacked_pic.contains(key))
            strip.push(key);
        else if (rng().chance(kStackChance))
            strip.append(SymbolList::filled(stackedLen, key));
        else
            strip.push(theme.getNormalKey(reel));
    }
    return strip;
}

bool StackedStrips::isMidRun(const SymbolList& queue) const {
    // With stacks of 4, a leading run of 6 leaves 2 and is mid-stack; a run of 8 is not.
    return theme.stacked_pic.contains(queue.front()) && leadingRun(queue) % stackedLen != 0;
}

std::optional<SymbolList> StackedStrips::leadIn(const SymbolList& result, int reel) {
    if (!theme.stacked_pic.contains(result.front())) return PlainNeighbours::leadIn(result, reel);
    return completion(result.front(), leadingRun(result));
}

std::optional<SymbolList> StackedStrips::tail(const SymbolList& result, int reel) {
    if (!theme.stacked_pic.contains(result.back())) return PlainNeighbours::tail(result, reel).value_or(SymbolList());
    return completion(result.back(), trailingRun(result));
}

SymbolList StackedStrips::completion(Symbol key, int run) const {
    // With length 4, a run of 3 lacks 1. A run of 4 gives 4, a whole further stack, unless
    // `extendsWholeStacks_` is off and the remainder makes it 0. The length is a divisor, so it
    // must not be 0.
    const int missing = stackedLen - run % stackedLen;
    return SymbolList::filled(extendsWholeStacks_ ? missing : missing % stackedLen, key);
}

}
