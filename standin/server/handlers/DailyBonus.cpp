// The daily bonus. It waits in the store, except in the edition that pays it on a wheel.

#include "server/Handlers.h"
#include "server/Levels.h"

namespace standin {
namespace {

constexpr std::string_view kWheelPackage = "com.example.slots.daily";
constexpr Coins kCoinsPerLevel = 1000;
const List<Coins> kSegments{500'000, 10'000,  250'000, 12'000, 120'000, 15'000,
                            100'000, 150'000, 75'000,  20'000, 50'000,  25'000};
const List<Coins> kStreak{10'000, 20'000, 30'000, 40'000, 50'000, 60'000, 100'000};

/// The amount that the store of the player's economy shows.
Coins storeBonus(const Account& account) {
    const int vip = account.vipLevel();
    if (account.economy() == 2)
        return platform::roundToInt64(dailyBonusRatio(account) * List<int>{1, 2, 4, 7, 10, 20, 40}.clamped(vip) *
                                      200'000);
    return platform::roundToInt64(coinRatio(account) * List<int>{1, 2, 5, 8, 20}.clamped(vip) * 100'000);
}

bool isWaiting(Request& request) {
    return request.state("daily_bonus")["day"].optInt64() != serverDay(request.now());
}

/// The day of the streak that today's bonus is, from 1 to 7.
int streakDay(Request& request) {
    const Value state = request.state("daily_bonus");
    return state["day"] == serverDay(request.now()) - 1 ? state["streak"].asInt() % kStreak.size() + 1 : 1;
}

/// The wheel's offer is made once, and stands until it is collected, though a day turns or a level is gained meanwhile:
/// the client pays what it was shown.
Value wheelBonus(Request& request) {
    Value state = request.state("daily_bonus");
    if (!state["offer"]) {
        const Coins drawn = request.random().pick(kSegments);
        const int day = streakDay(request);
        const Coins level = kCoinsPerLevel * request.account().level();
        state.set("offer_day", day)
            .set("offer", Value::map({{"base_bonus", drawn},
                                      {"return_bonus", kStreak[day]},
                                      {"level_bonus", level},
                                      {"total_bonus", drawn + kStreak[day] + level},
                                      {"bonus_list", kSegments}}));
    }
    return state["offer"].clone();
}

void announce(Request& request, Value& reply) {
    const bool onWheel = static_cast<bool>(request.state("daily_bonus")["on_wheel"]);
    reply.set("need_daily_bonus", isWaiting(request) && !onWheel ? 1 : 0);
    if (isWaiting(request) && onWheel) reply.merge(wheelBonus(request));
}

void collect(Request& request) {
    Account& account = request.account();
    if (Value state = request.state("daily_bonus"); isWaiting(request)) {
        const bool onWheel = static_cast<bool>(state["on_wheel"]);
        const Coins bonus = onWheel ? wheelBonus(request)["total_bonus"].asInt64() : storeBonus(account);
        account.addCoins(bonus);
        allowVideoDouble(request, bonus);
        state.set("streak", onWheel ? state["offer_day"].asInt() : streakDay(request))
            .set("day", serverDay(request.now()))
            .erase("offer");
    }
    request.reply(Value::map({{"coins", account.coins()}}));
}

void signUp(Handlers& on) {
    on.command("collect_daily_bonus", collect);
    on.reply("login", [](Request& request, Value&) {
        request.state("daily_bonus").set("on_wheel", request.payload["package"].asText() == kWheelPackage);
    });
    on.reply("enter_lobby_short", announce);
    on.reply("collect_special_bonus", announce);
}

const Feature dailyBonus{"daily_bonus", signUp};

}
}
