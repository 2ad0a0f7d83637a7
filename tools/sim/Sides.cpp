#include "sim/Sides.h"

#include "harness/SideHidden.h"

#include <fmt/core.h>

namespace tools {

void SideCheck::lookAtPassing(std::string_view moment) {
    keep(moment, sideWidgetMeetings(SideLook::Passing));
}

void SideCheck::keep(std::string_view moment, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // A widget that slides or a counter that counts meets the same node at other boxes and with other texts.
        const MeetingSides sides = sidesOf(line);
        if (!seen_.insert(sides.widget + " meets " + sides.meets).second) continue;
        found_.push_back(fmt::format("{}: {}", moment, line));
        lines_.push_back(line);
    }
}

void SideCheck::look(std::string_view moment) {
    keep(moment, sideWidgetMeetings());
    // A widget of a running event that the game left out for want of room is as lost to the player as one covered.
    for (const std::string& line : sideWidgetsHiddenForRoom()) {
        if (!seen_.insert(line).second) continue;
        found_.push_back(fmt::format("{}: {}", moment, line));
        lines_.push_back(line);
    }
}

std::vector<std::string> SideCheck::unasked() const {
    std::vector<std::string> left;
    for (std::size_t index = 0; index < lines_.size(); ++index)
        if (!isAsked(askedMeetings(), machine_, screen_, lines_[index])) left.push_back(found_[index]);
    return left;
}

}
