#pragma once

// What the holiday activities add to the store and to a purchase.
// TODO(activities): not built yet; the tips show nothing, and the gift dialogs pay without showing.

#include "Model/User.h"
#include "UI/Store/FinishBuyDialog.h"

namespace casino {

class HolidayStoreTip : public Node {
public:
    void show() {}
};

class HalloweenStoreTip final : public HolidayStoreTip {};
class ChristmasGiftStoreTip final : public HolidayStoreTip {};

/// Lets the player pick a gift, and pays it together with the bought coins.
class HolidayGiftDialog : public LayoutNode {
public:
    HolidayGiftDialog(HolidayGift gift, Coins coins) : total_(coins + gift.coins) {}

    void show() { User::getInstance().addCoins(total_); }

private:
    Coins total_;
};

class HalloweenGiftDialog final : public HolidayGiftDialog {
public:
    using HolidayGiftDialog::HolidayGiftDialog;
};

class ChristmasPuchaseGiftDialog final : public HolidayGiftDialog {
public:
    using HolidayGiftDialog::HolidayGiftDialog;
};

/// The purchase dialog of the secret-gifts activity.
class FinishBuyGiftDailog final : public FinishBuyDialog {
public:
    using FinishBuyDialog::FinishBuyDialog;
};

}
