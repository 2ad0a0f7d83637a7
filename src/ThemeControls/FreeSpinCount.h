#pragma once

#include "Model/Numbers.h"

namespace casino {

/// No machine awards more in one go; a damaged count beyond this would keep the player in a round for good.
inline constexpr int kMostFreeSpins = 1000;

/// The free spins that a reply awards or leaves, or nothing for a damaged count (logged as a bad reply).
inline std::optional<int> freeSpinCount(const platform::Value& value) {
    return replyInt(value, 0, kMostFreeSpins, "free_spins");
}

}
