/*
 * Shows the first-purchase offer on a carousel page and buys it on a tap. The offer is chosen
 * once, at construction, so the prices shown and the item bought belong together.
 */
#include "UI/Promotion/FirstChargeUI.h"

#include "Controllers/Store/PurchaseControl.h"
#include "UI/Promotion/SaleDialog.h"
#include "UI/Screen.h"

namespace casino {

FirstChargeUI::FirstChargeUI(FirstPurchaseType type)
    : ActBasePage("FirstPurchaseForSale/SaleLayer"), offer_(FirstPurchaseOffer::forPlayer(type)) {}

void FirstChargeUI::loadControls() {
    root = control("tuo");
    PurchaseControl::getInstance().tryQuery(offer_.item);
    setText("coins", FONTS::format(offer_.coins));
    setText("str_v1", priceText(offer_.struckPrice));
    setText("str_v2", priceText(offer_.price));

    const auto button = control<Control>("Btn_Get");
    button->setTouchEnabled(true);
    // Moves are ignored. The purchase starts on release, and beginEvent() gets true on press and
    // false on the phases that finish a touch.
    button->onTouch(call([this](TouchPhase phase) {
        if (!touchEnabled_ || phase == TouchPhase::Moved) return;
        if (phase == TouchPhase::Ended) startPurchase();
        beginEvent(phase == TouchPhase::Began);
    }));
}

void FirstChargeUI::startPurchase() const {
    PurchaseControl::getInstance().buy({.productId = offer_.item, .buyTag = "firstPurgeInAct"});
}

}
