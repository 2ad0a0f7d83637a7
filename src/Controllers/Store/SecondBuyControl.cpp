#include "Controllers/Store/SecondBuyControl.h"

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
    offer_.multiple = economy().SECOND_ROLL_MULTIPLE_LIST.valueOr(offer_.multipleId);
    offer_.finalCoins = entry["final_coins"].asInt64();
    offer_.baseCoins = entry["base_coins"].asInt64();
}

}
