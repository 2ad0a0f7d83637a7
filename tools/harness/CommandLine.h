#pragma once

#include "harness/GameOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tools {

/// "1024x768".
inline platform::Size windowSize(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) throw CLI::ValidationError("--window", "not WxH: " + text);
    return {std::stod(text.substr(0, cross)), std::stod(text.substr(cross + 1))};
}

/// Every whole number that the tools take is read in decimal, also with leading zeros, which a C-style reading would
/// take for octal: digits only, no sign and no "0x". It hands the number on without its leading zeros.
inline const CLI::Validator Decimal(
    [](std::string& text) -> std::string {
        if (text.empty() || !std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; }))
            return "not a whole number in decimal: " + text;
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return {};
    },
    "DECIMAL", "Decimal");

/// A seed in decimal, also with leading zeros, which a C-style reading would take for octal.
inline std::uint64_t decimalSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc() || stop != end)
        throw CLI::ValidationError("--seed", "not a whole number from 0 to 18446744073709551615: " + text);
    return seed;
}

/// The options that drive and sim share.
inline void addGameOptions(CLI::App& cli, GameOptions& options) {
    const auto setPlayer = [&options](const std::string& kind) {
        options.player = kind == "new" ? Player::New : Player::Veteran;
    };
    cli.add_option_function<std::string>("--seed",
                                         [&options](const std::string& text) { options.seed = decimalSeed(text); });
    cli.add_option("--edition", options.edition, "a file in res/editions/, without .plist");
    cli.add_option("--profile", options.profile, "keeps the player's data and the account there");
    cli.add_option_function<std::string>("--player", setPlayer)->check(CLI::IsMember({"new", "veteran"}));
    cli.add_option("--sets", options.sets, "the painter's named sets")->delimiter(',');
    cli.add_option("--economy", options.economy, "the economy of a new account")
        ->transform(Decimal)
        ->check(CLI::Range(0, 2));
    cli.add_option("--date", options.date,
                   "the server's date at the start, such as 2018-11-22; a kept profile's clock only moves on to it");
    cli.add_option("--event", options.events, "the server's timed events that run, such as 0,1,10")
        ->delimiter(',')
        ->transform(Decimal);
    cli.add_flag("--trace", options.trace, "prints the log and the wire to stderr");
    const auto* window = cli.add_option_function<std::string>(
        "--window", [&options](const std::string& size) { options.frameSize = windowSize(size); },
        "the screen in pixels (default 1280x720, or 1024x768 with --tablet)");
    cli.add_flag("--tablet", options.tablet, "an iOS edition as on an iPad");
    cli.parse_complete_callback([&options, window] {
        if (options.tablet && window->count() == 0) options.frameSize = kTabletWindow;
    });
}

/// The tools need neither a display nor a sound card.
inline void useNoDevices() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}
