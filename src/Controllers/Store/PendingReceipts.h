#pragma once

#include "Controllers/Store/PurchaseOrder.h"

namespace casino {

/// A payment on its way to being verified.
struct Receipt {
    std::int64_t userId = 0;
    /// The message that asks for its verification.
    std::string command;
    Value payload;
    /// As the store sold it; empty when the store named none.
    std::string productId;
    /// The player's largest purchase when it was first sent, which its answer is compared with.
    std::optional<double> maxPurchaseBefore;

    // The rest lasts for this run only.

    PurchaseOrder order = {};
    /// Reported in this run, and without any answer yet.
    bool verifyPending = false;
    int rejections = 0;

    /// What the store reported, which tells one receipt from another.
    std::string text() const;
};

/// The receipts of all accounts that the server has not accepted yet, oldest first. Each change is on disk at once.
class PendingReceipts {
public:
    /// Reads what earlier runs left. A record that names no account is taken to be this player's.
    void load(std::int64_t userId);
    void add(Receipt receipt);
    /// Removes one and gives it back.
    Receipt settle(const Receipt& receipt);

    /// Pointers last until the next change.
    Receipt* find(std::string_view text);
    List<Receipt>& all() { return receipts_; }
    const List<Receipt>& all() const { return receipts_; }

    // An answer names at most a product, so it is matched against what was sent, in order.

    /// `balancesTaken` is the player's count of balances taken from the server at the sending.
    void noteSent(const Receipt& receipt, int balancesTaken);
    /// Answers to what went over an earlier connection will not come.
    void forgetSent() { sent_.clear(); }
    struct Match {
        /// None for a late answer, or for a sale that had no receipt.
        Receipt* receipt = nullptr;
        /// When the message that the answer is about went out: see `noteSent`.
        int balancesTaken = 0;
    };
    /// The receipt that an answer is about.
    Match match(std::string_view productId, bool verified);

private:
    struct Sent {
        std::string text;
        std::string productId;
        int balancesTaken = 0;
    };

    void save() const;

    List<Receipt> receipts_;
    List<Sent> sent_;
    bool loaded_ = false;
};

}
