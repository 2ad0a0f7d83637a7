#pragma once

#include "UI/Header/HeaderLook.h"
#include "engine/Node.h"

namespace platform {
class Sprite;
}

namespace casino {

class BuySaleBtnNode;

/// Works the buy button of the second header's layout: its touches, its lights and the sale button over it.
class BuyButton final : public Node {
public:
    struct Delegate {
        Callback<> onBuy;
        /// The button's idle light holds back meanwhile.
        Callback<bool()> isSpinning;
    };

    BuyButton(HeaderLook look, Node& layout, Delegate delegate);

    Ref<BuySaleBtnNode> createScaleButton();
    void checkAdsReady();

private:
    void init() override;
    void initTouch();
    bool isInArea(Vec2 world) const;
    bool isOnBalance(Vec2 world) const;
    bool isSplit() const;

    bool hasLights() const;
    Ref<Sprite> playLight(std::string_view name, int frames, int z);
    void showBuyEffect();
    void showFreeAdsEffect();
    void dealAboutXtraSpin();

    HeaderLook look_;
    Ref<Node> layout_;
    Delegate delegate_;
    double artScale_ = 1;
    Ref<Node> buyArea_;
    Ref<Sprite> buySprite_;
    Ref<BuySaleBtnNode> saleNode_;
    Ref<Sprite> freeAdsEffect_;
    Ref<Node> xtraAni_;
};

}
