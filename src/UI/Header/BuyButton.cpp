/*
 * Makes the buy area of a header layout work: a touch listener on the area calls the buy callback
 * on release, and light effects play on this node, which init places over the button's sprite.
 * While a sale button made by createScaleButton hangs on that sprite, the sprite is transparent
 * and the listener answers only for the balance strip beside it. checkAdsReady shows the free ads
 * effect while the daily bonus is there. init must come first, since it finds the layout's nodes.
 */
#include "UI/Header/BuyButton.h"

#include "Controllers/Store/StoreControl.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Header/BuySaleBtnNode.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "engine/layout/Clip.h"

namespace casino {
namespace {

constexpr double kWidestPlainArt = 900;
constexpr double kBalanceWidth = 180;
constexpr std::string_view kXtraSpinVersion = "2018-11-05";

constexpr int kSweepFrames = 46;
constexpr int kFlashFrames = 22;
constexpr int kSaleZ = 10;
constexpr int kSweepZ = 15;
constexpr int kGlowZ = 16;
constexpr int kFlashZ = 17;

}

BuyButton::BuyButton(HeaderLook look, Node& layout, Delegate delegate)
    : look_(std::move(look)), layout_(layout), delegate_(std::move(delegate)) {}

void BuyButton::init() {
    buyArea_ = layout_->descendant("Buy_Area");
    buySprite_ = layout_->descendant<Sprite>("BuySprite");
    buySprite_->setPicture(look_.art("res/buy_btn1"));
    layout_->descendant("guang")->setVisible(false);
    // Art wider than 900 counts as double resolution and is shown at half scale: a picture 1000
    // wide stands 500 wide. The picture must be set before, as its width decides.
    if (buySprite_->width() > kWidestPlainArt) {
        artScale_ = 2;
        buySprite_->setScale(1 / artScale_);
        if (const Ref<Node> socket = layout_->findDescendant("buy_btn")) socket->setScale(1 / artScale_);
    }
    setPosition(layout_->toLocal(buySprite_->worldPosition()));
    initTouch();
    showBuyEffect();
}

void BuyButton::initTouch() {
    // Worked out anew for each touch, so one listener serves both states. While split, the sale
    // button has a listener of its own, and its ground is left out here, or one tap could count
    // twice.
    const auto covers = [this](Vec2 world) {
        if (!isSplit()) return isOnBalance(world) || isInArea(world);
        return isOnBalance(world) && !saleNode_->hitTest(world);
    };
    const auto showPressed = [this](bool pressed) {
        buySprite_->setPicture(look_.art(pressed ? "res/buy_btn2" : "res/buy_btn1"));
    };
    const auto began = [=, this](const Touch& touch) {
        showPressed(isInArea(touch.location));
        return true;
    };
    const auto ended = [=, this](const Touch& touch) {
        showPressed(false);
        if (covers(touch.location)) delegate_.onBuy();
    };
    buyArea_->addTouchListener({.began = call(began),
                                .ended = call(ended),
                                .cancelled = call([=] { showPressed(false); }),
                                .swallows = false,
                                .covers = call(covers),
                                .isButton = true});
}

bool BuyButton::isInArea(Vec2 world) const {
    return buyArea_->hitTest(world);
}

// The strip reaches 180 to the left of the area, at the area's height: x = -50 is on it, while x =
// 0 is not.
bool BuyButton::isOnBalance(Vec2 world) const {
    const Vec2 at = buyArea_->toLocal(world);
    return at.x < 0 && Rect{-kBalanceWidth, 0, kBalanceWidth, buyArea_->height()}.contains(at);
}

// saleNode_ still holds a button that has been removed, so its parent tells whether it is in use.
bool BuyButton::isSplit() const {
    return saleNode_ && saleNode_->parent();
}

Ref<BuySaleBtnNode> BuyButton::createScaleButton() {
    if (saleNode_) saleNode_->removeFromParent();
    saleNode_ = buySprite_->add<BuySaleBtnNode>(
        {.position = buySprite_->size().center(), .z = kSaleZ, .name = "saleNode"}, look_, artScale_, delegate_.onBuy);
    // Must follow the removal of an earlier button, whose exit handler makes the sprite opaque
    // again.
    buySprite_->setOpacity(0);
    saleNode_->addExitHandler(call([this] { buySprite_->setOpacity(255); }));
    return saleNode_;
}

void BuyButton::checkAdsReady() {
    if (StoreControl::getInstance().hasDailyBonus) {
        if (!freeAdsEffect_) showFreeAdsEffect();
        return;
    }
    if (freeAdsEffect_) {
        freeAdsEffect_->removeFromParent();
        showBuyEffect();
    }
    if (!xtraAni_) dealAboutXtraSpin();
}

bool BuyButton::hasLights() const {
    if (files().exists(look_.art("free/freebtn_1"))) return true;
    quor::downloadZip("header/free", "res/header/free");
    return false;
}

// The name fills the braces and leaves %d for the frame number. At 24 frames a second the 46-frame
// sweep lasts about 1.9 s and the 22-frame flash about 0.9 s.
Ref<Sprite> BuyButton::playLight(std::string_view name, int frames, int z) {
    Ref<Sprite> light = Display::addSelfFrameAnimation(this, look_.art(fmt::format("free/{}/%d", name)), {}, frames, 24,
                                                       {.blend = Blend::Additive})
                            .sprite;
    light->setZOrder(z);
    return light;
}

void BuyButton::showBuyEffect() {
    if (!hasLights()) return;
    run(act::forever(act::delay(5), call([this] {
                         if (!delegate_.isSpinning()) playLight("light", kSweepFrames, kSweepZ);
                     })));
}

void BuyButton::showFreeAdsEffect() {
    // Ends the idle sweep, which runs on this node. The new cycle runs on the effect's own sprite.
    stopAllActions();
    if (!hasLights()) return;
    const std::string first = look_.art("free/freebtn_1");
    const std::string second = look_.art("free/freebtn_2");
    freeAdsEffect_ = add<Sprite>({.z = kGlowZ, .name = "freeCoins"}, first);
    freeAdsEffect_->run(act::forever(
        act::animate({first, second, first, second}, 0.25), call([this, first] { freeAdsEffect_->setPicture(first); }),
        act::delay(0.4), call([this] { playLight("btn", kFlashFrames, kFlashZ)->setX(look_.newest ? 8 : 0); }),
        act::delay(2), call([this] { playLight("light", kSweepFrames, kSweepZ); }), act::delay(5)));
}

void BuyButton::dealAboutXtraSpin() {
    if (!User::getInstance().hasXtraSpin || quor::getResVerion("store_luckySpin") != kXtraSpinVersion) return;
    xtraAni_ = addSpineAnimation(this, {.path = "store_luckySpin/spine/xiaolaohuji/spine",
                                        .position = {-88, -4},
                                        .z = 100,
                                        .scale = 0.5,
                                        .keep = true,
                                        .loop = true});
}

}
