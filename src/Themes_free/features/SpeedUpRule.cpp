/*
 * Decides from the scan of the special symbols whether a reel speeds up, and separately turns such
 * a decision, passed in as `speedUp`, into a stop delay and a sound.
 */
#include "Themes_free/features/SpeedUpRule.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kSpeedUpWait = 1;

}

std::optional<bool> SpeedUpRule::checkSpeedUp(int reel) const {
    // An unset `onlyReel` falls back to `reel` itself, so that test then passes for reel 2 and up.
    if (reel < 2 || reel != rule_.onlyReel.value_or(reel) || !theme.ctl->rets["item_list"]) return false;
    if (rule_.baseGameOnly && theme.inFreeSpins()) return false;

    const Specials& scan = theme.ctl->specials;
    const int scatterReels = scan.s.columnsBefore(reel);
    // An empty `scattersOn` gives true, which leaves the decision to the counts below.
    const bool scattersLie =
        std::ranges::all_of(rule_.scattersOn, [&scan](int earlier) { return scan.s.has(earlier); });
    const bool bonusLies = std::ranges::all_of(rule_.scattersOn, [&scan](int earlier) { return scan.b.has(earlier); });
    // Scatter and bonus reels are not added up: 1 and 2 of them count as 2 towards `reelsBefore`.
    return (scattersLie || (rule_.orBonusOn && bonusLies)) &&
           std::max(scatterReels, scan.b.columnsBefore(reel)) >= rule_.reelsBefore &&
           scan.s.cellsBefore(reel) >= rule_.cellsBefore && (!rule_.unbroken || scatterReels == reel - 1);
}

std::optional<double> speedUpStopDelay(Theme& theme, int reel, bool speedUp, bool fastStopped) {
    if (speedUp && !fastStopped) {
        theme.showFastSpeed(reel);
        theme.playMusic("b1", true);
        return kSpeedUpWait;
    }
    theme.stopMusic("b1");
    return std::nullopt;
}

}
