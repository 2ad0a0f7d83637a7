#include "server/Handlers.h"
#include "server/Levels.h"

#include <algorithm>

namespace standin {
namespace {

void sendCatalogue(Request& request) {
    GameServer& server = request.server;
    List<int> ids = server.machineIds();
    std::ranges::stable_sort(ids, {}, [&](int id) { return unlockLevel(server, id); });

    Value catalogue = Value::list();
    for (int id : ids) {
        Value entry = Value::map({{"theme_id", id},
                                  {"display_index", catalogue.size()},
                                  {"state", "normal"},
                                  {"need_level", unlockLevel(server, id)}});
        catalogue.push(entry.merge(server.recipe(id)["play"]["tile"]));
    }
    request.reply(Value::map({{"theme_info", catalogue}}));
}

void signUp(Handlers& on) {
    on.command("enter_lobby_short", sendCatalogue);
    on.ignore({"theme_icon_game"});
}

const Feature lobby{"lobby", signUp};

}
}
