/*
 * Plays the effects that the rules name for wilds and scatters.
 */
#include "Themes_free/features/SymbolEffects.h"

#include "Model/Theme/Theme.h"

namespace casino {

namespace {

constexpr double kStandardPause = 2;

}

void SymbolEffects::cleanStatus() {
    // Written to the theme, as an effect may have changed the interval there.
    if (rules_.resetsPause) theme.nextSpinInterval = kStandardPause;
}

void SymbolEffects::runWildAction(CellPos pos, const WinShow&) {
    if (rules_.wild) playCellEffect(theme, pos, *rules_.wild);
}

std::optional<double> SymbolEffects::animateItem(Symbol kind, CellPos pos, bool play) {
    // Without a winning scatter effect the answer is empty, even if an idle one is set. With one,
    // a case that plays nothing answers zero.
    if (!rules_.scatter) return std::nullopt;
    std::optional<CellEffect> effect = play ? rules_.scatter : rules_.idleScatter;
    if (!effect || (play && rules_.quietRetrigger && theme.inFreeSpins())) return 0;
    if (kind == "b" && rules_.bonusPattern) effect->pattern = *rules_.bonusPattern;
    return playCellEffect(theme, pos, *effect).duration;
}

}
