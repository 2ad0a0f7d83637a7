/*
 * Listens to what the link has served and keeps a running total of the coins that the player
 * should have. For a receipt it adds what the answer says was bought; for other commands, the
 * change that the server made. A gap between the two is kept by command, and check() names those
 * gaps when the server's or the client's balance differs from the total.
 */
#include "sim/Ledger.h"

#include <fmt/core.h>

#include <algorithm>

namespace tools {

using namespace platform;

namespace {

constexpr int kVerified = 0;
constexpr int kFreePackEvent = 2;

bool isReceipt(std::string_view command) {
    return command == "new_pay" || command.ends_with("_verify");
}

/// What identifies each receipt of a request, in the order of the answer's entries.
List<std::string> receiptsOf(std::string_view command, const Value& payload) {
    List<std::string> receipts;
    if (command == "adeasygo_verify") {
        for (const Value& trade : payload[1])
            receipts.push(trade["trade_no"].asText());
    } else {
        // A receipt that is not plain text is identified by its whole JSON, so two count as the
        // same when their JSON is equal.
        const Value receipt = command == "new_pay" ? payload["data"] : payload;
        receipts.push(receipt.isText() ? receipt.asText() : receipt.toJson());
    }
    return receipts;
}

std::int64_t coinsOf(const Value& entry) {
    // The candy bonus of a running Halloween is paid with the pack.
    std::int64_t coins =
        entry["buy_coins"].asInt64() + entry["stamp_coin"].asInt64() + entry["halloween_coins"].asInt64();
    // A store sale's free pack is paid with the purchase and only shown by its collect dialog.
    if (entry["event"]["event"].asInt() == kFreePackEvent) coins += entry["event"]["pool"].asInt64();
    // Counts just what was won on top of the base: with base_coins 1000 and final_coins 3000, it
    // adds 2000.
    for (const Value& event : entry["event_list"])
        coins += event["final_coins"].asInt64() - event["base_coins"].asInt64();
    return coins;
}

}

Ledger::Ledger(Harness& game) : game_(game) {
    game_.link().onServed = [this](const Link::Served& served) { book(served); };
}

Ledger::~Ledger() {
    game_.link().onServed = nullptr;
}

void Ledger::book(const Link::Served& served) {
    const std::string command = served.request[1].asText();
    if (served.newAccount) {
        // A new account replaces the total instead of adding to it, so nothing carries over from
        // the account before.
        total_ = served.change;
        return;
    }
    const std::int64_t booked = isReceipt(command) ? bought(served.request, served.answers) : served.change;
    add(booked);
    // If the server paid 5000 for a receipt whose answer accounts for 3000, the total grows by
    // 3000 and 2000 is noted here. For other commands both sides are equal.
    if (served.change != booked) unaccounted_[command] += served.change - booked;
}

void Ledger::add(std::int64_t coins) {
    // A balance is held within the largest amount, as the account holds it.
    total_ = std::clamp(total_ + coins, -Value::kLargestAmount, Value::kLargestAmount);
}

std::int64_t Ledger::bought(const Value& request, const std::vector<Value>& answers) {
    const std::string command = request[1].asText();
    const List<std::string> receipts = receiptsOf(command, request[2]);
    std::int64_t coins = 0;
    for (const Value& answer : answers) {
        if (answer[1] != request[1]) continue;
        // A lone entry is wrapped so that it pairs with the first receipt. Entries without a
        // matching receipt are passed over.
        const Value entries = answer[2].isList() ? answer[2] : Value::list({answer[2]});
        for (int index : range(1, std::min(entries.size(), receipts.size()))) {
            const Value entry = entries[index];
            // The status is tested first: a receipt that was refused, or whose entry has no
            // status, is not marked as paid and can still count later.
            if (entry["status"].asInt(-1) == kVerified && paidReceipts_.insert(receipts[index]).second)
                coins += coinsOf(entry);
        }
    }
    return coins;
}

std::string Ledger::check(std::int64_t server, std::int64_t client) const {
    if (server == total_ && client == total_) return {};
    std::string unaccounted;
    for (const auto& [command, coins] : unaccounted_)
        unaccounted += fmt::format(" \"{}\" {:+}", command, coins);
    return fmt::format("ledger: the replies account for {}, the server has {} and the client {}; paid beyond what "
                       "the replies say:{}",
                       total_, server, client, unaccounted.empty() ? " nothing" : unaccounted);
}

}
