/*
 * Advances quest goals by what a single spin contributes. countGoals maps each goal's type to a
 * Tally, gets the spin's share from tallyOf, and writes the capped sum back into the caller's list
 * while gathering the goals that changed.
 */
#include "server/Goals.h"

#include <algorithm>

namespace standin {
namespace {

/// Where a quest goal keeps its numbers.
constexpr int kType = 1, kTotal = 2, kDone = 3;

Tally tallyOfGoal(int type) {
    switch (type) {
    case WinTimes: return Tally::WinningSpins;
    case BetTotal: return Tally::Bets;
    default: return Tally::Spins;
    }
}

}

std::int64_t tallyOf(const Spin& spin, Tally tally) {
    switch (tally) {
    case Tally::Spins: return spin.isFree ? 0 : 1;
    case Tally::Bets: return spin.isFree ? 0 : spin.totalBet();
    case Tally::WinningSpins: return spin.win > 0 ? 1 : 0;
    case Tally::Wins: return spin.win;
    }
    return 0;
}

Value questGoal(QuestGoal type, std::int64_t total) {
    return Value::list({static_cast<int>(type), total, 0});
}

GoalsCount countGoals(Value goals, const Spin& spin) {
    GoalsCount count;
    for (int index = 1; index <= goals.size(); ++index) {
        Value goal = goals[index];
        const std::int64_t total = goal[kTotal].asInt64();
        const std::int64_t before = goal[kDone].asInt64();
        // Capped at the total: from 95 of 100, a share of 20 gives 100. A full goal stays equal to
        // `before`, so it is not reported again, yet still counts as met.
        const std::int64_t now = std::min(total, before + tallyOf(spin, tallyOfGoal(goal[kType].asInt())));
        if (now != before) {
            goal.set(kDone, now);
            count.updated.set(std::to_string(index), goal.clone());
        }
        count.allMet = count.allMet && now >= total;
    }
    return count;
}

}
