/*
 * Answers whether a reel may take in its result: no while its queue is in the middle of a run or
 * has just been given a lead-in, and yes from then on until `cleanStatus`.
 */
#include "Themes_free/features/StopGate.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

void StopGate::cleanStatus() {
    colCheckedFlag.clear();
    colRetCheckedFlag.clear();
}

bool StopGate::checkColEnterStop(const SymbolList& result, int reel) {
    // A reel on the server's strips never draws from its queue, and would wait for it for ever.
    if (colCheckedFlag.contains(reel) || theme.ctl->currentReels.has(reel) || result.empty()) return true;

    SymbolList& queue = queueOf(reel);
    if (!queue.empty() && isMidRun(queue)) return false;

    if (!colRetCheckedFlag.contains(reel)) {
        // Noted before asking, so a reel without a lead-in is not asked again.
        colRetCheckedFlag.push(reel);
        if (auto below = leadIn(result, reel)) {
            queue = std::move(*below);
            return false;
        }
    }
    colCheckedFlag.push(reel);
    if (auto above = tail(result, reel)) queue = std::move(*above);
    return true;
}

SymbolList& StopGate::queueOf(int reel) const {
    return theme.ctl->caches[reel];
}

int StopGate::stripDraws(std::optional<int> length) const {
    // With `theme.row` at 3, a length of 4 gives 4 + 3 + 2 = 9.
    return (length ? *length : rng().between(1, 20)) + theme.row + 2;
}

}
