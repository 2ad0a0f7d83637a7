// The timed events that the `events` option switches on: their records at login, the shared pool that spins fill and
// its claim, the level challenge that level-ups start and win, and the candy bonus on coin packs.

#include "server/Levels.h"
#include "server/Sale.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <cmath>

namespace standin {
namespace {

constexpr int kSharedPool = 0;
constexpr int kLevelChallenge = 1;
constexpr int kCandyBonus = 10;
constexpr int kCandyRates[] = {100, 150, 200};
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kPoolSeconds = 2 * 3600;
constexpr std::int64_t kHolidaySeconds = 3 * kDay;
/// The share of each bet that the shared pool keeps.
constexpr double kPoolShare = 0.05;
constexpr Coins kChallengePrize = 30'000'000;
/// The levels that a started challenge asks for.
constexpr int kChallengeLevels = 3;

std::int64_t secondsOf(int eventId) {
    if (eventId == kSharedPool) return kPoolSeconds;
    if (eventId == kLevelChallenge) return kDay;
    return kHolidaySeconds;
}

bool isSwitchedOn(const Request& request, int eventId) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, eventId) != on.end();
}

/// The event's own table; its clock starts at the first look.
Value eventState(Request& request, int eventId) {
    Value event = request.state("events").table(std::to_string(eventId));
    if (!event.has("start")) event.set("start", request.now());
    return event;
}

std::int64_t leftOf(Request& request, const Value& event, int eventId) {
    return event["start"].asInt64() + secondsOf(eventId) - request.now();
}

/// What an event's record carries besides its id and time.
Value fieldsOf(int eventId, std::int64_t left, const Value& event) {
    switch (eventId) {
    case kSharedPool: return Value::map({{"type", 0}, {"pool", event["pool"].asInt64()}, {"event_status", 1}});
    case 10: return Value::map({{"order", 3}});
    case 11: return Value::map({{"order", 7}});
    case 17: return Value::map({{"dt_pop", true}});
    case 12:
        return Value::map({{"order", 7},
                           {"left_days", std::max<std::int64_t>(1, (left + kDay - 1) / kDay)},
                           {"thanksgiving_3", 0},
                           {"tg2_tripple", 1}});
    default: return Value::map();
    }
}

void addRecords(Request& request, Value& reply) {
    Value list = reply["event_list"].isList() ? reply["event_list"] : Value::list();
    for (const int eventId : request.server.options().events) {
        // The challenge begins with a level-up, not at login.
        if (eventId == kLevelChallenge && !request.state("events").has("1")) continue;
        if (hasOwnRecords(eventId)) continue;
        const Value event = eventState(request, eventId);
        const std::int64_t left = leftOf(request, event, eventId);
        if (left <= 0 || event["ended"]) continue;
        Value record = fieldsOf(eventId, left, event);
        if (eventId == kLevelChallenge) record = event["record"].clone();
        list.push(record.set("event", eventId).set("left_time", left));
    }
    reply.set("event_list", list);
}

/// The pool grows with each paid spin; the first spin after its end closes it.
void fillPool(Spin& spin) {
    Request& request = spin.request;
    if (!isSwitchedOn(request, kSharedPool)) return;
    Value event = eventState(request, kSharedPool);
    if (event["ended"]) return;
    if (leftOf(request, event, kSharedPool) <= 0) {
        event.set("ended", true);
        request.push(
            "event_stop",
            Value::map({{"event", kSharedPool}, {"type", 0}, {"pool", event["pool"].asInt64()}, {"event_status", 1}}));
        return;
    }
    if (spin.isFree) return;
    const Coins pool = event["pool"].asInt64() + std::llround(spin.totalBet() * kPoolShare);
    event.set("pool", pool);
    Value records = spin.result["event_list"].isList() ? spin.result["event_list"] : Value::list();
    spin.result.set("event_list", records.push(Value::map({{"event", kSharedPool}, {"pool", pool}})));
}

void collect(Request& request) {
    const int eventId = request.payload["event"].asInt(-1);
    Value reply = Value::map({{"event", eventId}});
    if (hasOwnRecords(eventId)) {
        collectOwnEvent(request, eventId, reply);
        return request.reply(reply);
    }
    Value event = request.state("events")[std::to_string(eventId)];
    if (eventId == kSharedPool && event["ended"] && !event["paid"]) {
        request.account().addCoins(event["pool"].asInt64());
        event.set("paid", true);
        reply.set("coins", request.account().coins());
    }
    request.reply(reply);
}

/// A level-up starts the challenge; reaching its level in time wins it, and the prize is paid here, since the client
/// adds it on its own.
void challenge(Request& request, Value& record) {
    if (!isSwitchedOn(request, kLevelChallenge)) return;
    Value events = request.state("events");
    const int level = request.account().level();
    if (!events.has("1")) {
        Value event = eventState(request, kLevelChallenge);
        const Coins prize = std::llround(kChallengePrize * coinRatio(request.account()));
        event.set("target", level + kChallengeLevels)
            .set("record", Value::map({{"type", 0}, {"pool", prize}}))
            .set("prize", prize);
        record.set("event", event["record"].clone().set("event", kLevelChallenge).set("left_time", kDay));
        return;
    }
    Value event = events["1"];
    if (event["ended"] || level < event["target"].asInt() || leftOf(request, event, kLevelChallenge) <= 0) return;
    event.set("ended", true);
    request.account().addCoins(event["prize"].asInt64());
    record.set("event", Value::map({{"event", kLevelChallenge}, {"type", 1}, {"pool", event["prize"]}}));
}

/// While the candy bonus runs, each coin pack comes with a bonus of one of its rates, paid with the pack.
void addCandyBonus(Sale& sale) {
    Request& request = sale.request;
    if (!isSwitchedOn(request, kCandyBonus) || sale.coins <= 0 || sale.product.starts_with("monthcard")) return;
    const Value event = eventState(request, kCandyBonus);
    if (leftOf(request, event, kCandyBonus) <= 0) return;
    const int rate = kCandyRates[request.random().between(0, 2)];
    const Coins bonus = std::llround(static_cast<double>(sale.coins) * rate / 100);
    request.account().addCoins(bonus);
    sale.reply.set("halloween_rate", rate).set("halloween_coins", bonus);
}

void signUp(Handlers& on) {
    on.reply("login", addRecords);
    on.spin(fillPool);
    on.levelUp(challenge);
    on.sale(addCandyBonus);
    on.command("collect_event_bonus", collect);
}

const Feature events{"events", signUp};

}
}
