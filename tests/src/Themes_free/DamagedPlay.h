#pragma once

#include "harness/GameTest.h"
#include "server/Account.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace casino {

/// A field of a machine's reply that a damaged reply spoils.
struct Damage {
    int machine;
    /// An episode's name, or the script of one.
    const char* episode;
    const char* fields;
    /// Whether a number in it is out of range, and so logged.
    bool logged = true;
    const char* command = "batch_spin";
    /// Plays it at the highest bet.
    bool maxBet = false;
};

/// Plays one spin of a machine with a reply's fields damaged. A number out of its range is passed over with a log
/// line, nothing more is paid than the server paid, and the machine comes back to its spin button.
class DamagedPlay : public tools::GameTest {
protected:
    void playDamaged(const Damage& damage) {
        const std::string what = fmt::format("{} {} {}", damage.machine, damage.command, damage.fields);
        const auto logged = static_cast<std::ptrdiff_t>(game.log().size());
        game.patch(damage.command, tools::json(damage.fields));
        game.enter(damage.machine);
        if (damage.maxBet) {
            game.tap("footer/maxBet");
            game.wait(1);
        }
        if (damage.episode[0] == '{')
            game.force(tools::json(damage.episode));
        else
            game.force(damage.episode);
        game.spin();
        game.playOut(120);
        EXPECT_TRUE(game.atRest()) << what;
        // The server paid what it meant; the client pays no more than that, and none of an amount out of range.
        EXPECT_LE(game.coins(), game.account().coins()) << what;
        EXPECT_EQ(std::any_of(game.log().begin() + logged, game.log().end(),
                              [](const std::string& line) { return line.find("bad reply") != std::string::npos; }),
                  damage.logged)
            << what;
        game.leave();
    }
};

}
