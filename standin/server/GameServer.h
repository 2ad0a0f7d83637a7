#pragma once

#include "core/Clock.h"
#include "core/Random.h"
#include "server/Account.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace standin {

class Content;
class Machine;

struct ServerOptions {
    std::uint64_t seed = 1;
    /// Where the accounts are kept; empty keeps them in memory only.
    std::string folder{};
    /// What an unknown device starts as.
    Player player = Player::New;
    /// The economy generation of new accounts; without it they get the one that their first login asks for.
    std::optional<int> economy{};
    /// The most results in one "batch_spin" answer. A client that leaves a machine drops its queued results without
    /// telling, so with more than one the balance jumps at the next entry.
    int batchSize = 1;
    /// The timed events that run, by id, from the first look of each account at them.
    std::vector<int> events{};
    std::function<double()> clock = platform::Clock::systemNow;
    /// Told when a handler throws or a recipe is at fault. The default logs.
    std::function<void(const std::string&)> onFault{};
};

/// One client's connection.
struct Session {
    std::function<void(const Value& frame)> send;
    int accountId = 0;
    /// The machine last entered: spin requests do not name it.
    int machineId = 0;
    /// What features keep for this connection alone, which ends with it.
    Value kept = Value::map();
};

/// The game server without its transport. What it answers is up to the features in handlers/.
class GameServer {
public:
    GameServer(const Content& content, ServerOptions options);
    ~GameServer();

    /// Answers one frame through the session and saves the account. Never throws.
    void handle(Session& session, const Value& frame);

    ServerOptions& options() { return options_; }
    AccountStore& accounts() { return accounts_; }
    /// The account that the next unknown device will get, made if need be.
    Account& unclaimedAccount();
    platform::Random& random() { return random_; }

    /// Seconds since 1970.
    std::int64_t now() const;
    /// The clock runs on from there.
    void setNow(double now);

    const List<int>& machineIds() const { return machineIds_; }
    /// Absent for an unknown id.
    Value recipe(int machineId);
    /// What the lobby lists of a machine: the keys `level`, `tile`, `vip` and `jackpot` of its recipe's `play`.
    Value listing(int machineId);
    /// Throws for an unknown id or a faulty recipe.
    const Machine& machine(int id);
    /// Lets go of every other machine and recipe, which are made again when asked for, so that a tour of every machine
    /// does not keep them all. Only between requests, since a request may hold a machine.
    void forgetMachinesBut(int id);

    /// Episodes to play before any that chance would pick, oldest first: names, or templates given in full.
    List<Value>& forced() { return forced_; }

private:
    void dispatch(Session& session, const std::string& command, const Value& payload);

    const Content& content_;
    ServerOptions options_;
    AccountStore accounts_;
    platform::Random random_;
    double clockOffset_ = 0;
    List<int> machineIds_;
    std::map<int, Value> recipes_;
    Value listing_;
    std::map<int, std::unique_ptr<Machine>> machines_;
    List<Value> forced_;
};

/// The server's wall clock runs at UTC+8 and is written "2018-11-22 05:00:00".
std::string serverTimeText(std::int64_t unixTime);
/// Reads such a text, or just its date. Throws when it is neither.
std::int64_t parseServerTime(const std::string& text);
/// Counts the server's calendar days, for what is given once a day.
std::int64_t serverDay(std::int64_t unixTime);

}
