/*
 * Offers a way to the store when it opens, and on closing may bring up the piggy bank first.
 * showDialog() builds no dialog itself: it leaves the choice to PromotionControl_v2, which
 * loadControls() notifies once the controls are wired.
 */
#include "UI/Promotion/OutOfCoinsDialog.h"

#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Store/StoreControl.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"

namespace casino {
namespace {

constexpr int kAboveStore = StoreScreen::kZ + 1;

}

OutOfCoinsDialog::OutOfCoinsDialog(Callback<> callback) : SaleDialog("outOfCoins_v2/MainScene") {
    event = std::move(callback);
}

void OutOfCoinsDialog::showDialog(Callback<> callback) {
    PromotionControl_v2::getInstance().dealOutOfCoins(std::move(callback));
}

void OutOfCoinsDialog::loadControls() {
    setName("OutOfCoinsDialog");
    node->setScale(kLargeArtScale);
    root = control("Panel_1");
    onClick("btn_buy", [this] {
        StoreControl::getInstance().getStoreDialog()->show();
        hide();
    });
    onClose("btn_close", call([this] {
                if (ZuduzControl& piggyBank = ZuduzControl::getInstance(); piggyBank.canShow()) piggyBank.showZuduz();
                hide();
            }));
    PromotionControl_v2::getInstance().noteOutOfCoinsDialog();
}

void OutOfCoinsDialog::show() {
    // One above the store's own order, so that the dialog is drawn over a store that is already
    // open.
    setZOrder(kAboveStore);
    popOpen();
}

}
