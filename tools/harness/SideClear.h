#pragma once

#include <string>
#include <vector>

namespace tools {

/// What the machine's side of a look takes in.
enum class SideLook {
    /// All it shows.
    All,
    /// Only what takes itself away after a while, as a tip does: between the looks at rest, it may be gone.
    Passing,
};

/// Where a widget beside the machine's reels (the cup's ball, the house prize, the stars, an event's panel or box)
/// meets a text or button of the machine itself, such as a feature's counter, or lies under a picture of the
/// machine's drawn over it, as the reels' frame: one line each, naming both and their boxes on the screen. Empty
/// outside a machine.
std::vector<std::string> sideWidgetMeetings(SideLook look = SideLook::All);

}
