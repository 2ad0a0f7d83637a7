/*
 * Reads the list of meetings that layouts ask for and tells whether a line of the side check is
 * among them. The text is split into lines and fields, checked, and turned into records, which
 * askedMeetings keeps for the whole run. isAsked takes a reported line apart with sidesOf and
 * holds it against each record. A "*" for machines or screens is stored as an empty list, which
 * isAsked takes to mean any.
 */
#include "harness/AskedMeetings.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace tools {

extern const char* const kAskedMeetingsText;

namespace {

// The result is a view into the caller's text, which must outlive it. A carriage return is cut at
// the end, so lines that end in CR LF read like others.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Gives at least one part, and keeps empty ones: "a||b" split by '|' is "a", "" and "b".
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(by, start);
        parts.push_back(trimmed(text.substr(start, end - start)));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// "*" matches any run of letters, also none.
bool matches(std::string_view pattern, std::string_view text) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == text;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= text.size(); ++from)
        if (matches(rest, text.substr(from))) return true;
    return false;
}

// These must stay the same words that screenOf returns, or a record for that screen would never
// apply.
constexpr std::string_view kScreens[] = {"phone", "wide phone", "tablet"};

}

std::vector<AskedMeeting> readAskedMeetings(std::string_view text) {
    std::vector<AskedMeeting> asked;
    int number = 0;
    for (const std::string_view line : split(text, '\n')) {
        // Blank lines and remarks are counted too, so that an error names the line as an editor
        // shows it.
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        const std::vector<std::string_view> fields = split(line, '|');
        const auto bad = [&](std::string_view what) {
            return std::invalid_argument(fmt::format("the asked meetings, line {}: {}", number, what));
        };
        // A '|' inside the reason would make a sixth field, so it is refused as well.
        if (fields.size() != 5) throw bad("not machines | screens | widget | what it meets | why");
        AskedMeeting meeting{
            .widget = std::string(fields[2]), .meets = std::string(fields[3]), .why = std::string(fields[4])};
        if (fields[0] != "*")
            for (const std::string_view id : split(fields[0], ',')) {
                int machine = 0;
                if (std::from_chars(id.data(), id.data() + id.size(), machine).ec != std::errc{})
                    throw bad("a machine");
                meeting.machines.push_back(machine);
            }
        if (fields[1] != "*")
            for (const std::string_view screen : split(fields[1], ',')) {
                if (std::ranges::find(kScreens, screen) == std::end(kScreens)) throw bad("a screen");
                meeting.screens.emplace_back(screen);
            }
        if (meeting.widget.empty() || meeting.meets.empty() || meeting.why.empty()) throw bad("an empty field");
        asked.push_back(std::move(meeting));
    }
    return asked;
}

const std::vector<AskedMeeting>& askedMeetings() {
    // Read on the first call, once even if several threads ask together. If the list is malformed
    // that call throws, and the next one tries again.
    static const std::vector<AskedMeeting> asked = readAskedMeetings(kAskedMeetingsText);
    return asked;
}

MeetingSides sidesOf(std::string_view line) {
    constexpr std::string_view kMeets = " meets ";
    const auto box = line.find(" (");
    // Sought only after the widget's box. A line without a box or without " meets " comes back
    // whole as the widget, with nothing met.
    const auto meets = line.find(kMeets, box);
    if (box == std::string_view::npos || meets == std::string_view::npos) return {std::string(line), {}};
    const std::string_view rest = line.substr(meets + kMeets.size());
    // The name ends at its text or its box, whichever comes first; with neither, the rest is taken
    // whole.
    return {std::string(line.substr(0, box)), std::string(rest.substr(0, std::min(rest.find(" \""), rest.find(" ("))))};
}

std::string screenOf(const GameOptions& options) {
    // A phone of 19.5:9 and wider; an ordinary phone is 16:9.
    constexpr double kWideRatio = 2;
    if (options.tablet) return "tablet";
    // 1280x720 is about 1.78 and so a phone; 19.5:9 is about 2.17 and so a wide one.
    return options.frameSize.width >= options.frameSize.height * kWideRatio ? "wide phone" : "phone";
}

bool isAsked(const std::vector<AskedMeeting>& asked, int machine, std::string_view screen, std::string_view line) {
    const MeetingSides sides = sidesOf(line);
    return std::ranges::any_of(asked, [&](const AskedMeeting& meeting) {
        // The widget's name must be equal to the letter; a "*" works as a pattern only in what it
        // meets.
        return (meeting.machines.empty() || std::ranges::find(meeting.machines, machine) != meeting.machines.end()) &&
               (meeting.screens.empty() || std::ranges::find(meeting.screens, screen) != meeting.screens.end()) &&
               meeting.widget == sides.widget && matches(meeting.meets, sides.meets);
    });
}
}
