#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {
class Theme;
}

namespace casino::rush_mustang {

/// Runs in stacks, makes bars, and is what the ball leaves behind.
inline constexpr int kMustang = 0;
/// Where the ball sets out.
inline constexpr CellPos kBallHome{5, 1};

/// Makes a cell of the result a mustang at once, and after the delay sends a ball to turn it on screen. Gives the time
/// from now until the ball has burst.
double changeToWild(Theme& theme, CellPos target, double delay);

}
