#include "Model/User.h"

namespace casino {

void User::loginPayFunc() {
    for (const Value& reply : std::exchange(purchasesBeforeLobby_, {}))
        onPurchaseVerified(reply);
}

// TODO(store): apply the purchase, and the two below, once the purchase flow exists.
void User::onPurchaseVerified(const Value& reply) {
    if (neverEnterLobby) return purchasesBeforeLobby_.push(reply);
}

void User::queueStorePacks(const Value& reply) {}

void User::queryAppleProducts() const {}

}
