#pragma once

#include "Model/HeldCoins.h"
#include "Prelude.h"

namespace casino {

/// A screen that finishes a sale itself. The verified purchase is held back until that screen calls
/// `PurchaseControl::finishFollowUp`.
enum class FollowUp {
    None,
    /// A pack that comes with the lucky spin, and the second payment that the lucky spin asks for.
    XtraSpin,
    XtraSpined,
    PayWheel,
    Zuduz,
};

/// The lucky spin's two payments are finished together.
constexpr FollowUp screenOf(FollowUp followUp) {
    return followUp == FollowUp::XtraSpined ? FollowUp::XtraSpin : followUp;
}

/// A purchase that the server has credited, on its way to the player.
struct VerifiedPurchase {
    Value reply;
    std::string buyTag = {};
    FollowUp followUp = FollowUp::None;
    /// Its coins, which the server's balance counts, while it waits for its screen.
    HeldCoins held = {};
};

/// One purchase: `buy({.productId = item.item, .callback = call([this] { hide(); }), .buyTag = TAG_TOPOFF_BUY})`.
/// An empty text is none. Each callback runs at most once, and none runs for a cancelled payment.
struct PurchaseOrder {
    std::string productId;
    /// The store has taken the money and the receipt is on its way to the server.
    Callback<> callback = {};
    /// Tells the server what kind of sale it is, such as "secondBuy".
    std::string prefix = {};
    /// The server has verified the purchase, and the player has it or it is held back.
    Callback<> afterCalback = {};
    /// The server refused the receipt or had seen it before. A screen that waits lets the player out. A refused
    /// receipt may still be verified later; it is then applied without a follow-up and without `afterCalback`.
    Callback<> onRefused = {};
    std::string buyTag = {};
    std::string whereTag = {};
    std::optional<double> saleRatio = {};
    FollowUp otherFlags = FollowUp::None;
    /// The coins to tell the server in place of those in the product id.
    std::optional<Coins> XtraSpinCoins = {};
    /// Whether the second-purchase offer opens once the bought coins are collected.
    bool offersSecondBuy = false;
};

}
