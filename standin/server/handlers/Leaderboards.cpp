// The three rankings: a field of made-up players, with the account placed among them by its own score.

#include "server/Leaderboards.h"
#include "server/slots/Spin.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace standin {
namespace {

constexpr std::string_view kFeature = "leaderboards";
constexpr int kPlayers = 150;
constexpr int kPlacesBelowList = 900;
constexpr int kFirstUserId = 900'001;
/// The first made-up friends of the social network play too, so that their pictures show.
constexpr std::int64_t kFirstSocialId = 200'000'000'000'001;
constexpr int kSocialPlayers = 3;
constexpr std::array kNames{"Lucky Lou", "Ace Ava",    "Spinning Sam", "Jackpot Jo", "Reel Rita",
                            "Wild Will", "Golden Gus", "Cherry Cate",  "Seven Sol",  "Bonus Bea"};

struct Board {
    std::string_view command;
    List<std::string_view> periods;
    /// The best made-up score of a period; the others fall away from it.
    double top;
};

const List<Board>& boards() {
    static const List<Board> all{{"get_lb_coin", {"current", "history"}, 5e9},
                                 {"get_lb_diamond", {"today", "yesterday", "total"}, 4e4},
                                 {"get_lb_win", {"today", "yesterday", "total"}, 8e8}};
    return all;
}

Value player(int place, std::int64_t score) {
    Value record = Value::list({kFirstUserId + place, score});
    // Some players never set a name or linked an account, and the client shows them by id.
    if (place % 7 != 0) record.push(kNames[static_cast<std::size_t>(place) % kNames.size()]);
    if (place <= kSocialPlayers) record.push(std::to_string(kFirstSocialId + place - 1));
    return record;
}

/// The account's own row. The server never learns the player's social name, so the name stays absent and a linked
/// social id stands after it.
Value ownRecord(Account& account, std::int64_t score) {
    Value record = Value::list({account.id(), score});
    if (const Value socialId = account.record()["facebook_id"]) record.push(Value()).push(socialId);
    return record;
}

/// Below the list the made-up field goes on as it falls away, so a lower score never ranks higher; the smallest
/// scores stand at the last of the places past the list.
int placeBelowList(double place) {
    return static_cast<int>(std::clamp(std::ceil(place), double{kPlayers + 1}, double{kPlayers + kPlacesBelowList}));
}

/// Position n of the list holds place n, so the account takes its place in it and those below move down one;
/// the list keeps its length. On a tie the account stands ahead.
Value ranking(Account& account, double top, double periodShare, std::int64_t ownScore) {
    Value players = Value::list();
    int rank = -1;
    for (int place : range(1, kPlayers)) {
        const auto score = static_cast<std::int64_t>(top * periodShare / place);
        if (rank == -1 && ownScore > 0 && ownScore >= score) {
            rank = players.size() + 1;
            players.push(ownRecord(account, ownScore));
        }
        if (players.size() < kPlayers) players.push(player(place, score));
    }
    if (rank == -1 && ownScore > 0) rank = placeBelowList(top * periodShare / static_cast<double>(ownScore));
    return Value::map({{"rank", rank}, {"score", ownScore}, {"players", players}});
}

std::int64_t ownScore(Request& request, std::string_view command, std::string_view period) {
    if (command == "get_lb_coin") return period == "current" ? request.account().coins() : 0;
    return request.state(kFeature)[std::string(command) + "_" + std::string(period)].asInt64();
}

void answer(Request& request) {
    const auto board = std::ranges::find(boards(), request.command, &Board::command);
    Value reply = Value::map();
    double share = 1;
    for (std::string_view period : board->periods) {
        reply.set(period, ranking(request.account(), board->top, share, ownScore(request, board->command, period)));
        share *= 0.8;
    }
    request.reply(reply);
}

/// Adds to a ranking's own score of the periods that are running: the day and all time.
void addToRunningPeriods(Account& account, std::string_view command, std::int64_t amount) {
    Value state = account.state(kFeature);
    for (std::string_view period : {"today", "total"}) {
        const std::string key = fmt::format("{}_{}", command, period);
        state.set(key, state[key].asInt64() + amount);
    }
}

void countWins(Spin& spin) {
    addToRunningPeriods(spin.account(), "get_lb_win", spin.win);
}

void signUp(Handlers& on) {
    for (const Board& board : boards())
        on.command(board.command, answer);
    on.spin(countWins);
}

const Feature leaderboards{"leaderboards", signUp};

}

void countDiamonds(Account& account, std::int64_t diamonds) {
    addToRunningPeriods(account, "get_lb_diamond", diamonds);
}

}
