// The sale of the day, a gift for a player who comes back after a while, and a quest's jackpot left to collect.

#include "server/Handlers.h"
#include "server/Levels.h"

namespace standin {
namespace {

constexpr int kFreeCoins = 1;
constexpr int kDaysAway = 3;
constexpr Coins kGiftCoins = 600'000;

/// Absent on a plain day.
Value saleOn(std::int64_t now) {
    const std::string date = serverTimeText(now).substr(5, 5);
    if (date == "12-25" || date == "01-01") return "grandFestival";
    if (date == "10-31" || date == "02-14") return "smallFestival";
    if (date.ends_with("-01")) return "month";
    // Day 0 was a Thursday.
    const List<Value> byWeekday{{}, "friday", {}, "sunday", "monday", {}, {}};
    return byWeekday[static_cast<int>(serverDay(now) % 7) + 1];
}

/// A gift is offered at every login until it is collected.
Value waitingGift(Request& request) {
    Value state = request.state("comeback");
    const std::int64_t today = serverDay(request.now());
    if (!state["gift"] && today - state["last_day"].asInt64(today) >= kDaysAway) {
        const Coins coins = platform::roundToInt64(kGiftCoins * coinRatio(request.account()));
        state.set("gift",
                  Value::map({{"mu_id", today}, {"mu_type", kFreeCoins}, {"mu_price", 2.99}, {"mu_coins", coins}}));
    }
    state.set("last_day", today);
    return state["gift"].clone();
}

void collectGift(Request& request) {
    Value state = request.state("comeback");
    if (state["gift"]["mu_id"] == request.payload["mu_id"])
        request.account().addCoins(state.take("gift")["mu_coins"].asInt64());
    // A quest's jackpot is paid once, and only what was won.
    Value jackpot = request.state("quest_jackpot");
    if (request.payload["quest_jp_coins"] && jackpot["coins"] == request.payload["quest_jp_coins"])
        request.account().addCoins(jackpot.take("coins").asInt64());
}

void signUp(Handlers& on) {
    on.reply("login", [](Request& request, Value& reply) {
        reply.set("sale_name", saleOn(request.now())).set("modify_user", waitingGift(request));
        // Offered at every login until it is collected.
        if (const Value won = request.state("quest_jackpot")["coins"]) reply.set("quest_jp_coins", won);
    });
    on.command("collect_modify_user", collectGift);
    on.ignore({"move_user_data"});
}

const Feature promotions{"promotions", signUp};

}
}
