/*
 * Declares a header that fills in HeaderBar's virtual hooks for setup, refresh, buy button art and
 * VIP level. It keeps references to its buy button, to the node for that button's effects and to
 * the VIP label.
 */
#pragma once

#include "UI/Header/HeaderBar.h"

namespace platform {
class Label;
}

namespace casino {

/// The header's first generation.
class HeaderNode final : public HeaderBar {
public:
    HeaderNode();

    void setVipLevel(int level) override;
    void setBuyTextures() override;
    void setBuyScaleTextures() override;
    void setEvent9BuyScaleTextures() override;

private:
    void init() override;
    void initBuyButton();
    void refresh() override;
    void hideLowCoins() override;

    void setBuyArt(std::string_view stem);
    void showBuyEffect();
    void scatterStars();
    void showVipEffect();

    Ref<Button> buy_;
    Ref<Node> buyEffects_;
    Ref<Label> vipLabel_;
};

}
