#pragma once

#include "harness/GameOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A meeting of a side widget with the machine that the game's own layout asks for: a line of the list that the side
/// check passes over. "*" stands for any machine, any screen, or any run of letters in what the widget meets.
struct AskedMeeting {
    std::vector<int> machines{};
    /// "phone", "wide phone" or "tablet".
    std::vector<std::string> screens{};
    std::string widget{};
    /// "the reels", another widget's name, or the path of the machine's node.
    std::string meets{};
    /// Where the game places both sides.
    std::string why{};
};

/// The list, one meeting a line: `machines | screens | widget | what it meets | why`; lines that start with "#" and
/// blank ones are passed over. Throws on a line that is not of that form.
std::vector<AskedMeeting> readAskedMeetings(std::string_view text);

/// The list that the side checks were built with.
const std::vector<AskedMeeting>& askedMeetings();

/// The two sides of a line of the side check, without their boxes and texts: "the cup meets topBar/Node_1".
struct MeetingSides {
    std::string widget{};
    std::string meets{};
};
MeetingSides sidesOf(std::string_view line);

/// "phone", "wide phone" or "tablet".
std::string screenOf(const GameOptions& options);

bool isAsked(const std::vector<AskedMeeting>& asked, int machine, std::string_view screen, std::string_view line);

}
