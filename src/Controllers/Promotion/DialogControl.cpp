/*
 * Picks what a player out of coins sees next. Economy versions above 1 go straight to
 * OutOfCoinsDialog; the others show a banner first, and its callback branches on whether the
 * player has ever paid and on showing counts kept in preferences. Control then reaches the store,
 * either at once when no dialog opened or through the event of the dialog that did.
 */
#include "Controllers/Promotion/DialogControl.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/User.h"
#include "UI/Promotion/FirstPurchaseDialog.h"
#include "UI/Promotion/HappyHourDailog.h"
#include "UI/Promotion/OutOfCoinsDialog.h"
#include "UI/Promotion/OutofcoinsView.h"
#include "UI/Social/FacebookDialog.h"
#include "UI/Store/StoreScreen.h"
#include "plugins/Facebook.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr const char* kFirstPurchaseShowings = "FIRST_PUCHASE_SHOWCOUNT";
constexpr const char* kSocialLoginShowings = "FACEBOOK_LOGIN_SHOWCOUNT";
constexpr std::string_view kShowType = "_outOfCoins";
constexpr int kMaxFirstPurchaseShowings = 5;

/// A pack must last for more than ten spins.
bool isWorthOffering(Coins coins, Coins totalBet) {
    // With a bet of 1,000 the pack must hold more than 10,000 coins; exactly 10,000 is refused.
    return coins > timesCoins(totalBet, 10);
}

void countShowing(const char* key, bool alreadyOut) {
    if (!alreadyOut) preferences().setInt(key, preferences().getInt(key) + 1);
}

// An empty result is the caller's cue to try something else. A dialog that is returned is already
// on screen, so a caller can only attach to it.
Ref<SaleDialog> tryHappyHour() {
    if (!HappyHourDailog::canShow()) return {};
    const Owned<HappyHourDailog> dialog = create<HappyHourDailog>();
    dialog->show();
    HappyHourDailog::report(HappyHourDailog::Report::OutOfCoins);
    return dialog;
}

}

void DialogControl::showOutOfCoins(Coins totalBet, bool alreadyOut) {
    if (economy().NUMBERICAL_VALUE_VERSION > 1) return OutOfCoinsDialog::showDialog();
    create<OutofcoinsView>()->show(call([=, this] {
        // Tested when the banner calls back, not when it opens.
        if (!quor::isReveVir()) outofcoins(totalBet, alreadyOut);
    }));
}

void DialogControl::outofcoins(Coins totalBet, bool alreadyOut) {
    // A player who has paid never reaches the two counted offers. For the others, a stored count
    // of 4 still allows a first-purchase dialog, while 5 moves on to the social login.
    if (User::getInstance().last_purchase > 0)
        offerToPayer(totalBet);
    else if (preferences().getInt(kFirstPurchaseShowings) < kMaxFirstPurchaseShowings)
        offerFirstPurchase(totalBet, alreadyOut);
    else
        offerSocialLogin(alreadyOut);
}

void DialogControl::offerToPayer(Coins totalBet) {
    PromotionControl& rotation = PromotionControl::getInstance();
    Ref<SaleDialog> dialog = tryHappyHour();
    // The rotation is weighed only when no happy hour opened, so at most one dialog comes up here.
    if (!dialog && isWorthOffering(rotation.getItem(), totalBet)) dialog = rotation.manualShowFourSaleDialog(kShowType);
    thenStore(dialog);
}

void DialogControl::offerFirstPurchase(Coins totalBet, bool alreadyOut) {
    const FirstPurchaseOffer offer = FirstPurchaseOffer::forBet(totalBet);
    // This way out leaves the first-purchase count as it was, since that dialog was not shown.
    if (!isWorthOffering(offer.coins, totalBet) || edition().AUSTRILIA_SWITCH) return thenStore(tryHappyHour());

    const auto dialog = create<FirstPurchaseDialog>(offer, economy().FIRST_PURCHASE_DURATION);
    dialog->setShowType(kShowType);
    // A happy hour opened from here takes the place of the store: its result is only tested, and
    // no event is attached that would lead on.
    dialog->event = call([this] {
        if (!tryHappyHour()) openStore();
    });
    dialog->show();
    countShowing(kFirstPurchaseShowings, alreadyOut);
}

void DialogControl::offerSocialLogin(bool alreadyOut) {
    // One counted showing is enough to send later calls to the store. A showing with alreadyOut
    // set leaves the count at 0, so the dialog can come again.
    if (Facebook::getInstance().isLoggedIn() || preferences().getInt(kSocialLoginShowings) > 0) return openStore();
    create<FacebookDialog>()->show();
    countShowing(kSocialLoginShowings, alreadyOut);
}

// Expects a dialog that has been shown already; it sets the event but does not call show.
void DialogControl::thenStore(Ref<SaleDialog> dialog) {
    if (!dialog) return openStore();
    dialog->event = call([this] { openStore(); });
}

void DialogControl::openStore() {
    StoreControl& store = StoreControl::getInstance();
    const Owned<StoreScreen> screen = store.getStoreDialog();
    store.outOfCoinsStatus(true);
    AddLogControl::getInstance().addLog(
        LogTarget::Mixpanel, "10CLICK_STORE",
        Value::map({{"source", "3"}, {"levellimit", std::to_string(SceneControl::getInstance().needlevel)}}));
    // A store that has a close callback leads to no further offer.
    screen->show(call([] {}));
}

}
