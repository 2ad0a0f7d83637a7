// The new player's quest of event 29: announced below level 4 and open from there for three days, six steps played
// in rooms of ordinary machines, whose goals real spins count. The spin that finishes a step pays its bag, and the
// sixth also the final box, here and once. Only newcomers get it: a player who first asks at level 4 or above, one of
// long standing, never does.

#include "server/Goals.h"
#include "server/Levels.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

constexpr std::int64_t kSeconds = 3 * 86400;
constexpr int kOpenLevel = 4;
constexpr int kSteps = 6;
constexpr int kFinished = kSteps + 1;
enum State { Closed = -1, New = 0, Opening = 1, Done = 3 };
/// A room for each step, on the machines that both sides have.
constexpr int kRooms[kSteps] = {40034, 40029, 40036, 40034, 40029, 40036};
constexpr struct {
    int room;
    int machine;
} kRoomMachines[] = {{40029, 40010}, {40034, 40020}, {40036, 40033}};
/// The bags after steps 1 to 6, and the final box.
constexpr Coins kRewards[kSteps + 1] = {50'000, 100'000, 150'000, 200'000, 300'000, 500'000, 5'000'000};

bool isSwitchedOn(const Request& request) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, kNewPlayerQuestEvent) != on.end();
}

/// A step's goals: spins, from the second step on a total bet, and on the last a win too.
Value goalsOf(Request& request, int step) {
    Value goals = Value::list({questGoal(SpinTimes, 2 + step % 2)});
    if (step >= 2) goals.push(questGoal(BetTotal, 2 * defaultBet(request.account().level())));
    if (step == kSteps) goals.push(questGoal(WinTimes, 1));
    return goals;
}

/// The account's quest; its clock starts at the first look.
Value questOf(Request& request) {
    Value quest = request.state("new_player_quest");
    if (!quest.has("start")) {
        quest.set("start", request.now()).set("step", 1);
        Value goals = Value::list();
        for (int step = 1; step <= kSteps; ++step)
            goals.push(goalsOf(request, step));
        quest.set("goals", goals);
    }
    return quest;
}

std::int64_t leftOf(Request& request, const Value& quest) {
    return quest["start"].asInt64() + kSeconds - request.now();
}

constexpr const char* kNewcomer = "newcomer";

/// Decided at the first look, and kept. An account saved before the choice was kept, that has already finished a
/// step, goes on with its quest.
bool isNewcomer(Request& request, Value& quest) {
    if (!quest.has(kNewcomer))
        quest.set(kNewcomer, request.account().level() < kOpenLevel || quest["step"].asInt() > 1);
    return static_cast<bool>(quest[kNewcomer]);
}

int stateOf(Request& request) {
    if (!isSwitchedOn(request)) return Closed;
    Value quest = questOf(request);
    if (!isNewcomer(request, quest)) return Closed;
    if (leftOf(request, quest) <= 0 || quest["step"].asInt() >= kFinished) return Done;
    return request.account().level() >= kOpenLevel ? Opening : New;
}

Value rewardsOf(Request& request) {
    Value rewards = Value::list();
    for (const Coins coins : kRewards)
        rewards.push(std::llround(double(coins) * coinRatio(request.account())));
    return rewards;
}

void info(Request& request) {
    const int state = stateOf(request);
    if (state == Closed) return request.reply(Value::map({{"nq_state", Closed}}));
    const Value quest = questOf(request);
    Value themes = Value::list();
    for (const int room : kRooms)
        themes.push(room);
    request.reply(Value::map({{"nq_state", state},
                              {"user_quest_step", quest["step"].asInt()},
                              {"user_quest_goals", quest["goals"].clone()},
                              {"user_quest_rewards", rewardsOf(request)},
                              {"quest_left", std::max<std::int64_t>(0, leftOf(request, quest))},
                              {"themes", themes}}));
}

/// Spins in the current step's room count towards its goals; the one that meets them all pays the bag.
void countStep(Spin& spin) {
    Request& request = spin.request;
    if (stateOf(request) != Opening) return;
    Value quest = questOf(request);
    const int step = quest["step"].asInt();
    if (spin.machine.id != kRooms[step - 1]) return;
    const GoalsCount count = countGoals(quest["goals"][step], spin);
    Value block = Value::map();
    if (!count.updated.empty()) block.set("update_goal", count.updated);
    if (count.allMet) {
        const Value rewards = rewardsOf(request);
        Coins paid = rewards[step].asInt64();
        if (step == kSteps) paid += rewards[kSteps + 1].asInt64();
        request.account().addCoins(paid);
        quest.set("step", step + 1);
        block.set("complete_step", 1);
        spin.endsBatch = true;
    }
    if (!block.empty()) spin.result.set("event_27", block);
}

void signUp(Handlers& on) {
    on.command("new_user_quest", info);
    on.spin(countStep);
    for (const auto& row : kRoomMachines)
        on.room(row.room, row.machine);
}

const Feature newPlayerQuest{"new_player_quest", signUp};

}

bool newPlayerQuestTakesSpins(Request& request) {
    // Before the client's first look it holds no record of the quest, and its clock has not started.
    if (!isSwitchedOn(request) || !request.state("new_player_quest").has("start")) return false;
    const int state = stateOf(request);
    return state == New || state == Opening;
}

void makeNewcomer(Account& account) {
    account.state("new_player_quest").set(kNewcomer, true);
}

}
