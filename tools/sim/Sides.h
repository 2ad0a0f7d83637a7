#pragma once

#include "harness/AskedMeetings.h"
#include "harness/SideClear.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// The side check of one run: the meetings found at the moments when play rests, each once.
class SideCheck {
public:
    SideCheck(int machine, std::string screen) : machine_(machine), screen_(std::move(screen)) {}

    /// Looks at the screen as it is now.
    void look(std::string_view moment);
    /// Looks between the looks at rest, at what shows for a while and then takes itself away.
    void lookAtPassing(std::string_view moment);
    /// "moment: meeting", in the order found.
    const std::vector<std::string>& found() const { return found_; }
    /// Those of them that nothing asks for.
    std::vector<std::string> unasked() const;

private:
    void keep(std::string_view moment, const std::vector<std::string>& lines);

    int machine_;
    std::string screen_;
    std::set<std::string> seen_;
    std::vector<std::string> found_;
    std::vector<std::string> lines_;
};

}
