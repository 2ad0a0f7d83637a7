// The quest of event 27: a chosen difficulty starts a chain of six steps, each played in a room of an ordinary
// machine until its goals are met. Each finished step pays its bag, and the last one the big box, here and once.

#include "server/Levels.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <cmath>

namespace standin {
namespace {

constexpr std::string_view kVersion = "1.23";
constexpr std::int64_t kSeconds = 14 * 86400;
constexpr int kOpenLevel = 5;
constexpr int kSteps = 6;
enum Goal { SpinTimes = 13, BetTotal = 9 };
/// The rooms of the chain, each on a machine that both sides have.
constexpr int kRooms[kSteps] = {40029, 40034, 40036, 40054, 40075, 40029};
constexpr struct {
    int room;
    int machine;
} kRoomMachines[] = {{40029, 40010}, {40034, 40020}, {40036, 40033}, {40054, 40053}, {40075, 40074}};
constexpr int kSpinsPerStep = 3;
constexpr int kBetsPerStep = 3;
constexpr Coins kBagCoins = 100'000;
constexpr Coins kBoxCoins = 5'000'000;
/// By difficulty 1 to 3.
constexpr int kMultiples[] = {1, 3, 10};
constexpr std::int64_t kBagStars[] = {0, 100, 500};
constexpr std::int64_t kBoxStars[] = {0, 2400, 16000};

bool isSwitchedOn(const Request& request) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, kQuestEvent) != on.end();
}

/// The account's quest; its clock starts at the first look.
Value questOf(Request& request) {
    Value quest = request.state("quest");
    if (!quest.has("start")) quest.set("start", request.now()).set("difficulty", 0).set("step", 1);
    return quest;
}

std::int64_t leftOf(Request& request) {
    return questOf(request)["start"].asInt64() + kSeconds - request.now();
}

bool isOpen(Request& request) {
    return isSwitchedOn(request) && request.account().level() >= kOpenLevel && leftOf(request) > 0;
}

int multipleOf(int difficulty) {
    return kMultiples[std::clamp(difficulty, 1, 3) - 1];
}

Value goalsOf(Request& request, int step) {
    Value goals = Value::list({Value::list({SpinTimes, kSpinsPerStep, 0})});
    if (step % 2 == 0) goals.push(Value::list({BetTotal, kBetsPerStep * defaultBet(request.account().level()), 0}));
    return goals;
}

Value newGoals(Request& request) {
    Value steps = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        steps.push(goalsOf(request, step));
    return steps;
}

Value rewardsOf(Request& request, int difficulty) {
    const double ratio = coinRatio(request.account()) * multipleOf(difficulty);
    Value coins = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        coins.push(std::llround(kBagCoins * step * ratio));
    return coins.push(std::llround(kBoxCoins * ratio));
}

Value starsOf(int difficulty) {
    const int row = std::clamp(difficulty, 1, 3) - 1;
    Value stars = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        stars.push(kBagStars[row] * step);
    return stars.push(kBoxStars[row]);
}

Value offers(Request& request) {
    Value coins = Value::list();
    Value extras = Value::list();
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        Value rewards = rewardsOf(request, difficulty);
        Coins total = 0;
        for (const Value& each : rewards)
            total += each.asInt64();
        coins.push(total);
        extras.push(kBoxStars[difficulty - 1]);
    }
    return Value::map({{"1", coins}, {"2", extras}});
}

Value recordOf(Request& request) {
    const Value quest = questOf(request);
    const int difficulty = quest["difficulty"].asInt();
    Value themes = Value::list();
    for (const int room : kRooms)
        themes.push(room);
    Value record = Value::map({{"quest_left", leftOf(request)},
                               {"themes", themes},
                               {"user_quest_diffculty", difficulty},
                               {"user_quest_step", quest["step"].asInt()},
                               {"select_rewards", offers(request)},
                               {"quest_chapter", 0},
                               {"chapter_status", Value::list()},
                               {"user_quest_num", quest["runs"].asInt()},
                               {"end_time", serverTimeText(quest["start"].asInt64() + kSeconds)}});
    if (difficulty > 0)
        record.set("user_quest_goals", quest["goals"].clone())
            .set("user_quest_rewards", rewardsOf(request, difficulty))
            .set("quest_step_stars", starsOf(difficulty));
    return record;
}

void info(Request& request) {
    if (!isOpen(request)) return request.reply();
    Value quest = questOf(request);
    const int chosen = request.payload["user_quest_diffculty"].asInt();
    if (chosen >= 1 && chosen <= 3 && quest["difficulty"].asInt() == 0)
        quest.set("difficulty", chosen).set("step", 1).set("goals", newGoals(request));
    request.reply(recordOf(request));
}

void rank(Request& request) {
    const Value quest = questOf(request);
    Value top = Value::list();
    request.reply(Value::map({{"quest_top_users", top}, {"rank", -1}, {"quest_star", quest["stars"].asInt64()}}));
}

/// A spin in the current step's room counts towards its goals; the last goal met pays the step's bag, and the last
/// step's the big box, which ends the run.
void countGoals(Spin& spin) {
    Request& request = spin.request;
    if (!isOpen(request)) return;
    Value quest = questOf(request);
    const int difficulty = quest["difficulty"].asInt();
    const int step = quest["step"].asInt();
    if (difficulty == 0 || step < 1 || step > kSteps || request.session.machineId != kRooms[step - 1]) return;

    Value goals = quest["goals"][step];
    Value updated = Value::map();
    bool done = true;
    for (int index = 1; index <= goals.size(); ++index) {
        Value goal = goals[index];
        const std::int64_t total = goal[2].asInt64();
        const std::int64_t before = goal[3].asInt64();
        const std::int64_t by = goal[1].asInt() == SpinTimes ? 1 : spin.totalBet();
        const std::int64_t now = std::min(total, before + by);
        if (now != before) {
            goal.set(3, now);
            updated.set(std::to_string(index), goal.clone());
        }
        done = done && now >= total;
    }
    Value block = Value::map();
    if (updated.size() > 0) block.set("update_goal", updated);
    if (done) {
        const Value rewards = rewardsOf(request, difficulty);
        const Value stars = starsOf(difficulty);
        Coins paid = rewards[step].asInt64();
        std::int64_t starsWon = stars[step].asInt64();
        if (step == kSteps) {
            paid += rewards[kSteps + 1].asInt64();
            starsWon += stars[kSteps + 1].asInt64();
            quest.set("difficulty", 0).set("runs", quest["runs"].asInt() + 1);
        }
        request.account().addCoins(paid);
        quest.set("step", step == kSteps ? 1 : step + 1).set("stars", quest["stars"].asInt64() + starsWon);
        block.set("complete_step", 1);
        spin.endsBatch = true;
    }
    if (block.size() > 0) spin.result.set("event_27", block);
}

void addRecord(Request& request, Value& reply) {
    if (!isOpen(request)) return;
    Value list = reply["event_list"].isList() ? reply["event_list"] : Value::list();
    reply.set(
        "event_list",
        list.push(Value::map(
            {{"event", kQuestEvent}, {"version", kVersion}, {"big_quest", false}, {"left_time", leftOf(request)}})));
}

void signUp(Handlers& on) {
    on.command("quest_info", info);
    on.command("quest_rank", rank);
    on.reply("login", addRecord);
    on.spin(countGoals);
    for (const auto& row : kRoomMachines)
        on.room(row.room, row.machine);
}

const Feature quest{"quest", signUp};

}
}
