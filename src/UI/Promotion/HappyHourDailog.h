#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

/// The happy hour's three packs.
class HappyHourDailog final : public SaleDialog {
public:
    /// What the log collector hears of the happy hour.
    enum class Report { IconShown = 1, IconTapped, OutOfCoins, Paid };

    HappyHourDailog();

    /// Whether a happy hour runs and its art is there.
    static bool canShow();
    static void report(Report happening);

    void show() override;
    void hide() override { closeByTimeLine(50, 60); }

private:
    void loadControls() override;
    void fillSlot(int slot);
    void blinkLights();
    void startPurchase(const std::string& productId);
};

}
