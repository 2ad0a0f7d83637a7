/*
 * Puts a player into a machine, plays batches of spins there and answers the commands of its
 * features. Entering stores the machine's id in the session, which batches rely on and commands
 * fall back to. What differs between machines comes from the recipe in machine.play and from the
 * machine's hook, whose results are merged into a common reply.
 */
#include "core/Runtime.h"
#include "server/Levels.h"
#include "server/slots/BoardMaker.h"
#include "server/slots/Spinner.h"
#include "server/slots/Undo.h"

#include <fmt/core.h>

#include <algorithm>

namespace standin {
namespace {

Value makeStrips(const Play& play) {
    Value sets;
    for (const Value& name : play.machine.play["strips"]) {
        // The name is only the key of the set: each one is drawn from the same fill recipe, by a
        // Filler of its own.
        const Filler filler(play, play.machine.play["fill"]);
        Value strips;
        for (int reel : range(1, play.machine.reels))
            strips.push(filler.strip(reel, kStripLength));
        sets.set(name.asText(), strips);
    }
    return sets;
}

void enter(Request& request) {
    Play play(request, request.payload["theme_id"].asInt());
    const Machine& machine = play.machine;
    request.session.machineId = machine.id;
    keepResults(play.account());
    // A choice that the player never made must not cost the feature.
    const Value offer = machine.play["offer"];
    if (!offer) settleChoice(play, {});

    Value reply = Value::map({{"theme_id", machine.id},
                              {"coins", play.account().coins()},
                              {"default_bet", defaultBet(play.account().level())},
                              {"theme_reels", makeStrips(play)}});
    reply.merge(play.evaluate(machine.play["enter"]));
    if (const int higher = machine.play["higher_bets"].asInt(); higher > 0 && play.account().economy() > 1)
        reply.set("bet_per_line", unlockedBets(play.account().level(), higher));
    // A choice still waiting is offered again under the key that the recipe's offer names, with
    // the bet and lines it belongs to.
    if (play.state["choice"]) reply.set(offer.asText(), 1).set("bet", play.bet).set("lines", play.betLines());
    if (play.freeSpinsLeft() > 0) {
        reply.set("free_spins", play.freeSpinsLeft()).set("bet", play.bet).set("lines", play.betLines());
        reply.merge(play.evaluate(machine.play["resume"]));
    }
    for (const auto extend : Handlers::all().enterExtenders)
        extend(play, reply);
    // The hook comes last, so it sees the reply with all that the recipe and the extenders have
    // added.
    MachineHook::of(machine.id).onEnter(play, reply);
    request.reply(reply);
}

// The super line count passes only together with is_super. With betLines 50 and superLines 100, a
// request for 100 lines without the flag fails.
void checkStake(const Request& request, const Machine& machine) {
    if (request.payload["bet"].asDouble() <= 0) platform::fail("a spin needs a bet");
    const int lines = request.payload["lines"].asInt();
    if (machine.superLines > 0 && request.payload["is_super"].asInt() == 1 && lines == machine.superLines) return;
    if (lines != machine.betLines)
        platform::fail(fmt::format("machine {} is played on {} lines, but its recipe has {}", machine.id, lines,
                                   machine.betLines));
}

void batchSpin(Request& request) {
    const int machineId = request.session.machineId;
    // After a lost connection the old screen may spin once more before the new login replaces it.
    if (machineId == 0) return platform::logLine(platform::LogLevel::Info, "server: a spin outside a machine");
    // Checked before any result is undone, kept or played.
    checkStake(request, request.server.machine(machineId));
    if (const auto from = request.payload["require_index"].optInt()) undoResults(request, *from);
    keepResults(request.account());

    // A missing count means 1. With a batchSize of 10, a count of 25 becomes 10 and 0 becomes 1;
    // std::clamp needs batchSize to be at least 1.
    const int count = std::clamp(request.payload["count"].asInt(1), 1, request.server.options().batchSize);
    Value results = Value::list();
    while (results.size() < count) {
        const auto outcome = playSpin(request);
        if (!outcome) break;
        results.push(outcome->result);
        // Tested after the push, so the spin that ends the batch is still sent.
        if (outcome->endsBatch) break;
    }
    // Only a batch whose first spin could not be played reports out_of_coins; one that stops later
    // just returns a shorter list.
    if (results.empty())
        results.push(Value::map({{"theme_id", machineId}, {"out_of_coins", 1}, {"coins", request.account().coins()}}));
    request.reply(Value::map({{"list", results}}));
}

void machineCommand(Request& request) {
    Play play(request, request.payload["theme_id"].asInt(request.session.machineId));
    keepResults(play.account());
    play.locals.set("value", request.payload["value"]);
    Value reply = Value::map({{"theme_id", play.machine.id}, {"value", request.payload["value"]}});
    // Only this command settles a choice; the other two are answered by the recipe alone. The
    // recipe's answer is merged after the settled choice.
    if (request.command == "theme_fs_cmd")
        reply.merge(settleChoice(play, MachineHook::of(play.machine.id).acceptChoice(play, request.payload["value"])));
    reply.merge(play.evaluate(play.machine.play["answers"][request.command]));
    request.reply(reply);
}

void signUp(Handlers& on) {
    on.command("enter_theme", enter);
    on.command("batch_spin", batchSpin);
    for (const char* command : {"theme_fs_cmd", "theme_jp_cmd", "theme_bibei_cmd"})
        on.command(command, machineCommand);
}

const Feature machines{"machines", signUp};

}
}
