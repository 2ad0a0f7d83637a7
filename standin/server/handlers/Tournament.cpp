/*
 * Runs tournaments against computed opponents. Times, pools and opponents' stars all follow from
 * the clock and the tournament id, so the state holds just what the player did and won. Entering
 * marks the tournament as played, batches of spins add stars to its entry, and settling turns an
 * ended entry into an unpaid result and a line of history. Results are offered at login until they
 * are collected. Lobby, history, login and late spins all settle first, as no timer does it.
 */
#include "core/Runtime.h"
#include "server/slots/Spin.h"

#include <fmt/core.h>

#include <algorithm>

namespace standin {
namespace {

/// The tournaments run over and over on a fixed schedule; a tournament is one run of a slot.
struct Slot {
    /// A fixed machine, so that adding machines to the content does not move a tournament to another one.
    int machineId;
    // The length of a run and also the time between two starts, so one run follows the other
    // without a pause.
    std::int64_t seconds;
    Coins bet;
    int needLevel;
};
const List<Slot> kSlots{
    {10003, 600, 1000, 1}, {10004, 1800, 5000, 5}, {10005, 3600, 20000, 20}, {10003, 600, 100000, 40}};
// An id is the round times 100 plus the index of the slot, so there can be at most 99 slots.
// Changing this number changes the meaning of the ids saved in entries.
constexpr std::int64_t kSlotIds = 100;
constexpr int kOthers = 40;
constexpr Coins kPoolPerPlayer = 50'000;
/// The prize tiers, in thousandths of the pool, for places #1, #2, #3, #4-5, ... #71-100.
const List<int> kTierShares{250, 150, 100, 60, 30, 12, 6, 3, 1};
// Needs one entry for each share above, because the tier found here is used as the index into the
// prizes.
const List<int> kTierLastPlace{1, 2, 3, 5, 10, 20, 40, 70, 100};

struct Tournament {
    std::int64_t id = 0;
    // Points into the constant list of slots, so copies of a tournament stay valid.
    const Slot* slot = nullptr;
    int machineId = 0;
    std::int64_t startsAt = 0;
    std::int64_t endsAt() const { return startsAt + slot->seconds; }
};

Tournament running(const Request& request, int slotIndex, std::int64_t now) {
    const Slot& slot = kSlots[slotIndex];
    const List<int>& ids = request.server.machineIds();
    // If the content lacks the fixed machine, the first one there is takes its place; with no
    // machines at all, the fixed id is kept.
    const bool known = std::find(ids.begin(), ids.end(), slot.machineId) != ids.end();
    // Whole runs since time 0. At 1,500,000,100 the first slot is in round 2,500,000, which gives
    // the id 250,000,001 and a start at 1,500,000,000.
    const std::int64_t round = now / slot.seconds;
    return {.id = round * kSlotIds + slotIndex,
            .slot = &slot,
            .machineId = known || ids.empty() ? slot.machineId : ids.front(),
            .startsAt = round * slot.seconds};
}

std::optional<Tournament> byId(const Request& request, std::int64_t id) {
    const int slotIndex = static_cast<int>(id % kSlotIds);
    // The id may come from the client, so an index that is not 1 to 4 gives no tournament.
    if (!kSlots.has(slotIndex)) return std::nullopt;
    // Asked for at time 0 just to get the slot and the machine; the start comes from the round in
    // the id.
    const Tournament sample = running(request, slotIndex, 0);
    const std::int64_t round = id / kSlotIds;
    return Tournament{
        .id = id, .slot = sample.slot, .machineId = sample.machineId, .startsAt = round * sample.slot->seconds};
}

/// The others in a tournament gather stars at their own steady pace.
std::int64_t othersStars(const Tournament& tournament, int other, std::int64_t now) {
    // Nothing is gathered before the start or after the end, so the others' stars stand still once
    // a run is over and a late settling finds the same rank.
    const std::int64_t played = std::clamp<std::int64_t>(now - tournament.startsAt, 0, tournament.slot->seconds);
    // The pace depends on the opponent and on the tournament. In tournament 250,000,001, opponent
    // 1 has 600 * 2 * 9 / 20 = 540 stars at the end.
    return played * (other % 9 + 1) * (tournament.id % 7 + 3) / 20;
}

int players(const Tournament& tournament) {
    // Gives 40 to 50 players, this account included. Tournament 250,000,001 has 49 and so a pool
    // of 2,450,000.
    return kOthers + static_cast<int>(tournament.id % 11);
}

Coins pool(const Tournament& tournament) {
    return players(tournament) * kPoolPerPlayer;
}

Value prizes(const Tournament& tournament) {
    Value list = Value::list();
    for (int share : kTierShares)
        list.push(pool(tournament) * share / 1000);
    return list;
}

Coins prizeFor(const Tournament& tournament, int rank) {
    // Takes the first tier that reaches down to the rank: rank 7 is past 5 but within 10, so it
    // gets the fifth prize.
    for (int tier : range(1, kTierLastPlace.size()))
        if (rank <= kTierLastPlace[tier]) return prizes(tournament)[tier].asInt64();
    return 0;
}

Value entryOf(Request& request, const Tournament& tournament) {
    return request.state("tournament").table("entries").table(std::to_string(tournament.id));
}

int rankOf(const Tournament& tournament, std::int64_t stars, std::int64_t now) {
    int above = 0;
    // One less than the number of players, since the account itself is one of them. Equal stars do
    // not count as above, so the player wins a tie.
    for (int other : range(1, players(tournament) - 1))
        if (othersStars(tournament, other, now) > stars) ++above;
    return above + 1;
}

/// The rows just above and below the player, as the panel shows them.
Value standings(Request& request, const Tournament& tournament, std::int64_t now) {
    const std::int64_t own = entryOf(request, tournament)["stars"].asInt64();
    const int rank = rankOf(tournament, own, now);
    Value rows = Value::list();
    for (int place : {rank - 1, rank, rank + 1}) {
        if (place < 1) continue;
        const bool self = place == rank;
        // The neighbours' rows are made from the player's own stars so that they fit the order:
        // with 10 stars at rank 4, places 3 to 5 show 13, 10 and 8. At rank 1 there is no row
        // above.
        const std::int64_t stars = self           ? own
                                   : place < rank ? own + (rank - place) * 3
                                                  : std::max<std::int64_t>(own - 2, 0);
        rows.push(Value::map({{"user_id", self ? request.account().id() : 900'000 + place},
                              {"tournament_stars", stars},
                              {"tournament_rank", place}}));
    }
    return rows;
}

Value statusOf(Request& request, const Tournament& tournament) {
    const std::int64_t now = request.now();
    return Value::map({{"tournament_time_left", std::max<std::int64_t>(tournament.endsAt() - now, 0)},
                       {"tournament_coins_pool", pool(tournament)},
                       {"tournament_users", standings(request, tournament, now)},
                       {"tournament_prize", prizes(tournament)}});
}

/// The tournament that this account plays now, if any.
std::optional<Tournament> playing(Request& request) {
    const Value state = request.state("tournament");
    // The machine is compared as well, so spins on another machine are not counted even while the
    // mark is still set.
    if (!state["playing"] || request.session.machineId != state["machine"].asInt()) return std::nullopt;
    return byId(request, state["playing"].asInt64());
}

std::string themeName(Request& request, int machineId) {
    const std::string& title = request.server.machine(machineId).title;
    return title.empty() ? fmt::format("Machine {}", machineId) : title;
}

/// Settles every tournament this account has played that is over: its result is told once and paid on collection.
void settle(Request& request) {
    const std::int64_t now = request.now();
    Value state = request.state("tournament");
    Value entries = state.table("entries");
    for (const auto& [key, entry] : entries.entries()) {
        if (entry["settled"]) continue;
        // The keys are written from ids by entryOf, so each of them can be read back as a number.
        const std::optional<Tournament> tournament = byId(request, std::stoll(key));
        if (!tournament || tournament->endsAt() > now) continue;
        // Ranked at the end of the run and not at the present time, however late the settling
        // comes.
        const int rank = rankOf(*tournament, entry["stars"].asInt64(), tournament->endsAt());
        const Value result = Value::map({{"tournament_id", tournament->id},
                                         {"tournament_rank", rank},
                                         {"tournament_theme_name", themeName(request, tournament->machineId)},
                                         {"tournament_coins", prizeFor(*tournament, rank)}});
        // The entry from the loop is const; this copy is a handle on the same data, so the mark
        // lands in the state and keeps the result from being told again.
        Value(entry).set("settled", true);
        state.table("unpaid").set(key, result);
        state.table("history").set(key, Value::map({{"theme_id", tournament->machineId},
                                                    {"tournament_coins", result["tournament_coins"]},
                                                    {"tournament_rank", rank},
                                                    {"tournament_start_ts", serverTimeText(tournament->startsAt)}}));
        request.push("tournament_finished", result);
    }
}

void lobby(Request& request) {
    settle(request);
    Value list = Value::list();
    for (int slot : range(1, kSlots.size())) {
        const Tournament tournament = running(request, slot, request.now());
        list.push(Value::map({{"tournament_id", tournament.id},
                              {"theme_id", tournament.machineId},
                              {"bet", tournament.slot->bet},
                              {"max_lines", request.server.machine(tournament.machineId).betLines},
                              {"tournament_time", tournament.slot->seconds},
                              {"tournament_time_left", tournament.endsAt() - request.now()},
                              {"tournament_user_count", players(tournament)},
                              {"tournament_coins_pool", pool(tournament)},
                              {"need_level", tournament.slot->needLevel}}));
    }
    request.reply(Value::map({{"tournament_list", list}}));
}

void history(Request& request) {
    settle(request);
    Value list = Value::list();
    for (const auto& [key, record] : request.state("tournament")["history"].entries())
        list.push(record);
    request.reply(Value::map({{"tournament_history_list", list}}));
}

void enterTournament(Request& request) {
    const std::optional<Tournament> tournament = byId(request, request.payload["tournament_id"].asInt64());
    if (!tournament) return platform::logLine(platform::LogLevel::Info, "server: no such tournament");
    request.state("tournament").set("playing", tournament->id).set("machine", tournament->machineId);
    // Called for its effect: the entry must exist for settling to find the tournament, even if the
    // player gains no star.
    entryOf(request, *tournament);
    // The inner request keeps the present command name. Under the name enter_theme its reply would
    // belong to leaveTournament, which erases the mark set just above.
    Request entry{request.server, request.session, request.command,
                  Value::map({{"theme_id", tournament->machineId}, {"tournament_id", tournament->id}})};
    Handlers::all().commands.at("enter_theme")(entry);
}

void addTournamentFields(Request& request, Value& reply) {
    const std::optional<Tournament> tournament = byId(request, request.payload["tournament_id"].asInt64());
    if (!tournament) return;
    reply.set("bet", tournament->slot->bet)
        .set("tournament_stars", entryOf(request, *tournament)["stars"].asInt64())
        .set("tournament_status", statusOf(request, *tournament));
}

void leaveTournament(Request& request, Value&) {
    // Entering a machine the plain way ends the play but keeps the entry, which is settled and
    // paid after the end.
    request.state("tournament").erase("playing");
}

/// A spin after the end plays nothing: the client shows chance symbols for it.
void voidLateSpin(Spin& spin) {
    const std::optional<Tournament> tournament = playing(spin.request);
    // At the very second of the end a run is over, here as in settling and in adding stars.
    if (!tournament || tournament->endsAt() > spin.request.now()) return;
    spin.win = spin.withheld = spin.featureWin = 0;
}

constexpr const char* kStarKeys[] = {"o", "p", "q"};
constexpr int kStarWorth[] = {1, 3, 5};

/// Star symbols land on losing boards now and then, on plain cells.
std::int64_t placeStars(Request& request, Value& result) {
    // The random number is drawn last, so winning boards use none. A losing board goes on in about
    // 35 of 100 cases.
    if (!result["win_lines"].empty() || !result["win_ways"].empty() || request.random().unit() > 0.35) return 0;
    Value columns = result["item_list"];
    if (columns.empty()) return 0;
    const int reel = static_cast<int>(request.random().between(1, columns.size()));
    Value column = columns[reel];
    const int row = static_cast<int>(request.random().between(1, column.size()));
    // A cell that is not a plain number is left alone and brings no star, so stars land a little
    // less often than the draw above allows.
    if (!column[row].isNumber()) return 0;
    const double roll = request.random().unit();
    // Rolls below 0.6 give the star worth 1, those below 0.9 the one worth 3, and the rest the one
    // worth 5.
    const int kind = roll < 0.6 ? 0 : roll < 0.9 ? 1 : 2;
    column.set(row, kStarKeys[kind]);
    return kStarWorth[kind];
}

void addStars(Request& request, Value& reply) {
    const std::optional<Tournament> tournament = playing(request);
    if (!tournament) return;
    if (tournament->endsAt() <= request.now()) {
        // A batch that comes after the end gains no stars; it settles the tournament and tells the
        // client that it is over.
        reply.set("tournament_finished", 1);
        return settle(request);
    }
    Value entry = entryOf(request, *tournament);
    for (Value result : reply["list"]) {
        if (!result.isMap() || result["out_of_coins"]) continue;
        const std::int64_t symbols = placeStars(request, result);
        Value stars = Value::map({{"diamond_star", symbols}});
        std::int64_t total = symbols;
        // The bonuses add up: a big win with five of a kind brings 20 + 10 = 30 stars.
        for (const auto& [key, worth] :
             {std::pair{"free_spins", 50}, {"bonus_game", 50}, {"big_win", 20}, {"mega_win", 50}, {"5ofakind", 10}}) {
            if (!result[key]) continue;
            stars.set(key, worth);
            total += worth;
        }
        result.set("tournament_stars", stars);
        entry.set("stars", entry["stars"].asInt64() + total);
    }
    // Sent once for the batch, after all its results are counted, so that the rank shown includes
    // them.
    request.push("tournament_status", statusOf(request, *tournament));
}

void addResults(Request& request, Value& reply) {
    settle(request);
    Value list = Value::list();
    // Results stay in this table until they are collected, so each login offers them again.
    for (const auto& [key, result] : request.state("tournament")["unpaid"].entries())
        list.push(result);
    if (!list.empty()) reply.set("tournament_finished", list);
}

void collect(Request& request) {
    Value unpaid = request.state("tournament").table("unpaid");
    // Turning the number into text gives the same key that settling used.
    const std::string key = std::to_string(request.payload["tournament_id"].asInt64());
    if (!unpaid[key]) return platform::logLine(platform::LogLevel::Info, "server: no tournament prize to collect");
    request.account().addCoins(unpaid[key]["tournament_coins"].asInt64());
    // Erased after paying, so a second request for the same prize finds nothing.
    unpaid.erase(key);
}

void signUp(Handlers& on) {
    on.command("enter_tournament_lobby", lobby);
    on.command("tournament_history", history);
    on.command("enter_tournament_theme", enterTournament);
    on.command("collect_tournament_coins", collect);
    on.reply("enter_tournament_theme", addTournamentFields);
    on.reply("enter_theme", leaveTournament);
    // Stars need the finished list of results, so they are added to the reply of the batch and not
    // spin by spin.
    on.reply("batch_spin", addStars);
    on.reply("login", addResults);
    on.spin(voidLateSpin);
}

const Feature tournaments{"tournament", signUp};

}
}
