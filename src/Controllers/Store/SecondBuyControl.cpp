/*
 * Keeps one offer: its price and product are set when the screen is opened, its outcome when the
 * server's answer is read. The verification code fetches the coins right after setBuyRetData.
 */
#include "Controllers/Store/SecondBuyControl.h"

#include "Model/Numbers.h"
#include "UI/Store/SecondBuyDialog.h"
#include "dataconfig/Economy.h"

namespace casino {

Ref<SecondBuyDialog> SecondBuyControl::setBuyItemAndShowSecondBuy(Price price, std::string_view productId) {
    if (!LayoutNode::hasLayout(checkRes)) return {};
    offer_.buyPrice = price;
    offer_.buyItem = productId;
    const auto dialog = create<SecondBuyDialog>();
    dialog->show();
    return dialog;
}

void SecondBuyControl::setBuyRetData(const Value& entry) {
    offer_.multipleId = entry["multiple"].asInt();
    // The server names a position; the multiple itself comes from the local list.
    offer_.multiple = economy().SECOND_ROLL_MULTIPLE_LIST.valueOr(offer_.multipleId);
    // Coins of no amount are neither shown nor paid.
    offer_.finalCoins = replyCoins(entry["final_coins"], "second buy final_coins").value_or(0);
    offer_.baseCoins = replyCoins(entry["base_coins"], "second buy base_coins").value_or(0);
}

}
