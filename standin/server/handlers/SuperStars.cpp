/*
 * Keeps the best single win of each machine for an account and turns it into up to three stars.
 * Spins store a better win, and the lobby and the machine's entry reply read it back.
 */
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The single wins that light a machine's three stars.
const List<Coins> kThresholds{500'000, 10'000'000, 100'000'000};

Coins bestWin(const Request& request, int machineId) {
    return request.state("stars")[std::to_string(machineId)].asInt64();
}

int starsFor(Coins win) {
    // A win equal to a threshold counts, so 12,000,000 gives two stars.
    return static_cast<int>(std::ranges::count_if(kThresholds, [&](Coins needed) { return win >= needed; }));
}

void addToCatalogue(Request& request, Value& reply) {
    for (Value entry : reply["theme_info"])
        entry.set("super_stars", starsFor(bestWin(request, entry["theme_id"].asInt())));
}

void addToEntry(Play& play, Value& reply) {
    reply.set("super_stars",
              Value::map({{"max_win", bestWin(play.request, play.machine.id)}, {"theme_super_stars", kThresholds}}));
}

void noteWin(Spin& spin) {
    // Read before the new win is stored, so that the spin result can tell whether a star was
    // gained.
    const Coins best = bestWin(spin.request, spin.machine.id);
    if (spin.win <= best) return;
    spin.request.state("stars").set(std::to_string(spin.machine.id), spin.win);
    if (starsFor(spin.win) > starsFor(best)) spin.result.set("super_stars", Value::map({{"total_win", spin.win}}));
}

void signUp(Handlers& on) {
    on.reply("enter_lobby_short", addToCatalogue);
    on.enter(addToEntry);
    on.spin(noteWin);
}

const Feature superStars{"stars", signUp};

}
}
