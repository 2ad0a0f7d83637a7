#pragma once

#include "Controllers/Controller.h"
#include "Model/User.h"

namespace platform {
class Node;
}

namespace casino {

class SaleDialog;

/// Chooses the sale offer of the moment, from what the player model knows, and shows the free-coins gifts.
class SaleControl : public Singleton<SaleControl> {
public:
    Owned<SaleDialog> tryShowPromotionDialog();
    struct SaleChoice {
        bool tryPromotion = false;
        bool allowHappyHour = false;
    };
    /// The sale dialog for the caller to show. With none, the lobby is asked for its next pop-up.
    Owned<SaleDialog> getSaleDialog(SaleChoice choice);
    /// The happy-hour icon, placed in its vessel, while a happy hour runs.
    Ref<Node> getSaleIcon();
    /// Shows a gift of free coins from the server: after the login's other pop-ups, or at once when pushed.
    void checkCmdGainSome(const Value& record, GiftSource source);
};

}
