#pragma once

#include "core/Callback.h"

namespace platform::sdk {

inline constexpr double kVideoSeconds = 3;

/// Covers the screen with the node "sandboxVideo" for kVideoSeconds. Its button "sandboxClose" and the back key end
/// it early. `done` is called once, with whether it ran to its end.
void showVideoOverlay(bool rewarded, Callback<void(bool watched)> done);

}
