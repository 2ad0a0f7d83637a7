// Each machine's weekly cup ranking: the wins of its spins fill a goal, each reached goal brings cups, and the cups
// rank the player among the machine's other players. The week turns on the server's clock.

#include "server/Levels.h"
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr std::int64_t kWeek = 604800;
constexpr std::int64_t kWeekStart = 1539000000;
constexpr int kOthers = 20;
constexpr int kUnranked = -1;
constexpr int kCupsPerGoal = 5;
/// In typical total bets.
constexpr int kGoalBets = 20;
constexpr int kLinesOfATypicalBet = 50;
const char* const kNames[] = {"Mia", "Leo", "Ava", "Kai", "Zoe", "Max", "Ivy", "Sam", "Ela", "Noa"};

Coins goalOf(const Account& account) {
    return defaultBet(account.level()) * kLinesOfATypicalBet * kGoalBets;
}

/// The other players' cups this week, highest first; they stand still through the week.
List<int> othersCups(int machineId, std::int64_t week) {
    List<int> cups;
    for (int place = 0; place < kOthers; ++place)
        cups.push(static_cast<int>((kOthers - place) * 3 + (machineId + week * 7 + place * 13) % 3));
    return cups;
}

/// The other players of the all-time ranking, highest first.
Value topPlayers() {
    Value players = Value::list();
    for (int place = 0; place < kOthers; ++place)
        players.push(Value::map({{"user_id", 2000 + place},
                                 {"facebook_name", kNames[(place + 3) % std::size(kNames)]},
                                 {"cups", (kOthers - place) * 40}}));
    return players;
}

Value machineState(Request& request, int machineId) {
    Value state = request.state("ranking").table(std::to_string(machineId));
    const std::int64_t week = (request.now() - kWeekStart) / kWeek;
    if (state["week"].optInt64() != week) state.set("week", week).set("cups", 0).set("progress", 0);
    return state;
}

/// What the player has won at the machine in every week, this one included.
int allTimeCups(const Value& state) {
    return std::max(state["total"].asInt(), state["cups"].asInt());
}

/// The player among the others, highest first; without cups, or with fewer than all of them, the player is unranked
/// and not listed.
Value ranked(const Account& account, int mine, const Value& others) {
    Value players = Value::list();
    int rank = kUnranked;
    for (const Value& other : others) {
        if (rank == kUnranked && mine > 0 && mine >= other["cups"].asInt()) {
            rank = players.size() + 1;
            players.push(Value::map({{"user_id", account.id()}, {"cups", mine}}));
        }
        players.push(other);
    }
    return Value::map({{"cups", mine}, {"rank", rank}, {"tlb_players", players}});
}

Value standings(Play& play, const Value& state) {
    const List<int> cups = othersCups(play.machine.id, state["week"].asInt64());
    Value others = Value::list();
    for (int place : cups.indices())
        others.push(Value::map(
            {{"user_id", 1000 + place}, {"facebook_name", kNames[place % std::size(kNames)]}, {"cups", cups[place]}}));
    return ranked(play.account(), state["cups"].asInt(), others).set("goal", goalOf(play.account()));
}

void onEnter(Play& play, Value& reply) {
    Value state = machineState(play.request, play.machine.id);
    reply.set("theme_leaderboard", standings(play, state).set("tlb_progress", state["progress"].asInt64()));
}

void onSpin(Spin& spin) {
    Value state = machineState(spin.request, spin.machine.id);
    const Coins goal = goalOf(spin.account());
    Coins progress = state["progress"].asInt64() + spin.win;
    Value record = Value::map();
    if (progress >= goal) {
        progress %= goal;
        state.set("total", allTimeCups(state) + kCupsPerGoal).set("cups", state["cups"].asInt() + kCupsPerGoal);
        record.set("tlb_completed", 1).set("goal", goal).set("tlb_completed_info", standings(spin, state));
    }
    state.set("progress", progress);
    spin.result.set("theme_leaderboard", record.set("tlb_progress", progress));
}

/// The best of all weeks: the player's own cups there are never fewer than this week's.
void top(Request& request) {
    const int machineId = request.payload["theme_id"].asInt(request.session.machineId);
    const Value state = machineState(request, machineId);
    request.reply(Value::map({{"theme_id", request.payload["theme_id"]},
                              {"theme_top_leaderboard", ranked(request.account(), allTimeCups(state), topPlayers())}}));
}

void signUp(Handlers& on) {
    on.enter(onEnter);
    on.spin(onSpin);
    on.command("theme_top_leaderboard", top);
}

const Feature ranking{"ranking", signUp};

}
}
