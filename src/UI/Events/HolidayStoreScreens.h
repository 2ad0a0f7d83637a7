#pragma once

// What the holiday activities add to the store and to a purchase.

#include "UI/Events/ChristmasGiftScreens.h"
#include "UI/Events/HalloweenScreens.h"
#include "UI/Store/FinishBuyDialog.h"

namespace casino {

/// The purchase dialog of the secret-gifts activity.
class FinishBuyGiftDailog final : public FinishBuyDialog {
public:
    using FinishBuyDialog::FinishBuyDialog;
};

}
