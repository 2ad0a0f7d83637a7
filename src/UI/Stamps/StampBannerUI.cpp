/*
 * Fills a carousel page with the promoted coin pack and starts its purchase on a tap. Both loading
 * and buying go through promotedItem, which works the item out afresh from the promotion's index
 * and the user's sale ratio, so the page stores nothing about the item.
 */
#include "UI/Stamps/StampBannerUI.h"

#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Screen.h"

namespace casino {
namespace {

// Measured straight from the start of the touch to its end, and 30 itself is too far: 18 across
// and 24 up make exactly 30, so that touch doesn't buy.
constexpr double kTapSlack = 30;
constexpr int kBannerTagLayout = 6;

StoreItem promotedItem() {
    const int index = PromotionControl::getLobbyPromotionItemIndex(1);
    return quor::getSingleItem(index, User::getInstance().saleRatio.valueOr(index));
}

}

StampBannerUI::StampBannerUI(int pageIndex) : CarouselPage(fmt::format("stampBanner/bananer_{:02}", pageIndex)) {}

void StampBannerUI::loadControls() {
    const StoreItem item = promotedItem();
    StampControl& album = StampControl::getInstance();
    // A page's layout may lack these parts, and an item may carry no stamps, so each is tested
    // before it is filled.
    if (const Ref<Node> stamp = findControl("stamp"); stamp && item.stamp) {
        setText("stamp/s_num", std::to_string(item.stamp->cardNum));
        setText("stamp/min", fmt::format("Min {} of ", item.stamp->minNum));
        setPicture("stamp/stars", fmt::format("stamp/common/x{}.png", item.stamp->starLv));
        if (album.isDoubleStampTime()) album.addTagByX2(*stamp, kBannerTagLayout);
    }
    if (findControl("coins")) setText("coins", FONTS::formatFull(item.coins));
    if (findControl("price")) setText("price", "$" + numberText(item.price.dollars()));
    // A tap that moved less than 30 units buys, while this page is the one on show.
    node->addTouchListener({.began = call([this](const Touch&) { return pageTouchEnabled; }),
                            .ended = call([this](const Touch& touch) {
                                if (pageTouchEnabled && (touch.location - touch.start).length() < kTapSlack) buy();
                            }),
                            .swallows = false,
                            .insideOnly = true,
                            .isButton = true});
}

void StampBannerUI::buy() {
    const StoreItem item = promotedItem();
    StoreControl::getInstance().startPurchase({.item = item.item, .price = item.price, .whereTag = "StampPromotion"});
}

}
