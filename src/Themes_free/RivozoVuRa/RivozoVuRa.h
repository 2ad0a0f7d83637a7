#pragma once

// What the classes of the Rivozo vu Ra machine share: its numbers, paths and amounts.

#include "Model/Amounts.h"
#include "Prelude.h"
#include "Themes_free/features/CashTable.h"
#include "engine/particles/Particles.h"

#include <array>
#include <optional>
#include <string>

namespace casino {
class Theme;
}

namespace casino::rivozo_vu_ra {

/// The pack and the ids that stay the machine's own, also when a quest room plays it under another id.
inline constexpr int kThemeId = 40058;

using casino::JackpotTier;
inline constexpr int kTiers = 4;
/// Multiples of a bet, by tier from the grand.
inline constexpr std::array<int, kTiers> JACKPOT_MULTIPLIERS{1000, 100, 50, 20};

/// A bet times a multiple, as an amount: a damaged bet cannot take it past the largest.
inline Coins betTimes(Coins bet, int multiple) {
    return timesCoins(bet, multiple);
}

/// What a respin symbol is worth: a multiple of the average bet, or a jackpot tier.
struct RespinWorth {
    int multiple = 0;
    std::optional<JackpotTier> tier;
};
/// Keys 8 and below are worth nothing.
std::optional<RespinWorth> respinSymbolValue(int key);

enum class FreeSpinDialogKind { Start = 1, More, Collect };

/// Left on the parent; it is not removed by itself.
Ref<Particles> addThemeParticle(NodeArg parent, std::string_view file, Vec2 position = {}, int z = 0, double scale = 1);
/// In full with separators up to a billion, short above.
std::string formatBonusCoins(Coins coins);
/// A path in the machine's own pack: "spine" gives a skeleton's base path, "lizi" a particle file, any other kind a
/// file of that ending.
std::string themeResPath(std::string_view name, std::string_view kind = "png");

}
