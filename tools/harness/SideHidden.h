#pragma once

#include <string>
#include <vector>

namespace tools {

/// The widgets of a running event beside the machine's reels that the game left out for want of room (an event
/// icons' holder, the cup's ball, the blast node, the tournament's rank panel that was to open by itself, unless its
/// badge stands for it): one line each, naming the widget. Empty outside a machine.
std::vector<std::string> sideWidgetsHiddenForRoom();

}
