#pragma once

#include "Controllers/Promotion/FirstPurchaseOffer.h"
#include "UI/Promotion/SaleDialog.h"

namespace casino {

/// Sells a store pack at a fraction of its price, for a limited time, to a player who has never paid or has lapsed.
class FirstPurchaseDialog final : public SaleDialog {
public:
    FirstPurchaseDialog(FirstPurchaseOffer offer, int duration);

    void show() override;
    void hide() override;

private:
    void loadControls() override;
    void bindButtons();
    void showOffer();
    void showPrices();
    Ref<Node> visibleTip() const;
    void setHighlighted(bool on) override;
    void startPurchase();

    FirstPurchaseOffer offer_;
    int duration_;
    /// Every other showing has one big button and a cross in place of "accept" and "reject".
    bool hasBigButton_ = false;
    Ref<Label> clock_;
};

}
