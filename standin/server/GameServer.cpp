/*
 * Routes client frames to the registered handlers and holds what they share: accounts, the random
 * source, a movable clock and caches of recipes and machines. A frame goes from handle() through
 * dispatch() to a handler, after which the session's account is saved. Machines and recipes are
 * made when first asked for and kept until forgetMachinesBut() drops them. The functions at the
 * end convert between Unix time and the server's calendar.
 */
#include "server/GameServer.h"

#include "core/Runtime.h"
#include "painter/Content.h"
#include "server/Handlers.h"
#include "server/slots/Machine.h"

#include <fmt/core.h>

#include <ctime>

namespace standin {

using platform::LogLevel;
using platform::logLine;

namespace {

constexpr std::int64_t kZoneOffset = 8 * 3600;
constexpr std::int64_t kSecondsPerDay = 24 * 3600;

}

// The store and the random source read options_, which works because options_ is declared before
// them in the class.
GameServer::GameServer(const Content& content, ServerOptions options)
    : content_(content), options_(std::move(options)), accounts_(options_.folder), random_(options_.seed),
      machineIds_(content.machineIds()) {
    // Lets handle() call onFault without testing it.
    if (!options_.onFault) options_.onFault = [](const std::string& fault) { logLine(LogLevel::Error, fault); };
}

// Defined here, where Machine is a complete type, as destroying the map of unique_ptr needs it.
GameServer::~GameServer() = default;

void GameServer::handle(Session& session, const Value& frame) {
    const std::string command = frame[1].asText();
    try {
        dispatch(session, command, frame[2]);
        // Looked up after the dispatch, because a login may change the session's account. If the
        // handler throws, this is skipped: its changes stay in memory and reach the disk with the
        // next save.
        if (Account* account = accounts_.find(session.accountId)) accounts_.save(*account);
    } catch (const std::exception& error) {
        options_.onFault(fmt::format("server: \"{}\" failed: {}", command, error.what()));
    }
}

void GameServer::dispatch(Session& session, const std::string& command, const Value& payload) {
    const auto& commands = Handlers::all().commands;
    const auto handler = commands.find(command);
    if (handler == commands.end()) return logLine(LogLevel::Info, fmt::format("server: unknown command {}", command));
    // Handlers other than the login can therefore count on an existing account.
    if (command != "login" && !accounts_.find(session.accountId))
        return logLine(LogLevel::Info, fmt::format("server: {} before the login", command));

    Request request{*this, session, command, payload};
    handler->second(request);
}

Account& GameServer::unclaimedAccount() {
    // As long as an account carries the mark, further calls return it instead of making more.
    if (Account* waiting = accounts_.findBy("unclaimed", true)) return *waiting;

    Account& account = accounts_.create();
    account.record().set("unclaimed", true).set("veteran", options_.player == Player::Veteran);
    // The set-ups expect a request, so they get a login with an empty payload and a session that
    // drops what is sent. The record's marks are set before, so that set-ups can read them.
    Session nobody{.send = [](const Value&) {}, .accountId = account.id()};
    Request request{*this, nobody, "login", Value::map()};
    for (const auto setUp : Handlers::all().accountSetUps)
        setUp(request);
    return account;
}

std::int64_t GameServer::now() const {
    return static_cast<std::int64_t>(options_.clock() + clockOffset_);
}

void GameServer::setNow(double now) {
    // Storing the difference keeps time running: set to 1000 while the clock shows 400, the offset
    // is 600, and ten seconds later now() gives 1010.
    clockOffset_ = now - options_.clock();
}

Value GameServer::recipe(int machineId) {
    if (!machineIds_.contains(machineId)) return {};
    if (!recipes_.contains(machineId)) recipes_[machineId] = content_.machine(machineId);
    return recipes_[machineId];
}

Value GameServer::listing(int machineId) {
    // Loaded at the first request and kept. Its keys are machine ids written as text.
    if (!listing_) listing_ = content_.machineListing();
    return listing_[std::to_string(machineId)];
}

namespace {

// A room is a machine id that plays by another machine's recipe. Hence machines_ is keyed by the
// id asked for and recipes_ by the one returned here.
int recipeIdOf(int machineId) {
    const auto room = Handlers::all().rooms.find(machineId);
    return room != Handlers::all().rooms.end() ? room->second : machineId;
}

}

void GameServer::forgetMachinesBut(int id) {
    // References obtained from machine() for other ids are invalid after this.
    std::erase_if(machines_, [&](const auto& machine) { return machine.first != id; });
    std::erase_if(recipes_, [&](const auto& recipe) { return recipe.first != recipeIdOf(id); });
}

const Machine& GameServer::machine(int id) {
    const int recipeId = recipeIdOf(id);
    if (!machineIds_.contains(recipeId)) platform::fail(fmt::format("machine {} has no recipe", recipeId));
    // If building the machine throws, an empty entry remains, and the next call tries again.
    if (!machines_[id]) machines_[id] = std::make_unique<Machine>(id, recipe(recipeId));
    return *machines_[id];
}

std::string serverTimeText(std::int64_t unixTime) {
    // Shifting the time and then reading it as UTC gives the same text whatever the host's time
    // zone. Time 0 becomes "1970-01-01 08:00:00".
    const std::time_t local = unixTime + kZoneOffset;
    std::tm parts{};
    gmtime_r(&local, &parts);
    char text[32];
    return {text, std::strftime(text, sizeof text, "%F %T", &parts)};
}

std::int64_t parseServerTime(const std::string& text) {
    for (const char* format : {"%F %T", "%F"}) {
        std::tm parts{};
        const char* end = strptime(text.c_str(), format, &parts);
        // The whole text must be used up, so a date with anything behind it does not pass as a
        // bare date. A bare date means midnight at UTC+8: "2018-11-22" is 16:00 UTC on the 21st.
        if (end && *end == '\0') return timegm(&parts) - kZoneOffset;
    }
    platform::fail(fmt::format(R"("{}" is no date; write it as "2018-11-22" or "2018-11-22 05:00:00")", text));
}

std::int64_t serverDay(std::int64_t unixTime) {
    // The day changes at 16:00 UTC: second 57599 is still day 0, and 57600 is day 1.
    return (unixTime + kZoneOffset) / kSecondsPerDay;
}

}
