// VIP points and tiers, the machines of the VIP room, and its tickets and reward wheel.

#include "server/Levels.h"
#include "server/Sale.h"
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

enum Prize { kDoubleCoins = 1, kLevelUp, kRespin, kFasterBonus, kTask, kCoins, kPoint };

const List<double> kPrizeWeights{1, 4, 15, 15, 10, 35, 20};
constexpr int kPointsPerDollar = 4;
constexpr int kSpinsPerTicket = 25;
constexpr int kVeteranTickets = 3;
constexpr Coins kWheelCoins = 250'000;

void addPoints(Account& account, int gained) {
    const List<int> thresholds = account.economy() == 2 ? List<int>{0, 150, 4000, 30'000, 150'000, 500'000, 2'000'000}
                                                        : List<int>{0, 100, 2000, 10'000, 100'000};
    Value vip = account.state("vip");
    const int points = vip["points"].asInt() + gained;
    const int reached = static_cast<int>(std::ranges::count_if(thresholds, [&](int least) { return points >= least; }));
    vip.set("points", points).set("level", std::max(reached, account.vipLevel()));
}

Value standing(Account& account) {
    return Value::map({{"vip_level", account.vipLevel()}, {"vip_points", account.state("vip")["points"].asInt()}});
}

void setUp(Request& request) {
    if (request.account().isVeteran()) request.state("vip").set("tickets", kVeteranTickets).set("greeted", 1);
}

/// The room has machines only in the editions of the first family, and only before the card's economy.
void onLogin(Request& request, Value& reply) {
    const std::string package = request.payload["package"].asText();
    const bool firstFamily = package.find(".classic") != package.npos || package.find(".orvane") != package.npos;
    request.state("vip").set("has_room", firstFamily && request.account().economy() < 2);
    reply.merge(standing(request.account()));
}

void onSale(Sale& sale) {
    Account& account = sale.request.account();
    const int gained = (sale.cents + 99) / 100 * kPointsPerDollar * account.vipLevel();
    addPoints(account, gained);
    sale.reply.merge(standing(account)).set("vip_points_delta", gained);
}

void describeRoom(Request& request, Value& reply) {
    List<int> ids = request.server.machineIds();
    ids.removeIf([&](int id) { return !vipRoomLevel(request, id); });
    std::ranges::stable_sort(ids, {}, [&](int id) { return *vipRoomLevel(request, id); });
    Value machines = Value::list();
    for (int id : ids)
        machines.push(Value::list({id, machines.size(), 0, vipRoomLevel(request, id), 0}));

    const Value vip = request.state("vip");
    reply.set("vip_theme_info", machines)
        .set("vip_bonus_tickets", vip["tickets"].asInt())
        .set("special_bonus_status", vip["faster_until"].asInt64() > request.now() ? 1 : 0)
        .set("first_reward_vip", vip["greeted"].asInt());
}

Value addTickets(Request& request, int count) {
    Value vip = request.state("vip");
    vip.set("tickets", vip["tickets"].asInt() + count);
    return Value::map({{"voucher_count", vip["tickets"]}});
}

void countSpin(Spin& spin) {
    Value vip = spin.request.state("vip");
    if (spin.isFree || !vip["has_room"]) return;
    vip.set("spins", vip["spins"].asInt() + 1);
    if (vip["spins"].asInt() % kSpinsPerTicket == 0) spin.request.push("reward_tickets", addTickets(spin.request, 1));
}

/// The first machine that a player leaves brings a ticket, and with it the way into the room.
void onThemeQuit(Request& request) {
    const bool isFirst = !request.state("vip")["greeted"];
    request.state("vip").set("greeted", 1);
    request.reply(addTickets(request, isFirst ? 1 : 0).set("first_reward_vip", 1));
}

/// Fixed when it is announced, since the client pays what it was told.
void announceWheel(Request& request) {
    const Account& account = request.account();
    const Coins coins = platform::roundToInt64(kWheelCoins * coinRatio(account) * account.vipLevel());
    request.state("vip").set("wheel_coins", coins);
    request.reply(Value::map({{"vip_bonus_coins", coins}}));
}

/// Halves what is left of the wait for the hourly bonus. The client counts from when it was last told of the wait.
Value hastenBonus(Request& request) {
    Value bonus = request.state("hourly_bonus");
    const std::int64_t left = std::max<std::int64_t>(bonus["ready_at"].asInt64() - request.now(), 0) / 2;
    if (left > 0) bonus.set("ready_at", request.now() + left);
    request.state("vip").set("faster_until", request.now() + left);
    return Value::map({{"left_time", request.now() + left - bonus["told_at"].asInt64(request.now())}});
}

/// Gives the prize's data. The client asks for a level's experience itself.
Value givePrize(Request& request, int prize) {
    Account& account = request.account();
    if (prize == kDoubleCoins) account.addCoins(account.coins());
    if (prize == kCoins) account.addCoins(request.state("vip")["wheel_coins"].asInt64());
    if (prize == kFasterBonus) return hastenBonus(request);
    if (prize != kPoint) return Value::map();
    addPoints(account, 1);
    return standing(account);
}

/// A test picks the prize with `next_prize`.
void spinWheel(Request& request) {
    Value vip = request.state("vip");
    if (vip["tickets"].asInt() < 1) return request.reply(Value::map({{"vip_bonus_id", static_cast<int>(kTask)}}));
    const int prize = vip.take("next_prize").asInt(request.random().weighted(kPrizeWeights));
    request.reply(Value::map({{"vip_bonus_id", prize}, {"vip_bonus_data", givePrize(request, prize)}}));
    request.push("reward_tickets", addTickets(request, prize == kRespin ? 0 : -1));
}

void signUp(Handlers& on) {
    on.newAccount(setUp);
    on.reply("login", onLogin);
    on.reply("enter_lobby_short", describeRoom);
    on.sale(onSale);
    on.spin(countSpin);
    on.command("quit_theme_lobby", onThemeQuit);
    on.command("vip_bonus_enter", announceWheel);
    on.command("vip_bonus_spin", spinWheel);
}

const Feature vip{"vip", signUp};

}
}
