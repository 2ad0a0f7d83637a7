#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Which reels are sped up, by the scatters on the reels before them. Every condition that is given must hold.
class SpeedUpRule : public ThemeFeature {
public:
    struct Rule {
        /// By default any reel but the first.
        std::optional<int> onlyReel = {};
        /// Each of these reels shows a scatter.
        List<int> scattersOn = {};
        /// Or each of them shows a bonus symbol that counts in the scan, all of one kind.
        bool orBonusOn = false;
        /// So many earlier reels show a scatter, or so many a bonus symbol.
        int reelsBefore = 0;
        /// So many scatter cells lie on the earlier reels; see `ScanRules::allScatters`.
        int cellsBefore = 0;
        /// Every earlier reel shows a scatter.
        bool unbroken = false;
        bool baseGameOnly = false;
    };

    SpeedUpRule(Theme& owner, Rule rule) : ThemeFeature(owner), rule_(std::move(rule)) {}

    std::optional<bool> checkSpeedUp(int reel) const override;

private:
    const Rule rule_;
};

/// A stop delay for machines whose sped-up reel waits a second behind the fast-speed look, with the anticipation
/// sound looping; any other stop ends that sound.
std::optional<double> speedUpStopDelay(Theme& theme, int reel, bool speedUp, bool fastStopped);

}
