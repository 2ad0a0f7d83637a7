#pragma once

// The tier tables that the bet-tier machines share.

#include "Themes_free/features/BetTierFamily.h"

namespace casino::bet_tier {

/// The rows of the machines whose top tier opens at level 30, from level 1 to 9500.
const std::vector<BetTierRow>& levelTierRows();
/// The rows of the second economy, for every machine of the family.
const std::vector<BetTierRow>& newerTierRows();
/// The rows of the machine whose top tier opens at level 10.
const std::vector<BetTierRow>& lowLevelTierRows();
/// The pay tables of the panel, by tier, in line bets.
std::array<TierPays, kBetTierCount> tierPays();

inline constexpr std::array<int, kBetTierCount> kNewerUnlockLevels = {26, 22, 13, 11, 1};

/// The tables of the machines whose tiers open at levels 30, 20, 11, 5 and 1.
const BetTierTables& levelTierTables();

/// The hand's first step on the tier panel: its steps start 1.5 s in, and the first comes one 2.2 s interval later.
inline constexpr double kHandFirstStep = 1.5 + 2.2;

/// The button flashes of the jackpot boards: the app's light, and the machine's start and collect outlines.
struct BtnFlashInfo {
    std::string flashFile = "commonpics/flash.png";
    std::string btnStartFile = "res/anniu.png";
    std::string btnCollectFile = "res/anniu3.png";
};
inline BtnFlashInfo getBtnFlashInfo() {
    return {};
}

/// The pools from the least, with their multiples of the total bet on screen.
inline const std::vector<BetTierFamily::Pool> kPoolMultiples = {
    {"mini", 8}, {"minor", 20}, {"major", 90}, {"grand", 1000}, {"mega", 10'000}};
/// The pools in their order on the board, by place from 1.
inline const std::vector<std::string> kPoolOrder = {"mini", "minor", "major", "grand", "mega"};

}
