#pragma once

#include "harness/Harness.h"
#include "harness/Link.h"

#include <map>
#include <set>
#include <string>

namespace tools {

/// The player's balance as the server's replies account for it, summed apart from the server's own account, so that a
/// server that pays twice is caught even when the client then takes the server's balance for its own.
///
/// A receipt counts once, for what its reply says was bought: the pack's coins, a full punch card and what a wheel
/// multiplied. Other replies do not all say what they paid (a daily bonus answers with the new balance alone, a
/// respin holds its wins back), so for them it books the change that the server made in answering.
class Ledger {
public:
    explicit Ledger(Harness& game);
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    /// Coins that were put into the account directly, past the server.
    void deposit(std::int64_t coins) { add(coins); }
    /// Empty when both balances agree with the ledger; otherwise what differs, and which replies left it out.
    std::string check(std::int64_t server, std::int64_t client) const;

private:
    void book(const Link::Served& served);
    void add(std::int64_t coins);
    /// What the reply to a receipt says it paid for it; nothing for one that was paid before.
    std::int64_t bought(const Value& request, const std::vector<Value>& answers);

    Harness& game_;
    std::int64_t total_ = 0;
    std::set<std::string> paidReceipts_;
    /// By command: what the server paid beyond what the replies account for.
    std::map<std::string, std::int64_t> unaccounted_;
};

}
