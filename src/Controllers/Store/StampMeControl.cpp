/*
 * Shows the store's punch card and pays it out. setData stores what the server said, onStoreCreate
 * builds the card from it, and onBuyFinishShow plays the stamp that a purchase has left pending.
 * The card and the stamp both depend on canShow(), while a payout goes through even without the
 * pack.
 */
#include "Controllers/Store/StampMeControl.h"

#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Store/PunchCardScreens.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kPackVersion = "2018-02-02";
constexpr int kCardZ = 10;
constexpr int kRowZ = 12;
constexpr int kHelpZ = 200;

}

void StampMeControl::init() {
    isOpen = !quor::isReveVir();
}

bool StampMeControl::isResDownLoad() {
    return quor::getResVerion("store_stampMe") == kPackVersion;
}

bool StampMeControl::canShow() {
    // With no card the pack is not looked at, so isOpen keeps its value.
    if (!data_) return false;
    if (!isResDownLoad()) isOpen = false;
    return isOpen;
}

void StampMeControl::setData(const Value& stampInfo, bool fromPurchase) {
    data_ = {.times = stampInfo[1].asInt(),
             .coins = stampInfo[2].asInt64(),
             .left_time = stampInfo[3].asInt64(),
             .startTime = unixTime()};
    // Data from elsewhere does not clear the mark, so a pending stamp survives it.
    if (fromPurchase) showBuyFinishEffect_ = true;
}

void StampMeControl::onStoreCreate(Node& root, std::string_view storeName) {
    if (!canShow()) return;
    const bool isThirdStore = storeName == "store_v2";
    const Ref<PunchCardView> card = root.addChild(create<PunchCardView>(*data_), kCardZ);
    card->setX(card->x() + (isThirdStore ? 26 : -25));
    card->onTap = root.call([this, &root] { showHelpLayer(root); });
    card_ = card;
    if (GuideControl::isOpen())
        GuideControl::getInstance().setTypeParent(GuideType::StampMe, card,
                                                  card->call([card] { return card->enteredHelp; }));

    for (int slot : range(1, StoreScreen::kSlots)) {
        root.child(fmt::format("item_{}", slot))->setZOrder(kRowZ);
        // The card lies at 10 and the rows at 12. The "more" labels go to 13 in store_v2, above
        // the rows, and to 11 otherwise, between card and rows.
        root.child(fmt::format("more_{}", slot))->setZOrder(isThirdStore ? kRowZ + 1 : kRowZ - 1);
    }
    // There is room for one title only.
    (StoreControl::getInstance().isUseActRes() ? card->descendant("biaoti") : root.child("title"))->setVisible(false);
}

void StampMeControl::onStoreClose() {
    if (card_) card_->stopAllActions();
    card_.reset();
}

void StampMeControl::showHelpLayer(Node& parent) {
    parent.add<PunchCardHelp>({.z = kHelpZ});
}

void StampMeControl::showCollectLayer(Coins coins, HeldCoins unpaid) {
    // The payout screen takes over the held coins. Without its pack they are added to the player
    // directly, so they are not lost.
    if (isResDownLoad())
        create<PunchCardPayout>(coins, std::exchange(unpaid, {}))->addToScene(LayoutNode::kFrontZ);
    else
        User::getInstance().addCoins(unpaid.take());
}

void StampMeControl::onBuyFinishShow(Node& root) {
    // canShow() is asked first: while it refuses, the mark stays set. Once it agrees, the exchange
    // clears the mark and the stamp plays once.
    if (canShow() && std::exchange(showBuyFinishEffect_, false)) playPunchCardStamp(root);
}

}
