#pragma once

#include "core/Value.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace standin {

using platform::List;
using platform::range;
using platform::Value;

using Coins = std::int64_t;

/// A veteran has every machine unlocked, plenty of coins and the guide behind it.
enum class Player { New, Veteran };

/// Where the stand-in's clock starts unless told otherwise: inside the stamp album's last season, so that the album
/// and the features that follow its seasons play as they would while a season runs, and before the dated sales and
/// holidays of that autumn.
inline constexpr const char* kDefaultDate = "2018-10-24 12:00:00";

/// One player's saved record.
class Account {
public:
    explicit Account(Value record) : record_(std::move(record)) {}

    int id() const { return record_["user_id"].asInt(); }
    bool isVeteran() const { return static_cast<bool>(record_["veteran"]); }
    /// The generation of the economy tables that the account plays by: 0, 1 or 2.
    int economy() const { return record_["economy"].asInt(); }

    Coins coins() const { return record_["coins"].asInt64(); }
    void setCoins(Coins coins) { record_.set("coins", coins); }
    void addCoins(Coins amount) { setCoins(coins() + amount); }

    int level() const { return record_["level"].asInt(1); }
    int vipLevel() const { return record_["state"]["vip"]["level"].asInt(1); }
    std::int64_t experience() const { return record_["experience"].asInt64(); }
    /// Puts the player at the start of a level.
    void setLevel(int level);

    /// A feature's own table. Whatever is written to it is saved with the account.
    Value state(std::string_view feature) { return record_.table("state").table(feature); }
    /// True only the first time that it is asked about a kind and id: `once("receipt", orderId)`.
    bool once(std::string_view kind, std::string_view id);

    Value& record() { return record_; }

private:
    Value record_;
};

/// All accounts, each in a file of its own.
class AccountStore {
public:
    /// Without a folder nothing is saved.
    explicit AccountStore(std::string folder);

    Account* find(int id);
    /// The account whose record has this value under a key, such as "credential".
    Account* findBy(std::string_view key, const Value& value);
    Account& create();
    void save(Account& account) const;

private:
    std::string folder_;
    std::map<int, Account> accounts_;
};

}
