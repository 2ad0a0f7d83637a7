/*
 * Keeps unanswered payments in a list that is written to the database when one is added or
 * settled, and pairs the server's answers with them. load has to come first, since a save replaces
 * the stored records with the list. What was sent is noted in a second list, held in memory only,
 * which names receipts by their text and so survives changes to the first.
 */
#include "Controllers/Store/PendingReceipts.h"

#include "Controllers/Login/LoginControl.h"

namespace casino {
namespace {

/// The payload of the latest unanswered "new_pay", as earlier versions of the app kept it.
constexpr const char* ALL_UNRESUMED_PURCHASE = "all_unresumed_purchase";
/// Every unanswered receipt, with its account.
constexpr const char* kUnresumedPurchases = "unresumed_purchases";

/// What an earlier run's receipt says of its order, so that its verification is told apart from other sales.
PurchaseOrder orderOf(const Value& payload) {
    if (!payload.isMap()) return {};
    return {.prefix = payload["pay_prefix_cache"].asText(),
            .buyTag = payload["pay_tag"].asText(),
            .whereTag = payload["where"].asText()};
}

// An empty id on either side matches anything, since answers and stores may name no product.
bool isAbout(std::string_view answered, std::string_view sent) {
    return answered.empty() || sent.empty() || answered == sent;
}

}

// A new_pay payload is a map around the store's text, while other commands carry the text bare.
// Both forms give the same text here.
std::string Receipt::text() const {
    return command == NEW_PAY ? payload["data"].asText() : payload.asText();
}

void PendingReceipts::load(std::int64_t userId) {
    if (std::exchange(loaded_, true)) return;
    const LoginControl& database = LoginControl::getInstance();
    for (const Value& record : database.getDBWithKey(kUnresumedPurchases))
        receipts_.push({.userId = record["user_id"].asInt64(userId),
                        .command = record["command"].asText(),
                        .payload = record["payload"],
                        .productId = record["productId"].asText(),
                        .maxPurchaseBefore = record["max_purchase_before"].optDouble(),
                        .order = orderOf(record["payload"])});

    const Value latest = database.getDBWithKey(ALL_UNRESUMED_PURCHASE);
    // save writes this key too, so its receipt is usually in the list already and would be added
    // twice without this check.
    if (latest["data"] && !find(latest["data"].asText()))
        add({.userId = userId, .command = NEW_PAY, .payload = latest, .productId = {}, .order = orderOf(latest)});
}

void PendingReceipts::add(Receipt receipt) {
    receipts_.push(std::move(receipt));
    save();
}

Receipt PendingReceipts::settle(const Receipt& receipt) {
    // Copied first because the argument may be an element of the list, which removeIf destroys.
    Receipt settled = receipt;
    receipts_.removeIf([text = settled.text()](const Receipt& other) { return other.text() == text; });
    save();
    return settled;
}

Receipt* PendingReceipts::find(std::string_view text) {
    for (Receipt& receipt : receipts_)
        if (receipt.text() == text) return &receipt;
    return nullptr;
}

void PendingReceipts::noteSent(const Receipt& receipt, int balancesTaken) {
    sent_.push({receipt.text(), receipt.productId, balancesTaken});
}

// Takes the oldest fitting entry and removes only that one. With p1 and p2 sent, an answer naming
// p2 passes over p1. A refusal whose receipt is already settled still uses up its entry and
// returns a null receipt.
PendingReceipts::Match PendingReceipts::match(std::string_view productId, bool verified) {
    for (int index : sent_.indices()) {
        if (!isAbout(productId, sent_[index].productId)) continue;
        Receipt* receipt = find(sent_[index].text);
        // The server verifies a receipt once, so this is not about one that is settled.
        if (!receipt && verified) continue;
        const int balancesTaken = sent_[index].balancesTaken;
        sent_.removeAt(index);
        return {receipt, balancesTaken};
    }
    return {};
}

void PendingReceipts::save() const {
    Value records;
    Value latest;
    for (const Receipt& receipt : receipts_) {
        Value record = Value::map({{"user_id", receipt.userId},
                                   {"command", receipt.command},
                                   {"payload", receipt.payload},
                                   {"productId", receipt.productId}});
        if (receipt.maxPurchaseBefore) record.set("max_purchase_before", *receipt.maxPurchaseBefore);
        records.push(record);
        // The newest new_pay receipt wins. With none left, an empty value replaces the stored one.
        if (receipt.command == NEW_PAY) latest = receipt.payload;
    }
    LoginControl& database = LoginControl::getInstance();
    database.saveDBWithKey(kUnresumedPurchases, records);
    database.saveDBWithKey(ALL_UNRESUMED_PURCHASE, latest);
}

}
