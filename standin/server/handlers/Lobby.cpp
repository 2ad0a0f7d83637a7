#include "server/Handlers.h"
#include "server/Levels.h"

#include <algorithm>
#include <unordered_map>

namespace standin {
namespace {

constexpr int kPageSize = 8;
constexpr int kRouletteSlots = 8;
/// Below it the client hides the roulette.
constexpr int kRouletteLevel = 8;
constexpr std::int64_t kDay = 24 * 3600;
constexpr std::int64_t kOpenToYouSeconds = 3 * kDay;

/// Each machine's unlock level, worked out once for a reply, since each takes a search of the catalogue.
using UnlockLevels = std::unordered_map<int, int>;

UnlockLevels unlockLevels(const Request& request) {
    UnlockLevels levels;
    for (int id : request.server.machineIds())
        levels.emplace(id, unlockLevel(request.server, id));
    return levels;
}

List<int> lobbyOrder(const Request& request, const UnlockLevels& levels) {
    List<int> ids = request.server.machineIds();
    ids.removeIf([&](int id) { return vipRoomLevel(request, id).has_value(); });
    // The guide's machine leads the machines open from the start, so the new player finds it on the first tile.
    std::ranges::stable_sort(ids, {}, [&](int id) { return std::pair(levels.at(id), !opensAnEdition(id)); });
    return ids;
}

/// Beyond the first page, the last machine is new and another one is featured each day.
const char* stateAt(const Request& request, int position, int count) {
    const int candidates = count - kPageSize - 1;
    if (candidates <= 0) return "normal";
    if (position == count) return "new";
    return position == kPageSize + 1 + request.now() / kDay % candidates ? "featured" : "normal";
}

std::int64_t openToYouLeft(const Request& request) {
    return request.state("roulette")["until"].asInt64() - request.now();
}

/// A player with enough locked machines is offered one of them, whenever the last such offer has run out.
Value rouletteOffer(Request& request, List<int> ids, const UnlockLevels& levels) {
    Value state = request.state("roulette");
    const int level = request.account().level();
    ids.removeIf([&](int id) { return levels.at(id) <= level; });
    if (state["offer"] || openToYouLeft(request) > 0 || level < kRouletteLevel || ids.size() < kRouletteSlots)
        return state["offer"];

    request.random().shuffle(ids);
    ids.resize(kRouletteSlots);
    state.set("offer", Value::map({{"game_id", request.now()},
                                   {"game_type", "opentoyougame"},
                                   {"roll_list", ids},
                                   {"roll_result", request.random().between(1, kRouletteSlots)}}));
    return state["offer"];
}

void sendCatalogue(Request& request) {
    const UnlockLevels levels = unlockLevels(request);
    const List<int> ids = lobbyOrder(request, levels);
    Value catalogue = Value::list();
    for (int id : ids) {
        Value entry = Value::map({{"theme_id", id},
                                  {"display_index", catalogue.size()},
                                  {"state", stateAt(request, catalogue.size() + 1, ids.size())},
                                  {"need_level", levels.at(id)}});
        entry.merge(request.server.listing(id)["tile"]);
        if (request.state("roulette")["theme"] == id && openToYouLeft(request) > 0)
            entry.set("state", "opentoyou").set("left_time", openToYouLeft(request));
        catalogue.push(entry);
    }

    Value reply = Value::map({{"theme_info", catalogue}});
    if (const Value offer = rouletteOffer(request, ids, levels)) reply.set("theme_icon_games", Value::list({offer}));
    request.reply(reply);
}

void confirmRoulette(Request& request) {
    Value state = request.state("roulette");
    if (!state["offer"] || state["offer"]["game_id"] != request.payload["game_id"]) return;
    const Value offer = state.take("offer");
    state.set("theme", offer["roll_list"][offer["roll_result"].asInt()])
        .set("until", request.now() + kOpenToYouSeconds);
    request.reply();
}

void signUp(Handlers& on) {
    on.command("enter_lobby_short", sendCatalogue);
    on.command("theme_icon_game", confirmRoulette);
}

const Feature lobby{"lobby", signUp};

}
}
