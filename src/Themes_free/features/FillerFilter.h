#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <vector>

namespace casino {

/// Keeps symbols away from where they cannot land, as the reels are built and as they roll: a plain symbol takes their
/// place. What the server puts in a result is shown, unless a rule says otherwise.
class FillerFilter : public ThemeFeature {
public:
    /// `RollingOnly`: what rolls by, but neither the first screen nor a result.
    enum class Scope { FirstScreen, AllButResults, Always, RollingOnly };

    struct Rule {
        SymbolSet keys;
        List<int> barredReels = {};
        /// Where `barredReels` holds.
        Scope scope = Scope::AllButResults;
        /// On the first screen: none in the spare cells on top, and no more than one of the keys on a reel.
        bool notAboveWindow = false;
        bool oncePerReel = false;
        /// In free spins no reel rolls them by; the result still shows them.
        bool barredInFreeSpins = false;
        /// The rule holds only for what rolls in free spins.
        bool freeSpinsOnly = false;
        /// The rule holds only outside free spins.
        bool baseGameOnly = false;
        /// No reel rolls them by from the arrival of a result until the next spin.
        bool barredOnceResultIsIn = false;
    };

    FillerFilter(Theme& owner, std::initializer_list<Rule> rules);

    Symbol filterKey(Symbol key, const CellSlot& slot) override;

private:
    struct Filter {
        Rule rule;
        /// The reels that got one of the rule's keys on the first screen.
        List<int> initialPics = {};
    };

    bool refuses(const Filter& filter, const CellSlot& slot) const;

    std::vector<Filter> filters_;
};

/// Empties every reel's queue and gives the first `cells` cells above its window plain symbols, so that nothing tall
/// hangs into a board that is put back.
void clearAboveWindow(Theme& theme, int cells = 2);

}
