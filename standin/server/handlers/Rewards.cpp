// Coins that the client grants on the device and then reports.

#include "server/Handlers.h"

#include <algorithm>

namespace standin {
namespace {

// An event of this number is paid once for the account; another number goes straight to the
// reported coins.
constexpr int kLikeEvent = 1;

Coins starterTaskReward(Account& account, int task) {
    const List<Coins> rewards{50'000, 50'000, 100'000};
    // The range is tested before the mark is made, so a task outside 1 to 3 leaves no mark. Task 3
    // pays 100,000 the first time and 0 after that.
    const bool due = task >= 1 && task <= rewards.size() && account.once("starter task", std::to_string(task));
    return due ? rewards[task] : 0;
}

Coins rewardFor(Request& request) {
    if (const Value task = request.payload["guide"]) return starterTaskReward(request.account(), task.asInt());
    if (request.payload["event"].asInt() == kLikeEvent) {
        if (request.state("fan_page")["liked"]) return 0;
        request.state("fan_page").set("liked", true);
    }
    // A missing or negative amount becomes 0, so a report cannot lower the balance.
    return std::max<Coins>(request.payload["coins"].asInt64(), 0);
}

void addCoins(Request& request) {
    request.account().addCoins(rewardFor(request));
    request.reply(Value::map({{"coins", request.account().coins()}}));
}

void tellFanCoins(Request& request) {
    request.reply(Value::map({{"fbf", request.state("fan_page")["liked"] ? 0 : 1}}));
}

void signUp(Handlers& on) {
    on.command("add_coins", addCoins);
    on.command("fb_fan_coins_available", tellFanCoins);
}

const Feature rewards{"rewards", signUp};

}
}
