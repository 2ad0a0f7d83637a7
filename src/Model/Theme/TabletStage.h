#pragma once

#include "Prelude.h"

namespace casino {

class Theme;

/// On a tablet, carries the backdrops of a screen that the machine lays over itself (a bonus board drawn for the
/// design's screen) out to the screen's edges, as its own stage is; elsewhere it does nothing.
void fillTabletScreen(const Theme& theme, Node& screen);

}
