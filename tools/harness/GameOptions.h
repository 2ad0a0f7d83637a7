#pragma once

#include "core/Geometry.h"
#include "server/Account.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

using standin::Player;

/// An iPad's screen, at half its pixels.
constexpr platform::Size kTabletWindow{1024, 768};

struct GameOptions {
    std::uint64_t seed = 1;
    /// A file name in res/editions/, without ".plist"; empty for the default edition.
    std::string edition{};
    /// Keys to lay over the edition's configuration, such as "version" or "apiVersion".
    platform::Value config{};
    /// Runs an iOS edition on an iPad.
    bool tablet = false;
    /// The screen, in pixels.
    platform::Size frameSize{1280, 720};
    /// Draws every frame offscreen, as a window would, with the textures and the decoding that takes.
    bool drawn = false;
    /// Draws into a window of the display instead, as the program does; with `drawn`.
    bool window = false;
    /// Lets no frame go by in less than its real time, as in a window, so that the decoding thread has the time
    /// between frames that it has there.
    bool paced = false;
    /// With `paced`: after a slow frame, the steps that its real time held up follow before the next frame is drawn,
    /// as in a window's loop, so that the game's clock keeps up with real time.
    bool catchesUp = false;
    /// The painter's named sets, which choose among the generations of the art.
    std::vector<std::string> sets{};
    Player player = Player::Veteran;
    /// The economy generation; without it the client gets the one that it asks for.
    std::optional<int> economy{};
    /// The date on both clocks at the start, as the server writes it (UTC+8).
    /// The tests keep a date of their own, so that what they know of sales and events holds whatever a real run starts
    /// at.
    std::string date = "2024-03-13 12:00:00";
    /// The most results in one "batch_spin" answer.
    int batchSize = 1;
    /// The server's timed events that run, by id.
    std::vector<int> events{};
    /// The profile folder, which also holds the server's accounts; empty for a throw-away one.
    std::string profile{};
    /// More folders of recipes, beside the project's own: for a test's machine or pack.
    std::vector<std::string> recipeFolders{};
    /// Prints the client's log and the frames on the wire to stderr. CASINO_TRACE=1 in the environment does the same.
    bool trace = false;
};

}
