#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

/// Sells a store pack with an extra bonus, for the minute after the hourly bonus.
class TopOffDialog final : public SaleDialog {
public:
    TopOffDialog();

    /// Draws an offer. Each call counts as a showing: a pack that is offered again and again gives way to a cheaper
    /// one.
    static StoreItem getData();

    void show() override;

private:
    void loadControls() override;
    void showOffer();
    void showTime(int secondsLeft);
    void setHighlighted(bool on) override;
    void startPurchase();

    StoreItem pack_;
};

}
