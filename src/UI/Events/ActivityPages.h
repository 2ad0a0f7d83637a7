#pragma once

#include "Model/StoreItems.h"
#include "UI/Events/ActBasePage.h"

namespace casino {

/// A page that sells the lobby promotion's coin pack with the art of the current sale.
class ThemePromotionActUI : public ActBasePage {
public:
    /// The page's position in the carousel, from 1.
    explicit ThemePromotionActUI(int position = 1);

    StoreItem getItem(int priceIndex = 1) const;
    /// Adds the stamp badge of the offered pack; gives the page itself.
    ThemePromotionActUI& openStampNode();
    /// The promotion's layout for a carousel position: the second promotion page has its own, and so on.
    static std::string layoutFor(int position);

    int pageIndex;
    std::string resFilePath;
    std::optional<int> itemIndex;
    std::string buyItem;
    StoreItem buyData;
    Coins coins = 0;
    std::optional<std::string> buyTag;

protected:
    void loadControls() override;

private:
    void loadUpdatePanel(Node& back);
    void buy();

    bool sells_ = false;
};

/// The page of the quest map's sale, which opens the lobby promotion.
class QuorSaleActUI final : public ActBasePage {
public:
    explicit QuorSaleActUI(int position = 1);

private:
    void loadControls() override;
};

}
