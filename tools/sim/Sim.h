#pragma once

#include "harness/Harness.h"

#include <functional>
#include <string>
#include <vector>

namespace tools {

struct SimOptions {
    GameOptions game{};
    /// Taps on the spin button; more when the machine has more episodes than that. Free spins come on top.
    int spins = 20;
    bool faults = false;
    /// After the spins: walks of a minute through the lobby and whatever opens from it, and spells of damaged replies.
    /// By default a run with faults has one of each, and one more for every hundred spins.
    std::optional<int> walks{};
    std::optional<int> spells{};
    /// Seconds without a return to the spin button that count as a stall.
    double stallAfter = 900;
    /// At each moment when play rests, finds where a side widget meets the machine's own texts, buttons and panels;
    /// a meeting that the game's layouts do not ask for fails the run. With the diamond tournament on, the player
    /// joins it in another machine first, and so enters this one with it joined.
    bool sides = false;
    /// Called after each tap on the spin button. The sim's own tests plant their faults here.
    std::function<void(Harness&)> afterSpin{};
    /// Called after every frame that the sim runs.
    std::function<void()> afterFrame{};
};

struct SimReport {
    int spins = 0;
    /// The mishaps that were brought about, and the fields that were damaged.
    int faults = 0;
    int kills = 0;
    int damaged = 0;
    int purchases = 0;
    /// The level-up records that the server sent.
    int levelUps = 0;
    /// The restarts in the midst of a forced feature.
    int featureRestarts = 0;
    double virtualSeconds = 0;
    /// A hash of all that the server sent and of when the run ended: equal for runs that are the same.
    std::string digest{};
    /// What kept the player out of the machines, when the edition does that by design and did it as it should.
    std::string barrier{};
    /// With `sides`: each meeting of a side widget, once, as "moment: meeting".
    std::vector<std::string> sideMeetings{};
    /// Empty when all went well.
    std::string failure{};

    /// Adds the counts and the time.
    void add(const SimReport& other);
    Value toValue() const;
    static SimReport from(const Value& value);
};

/// Plays one machine in a game of its own: enters, forces every episode once, spins, wanders, and leaves. It knows no
/// machine: it taps whatever can be tapped. The run depends on the options and the id alone. An edition that keeps
/// its player out by design must do so: an update that cannot be declined from the first start, while its dialog's
/// pack is missing too, and a lobby closed to players who are moved to another app at the next start at the latest.
/// The run then checks that it holds.
SimReport simulate(int machineId, const SimOptions& options);

/// The command that repeats that run.
std::string repeatCommand(int machineId, const SimOptions& options);

}
