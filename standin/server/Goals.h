#pragma once

#include "server/slots/Spin.h"

namespace standin {

/// What a spin adds to. A free spin is no stake, so only its win counts.
enum class Tally { Spins, Bets, WinningSpins, Wins };

std::int64_t tallyOf(const Spin& spin, Tally tally);

/// The goal types of a quest step, as the client reads them.
enum QuestGoal { WinTimes = 1, BetTotal = 9, SpinTimes = 13 };

/// A quest step's goal on the wire: [type, total, done].
Value questGoal(QuestGoal type, std::int64_t total);

struct GoalsCount {
    /// The goals that moved, keyed by their place from "1", as `update_goal` carries them.
    Value updated = Value::map();
    bool allMet = true;
};

/// Counts a spin towards a step's list of goals, in place; no goal passes its total.
GoalsCount countGoals(Value goals, const Spin& spin);

}
