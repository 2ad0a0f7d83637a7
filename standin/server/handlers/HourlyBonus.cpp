// The hourly bonus, the pay wheel of every fifth one, and the extra mega bonus.

#include "server/Levels.h"
#include "server/Sale.h"

#include <algorithm>
#include <numeric>

namespace standin {
namespace {

constexpr std::int64_t kWait = 3600;
constexpr std::int64_t kEarlyBirdWindow = 300;
constexpr int kCycleLength = 5;
constexpr int kGoldenMultiple = 10;
constexpr int kCentsPerVipPoint = 10;
/// In hundredths of the hourly bonus; the first is the top prize.
const List<int> kWheel{5000, 300, 800, 400, 1500, 200, 600, 1000, 300, 2000, 400, 800, 200, 1200, 500};

Coins baseBonus(const Account& account) {
    constexpr Coins kStep = 100;
    return platform::roundToInt64((account.economy() == 2 ? 1000 : 200) * coinRatio(account)) * kStep;
}

Coins earlyBird(Coins base) {
    return base / 10;
}

Coins vipShare(const Account& account, Coins amount) {
    const List<int> percents =
        account.economy() == 2 ? List<int>{10, 15, 30, 50, 60, 100, 150} : List<int>{0, 10, 30, 50, 100};
    return platform::roundToInt64(static_cast<double>(amount) * percents.clamped(account.vipLevel()) / 100);
}

/// The number of the next bonus, from 1.
int bonusCount(Request& request) {
    return request.state("hourly_bonus")["collected"].asInt() + 1;
}

/// Negative once the bonus is ready.
std::int64_t secondsLeft(Request& request) {
    return request.state("hourly_bonus")["ready_at"].asInt64(request.now() - kEarlyBirdWindow) - request.now();
}

void announce(Request& request, Value& reply) {
    // The client pays itself what it was told last, even if the player has risen since.
    Value state = request.state("hourly_bonus");
    const Coins base = reply["special_base_bonus"].asInt64(baseBonus(request.account()));
    state.set("base", base).set("told_at", request.now());

    const std::int64_t left = secondsLeft(request);
    const std::int64_t offset = std::clamp<std::int64_t>(-left, 0, kEarlyBirdWindow);
    reply.set("special_base_bonus", base)
        .set("special_bonus_count", bonusCount(request))
        .set("special_early_bird_bonus", earlyBird(base) * (kEarlyBirdWindow - offset) / kEarlyBirdWindow)
        .set("early_bird_bonus_offset", offset);
    const bool isMega = bonusCount(request) % kCycleLength == 0;
    if (left > 0) reply.set(isMega ? "special_mega_bonus_next_time" : "special_bonus_next_time", left);
}

Coins sum(const List<Coins>& parts) {
    return std::accumulate(parts.begin(), parts.end(), Coins{0});
}

/// The segment's prize, its VIP share and its level share.
List<Coins> wheelWin(const Account& account, Coins base, int segment) {
    const Coins prize = base * kWheel[segment] / 100;
    return {prize, vipShare(account, prize), prize * std::min(account.level(), 100) / 100};
}

/// Pays the free wheel, and sets the golden one aside for its purchase.
Value spinWheels(Request& request, Coins base) {
    const int free = request.random().between(1, kWheel.size());
    const int golden = request.random().between(1, kWheel.size());
    const List<Coins> freeWin = wheelWin(request.account(), base, free);
    const List<Coins> goldenWin = wheelWin(request.account(), base * kGoldenMultiple, golden);
    request.account().addCoins(sum(freeWin));
    request.state("hourly_bonus").set("golden", sum(goldenWin));
    return Value::map({{"mega_wheel", kWheel},
                       {"mega_wheel_index", free},
                       {"wheel_total_bonus", freeWin},
                       {"mega_golden_wheel_index", golden},
                       {"golden_mul", kGoldenMultiple},
                       {"vip_points", (request.payload["buy_price"].asInt() + 1) / kCentsPerVipPoint},
                       {"golden_wheel_total_bonus", goldenWin}});
}

void collect(Request& request) {
    if (secondsLeft(request) > 0) return request.reply();
    Value state = request.state("hourly_bonus");
    Value reply = Value::map();
    const Coins base = state["base"].asInt64(baseBonus(request.account()));
    if (request.payload["buy_price"] && bonusCount(request) % kCycleLength == 0) {
        reply.set("special_mega_info", spinWheels(request, base)).set("special_base_bonus", base);
    } else {
        const Coins claimed = request.payload["special_early_bird_bonus"].asInt64();
        request.account().addCoins(base + std::clamp<Coins>(claimed, 0, earlyBird(base)));
    }
    state.set("collected", bonusCount(request)).set("ready_at", request.now() + kWait);
    request.reply(reply);
}

void payExtraBonus(Request& request) {
    const Value extra = request.state("hourly_bonus").take("extra");
    request.account().addCoins(extra["total"].asInt64());
}

/// The bonus is kept until it is collected, so that it outlasts a kill.
Value grantExtraBonus(Request& request) {
    payExtraBonus(request);
    const Account& account = request.account();
    const Coins base = baseBonus(account);
    const int multiple = request.random().pick(List<int>{3, 6, 10});
    const Coins multiplied = (base + earlyBird(base)) * multiple;
    const Value fields = Value::map({{"special_base_bonus", base},
                                     {"special_early_bird_bonus", earlyBird(base)},
                                     {"vip_level", account.vipLevel()},
                                     {"special_mega_multiple", multiple}});
    request.state("hourly_bonus")
        .set("extra", Value::map({{"fields", fields}, {"total", multiplied + vipShare(account, multiplied)}}));
    return fields.clone();
}

void sell(Sale& sale) {
    if (sale.product == "megabonus") sale.reply.merge(grantExtraBonus(sale.request));
    if (sale.tag == "pay_wheel") sale.coins = sale.request.state("hourly_bonus").take("golden").asInt64(sale.coins);
}

void signUp(Handlers& on) {
    on.command("collect_special_bonus", collect);
    on.command("extra_mega_bonus", [](Request& request) { request.reply(grantExtraBonus(request)); });
    on.command("collect_extra_mega_bonus", [](Request& request) {
        payExtraBonus(request);
        request.reply();
    });
    on.reply("collect_special_bonus", announce);
    on.reply("enter_lobby_short", [](Request& request, Value& reply) {
        announce(request, reply);
        if (const Value extra = request.state("hourly_bonus")["extra"])
            request.push("extra_mega_bonus", extra["fields"]);
    });
    on.sale(sell);
    // A level-up tells the hourly bonus's new base, which grows with the level, as its dialog shows it. The client pays
    // itself that base from then on, so the collect pays it too.
    on.levelUp([](Request& request, Value& record) {
        const Coins base = baseBonus(request.account());
        record.set("special_base_bonus", base);
        request.state("hourly_bonus").set("base", base);
    });
}

const Feature hourlyBonus{"hourly_bonus", signUp};

}
}
