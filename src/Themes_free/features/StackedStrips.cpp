#include "Themes_free/features/StackedStrips.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

/// Of the draws of a stacked symbol, this share becomes a stack and the rest a plain symbol.
constexpr double kStackChance = 0.25;

}

StackedStrips::StackedStrips(Theme& owner, Rules rules) : ThemeFeature(owner), stackedLen(rules.length) {
    theme.stacked_pic = rules.keys;
}

void StackedStrips::cleanStatus() {
    colCheckedFlag.clear();
    colRetCheckedFlag.clear();
}

std::optional<SymbolList> StackedStrips::getFrames(int reel, std::optional<int> length) {
    SymbolList strip;
    for (int draws = (length ? *length : rng().between(1, 20)) + theme.row + 2; draws > 0; --draws) {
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

bool StackedStrips::checkColEnterStop(const SymbolList& result, int reel) {
    // A reel on the server's strips never draws from its queue, and would wait for it for ever.
    if (colCheckedFlag.contains(reel) || !theme.ctl->currentReels.empty() || result.empty()) return true;

    const SymbolSet& stacked = theme.stacked_pic;
    SymbolList& queue = theme.ctl->caches[reel];
    if (!queue.empty() && stacked.contains(queue.front()) && leadingRun(queue) % stackedLen != 0) return false;

    if (stacked.contains(result.front()) && !colRetCheckedFlag.contains(reel)) {
        colRetCheckedFlag.push(reel);
        queue = completion(result.front(), leadingRun(result));
        return false;
    }
    colCheckedFlag.push(reel);
    queue = stacked.contains(result.back()) ? completion(result.back(), trailingRun(result)) : SymbolList();
    return true;
}

SymbolList StackedStrips::completion(Symbol key, int run) const {
    return SymbolList::filled(stackedLen - run % stackedLen, key);
}

}
