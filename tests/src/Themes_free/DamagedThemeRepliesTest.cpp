#include "harness/GameTest.h"
#include "server/Account.h"

#include <fmt/core.h>

#include <algorithm>

namespace casino {
namespace {

/// A field of a machine's reply that a damaged reply spoils.
struct Damage {
    int machine;
    const char* episode;
    const char* fields;
    /// Whether a number in it is out of range, and so logged.
    bool logged = true;
    const char* command = "batch_spin";
};

/// A number that becomes a count, a step, an index or an amount is read within its range: one out of it is passed over
/// with a log line, nothing more is paid than the server paid, and the machine comes back to its spin button.
class DamagedThemeReplies : public tools::GameTest {
protected:
    void playDamaged(const Damage& damage) {
        const std::string what = fmt::format("{} {} {}", damage.machine, damage.command, damage.fields);
        const auto logged = static_cast<std::ptrdiff_t>(game.log().size());
        game.patch(damage.command, tools::json(damage.fields));
        game.enter(damage.machine);
        game.force(damage.episode);
        game.spin();
        game.playOut(120);
        EXPECT_TRUE(game.atRest()) << what;
        EXPECT_LE(game.coins(), game.account().coins()) << what;
        EXPECT_EQ(std::any_of(game.log().begin() + logged, game.log().end(),
                              [](const std::string& line) { return line.find("bad reply") != std::string::npos; }),
                  damage.logged)
            << what;
        game.leave();
    }
};

constexpr int kVazerIzovire = 30038;

TEST_F(DamagedThemeReplies, CountsAndFlagsThatPickAStateStayWithinTheirRange) {
    for (const Damage& damage : {
             Damage{kVazerIzovire, "free_spins", R"({"trigger_freespin": 1000000001})"},
             Damage{kVazerIzovire, "free_spins", R"({"trigger_freespin": -1000000000})"},
             Damage{kVazerIzovire, "free_spins", R"({"trigger_freespin": 1000000001})", true, "enter_theme"},
             Damage{kVazerIzovire, "free_spins", R"({"win_double": 1000000000, "win_retrigger": 1000000000})"},
             Damage{kVazerIzovire, "free_spins", R"({"win_double": 1, "win_retrigger": 7})", true, "enter_theme"},
         })
        playDamaged(damage);
}

}
}
