/*
 * Matches a login to an account, counts the visit and sends the client its opening state. A known
 * player is found by one of three keys and may be passed on to a linked account; anyone else
 * receives an unclaimed account, whose economy is fixed at that moment. The session is then
 * pointed at the account, and spins that the client has not shown are undone before the rest are
 * kept.
 */
#include "server/Handlers.h"
#include "server/Levels.h"
#include "server/slots/Undo.h"

#include <fmt/core.h>

namespace standin {
namespace {

constexpr Coins kNewCoins = 300'000;
constexpr Coins kNewCoinsInEconomy2 = 2'000'000;
constexpr Coins kVeteranCoins = 1'000'000'000;
constexpr int kVeteranLogins = 40;
constexpr std::int64_t kVeteranAge = 90 * 24 * 3600;

// A veteran's registration is backdated by 90 days, 7,776,000 seconds, and its login count starts
// at 40, so its first login reports 41; a newcomer's reports 1.
void setUp(Request& request) {
    Account& account = request.account();
    const bool veteran = account.isVeteran();
    account.setCoins(veteran ? kVeteranCoins : kNewCoins);
    account.setLevel(veteran ? kVeteranLevel : 1);
    account.record()
        .set("registered", request.now() - (veteran ? kVeteranAge : 0))
        .set("logins", veteran ? kVeteranLogins : 0);
}

/// An account keeps the economy of its first login. What was changed since it was set up stays as it is.
void fixEconomy(Account& account, int economy) {
    // levelStart depends on the economy, so this is compared before the new one is written;
    // afterwards the experience would be measured against the wrong start.
    const bool atLevelStart = account.experience() == levelStart(account.economy(), account.level());
    account.record().set("economy", economy);
    if (atLevelStart) account.setLevel(account.level());
    if (economy == 2 && account.coins() == kNewCoins) account.setCoins(kNewCoinsInEconomy2);
}

/// A player who has connected a social id that belongs to another account continues in that one.
Account& followSocialLink(Request& request, Account& account) {
    // Taking the link out makes it work once. The account left behind is saved here because the
    // rest of the login deals with the linked one.
    Account* linked = request.server.accounts().find(account.record().take("next_login_as").asInt());
    if (!linked) return account;
    request.server.accounts().save(account);
    return *linked;
}

Account& identify(Request& request) {
    for (const char* key : {"facebook_id", "credential", "duid"})
        if (Account* known = request.server.accounts().findBy(key, request.payload[key]))
            return followSocialLink(request, *known);

    Account& account = request.server.unclaimedAccount();
    account.record().erase("unclaimed");
    account.record()
        .set("duid", request.payload["duid"])
        .set("credential", fmt::format("{}-{:016x}", account.id(), request.random().next()));
    fixEconomy(account, request.server.options().economy.value_or(request.payload["use_new_number"].asInt()));
    return account;
}

void logIn(Request& request) {
    Account& account = identify(request);
    request.session.accountId = account.id();
    request.session.machineId = 0;
    // With spin_index 7 the undoing starts at 8; without an acknowledgement nothing is undone.
    if (const auto shown = request.payload["spin_ack"]["spin_index"].optInt()) undoResults(request, *shown + 1);
    keepResults(account);

    Value& record = account.record();
    const std::int64_t today = serverDay(request.now());
    // Must be read before login_day is overwritten. An account with no login_day yet also counts
    // as first today.
    const bool firstToday = record["login_day"].optInt64() != today;
    record.set("login_day", today).set("logins", record["logins"].asInt() + 1);

    request.reply(Value::map({
        {"credential", record["credential"]},
        {"user_id", account.id()},
        {"package_id", 1},
        {"level", account.level()},
        {"experience", account.experience()},
        {"coins", account.coins()},
        {"bet_per_line", unlockedBets(account.level())},
        {"default_bet", defaultBet(account.level())},
        {"register_time", request.now() - record["registered"].asInt64()},
        {"login_count", record["logins"]},
        {"is_first", firstToday ? Value(1) : Value()},
        {"server_time", serverTimeText(request.now())},
        {"server_timestamp", request.now()},
        {"use_new_number", account.economy()},
    }));
}

void signUp(Handlers& on) {
    on.newAccount(setUp);
    on.command("login", logIn);
    on.ignore({"keepalive", "gcm", "cancel_gcm", "bug", "log"});
}

// Named so that it sets an account up before any other feature does.
const Feature login{"account", signUp};

}
}
