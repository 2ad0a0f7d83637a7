/*
 * Drives the pop-ups, carousel pages and header tip of the holiday event and sends their purchases
 * to PurchaseControl. The login pop-up holds a continuation, next_, that carries on with whatever
 * follows it. It either calls next_ on closing or hands it to the triple offer, which calls it
 * when it closes in turn, so a change to these paths must keep one call on each. The two screens
 * that sell an item settle on it first, query its product while loading, and buy from the stored
 * copy.
 */
#include "UI/Events/ThanksgivingScreens.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/HolidayEvents.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "dataconfig/Economy.h"
#include "plugins/Facebook.h"

#include <map>

namespace casino {
namespace {

constexpr Size kPageSize{126, 271};
constexpr Vec2 kPictureCentre{62, 133};
constexpr int kLowLevel = 30;
constexpr int kLowVip = 3;
// This price and the row below are used as a pair when no tier fits, so changing one means
// changing the other.
constexpr Price kFallbackPrice{299};
constexpr int kFallbackRow = 6;
// VIP levels without an entry, such as 0 or 6, end up with the fallback price.
const std::map<int, Price> kTriplePriceByVip{
    {1, Price{799}}, {2, Price{799}}, {3, Price{1999}}, {4, Price{4999}}, {5, Price{9999}}};

void log(std::string_view event) {
    Facebook::getInstance().logEvent(event, 1);
}

}

// Login pop-up

ThanksgivingSpecialExpDialog::ThanksgivingSpecialExpDialog(Callback<> next, bool offersTriple)
    : EventPopUpDialog({.layout = "2hrpower/huodong2",
                        .panel = "tuo2",
                        .normalPicture = "let_anniu1",
                        .pressedPicture = "let_anniu3"},
                       std::move(next)),
      offersTriple_(offersTriple) {}

void ThanksgivingSpecialExpDialog::loadControls() {
    setName("ThanksgivingSpecialExpDialog");
    EventPopUpDialog::loadControls();
    // The picture is named after the days left: with 3 left it is 2hrpower/3day.png. If that file
    // is absent, the layout's own picture stays.
    const std::string days = fmt::format("2hrpower/{}day.png", EventControl12::getInstance().getLeftTime());
    if (findControl("3day") && files().exists(days)) setPicture("3day", days);
}

void ThanksgivingSpecialExpDialog::onClosed(std::string_view kind) {
    // Only the store button's closing is logged. What follows does not depend on the kind: the
    // triple offer comes next whenever it was asked for.
    if (kind == "store") log("clickThXGivingExpDialog");
    if (offersTriple_) return showThreeExpDialog();
    next_();
}

void ThanksgivingSpecialExpDialog::showThreeExpDialog() {
    // If another pop-up is refused, the continuation has to run here, as no second dialog will
    // exist to run it.
    if (!ActivityCenterControl::getInstance().mayPopUpActivityDialog()) return next_();
    create<ThanksgivingSpecialExpDialogTwo>(next_)->show();
}

// Triple-experience offer

ThanksgivingSpecialExpDialogTwo::Offer ThanksgivingSpecialExpDialogTwo::offerFor(int level, int vipLevel) {
    // Level 20 with VIP 2 gets 299, level 31 with VIP 2 gets 799, and level 20 with VIP 3 already
    // gets 1999. Level 50 with VIP 0 matches neither branch and leaves the price empty.
    const Economy& table = economy();
    std::optional<Price> price;
    if (level <= kLowLevel && vipLevel < kLowVip)
        price = kFallbackPrice;
    else if (const auto found = kTriplePriceByVip.find(vipLevel); found != kTriplePriceByVip.end())
        price = found->second;
    // The row is found by searching the store's prices. A tier price that the store does not list
    // is dropped altogether, so that the price shown and the coins granted come from one offer.
    std::optional<int> row = price ? table.STORE_PRICE.indexOf(*price) : std::nullopt;
    if (!price || !row) {
        price = kFallbackPrice;
        row = kFallbackRow;
    }
    // A row beyond the coin table yields 0 coins instead of failing.
    const Coins coins = table.STORE_BASE_COINS.valueOr(*row, 0);
    // The product id joins the prefix, the coins and the cents padded to three digits: 500000
    // coins at 299 give the prefix followed by "500000.299", and 99 cents would end in ".099". It
    // has to match the store's product ids exactly.
    return {*price, *row, coins, fmt::format("{}{}.{:03d}", edition().PURCHASE_ITEM_PREFIX, coins, price->cents)};
}

ThanksgivingSpecialExpDialogTwo::ThanksgivingSpecialExpDialogTwo(Callback<> next)
    : EventPopUpDialog({.layout = "2hrpower/huodong2_2",
                        .panel = "tuo_X3",
                        .buyButton = "Button_4",
                        .closeButton = "Button_1",
                        .soundsOnRelease = true},
                       std::move(next)) {
    const User& user = User::getInstance();
    // The offer is fixed at construction, so the label, the query and the purchase agree even if
    // the player's level changes while the dialog is open.
    offer_ = offerFor(user.level, user.vip_level);
}

void ThanksgivingSpecialExpDialogTwo::loadControls() {
    setName("ThanksgivingSpecialExpDialogTwo");
    EventPopUpDialog::loadControls();
    const Ref<Label> coins = control("Button_4/Node_2")->child<Label>("BitmapFontLabel_3");
    coins->setText(std::to_string(offer_.coins));
    coins->child<Label>("BitmapFontLabel_4")->setText(offer_.price.text());
    PurchaseControl::getInstance().tryQuery(offer_.productId);
}

void ThanksgivingSpecialExpDialogTwo::onBuy() {
    log("clickThXGivingSpecial3ExpForBuy");
    PurchaseControl::getInstance().buy({.productId = offer_.productId,
                                        .callback = call([this] {
                                            // The tripling is switched on in the purchase
                                            // callback, not on the tap, so tapping the button
                                            // alone changes nothing.
                                            ActivityCenterControl::getInstance().setThanksgivingSpecialExpTrible();
                                            log("FromThXGivingSpecial3ExpForBuy");
                                            hide("");
                                        }),
                                        .buyTag = "ThXGivingSpecial3Exp",
                                        .whereTag = "thanksgiving"});
}

// The kind is ignored, since the login sequence must go on whether the player bought or declined.
void ThanksgivingSpecialExpDialogTwo::onClosed(std::string_view) {
    next_();
}

// Carousel pages

ThanksgivingSpecialExpActUI::ThanksgivingSpecialExpActUI(int page) : page_(page) {}

void ThanksgivingSpecialExpActUI::init() {
    setName(fmt::format("ThanksgivingSpecialExpActUI{}", page_));
    setSize(kPageSize);
    const std::string picture = fmt::format("2hrpower/10th_{}.png", page_);
    // As a page's layout is, the picture is raised by the screen's offset that the carousel takes off the page.
    if (files().exists(picture))
        add<Sprite>({.position = kPictureCentre + Vec2{0, quor::winFixY()}, .scale = 0.5}, picture);
    // The listener belongs to the page and not to the picture, so a page whose picture is missing
    // can still be tapped.
    listenForTaps(*this, call([] {
        log("clickThxgivingExpAct");
        // The store dialog may come back empty. The tap is then logged and nothing opens.
        if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog("FromThXGivingExpActBuy"))
            store->show();
    }));
}

// Level tip

ThanksgivingSpecialExpTip::ThanksgivingSpecialExpTip(int nextLevel, double expNeeded, Callback<> next)
    : LayoutNode("2hrpower/tips2"), nextLevel_(nextLevel), expNeeded_(expNeeded) {
    event = std::move(next);
}

void ThanksgivingSpecialExpTip::loadControls() {
    setName("ThanksgivingSpecialExpTip");
    root = control("tips_2");
    // It hangs where the header puts it, under the experience bar, not in the middle of a taller screen.
    node->setY(0);
    setText("BitmapFontLabel_1", fmt::format("{} TO LEVEL {}", FONTS::format(expNeeded_), nextLevel_));
    if (findControl("Button_1")) setShown("Button_1", false);
    onTapAnywhere([this] { hide(); });
}

void ThanksgivingSpecialExpTip::hide() {
    // Taps that arrive while the tip is already closing stop here and do not start the closing
    // again.
    if (!beginHiding()) return;
    LayoutNode::hide();
}

// Sale page

ThanksgivingSaleActUI::ThanksgivingSaleActUI() : ActBasePage("2hrpower/huodongzhongxin") {}

void ThanksgivingSaleActUI::loadControls() {
    setName("ThanksgivingSaleActUI");
    setSize(kPageSize);
    const int row = PromotionControl::getLobbyPromotionItemIndex();
    // The controller is given the same row that the item below is read from, so the two must be
    // set together.
    ActivityCenterControl::getInstance().retIndex = row;
    item_ = LobbyPromotionDialog::getItem(row);
    PurchaseControl::getInstance().tryQuery(item_.item);

    const Ref<Node> panel = control("thanks_2");
    const std::string ratio = fmt::format("2hrpower/{}.png", item_.ratio);
    // The badge named after the item's ratio replaces the layout's picture only if its file
    // exists.
    if (files().exists(ratio)) panel->child<Sprite>("700")->setPicture(ratio);
    const auto coins = panel->child<Label>("BitmapFontLabel_1");
    coins->setText(FONTS::formatFull(item_.coins));
    coins->child<Label>("BitmapFontLabel_2")->setText(item_.price.text());
    listenForTaps(*this, call([this] {
        log("clickThxgivingSaleAct");
        // The tap buys the item stored at loading, which is the one whose coins and price are on
        // the page. The callback captures nothing of the page, so it does not need the page to be
        // there still.
        PurchaseControl::getInstance().buy({.productId = item_.item,
                                            .callback = call([] { log("FromThxgivingSaleActBuy"); }),
                                            .buyTag = "ThxgivingSaleActBuy"});
    }));
}

}
