/*
 * Works out each machine's jackpot from the clock instead of counting it up: the account's state
 * holds only the second at which a pool last restarted, under the machine's id. The lobby, machine
 * entry and sync replies read that value, and a spin whose template has a jackpot key can pay it
 * out and restart it. Machines whose listing has no jackpot setting are left out of those replies.
 */
#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr Coins kDefaultStart = 5'000'000;
constexpr Coins kDefaultStep = 777;

/// A machine's progressive pool, which grows by the second. Each account has its own, so that runs repeat.
class Pool {
public:
    // Keeps a reference to the request, so a pool must not outlive it.
    Pool(const Request& request, int machineId)
        : request_(request), key_(std::to_string(machineId)), setting_(request.server.listing(machineId)["jackpot"]) {}

    bool exists() const { return static_cast<bool>(setting_); }
    Coins start() const { return setting_["start"].asInt64(kDefaultStart); }
    Coins step() const { return setting_["step"].asInt64(kDefaultStep); }
    Value bets() const { return setting_["bets"]; }

    // The first read starts the clock, so even this const method can write state. With the
    // defaults, 60 seconds after a restart give 5,000,000 + 777 * 60 = 5,046,620. A clock that has
    // gone back counts as 0 seconds, so the pool never shows less than its start.
    Coins coins() const {
        if (!request_.state("jackpot").has(key_)) restart();
        const std::int64_t seconds = request_.now() - request_.state("jackpot")[key_].asInt64();
        return start() + step() * std::max<std::int64_t>(seconds, 0);
    }
    void restart() const { request_.state("jackpot").set(key_, request_.now()); }

private:
    const Request& request_;
    std::string key_;
    Value setting_;
};

void addToCatalogue(Request& request, Value& reply) {
    for (Value entry : reply["theme_info"])
        if (const Pool pool(request, entry["theme_id"].asInt()); pool.exists())
            entry.set("jackpot_total_coins", pool.coins()).set("jackpot_step", pool.step());
}

void addToEntry(Play& play, Value& reply) {
    const Pool pool(play.request, play.machine.id);
    if (!pool.exists()) return;
    reply.set("jackpot_total_coins", pool.coins());
    if (pool.bets()) reply.set("jackpot_bet", pool.bets()).set("jackpot_target", pool.start() * 10);
}

void sync(Request& request) {
    // Without a theme_id, value_or(id) equals each id in turn, so all pools are sent.
    const auto only = request.payload["theme_id"].optInt();
    Value pools = Value::map();
    for (int id : request.server.machineIds())
        if (const Pool pool(request, id); pool.exists() && only.value_or(id) == id)
            pools.set(std::to_string(id), pool.coins());
    request.reply(pools);
}

/// `jackpot: pool` pays the machine's pool; `jackpot: 500x` pays that amount and leaves the pool alone.
void payJackpot(Spin& spin, const Value& setting) {
    constexpr int kPoolStays = -1;
    const Pool pool(spin.request, spin.machine.id);
    const bool paysPool = setting == "pool";
    // The pool is read before the restart below, which would drop it back to its start.
    const Coins win = paysPool ? pool.coins() : spin.evaluate(setting).asInt64();
    if (paysPool)
        pool.restart();
    else
        spin.featureWin += win;
    spin.account().addCoins(win);
    spin.result.set("jackpot_win", win).set("jackpot_init_pool", paysPool ? pool.start() : kPoolStays);
}

void signUp(Handlers& on) {
    on.reply("enter_lobby_short", addToCatalogue);
    on.enter(addToEntry);
    on.command("jackpot_sync", sync);
    on.templateKey("jackpot", payJackpot);
}

const Feature jackpot{"jackpot", signUp};

}
}
