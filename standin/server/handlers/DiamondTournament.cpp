// The diamond tournament that the `events` option switches on as event 4: the player joins for a while, free at first
// and then for the "diamondking" product, spins earn diamonds, the best round is ranked, and the prize of that rank is
// listed after the end until it is collected.

#include "server/Leaderboards.h"
#include "server/Sale.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

constexpr int kTournament = 4;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kTournamentSeconds = kDay;
/// Joining closes this long before the end.
constexpr std::int64_t kJoinCloses = 3600;
constexpr std::int64_t kRoundSeconds = 1800;
/// Diamonds per million of total bet.
constexpr double kDiamondsPerMillion = 40;
/// The rank that a round of no diamonds gets, and how many diamonds lift it one place.
constexpr int kLowestRank = 800;
constexpr int kDiamondsPerPlace = 5;

enum OtherType { kJoined = 1, kRankData = 2, kRoundOver = 3, kPrizes = 4 };
enum PopWin { kIntroduce = 1, kClaim = 3 };

struct Place {
    int last;
    Coins coins;
};
constexpr Place kPrizeTable[] = {{1, 500'000'000}, {5, 20'000'000}, {20, 5'000'000},
                                 {100, 1'000'000}, {200, 200'000},  {500, 50'000}};

bool isSwitchedOn(const Request& request) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, kTournament) != on.end();
}

Value stateOf(Request& request) {
    Value event = request.state("tournament");
    if (!event.has("start")) event.set("start", request.now());
    return event;
}

std::int64_t leftOf(Request& request, const Value& event) {
    return event["start"].asInt64() + kTournamentSeconds - request.now();
}

std::int64_t roundLeft(Request& request, const Value& event) {
    return event["joined_at"].asInt64() + kRoundSeconds - request.now();
}

int rankOf(std::int64_t diamonds) {
    return std::max<std::int64_t>(1, kLowestRank - diamonds / kDiamondsPerPlace);
}

Coins prizeOf(int rank) {
    for (const Place& place : kPrizeTable)
        if (rank <= place.last) return place.coins;
    return 0;
}

/// The round that runs is ranked as it goes: once it beats the best, it is the best.
std::int64_t bestOf(const Value& event) {
    return std::max(event["best"].asInt64(), event["diamonds"].asInt64());
}

Value rankBlock(const Value& event) {
    const std::int64_t current = event["diamonds"].asInt64();
    const std::int64_t best = bestOf(event);
    const int bestRank = rankOf(best);
    Value block = Value::map({{"event", kTournament},
                              {"dk_best_d", best},
                              {"dk_best_r", bestRank},
                              {"dk_cur_diamonds", current},
                              {"dk_cur_rank", rankOf(current)}});
    // The two players just above the best round.
    for (int step : {1, 2})
        block.set(fmt::format("dk_up_{}_d", step), best + step * kDiamondsPerPlace)
            .set(fmt::format("dk_up_{}_r", step), std::max(1, bestRank - step));
    return block;
}

/// Closes a round whose time is up, keeping its diamonds when they beat the best.
void closeRound(Request& request, Value& event) {
    if (!event["joined"] || roundLeft(request, event) > 0) return;
    event.set("joined", false).set("best", bestOf(event));
    request.push("event_other",
                 Value::map({{"event", kTournament}, {"type", kRoundOver}, {"dk_cur_diamonds", event["diamonds"]}}));
}

Value prizeEntry(const Value& event) {
    const int rank = rankOf(bestOf(event));
    return Value::map({{"dk_get_coins_id", event["start"]}, {"coins", prizeOf(rank)}, {"dk_cur_rank", rank}});
}

void addRecord(Request& request, Value& reply) {
    if (!isSwitchedOn(request)) return;
    Value event = stateOf(request);
    Value list = reply["event_list"].isList() ? reply["event_list"] : Value::list();
    const std::int64_t left = leftOf(request, event);
    if (left <= 0) {
        if (event["paid"] || bestOf(event) == 0) return;
        // The login lists the prize, so no spin tells of it again.
        event.set("told", true);
        const Value prize = prizeEntry(event);
        list.push(Value::map({{"event", kTournament},
                              {"dk_is_in_event", false},
                              {"dk_get_coins_id", prize["dk_get_coins_id"]},
                              {"dk_pop_win", Value::map({{"dk_pop_win_type", kClaim},
                                                         {"coins", prize["coins"]},
                                                         {"dk_cur_rank", prize["dk_cur_rank"]}})}}));
        reply.set("event_list", list);
        return;
    }
    Value record = Value::map({{"event", kTournament},
                               {"dk_is_in_event", true},
                               {"dk_left_time", left},
                               {"dk_left_join_time", left - kJoinCloses},
                               {"dk_is_join", static_cast<bool>(event["joined"])},
                               {"dk_join_count", event["joins"].asInt()},
                               {"dk_is_all_free", 0},
                               {"dk_data_str", "tomorrow"},
                               {"dk_cur_diamonds", event["diamonds"].asInt64()}});
    if (event["joined"]) record.set("dk_in_left_time", roundLeft(request, event));
    if (!event["greeted"]) {
        event.set("greeted", true);
        record.set("dk_pop_win", Value::map({{"dk_pop_win_type", kIntroduce}}));
    }
    reply.set("event_list", list.push(record));
}

Value join(Request& request) {
    Value event = stateOf(request);
    event.set("joined", true)
        .set("joined_at", request.now())
        .set("diamonds", 0)
        .set("joins", event["joins"].asInt() + 1);
    return Value::map({{"event", kTournament},
                       {"type", kJoined},
                       {"dk_join_count", event["joins"]},
                       {"dk_in_left_time", kRoundSeconds}});
}

bool mayJoin(Request& request, const Value& event) {
    return isSwitchedOn(request) && !event["joined"] && leftOf(request, event) > kJoinCloses;
}

void joinFree(Request& request) {
    const Value event = stateOf(request);
    // Only the first join is free.
    if (mayJoin(request, event) && event["joins"].asInt() == 0) request.push("event_other", join(request));
}

void tellRank(Request& request) {
    if (!isSwitchedOn(request)) return;
    request.push("event_other", rankBlock(stateOf(request)).set("type", kRankData));
}

void joinPaid(Sale& sale) {
    if (sale.product != "diamondking" || !mayJoin(sale.request, stateOf(sale.request))) return;
    const Value joined = join(sale.request);
    sale.reply.set("dk_join_count", joined["dk_join_count"]).set("dk_in_left_time", joined["dk_in_left_time"]);
}

/// Each paid spin of a round earns diamonds; the first spin after the end lists the prize.
void earnDiamonds(Spin& spin) {
    Request& request = spin.request;
    if (!isSwitchedOn(request)) return;
    Value event = stateOf(request);
    closeRound(request, event);
    if (leftOf(request, event) <= 0) {
        if (event["told"] || bestOf(event) == 0) return;
        event.set("told", true);
        request.push("event_other", Value::map({{"event", kTournament},
                                                {"type", kPrizes},
                                                {"collect_list", Value::list({prizeEntry(event)})}}));
        return;
    }
    if (!event["joined"] || spin.isFree) return;
    const std::int64_t earned = std::llround(spin.totalBet() / 1e6 * kDiamondsPerMillion);
    event.set("diamonds", event["diamonds"].asInt64() + earned);
    countDiamonds(spin.account(), earned);
    Value records = spin.result["event_list"].isList() ? spin.result["event_list"] : Value::list();
    spin.result.set("event_list", records.push(rankBlock(event)));
}

void collect(Request& request, const Value& payload) {
    Value event = stateOf(request);
    if (event["paid"] || leftOf(request, event) > 0 || payload["dk_get_coins_id"] != event["start"]) return;
    request.account().addCoins(prizeEntry(event)["coins"].asInt64());
    event.set("paid", true);
}

void signUp(Handlers& on) {
    on.reply("login", addRecord);
    on.command("dk_buy_time", joinFree);
    on.command("get_dk_info", tellRank);
    on.sale(joinPaid);
    on.spin(earnDiamonds);
}

const Feature diamondTournament{"diamond tournament", signUp};

}

void collectTournament(Request& request) {
    if (isSwitchedOn(request)) collect(request, request.payload);
}

}
