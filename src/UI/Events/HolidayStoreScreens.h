#pragma once

// What the holiday activities add to the store and to a purchase.

#include "Model/User.h"
#include "UI/Events/HalloweenScreens.h"
#include "UI/Store/FinishBuyDialog.h"

namespace casino {

// TODO(events): the Christmas gift's tip and pick are built with its event; the tip shows nothing, and the pick
// pays without showing.
class ChristmasGiftStoreTip final : public Node {
public:
    void show() {}
};

/// Lets the player pick a gift, and pays it together with the bought coins.
class ChristmasPuchaseGiftDialog final : public LayoutNode {
public:
    ChristmasPuchaseGiftDialog(HolidayGift gift, Coins coins) : total_(coins + gift.coins) {}

    void show() { User::getInstance().addCoins(total_); }

private:
    Coins total_;
};

/// The purchase dialog of the secret-gifts activity.
class FinishBuyGiftDailog final : public FinishBuyDialog {
public:
    using FinishBuyDialog::FinishBuyDialog;
};

}
