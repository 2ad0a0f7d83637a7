// What a verified purchase shows, once the player model has applied it.

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Login/PackLists.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Controllers/Store/StampMeControl.h"
#include "Model/HeldCoins.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Events/HolidayStoreScreens.h"
#include "UI/Promotion/ExtraSaleRewardDialog.h"
#include "UI/Store/FinishBuyDialog.h"
#include "UI/Store/XtraSpinDialog.h"
#include "Utils/Packs.h"
#include "Utils/StandingScene.h"
#include "shell/Files.h"

#include <memory>
#include <utility>

namespace casino {
namespace {

[[maybe_unused]] const bool kShowsPurchases = [] {
    UserScreens& shown = User::screens();
    shown.purchase = [](const Value& reply, const std::string& secondBuyItem) {
        PurchaseControl::getInstance().showBoughtCoins(reply, secondBuyItem);
    };
    shown.freePack = [](Coins coins) { PurchaseControl::getInstance().showFreePack(coins); };
    return true;
}();

/// Shows the dialog that pays the coins, and runs `followUps` once it has gone. Without one the coins are paid at once.
void payBoughtCoins(const Value& reply, Callback<> followUps) {
    const Coins bought = reply["buy_coins"].asInt64();
    std::optional<HolidayGift> gift;
    // A gift is paid only as the server counted it; without its coins the purchase is paid alone.
    if (reply["halloween_rate"] && reply["halloween_coins"])
        gift = {reply["halloween_rate"].asDouble(), reply["halloween_coins"].asInt64()};
    if (bought == 0 && !gift) return followUps();

    // A holiday's pick and collect pay the purchase in the dialog's place, so what follows waits for them.
    Owned<FinishBuyDialog> dialog;
    if (!gift && ActivityCenterControl::getInstance().isShowGiftActDialog())
        dialog = create<FinishBuyGiftDailog>(bought);
    else
        dialog = create<FinishBuyDialog>(bought, gift, followUps);

    if (dialog->legal) {
        dialog->setCallBack(followUps);
        // Not over a machine that is still being entered.
        return quor::whenSceneStands(User::getInstance().call([held = std::move(dialog)] { held->show(); }));
    }
    if (dialog->handedToGift()) return;
    User::getInstance().addCoins(bought + (gift ? gift->coins : 0));
    followUps();
}

void showFollowUps(const Value& reply, const std::string& secondBuyItem, const std::shared_ptr<HeldCoins>& punchCard) {
    if (!secondBuyItem.empty())
        SecondBuyControl::getInstance().setBuyItemAndShowSecondBuy(quor::pricePaid(reply), secondBuyItem);

    const Callback<> payPunchCard = User::getInstance().call([payout = reply["stamp_coin"].optInt64(), punchCard] {
        if (payout) StampMeControl::getInstance().showCollectLayer(*payout, std::exchange(*punchCard, {}));
    });
    if (reply["win_slotstamp"])
        StampControl::getInstance().onSlotStampData(reply, StampSource::Purchase, false, payPunchCard);
    else
        payPunchCard();
}

}

void PurchaseControl::showBoughtCoins(const Value& reply, const std::string& secondBuyItem) {
    // A full punch card's coins are in the server's balance from this answer on. Held from here until its payout, so
    // that neither a raise to that balance nor a later login's pays them twice.
    auto punchCard = std::make_shared<HeldCoins>();
    punchCard->hold(reply["stamp_coin"].asInt64());
    payBoughtCoins(reply, User::getInstance().call([reply, secondBuyItem, punchCard = std::move(punchCard)] {
        showFollowUps(reply, secondBuyItem, punchCard);
    }));
}

void PurchaseControl::showFreePack(Coins coins) {
    if (files().exists("8song1/store/di.png")) create<ExtraSaleRewardDialog>(coins)->show();
}

void PurchaseControl::queueLuckySpin(const Value& reply, PackLists& lists) {
    User& user = User::getInstance();
    XtraSpinDialog::saveDate(reply);
    if (XtraSpinDialog::hasDoubleAct()) {
        if (!XtraSpinDialog::isDoubleActDlSuc())
            lists.login.push({.name = "store_luckySpin/dbact", .path = "res/store_luckySpin_dbact"});
    } else if (user.hasXtraSpin) {
        user.XtraSpinLimit = reply["luckspin_p"].asDouble() / 100;
    }
    if (user.hasXtraSpin)
        lists.lobby.push({.name = "store_luckySpin",
                          .path = "res/store_luckySpin",
                          .installed = quor::getResVerion("store_luckySpin") == XtraSpinDialog::XtraSpin_Res_Version});
}

}
