/*
 * Grants bonus games during spins and keeps each prize until the client claims it. startBonus
 * fixes the amount and stores it in the spin's state under a new id, which also goes out with the
 * result. addUnfinished repeats that id and amount on entry, and collect pays the stored coins
 * when the same id comes back.
 */
#include "server/slots/Spin.h"
#include "server/slots/Undo.h"

namespace standin {
namespace {

Coins sumOfNumbers(const Value& items, int from) {
    Coins sum = 0;
    for (int index : range(from, items.size()))
        sum += items[index].isNumber() ? items[index].asInt64() : 0;
    return sum;
}

/// What the picks reveal, in the order of the list, whichever boxes the player takes.
Coins pickedSum(const Value& items, int picks) {
    Coins sum = 0;
    for (int index = 1; index <= items.size() && picks > 0; ++index, --picks) {
        const Value item = items[index];
        if (item == "all") return sum + sumOfNumbers(items, index);
        if (item == "end") break;
        // This pick is used up as well, so the net gain is one: one pick on "2 picks", 100, 200
        // becomes two and sums to 300.
        if (item == "2 picks") picks += 2;
        if (item.isNumber()) sum += item.asInt64();
    }
    return sum;
}

void startBonus(Spin& spin, const Value& setting) {
    Value game = spin.evaluate(setting);
    const Value items = game["items"];
    const Coins byItems = pickedSum(items, game["count"].asInt(items.size())) * game["multiple"].asInt(1);
    // An explicit "pays" overrides the sum of the items, and taking it out keeps it from the
    // result sent below.
    const Coins coins = game.take("pays").asInt64(byItems);

    Value counter = spin.request.state("bonus");
    const int id = counter.set("last_id", counter["last_id"].asInt() + 1)["last_id"].asInt();
    spin.state.set("bonus", Value::map({{"id", id}, {"coins", coins}}));
    spin.result.set("bonus_game", game.set("bonus_game_id", id));
    spin.featureWin += coins;
    spin.endsBatch = true;
}

void addUnfinished(Play& play, Value& reply) {
    const Value bonus = play.state["bonus"];
    if (bonus) reply.set("bonus_game_id", bonus["id"]).set("bonus_game_coins", bonus["coins"]);
}

/// Pays the server's own amount, whatever the client says that it collected.
void collect(Request& request) {
    for (auto [machineId, state] : request.state("machines").entries()) {
        if (!state["bonus"] || state["bonus"]["id"].optInt() != request.payload["bonus_game_id"].optInt()) continue;
        // Taking the entry out of the state means that a repeated claim finds nothing to pay.
        request.account().addCoins(state.take("bonus")["coins"].asInt64());
        keepResults(request.account());
    }
}

void signUp(Handlers& on) {
    on.templateKey("bonus", startBonus);
    on.enter(addUnfinished);
    on.command("collect_bonus_game_coins", collect);
}

const Feature bonus{"bonus", signUp};

}
}
