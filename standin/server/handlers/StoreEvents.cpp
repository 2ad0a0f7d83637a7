// The timed store sales and the month card that the `events` option switches on: buy one get one (2), the sale that
// pays a pool at its end (5), the dated promotion whose pool is claimed at the login after it (7), the month card's
// daily claim (8) and the buy-one-get-N boost (9).

#include "server/StoreEvents.h"
#include "server/Levels.h"
#include "server/Sale.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace standin {
namespace {

constexpr int kBuyOneGetOne = 2;
constexpr int kTournament = 4;
constexpr int kEndingSale = 5;
constexpr int kDatedPool = 7;
constexpr int kMonthCard = 8;
constexpr int kBuyOneGetN = 9;
// The order here is the order of the records in the login reply.
constexpr int kStoreEvents[] = {kBuyOneGetOne, kEndingSale, kDatedPool, kMonthCard, kBuyOneGetN};

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSaleSeconds = kDay;
constexpr std::int64_t kCardDays = 30;
/// Event 9's boost, in the units of the sale ratios.
constexpr int kBoost = 300;
/// Event 5's pool: a base, and a share of what is bought while it runs.
constexpr Coins kEndingPoolBase = 1'000'000;
constexpr double kEndingPoolShare = 0.1;
constexpr Coins kCardCoins = 120'000;
constexpr int kCardVipPoints = 10;
constexpr int kEndedType = 1;
/// Event 7 runs for its three days.
constexpr std::int64_t kDatedSeconds = 3 * kDay;
constexpr Coins kDatedPoolBase = 2'000'000;

bool isSwitchedOn(const Request& request, int eventId) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, eventId) != on.end();
}

Value stateOf(Request& request, int eventId) {
    Value event = request.state("store_events").table(std::to_string(eventId));
    // The clock of an event starts when this account is first looked at with the event switched
    // on, be it at a login, a spin or a sale. Each account therefore has its own start and end.
    if (!event.has("start")) event.set("start", request.now());
    return event;
}

std::int64_t saleLeft(Request& request, const Value& event, int eventId = 0) {
    // Zero or less means over: a sale started at 1,000 ends at 87,400. Event 7 must be asked for
    // with its id, or it is given one day instead of three.
    return event["start"].asInt64() + (eventId == kDatedPool ? kDatedSeconds : kSaleSeconds) - request.now();
}

/// The first of the event's days, as yyyymmdd.
std::int64_t dateOf(std::int64_t seconds) {
    const std::time_t time = seconds;
    std::tm day{};
    gmtime_r(&time, &day);
    // The day is taken in UTC. The years of tm count from 1900 and its months from 0, so 118, 6
    // and 3 become 20180703.
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

std::optional<Value> datedRecord(Request& request) {
    const Value event = stateOf(request, kDatedPool);
    // An event that has been paid gives no record. Before that, the record shows the time left
    // while the event runs, and the pool to collect once it has ended.
    if (event["paid"]) return {};
    const std::int64_t left = saleLeft(request, event, kDatedPool);
    const Coins pool = kDatedPoolBase + event["bought"].asInt64();
    if (left <= 0) return Value::map({{"event", kDatedPool}, {"is_in_event", 0}, {"collect_pool", pool}});
    Value record = Value::map({{"event", kDatedPool},
                               {"is_in_event", 1},
                               {"left_time", left},
                               {"current_date", dateOf(event["start"].asInt64())}});
    if (event["bought"]) record.set("status", "pay");
    return record;
}

std::int64_t cardLeft(Request& request, const Value& card) {
    // A card that was not bought has no time left, which keeps the callers from working out a day
    // for it.
    if (!card["bought"]) return 0;
    return card["bought"].asInt64() + kCardDays * kDay - request.now();
}

/// The day of the card's life whose claim is due, counted from 1.
std::int64_t cardDay(Request& request, const Value& card) {
    // Days are counted from the moment of purchase and not from midnight: 90,000 seconds after it,
    // 1 + 1 gives day 2.
    return (request.now() - card["bought"].asInt64()) / kDay + 1;
}

Value cardRecord(Request& request, const Value& card) {
    Value record = Value::map({{"event", kMonthCard}, {"left_time", cardLeft(request, card)}, {"current_type", 0}});
    // The collect data is there just while a claim is due. The claim itself reads its coins from
    // this record, so what is shown and what is paid come from the same sum.
    if (card["claimed_day"].asInt64() < cardDay(request, card))
        record.set("collect_data", Value::map({{"pool", std::llround(kCardCoins * coinRatio(request.account()))},
                                               {"vip_points_delta", kCardVipPoints}}));
    return record;
}

Coins endingPool(const Value& event) {
    return kEndingPoolBase + event["bought"].asInt64();
}

// An empty result keeps the event out of the list.
std::optional<Value> recordOf(Request& request, int eventId) {
    if (eventId == kDatedPool) return datedRecord(request);
    if (eventId == kMonthCard) {
        const Value card = stateOf(request, kMonthCard);
        if (cardLeft(request, card) <= 0) return {};
        return cardRecord(request, card);
    }
    Value event = stateOf(request, eventId);
    const std::int64_t left = saleLeft(request, event);
    if (eventId == kEndingSale) {
        if (event["paid"]) return {};
        // Unlike the other sales, this one stays in the list after its end until its pool is
        // collected, so that a player who was away still learns of it.
        if (left <= 0) return Value::map({{"event", kEndingSale}, {"type", kEndedType}, {"pool", endingPool(event)}});
        return Value::map({{"event", kEndingSale}, {"type", 0}, {"left_time", left}});
    }
    if (left <= 0) return {};
    Value record = Value::map({{"event", eventId}, {"left_time", left}});
    if (eventId == kBuyOneGetN) record.set("event_sale", kBoost);
    return record;
}

void addRecords(Request& request, Value& reply) {
    // Records that another handler has already put in the list are kept, and these are added
    // behind them.
    Value list = reply["event_list"].isList() ? reply["event_list"] : Value::list();
    for (const int eventId : kStoreEvents)
        if (isSwitchedOn(request, eventId))
            if (std::optional<Value> record = recordOf(request, eventId)) list.push(*record);
    reply.set("event_list", list);
}

/// Event 5 tells of its end at the first spin after it.
void endSale(Spin& spin) {
    Request& request = spin.request;
    if (!isSwitchedOn(request, kEndingSale)) return;
    Value event = stateOf(request, kEndingSale);
    // The push is sent once, and not at all if the pool was collected first. The mark does not
    // touch the login record, which goes on until the pool is paid.
    if (event["told"] || event["paid"] || saleLeft(request, event) > 0) return;
    event.set("told", true);
    request.push("event_stop", Value::map({{"event", kEndingSale}, {"type", kEndedType}, {"pool", endingPool(event)}}));
}

void onSale(Sale& sale) {
    Request& request = sale.request;
    if (sale.product.starts_with("monthcard") && isSwitchedOn(request, kMonthCard)) {
        Value card = stateOf(request, kMonthCard);
        // Buying again starts another 30 days from now and forgets the last claim, so a claim is
        // due at once.
        card.set("bought", request.now()).set("claimed_day", 0);
        sale.addEvent(cardRecord(request, card));
        // A month card ends here and does not feed the pools below.
        return;
    }
    if (sale.coins <= 0) return;
    if (isSwitchedOn(request, kBuyOneGetOne) && sale.prefix.starts_with("event2")) {
        const Value event = stateOf(request, kBuyOneGetOne);
        // Leaving here once the offer is over also skips the pools for this sale.
        if (saleLeft(request, event) <= 0) return;
        // The free pack's coins come with the purchase; the client shows them in its collect dialog.
        request.account().addCoins(sale.coins);
        sale.reply.set("event", Value::map({{"event", kBuyOneGetOne}, {"pool", sale.coins}}));
    }
    // The pools of events 5 and 7 grow by a share of what is bought while they run.
    for (const int eventId : {kEndingSale, kDatedPool}) {
        if (!isSwitchedOn(request, eventId)) continue;
        Value event = stateOf(request, eventId);
        // A tenth of the pack is added to each running pool: 2,000,000 coins bought add 200,000.
        // The free pack of event 2 is not counted. Sales after the end add nothing, so the pool
        // shown then is the one that is paid.
        if (saleLeft(request, event, eventId) > 0)
            event.set("bought", event["bought"].asInt64() + std::llround(sale.coins * kEndingPoolShare));
    }
}

void signUp(Handlers& on) {
    on.reply("login", addRecords);
    on.spin(endSale);
    on.sale(onSale);
}

const Feature storeEvents{"store_events", signUp};

}

bool hasOwnRecords(int eventId) {
    return eventId == kTournament || eventId == kBlastEvent || eventId == kQuestEvent || eventId == kBoxLadderEvent ||
           eventId == kNewPlayerQuestEvent || std::ranges::find(kStoreEvents, eventId) != std::end(kStoreEvents);
}

void collectOwnEvent(Request& request, int eventId, Value& reply) {
    // Tournaments do not depend on the events option, so they are handed on before it is tested.
    if (eventId == kTournament) return collectTournament(request);
    if (!isSwitchedOn(request, eventId)) return;
    Account& account = request.account();
    if (eventId == kEndingSale) {
        Value event = stateOf(request, kEndingSale);
        // A claim that comes too early or a second time changes nothing and leaves the reply as it
        // was.
        if (event["paid"] || saleLeft(request, event) > 0) return;
        account.addCoins(endingPool(event));
        event.set("paid", true);
        return;
    }
    if (eventId == kDatedPool) {
        Value event = stateOf(request, kDatedPool);
        if (event["paid"] || saleLeft(request, event, kDatedPool) > 0) return;
        // The same sum that the login record shows as collect_pool.
        account.addCoins(kDatedPoolBase + event["bought"].asInt64());
        event.set("paid", true);
        return;
    }
    if (eventId != kMonthCard) return;
    Value card = stateOf(request, kMonthCard);
    // This must come before the claim is read, because the record has no collect data when no
    // claim is due.
    if (cardLeft(request, card) <= 0 || card["claimed_day"].asInt64() >= cardDay(request, card)) return;
    const Value claim = cardRecord(request, card)["collect_data"];
    account.addCoins(claim["pool"].asInt64());
    // Set after the claim is read; set earlier, it would make the record leave the claim out. The
    // mark jumps to today, so days that were missed are not paid later.
    card.set("claimed_day", cardDay(request, card));
    Value vip = request.state("vip");
    vip.set("points", vip["points"].asInt() + kCardVipPoints);
    reply.set("vip_level", account.vipLevel()).set("vip_points", vip["points"]).set("vip_points_delta", kCardVipPoints);
}

}
