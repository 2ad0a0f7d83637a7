// The daily tasks: five a day, and a reward once all are done. The client counts nothing; this only lists them.

#include "server/Handlers.h"
#include "server/Levels.h"

namespace standin {
namespace {

constexpr int kTasks = 5;
constexpr int kLinesOfATypicalBet = 50;
/// In typical total bets.
constexpr int kRewardBets = 5;
constexpr int kVipReward = 20;

struct Task {
    const char* name;
    int target;
};
// The rows must number exactly kTasks: one more does not compile, and one fewer leaves a row with
// a null name that list would still send.
const Task kDay[kTasks] = {
    {"dt_count_spin", 50}, {"dt_count_bw", 3}, {"dt_count_max_bet", 10}, {"dt_count_fs", 1}, {"dt_count_csb", 2},
};

void list(Request& request) {
    // Progress is kept by task name, so renaming a task loses its count; a task with no count yet
    // is listed as 0.
    const Value progress = request.state("daily_tasks")["progress"];
    Value tasks = Value::list();
    for (const Task& task : kDay)
        tasks.push(Value::map(
            {{"task_name", task.name}, {"task_progress", progress[task.name].asInt()}, {"task_target", task.target}}));
    // This only quotes the reward and pays nothing. A default bet of 1,000 gives 1,000 * 50 * 5 =
    // 250,000 coins.
    const Coins reward = defaultBet(request.account().level()) * kLinesOfATypicalBet * kRewardBets;
    request.reply(Value::map({{"list", tasks}, {"coin_reward", reward}, {"vip_reward", kVipReward}}));
}

void addStatus(Request&, Value& reply) {
    reply.set("task_status", Value::map({{"task_progress", 0}, {"task_total", kTasks}, {"can_share", 1}}));
}

void signUp(Handlers& on) {
    on.command("get_tasks_list", list);
    on.ignore({"fb_task_share"});
    on.reply("login", addStatus);
}

const Feature dailyTasks{"daily_tasks", signUp};

}
}
