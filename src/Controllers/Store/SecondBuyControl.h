#pragma once

#include "Controllers/Controller.h"

namespace casino {

class SecondBuyDialog;

/// Holds the offer to buy a pack again for a multiple of its coins, and the outcome once it is bought.
class SecondBuyControl : public Singleton<SecondBuyControl> {
public:
    /// Without this layout there is no offer.
    static constexpr std::string_view checkRes = "secondBuy/secondBuy";

    Ref<SecondBuyDialog> setBuyItemAndShowSecondBuy(Price price, std::string_view productId);
    void setBuyRetData(const Value& entry);
    void cleanSecondBuyCache() { offer_ = {}; }

    const std::string& getBuyItem() const { return offer_.buyItem; }
    Price getBuyPrice() const { return offer_.buyPrice; }
    Coins getBuyBaseCoins() const { return offer_.baseCoins; }
    Coins getBuyFinalCoins() const { return offer_.finalCoins; }
    int getBuyMultiple() const { return offer_.multiple; }
    /// The position in `SECOND_ROLL_MULTIPLE_LIST`; 0 before an outcome has come.
    int getBuyMultipleId() const { return offer_.multipleId; }

private:
    struct Offer {
        std::string buyItem;
        Price buyPrice;
        Coins baseCoins = 0;
        Coins finalCoins = 0;
        int multipleId = 0;
        int multiple = 0;
    };

    Offer offer_;
};

}
