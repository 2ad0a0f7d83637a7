#pragma once

#include <string>
#include <vector>

namespace tools {

/// Where a widget beside the machine's reels (the cup's ball, the house prize, the stars, an event's panel or box)
/// meets a text or button of the machine itself, such as a feature's counter: one line each, naming both and their
/// boxes on the screen. Empty outside a machine.
std::vector<std::string> sideWidgetMeetings();

}
