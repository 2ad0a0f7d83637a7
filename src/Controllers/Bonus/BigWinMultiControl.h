#pragma once

#include "Controllers/Controller.h"

namespace casino {

class BigWinMultiplyWheel;

/// Larger wins are offered neither the wheel nor an advertisement.
inline constexpr Coins BIGWINLIMITERANGE = 100'000'000;
/// Preference: the big win that the wheel multiplies. Whoever opens the wheel stores it first.
inline constexpr const char* BIGWINBASECOINS = "BIGWINBASECOINS";

/// The offer to multiply a big win by a paid spin of a wheel, and the server's answer to that purchase.
class BigWinMultiControl : public Singleton<BigWinMultiControl> {
public:
    /// The chance, in percent, that a win is offered the wheel.
    static int systemtools_bigwinmu_pdf(Coins win);
    /// How likely each of the six coin packs is to be offered, cheapest first.
    static List<int> systemtools_bigwinmu_price(int buyCount, Coins coins);

    /// Opens the wheel; empty while its pack is missing.
    Ref<BigWinMultiplyWheel> setBuyItemAndShowBigWinBuy(Price price, std::string productId);
    /// Takes the "bigwin_multiplier" entry of a verified purchase.
    void setBuyRetData(const Value& entry);
    void cleanShowBigWinBuyCache();

    void setSuperStarDatas(const Value& stars) { superStarDatas_ = stars; }
    const Value& getSuperStarDatas() const { return superStarDatas_; }
    const std::string& getBuyItem() const { return buyItem_; }
    Price getBuyPrice() const { return buyPrice_; }
    /// The multiplier that was won last, and its segment of the wheel.
    int getBuyMultiple() const { return multiple_; }
    int getBuyMultipleId() const { return multipleId_; }
    /// The amount before and after the last spin; both start as the big win.
    Coins getBuyBaseCoins() const;
    Coins getBuyFinalCoins() const;
    /// What all spins of this wheel together have added.
    Coins gain() const { return getBuyFinalCoins() - firstBaseCoins_.value_or(getBuyBaseCoins()); }

    Coins finalCoins = 0;
    int buyTimes = 1;

private:
    std::string buyItem_;
    Price buyPrice_;
    Coins baseCoins_ = 0;
    std::optional<Coins> firstBaseCoins_;
    int multiple_ = 0;
    int multipleId_ = 0;
    Value superStarDatas_;
};

}
