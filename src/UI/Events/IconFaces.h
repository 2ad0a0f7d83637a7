#pragma once

#include "Prelude.h"

#include <string>

namespace casino {

class LayoutNode;

/// The countdown ticks between two turns of a lobby icon's faces.
inline constexpr int kIconTurnEvery = 12;

/// Turns a lobby icon from its face `shown`, "1" or "2", to the other, and sets `shown` to it.
void turnIconFace(LayoutNode& icon, std::string& shown);

}
