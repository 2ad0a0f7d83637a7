#pragma once

#include <array>
#include <span>

namespace casino {

/// The row that a line crosses on each of five reels, counted from 0 at the bottom.
using PayLineRows = std::array<int, 5>;

namespace quor {

/// The standard pay lines for a row count, in the order that spin results number them (from 1). Empty for a row
/// count that has none.
std::span<const PayLineRows> PAYTABLES(int rowCount);

}
}
