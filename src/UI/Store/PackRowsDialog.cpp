/*
 * Runs a store of pack rows from opening to closing and leaves the look, and the order of steps in
 * open, to the derived dialog. loadPacks gets the packs and fillSlots turns them into slots
 * counted from 1, so 0 can mean no slot. A press is remembered in preIndex_, and a release on the
 * same row starts the purchase, whose callback closes the dialog. Closing by button, back key or
 * purchase goes through hide(bool), which does its work once. Until the slots are filled, no touch
 * finds a row.
 */
#include "UI/Store/PackRowsDialog.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Social/FanPageControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StampMeControl.h"
#include "Edition.h"
#include "Event/Event.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/StoreSkins.h"
#include "UI/Store/XtraSpinDialog.h"
#include "Utils/Packs.h"
#include "Utils/ServerTime.h"
#include "plugins/Adjust.h"
#include "plugins/Facebook.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

/// While the lucky spin is on offer, at least the first two slots come with it.
constexpr int kLeastXtraSpins = 2;
constexpr int kStampTagZ = 99;
constexpr int kDoubleMarkPlacement = 4;

}

PackRowsDialog::PackRowsDialog(std::string_view layout, std::string_view fromWhickClick)
    : StoreScreen(layout), fromWhickClick_(fromWhickClick) {}

void PackRowsDialog::dressFrame(std::string_view storeName) {
    // Outside the sale period actTitle stays empty, so whoever uses it must test it first.
    if (storeCtl.isUseActRes()) actTitle = store_skins::changeActRes(*root, storeCtl.getActRes());
    // Starts the download of the double act's art if it is not here yet. Nothing in this dialog
    // waits for it.
    if (XtraSpinDialog::hasDoubleAct() && !XtraSpinDialog::isDoubleActDlSuc())
        quor::downloadZip("store_luckySpin/dbact", "res/store_luckySpin_dbact");

    StampMeControl::getInstance().onStoreCreate(*root, storeName);

    events::addEventListener(EventNames::NTF_STORE_VIDEO_OVER, call([this] { onVideoOver(); }));
    events::addEventListener(EventNames::NTF_CHECK_NEXT_VIDEO, call([this] { onNextVideo(); }));
}

void PackRowsDialog::show(Callback<> onClose) {
    // With this switch on, onClose is dropped. hide then finds no callback, and a closing by the
    // player goes on to onClosedByPlayer.
    if (!edition().AUSTRILIA_SWITCH) callback_ = std::move(onClose);
    addToScene(kZ);
    open();

    AddLogControl::getInstance().addLog(LogTarget::Facebook, "View_PURCHASE",
                                        Value::map({{"COINS", 0}, {"LOCATION", "store"}, {"PRICE", 0}}));
    if (GuideControl::isOpen()) {
        GuideControl& guide = GuideControl::getInstance();
        // RewardSlot sets its own face for this same guide type later on, so the store has to be
        // named first.
        guide.setTypeParent(GuideType::DailyBonus, this);
        guide.notify(GuideMsg::OpenStore);
    }
}

// Also sets count, which the buy-one title reads, so it must run before that title is built. The
// event adjusts the user's ratios first, the packs are made from the result, and the current act
// adjusts those packs last.
List<StoreItem> PackRowsDialog::loadPacks() {
    const StoreSale sale = storeCtl.pubEventAdjustSaleRatio(User::getInstance().storeSaleRatio);
    count = sale.freeCount;
    return storeCtl.adjustSaleRatioByAct(storeCtl.getPurchaseItems(sale.ratios, sale.tag));
}

void PackRowsDialog::fillSlots(const List<int>& displayIndexes, const List<StoreItem>& packs) {
    // The position in the list is the row and the value is the pack: with 3, 1, 2 the first row
    // sells pack 3. The value kVideoSlot leaves the slot without a pack.
    for (int number : displayIndexes.indices()) {
        Slot slot{.number = number, .displayIndex = displayIndexes[number]};
        if (slot.displayIndex != kVideoSlot) {
            slot.type = getDisplayType(number, slot.displayIndex);
            // The slot holds its own copy of the pack, so markXtraSpin changes the slots and
            // leaves the caller's list alone.
            slot.pack = packs[slot.displayIndex];
            PurchaseControl::getInstance().tryQuery(slot.pack->item);
        }
        slots.push(slot);
        showBgHighLight(slot, false);
        // Badges start hidden; showing those with a ratio to tell is left to the derived dialog.
        badge(number)->setVisible(false);
    }
    if (User::getInstance().hasXtraSpin) markXtraSpin();
}

// Flags that came with the packs stay, in later rows too. If neither of the first two packs has
// one, marked is 0 at both and both get it. If the first has one, marked is 1 at the second, still
// below 2, so that one gets it as well. A free-coins slot among the first two is skipped, and no
// later row makes up for it.
void PackRowsDialog::markXtraSpin() {
    int marked = 0;
    for (Slot& slot : slots) {
        if (!slot.pack) continue;
        if (slot.pack->XtraSpin) ++marked;
        if (slot.number <= kLeastXtraSpins && marked < kLeastXtraSpins) slot.pack->XtraSpin = true;
    }
}

Ref<Node> PackRowsDialog::row(int slot) const {
    return store_skins::row(*root, slot);
}

Ref<Node> PackRowsDialog::badge(int slot) const {
    return store_skins::badge(*root, slot);
}

Ref<Node> PackRowsDialog::showPackFace(const Slot& slot, int coinPicture) {
    Ref<Node> face = row(slot.number)->child("node_buy");
    // Each picture is set, not just the chosen one, so one left visible by the layout cannot lie
    // over it. A number outside 1 to kSlots would show no coins.
    for (int picture : range(1, kSlots))
        face->child(fmt::format("coin_{}", picture))->setVisible(picture == coinPicture);
    face->child<Label>("label_coin")->setText(FONTS::formatFull(slot.pack->coins));
    face->child<Label>("label_price")->setText("$" + slot.pack->price.text());
    badge(slot.number)->child<Label>("ratio")->setText(numberText(slot.pack->ratio) + "%");
    return face;
}

void PackRowsDialog::showBgHighLight(const Slot& slot, bool pressed) {
    // A highlighted row under the finger gives "bg_r_2", a plain one at rest "bg_p_1". The other
    // backgrounds are hidden.
    const std::string shown = fmt::format("bg_{}_{}", slot.isHighlighted() ? 'r' : 'p', pressed ? 2 : 1);
    for (const std::string_view name : store_skins::kRowBackgrounds)
        row(slot.number)->child(name)->setVisible(name == shown);
}

bool PackRowsDialog::showStampTag(Node& face, const StoreItem& pack, Vec2 position) {
    StampControl& album = StampControl::getInstance();
    if (!album.isActive() || !album.isReady() || !pack.stamp) return false;

    const auto tag = face.add<Layout>({.position = position, .scale = kLargeArtScale, .z = kStampTagZ},
                                      "stamp/storeTag/sc_store.csb");
    tag->descendant<Label>("s_num")->setText(fmt::format("+{}", pack.stamp->cardNum));
    tag->descendant<Label>("min")->setText(fmt::format("Min {} of ", pack.stamp->minNum));
    tag->descendant<Sprite>("stars")->setPicture(fmt::format("stamp/common/x{}.png", pack.stamp->starLv));

    const User& user = User::getInstance();
    // Both ends are exclusive: the double mark is missing in the very second of sp_ats and of
    // sp_bts.
    if (const std::int64_t now = quor::getServerTimeStamp(); user.sp_ats < now && now < user.sp_bts)
        album.addTagByX2(*tag, kDoubleMarkPlacement);
    return true;
}

void PackRowsDialog::showBlastTag(Node& face, Price price, const BlastTag& look) {
    // The steps must fall, as the first one the price reaches wins. A price of 29.99 misses 99.99
    // and 49.99 and stops at 24.99, the third step, so it shows the third entry of picks. That
    // list needs an entry for each step. Below 19.99 the loop ends without a tag.
    static const List<Price> kFrom{{9999}, {4999}, {2499}, {1999}};
    const BlastController& blast = BlastController::getInstance();
    if (!blast.isBlastAvailable() || !blast.isResReady()) return;

    for (int tier : kFrom.indices()) {
        if (price < kFrom[tier]) continue;
        const Placement place{.position = look.position, .scale = look.scale};
        face.add<Sprite>(place, "blast/storeTag/extrapick.png")->setRotation(look.rotation);
        FONTS::addLabel(face, place, "blast/storeTag/kaziti01.fnt", fmt::format("+{}", look.picks[tier]));
        return;
    }
}

void PackRowsDialog::initEvents() {
    const auto close = [this] {
        quor::playClickSound();
        hide(true);
    };
    onRelease("btn_close", close);
    onBack(close);

    root->addTouchListener({
        .began = call([this](const Touch& touch) {
            // Between the rows slotAt gives 0, and the test for 0 comes first so that slots is
            // never read at 0.
            preIndex_ = slotAt(touch.location);
            if (preIndex_ == 0 || !acceptsPress(slots[preIndex_])) return false;
            showBgHighLight(slots[preIndex_], true);
            return true;
        }),
        .ended = call([this](const Touch& touch) { releaseSlot(touch.location); }),
        .cancelled = call([this] { releaseSlot({}); }),
        .swallows = false,
        .covers = call([this](Vec2 point) { return !isHiding && slotAt(point) != 0; }),
        .isButton = true,
    });
}

// The area is that of "bg_r_1" in each row, whichever background is showing, so it does not change
// with the pressed look.
int PackRowsDialog::slotAt(Vec2 point) const {
    for (int slot : slots.indices())
        if (quor::containsPointByRepair(point, row(slot)->child("bg_r_1"))) return slot;
    return 0;
}

void PackRowsDialog::releaseSlot(std::optional<Vec2> point) {
    // Clearing preIndex_ as it is read lets a press be released once; a second call finds 0 and
    // returns.
    const int pressed = std::exchange(preIndex_, 0);
    if (pressed == 0) return;
    showBgHighLight(slots[pressed], false);
    // The row has its resting look back by now, even if nothing is bought. A cancelled touch has
    // no point, and a finger that slid from row 2 to row 3 is on another row, so neither counts as
    // a tap.
    if (isHiding || !point || slotAt(*point) != pressed) return;
    quor::playClickSound();
    onSlotTapped(slots[pressed]);
}

// Needs a slot with a pack. A dialog with a free-coins row has to catch that tap in its override.
void PackRowsDialog::onSlotTapped(const Slot& slot) {
    const StoreItem& pack = *slot.pack;
    storeCtl.startPurchase({.item = pack.item,
                            .price = pack.price,
                            .callback = call([this] { afterPurchase(); }),
                            .whereTag = "store",
                            .saleRatio = pack.ratio,
                            .otherFlags = pack.XtraSpin ? FollowUp::XtraSpin : FollowUp::None});
    if (edition().has(EditionFlag::ClickBuyLog))
        Splunk::send(Value::map({{"clickbuy", 1}, {"s", "store"}, {"p", pack.price}}));
    Adjust::getInstance().trackEvent(edition().adjust.ADJUST_STORE_ITEM_CLICK);
}

void PackRowsDialog::afterPurchase() {
    // Closes as not by the player, so a purchase is not followed by the fan page or an ad.
    hide();
    if (!fromWhickClick_.empty()) Facebook::getInstance().logEvent(fromWhickClick_, 1);
}

void PackRowsDialog::hide(bool byPlayer) {
    // A second call during the closing animation ends here, so the exit steps and the callback run
    // once.
    if (!beginHiding()) return;
    storeCtl.onExitStore();
    const double closing = playClosing();
    hideMask(closing);
    // Waits for the length that playClosing gave, so the animation can finish. The base class is
    // named because a plain hide() would come back to this class and stop at beginHiding.
    after(closing, [this] { LayoutNode::hide(); });
    afterClosing(closing, [] { User::getInstance().checkShowTournament(); });

    // A callback from show takes precedence: with one set, even a closing by the player skips the
    // follow-up offers.
    if (callback_)
        callback_.take()();
    else if (byPlayer)
        onClosedByPlayer(closing);
    StampMeControl::getInstance().onStoreClose();
}

// The fan page comes before the ad, and at most one of them follows. The ad needs a store opened
// from the header and no coin purchase in this session. The lambdas capture nothing, so they do
// not depend on the dialog still being there.
void PackRowsDialog::onClosedByPlayer(double closingSeconds) {
    if (FanPageControl::getInstance().isOpen()) {
        afterClosing(closingSeconds, [] { FanPageControl::getInstance().showPage(); });
    } else if (fromHeader && !PurchaseControl::getInstance().hasBuyCoinsinCurrentSession &&
               ADSControl::getInstance().canShowAds("store")) {
        afterClosing(closingSeconds, [] { ADSControl::getInstance().showAds(AdsInterstitialType::Close_Store); });
        Facebook::getInstance().logEvent("InterstitialAd - Store");
    }
}

}
