#pragma once

// The tier tables that the bet-tier machines share.

#include "Themes_free/features/BetTiers.h"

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

}
