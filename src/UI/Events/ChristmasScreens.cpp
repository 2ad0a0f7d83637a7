/*
 * Shows the Christmas events' login pop-ups, their carousel pages and the experience tip. A login
 * dialog carries the rest of the pop-up queue in next_: its onClosed runs it, moves it into a
 * second dialog, or leaves it unrun when the player goes to the store. An onBuy here either closes
 * the dialog with a kind that onClosed may read, or starts a purchase whose callback does the
 * closing. Pages have no queue, so they open the same dialogs with an empty callback.
 */
#include "UI/Events/ChristmasScreens.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/ChristmasEvents.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Events/ThanksgivingScreens.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr Size kPageSize{126, 271};
constexpr Vec2 kPictureAt{62, 133};
// At half scale a picture of 252 by 542 covers the page of 126 by 271.
constexpr double kPictureScale = 0.5;

void openStore(std::string_view source = {}) {
    if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog(source)) store->show();
}

void logEvent(std::string_view name) {
    Facebook::getInstance().logEvent(name, 1);
}

// A layout opened through here has to name its parts alike: the panel tuo, the buy button Button_1
// and, unless another name is given, the close button Button_2.
EventPopUpDialog::Look dialogLook(std::string_view layout, std::string_view closeButton = "Button_2") {
    return {.layout = layout,
            .panel = "tuo",
            .buyButton = "Button_1",
            .closeButton = closeButton,
            .normalPicture = "buy1",
            .pressedPicture = "buy2"};
}

}

// Special bonus

ChristmasSpecialBonusDialog::ChristmasSpecialBonusDialog(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasSpecialBonus/dialog"), std::move(next)) {}

void ChristmasSpecialBonusDialog::loadControls() {
    setName("ChristmasSpecialBonusDialog");
    EventPopUpDialog::loadControls();
}

void ChristmasSpecialBonusDialog::onClosed(std::string_view kind) {
    if (kind == "buy") logEvent("clickChristmasSpDialog");
    showChristmasSpecialBonusDialogTwo();
}

void ChristmasSpecialBonusDialog::showChristmasSpecialBonusDialogTwo() {
    // next_ goes one way only: it runs here when no further pop-up is allowed, or it moves into
    // the second dialog, which then has the duty to run it. Losing it would stop the login pop-ups
    // behind this one.
    if (!ActivityCenterControl::getInstance().mayPopUpActivityDialog()) return next_();
    create<ChristmasSpecialBonusDialogTwo>(std::move(next_))->show();
}

ChristmasSpecialBonusDialogTwo::ChristmasSpecialBonusDialogTwo(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasSpecialBonus/dialog2"), std::move(next)) {}

void ChristmasSpecialBonusDialogTwo::loadControls() {
    setName("ChristmasSpecialBonusDialogTwo");
    EventPopUpDialog::loadControls();
}

void ChristmasSpecialBonusDialogTwo::onClosed(std::string_view kind) {
    // The store takes the place of the remaining login pop-ups.
    if (kind != "store") return next_();
    logEvent("clickChristmasSpDialogTwo");
    openStore("FromChristmasSpDialogBuy");
}

// Experience boost

ChristmasSpecial3ExpDialog::ChristmasSpecial3ExpDialog(Callback<> next, bool boostRunning)
    : EventPopUpDialog(dialogLook("christmasSpecial3Exp/dialog"), std::move(next)), boostRunning_(boostRunning) {}

void ChristmasSpecial3ExpDialog::loadControls() {
    setName("ChristmasSpecial3ExpDialog");
    EventPopUpDialog::loadControls();
    // With no remaining time the count begins at 0, and the first tick, a second later, closes the
    // dialog.
    secondsLeft_ = wholeSeconds(EventControl22::getInstance().getChristmasEvent22RemainTime().value_or(0));
    setText("time", quor::parseTime(secondsLeft_));
    // The delay stands before the call, so the time just written stays for a full second before
    // the first tick.
    run(act::forever(act::sequence(act::delay(1), call([this] { tick(); }))));
}

void ChristmasSpecial3ExpDialog::tick() {
    // A dialog on its way out must keep the kind it was closed with; a late tick could otherwise
    // ask for another hide, with timeout as the kind.
    if (isHiding) return;
    // From 3 the text goes to 2 and then 1, and the third tick closes the dialog, so a count that
    // began above zero never shows zero.
    if (secondsLeft_ > 1) return setText("time", quor::parseTime(--secondsLeft_));
    // Ends the endless loop, so that timeout is asked for once. Done before hide, it cannot stop
    // an action that hide may start on this dialog.
    stopAllActions();
    // The event has run out under the dialog; the remaining login pop-ups go on all the same.
    hide("timeout");
}

void ChristmasSpecial3ExpDialog::onClosed(std::string_view kind) {
    if (kind == "buy") logEvent("ChristmasSpecial3ExpDialog");
    // boostRunning_ is the state given at construction. With a boost running, or with the event
    // timed out, the offer is skipped and the queue goes on; any other way of closing leads to the
    // offer.
    if (boostRunning_ || kind == "timeout") return next_();
    showThreeExpDialog();
}

void ChristmasSpecial3ExpDialog::showThreeExpDialog() {
    if (!ActivityCenterControl::getInstance().mayPopUpActivityDialog()) return next_();
    create<ChristmasSpecial3ExpDialogTwo>(std::move(next_))->show();
}

ChristmasSpecial3ExpDialogTwo::ChristmasSpecial3ExpDialogTwo(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasSpecial3Exp/dialog2"), std::move(next)) {
    const User& user = User::getInstance();
    // The pack depends on the player's level and VIP level, by the same rule as the Thanksgiving
    // dialog's. Product, price and coins come from this one reading, so the labels still match
    // what onBuy asks for if the level changes while the dialog is open.
    const ThanksgivingSpecialExpDialogTwo::Offer offer =
        ThanksgivingSpecialExpDialogTwo::offerFor(user.level, user.vip_level);
    itemid = offer.productId;
    price_ = offer.price;
    coins_ = offer.coins;
}

void ChristmasSpecial3ExpDialogTwo::loadControls() {
    setName("ChristmasSpecial3ExpDialogTwo");
    EventPopUpDialog::loadControls();
    setText("price", "$" + price_.text());
    setText("coins", FONTS::format(coins_));
    PurchaseControl::getInstance().tryQuery(itemid);
}

void ChristmasSpecial3ExpDialogTwo::onBuy() {
    quor::playClickSound();
    logEvent("clickChristmasSpecial3ExpForBuy");
    PurchaseControl::getInstance().buy({.productId = itemid,
                                        .callback = call([this] {
                                            // The boost is set before hide, because closing runs
                                            // next_, and whatever comes after in the queue may ask
                                            // whether the boost is on.
                                            ActivityCenterControl::getInstance().setChristmasSpecialExpTrible();
                                            logEvent("FromChristmasSpecial3ExpForBuy");
                                            hide("");
                                        }),
                                        .buyTag = "ChristmasSpecial2Exp",
                                        .whereTag = "zidazedov2Exp"});
}

// The layout holds both looks, tips_1 without the boost and tips_2 with it. The choice is made
// once, here, so a boost that starts or ends later does not change the look of a tip already
// built.
ChristmasSpecial3ExpTip::ChristmasSpecial3ExpTip(int nextLevel, double expToNextLevel)
    : LayoutNode("christmasSpecial3Exp/tips"),
      versionCode(ActivityCenterControl::getInstance().isChristmasSpecialExpTrible() ? 2 : 1), nextLevel_(nextLevel),
      expToNextLevel_(expToNextLevel) {}

void ChristmasSpecial3ExpTip::loadControls() {
    setName("ChristmasSpecial3ExpTip");
    // It hangs where the header puts it, under the experience bar, not in the middle of a taller screen.
    node->setY(0);
    if (versionCode == 2)
        setVersion2Ctls();
    else
        setVersion1Ctls();
    onTapAnywhere([this] { hide(); });
}

void ChristmasSpecial3ExpTip::setVersion1Ctls() {
    root = control("tips_1");
    setShown("tips_2", false);
    setText("tips_1/text", fmt::format("{} TO LEVEL {}", FONTS::format(expToNextLevel_), nextLevel_));
    setShown("tips_1/Button_1", false);
}

void ChristmasSpecial3ExpTip::setVersion2Ctls() {
    root = control("tips_2");
    setShown("tips_1", false);
    setText("tips_2/text", fmt::format("{} TO LEVEL {}", FONTS::format(expToNextLevel_), nextLevel_));
    // Only this look fills timer; in a tip without the boost it stays empty, so code that uses it
    // has to check versionCode or the reference first.
    timer = control<Label>("tips_2/timer");
    const std::optional<int> left = ActivityCenterControl::getInstance().get2ExpRemainTime();
    // The boost was checked in the constructor and its time is read only now, so a missing time is
    // still possible and is written as zeros.
    timer->setText(left ? quor::parseTime(*left) : "00:00:00");
}

void ChristmasSpecial3ExpTip::hide() {
    // When beginHiding refuses, as for a tip already being hidden, the base's hide is not run
    // again.
    if (!beginHiding()) return;
    LayoutNode::hide();
}

// Three-times coins

ChristmasSaleX3Dialog::ChristmasSaleX3Dialog(Callback<> next, int)
    : EventPopUpDialog(dialogLook("christmasx3Coins/dialog", {}), std::move(next)) {}

void ChristmasSaleX3Dialog::loadControls() {
    setName("ChristmasSaleX3Dialog");
    EventPopUpDialog::loadControls();
    setPicture("badge", "christmasx3Coins/300.png");
}

void ChristmasSaleX3Dialog::onClosed(std::string_view kind) {
    if (kind != "store") return next_();
    // Going to the store leaves next_ unrun, so the login pop-ups behind this one do not follow;
    // every other kind runs them.
    openStore();
}

// Daily tasks and open to all

MaxDailyTaskDialog::MaxDailyTaskDialog(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasMaxDailyTask/dialog"), std::move(next)) {}

void MaxDailyTaskDialog::loadControls() {
    setName("MaxDailyTaskDialog");
    EventPopUpDialog::loadControls();
}

ChristmasOpenToAllDialog::ChristmasOpenToAllDialog(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasOpentoall/dialog"), std::move(next)) {}

void ChristmasOpenToAllDialog::loadControls() {
    setName("ChristmasOpenToAllDialog");
    EventPopUpDialog::loadControls();
}

// Pack offers

ChristamsPromotionDialog::ChristamsPromotionDialog(Callback<> next)
    : EventPopUpDialog({.layout = "christmasSalePromotion/dialog",
                        .panel = "tuo",
                        .normalPicture = "buy1",
                        .pressedPicture = "buy2",
                        .pulsesAtOpening = false},
                       std::move(next)) {}

void ChristamsPromotionDialog::loadControls() {
    setName("ChristamsPromotionDialog");
    EventPopUpDialog::loadControls();
    const ChristmasPackOffer& offer = EventControl18::getInstance().getChristmasBuyItem();
    setText("coins", FONTS::format(offer.coins));
    setText("vip", std::to_string(offer.vippoints));
    setText("price", "$" + offer.price.text());
}

void ChristamsPromotionDialog::onBuy() {
    PurchaseControl::getInstance().buy({.productId = EventControl18::getInstance().getItem(),
                                        .callback = call([this] {
                                            // In ChristmasSpecial3ExpDialogTwo the click sounds at
                                            // the press; here it comes with the purchase callback,
                                            // just before the dialog closes.
                                            quor::playClickSound();
                                            hide("");
                                        }),
                                        .buyTag = "event18",
                                        .whereTag = "buy_event18_promotion"});
}

ChristamsSpecialBuyDialog::ChristamsSpecialBuyDialog(Callback<> next)
    : EventPopUpDialog({.layout = "christmasSpecialBuy/dialog", .panel = "tuo"}, std::move(next)) {}

void ChristamsSpecialBuyDialog::loadControls() {
    setName("ChristamsSpecialBuyDialog");
    EventPopUpDialog::loadControls();
    // The labels here and the product in onBuy both come from EventControl23 and have to stay
    // paired: with another control's getItem the dialog would sell something other than what it
    // shows.
    const ChristmasPackOffer& offer = EventControl23::getInstance().getChristmasSpecialBuyItem();
    setText("coins", FONTS::formatFull(offer.coins));
    setText("price", "$" + offer.price.text());
}

void ChristamsSpecialBuyDialog::onBuy() {
    PurchaseControl::getInstance().buy({.productId = EventControl23::getInstance().getItem(),
                                        .callback = call([this] {
                                            quor::playClickSound();
                                            hide("");
                                        }),
                                        .buyTag = "event22",
                                        .whereTag = "buy_event22_promotion"});
}

ChristamsPromotionActUI::ChristamsPromotionActUI(int) : ActBasePage("christmasSalePromotion/page") {}

void ChristamsPromotionActUI::loadControls() {
    setName("ChristamsPromotionActUI");
    const ChristmasPackOffer& offer = EventControl18::getInstance().getChristmasBuyItem();
    setText("coins", FONTS::format(offer.coins));
    setText("price", "$" + offer.price.text());
    setPicture("badge", "christmasSalePromotion/300.png");
    // Only the control named page takes the tap. The lambda captures nothing, so the dialog it
    // opens does not depend on this page staying alive.
    listenForTaps(*control("page"), call([] {
        logEvent("clickChristmasPromotion");
        create<ChristamsPromotionDialog>(Callback<>())->show();
    }));
}

ChristamsSpecialBuyActUI::ChristamsSpecialBuyActUI(int) : ActBasePage("christmasSpecialBuy/page") {}

void ChristamsSpecialBuyActUI::loadControls() {
    setName("ChristamsSpecialBuyActUI");
    const ChristmasPackOffer& offer = EventControl23::getInstance().getChristmasSpecialBuyItem();
    setText("coins", FONTS::format(offer.coins));
    setText("price", "$" + offer.price.text());
    listenForTaps(*control("page"), call([] {
        logEvent("clickChristmasPromotion");
        create<ChristamsSpecialBuyDialog>(Callback<>())->show();
    }));
}

// Carousel pages

ChristmasPicturePage::ChristmasPicturePage(std::string picture, std::string name)
    : picture_(std::move(picture)), name_(std::move(name)) {}

void ChristmasPicturePage::init() {
    ActBasePage::init();
    setName(name_);
    // There is no layout to give the page a size, and touches are listened for on the page itself,
    // so the size is set before the listener.
    setSize(kPageSize);
    // A page whose picture is missing stays empty, and a tap still works.
    // As a page's layout is, the picture is raised by the screen's offset that the carousel takes off the page.
    if (files().exists(picture_))
        add<Sprite>({.position = kPictureAt + Vec2{0, quor::winFixY()}, .scale = kPictureScale}, picture_);
    // onTap is virtual and is looked up at the touch, so the derived page's action runs. A derived
    // page has only that method to supply; pausing the carousel and telling a tap from a swipe are
    // left to listenForTaps.
    listenForTaps(*this, call([this] { onTap(); }));
}

ChristmasSpecialBonusActUI::ChristmasSpecialBonusActUI(int pageIndex)
    : ChristmasPicturePage(fmt::format("christmasSpecialBonus/page{}.png", pageIndex),
                           fmt::format("ChristmasSpecialBonusActUI{}", pageIndex)),
      pageIndex_(pageIndex) {}

void ChristmasSpecialBonusActUI::onTap() {
    logEvent("clickThxgivingSpeAct");
    // Page 1 leads straight to the store. Page 2, say, opens the first bonus dialog, whose closing
    // then tries the second one.
    if (pageIndex_ == 1) return openStore("FromThXGivingSpActBuy");
    create<ChristmasSpecialBonusDialog>(Callback<>())->show();
}

ChristmasSpecial3ExpActUI::ChristmasSpecial3ExpActUI(int pageIndex)
    : ChristmasPicturePage(fmt::format("christmasSpecial3Exp/page{}.png", pageIndex),
                           fmt::format("ChristmasSpecial3ExpActUI{}", pageIndex)),
      pageIndex_(pageIndex) {}

void ChristmasSpecial3ExpActUI::onTap() {
    logEvent("clickChristmas3ExpAct");
    // The boost is asked for at each tap: page 3 offers it while it is not running and goes to the
    // store once it is, as pages 1 and 2 do in either case.
    if (pageIndex_ == 3 && !ActivityCenterControl::getInstance().isChristmasSpecialExpTrible())
        return create<ChristmasSpecial3ExpDialogTwo>(Callback<>())->show();
    openStore("FromChristmas3ExpActBuy");
}

ChristmasSaleX3ActUI::ChristmasSaleX3ActUI(int)
    : ChristmasPicturePage("christmasx3Coins/page.png", "ChristmasSaleX3ActUI") {}

void ChristmasSaleX3ActUI::onTap() {
    logEvent("clickChristmasSpecialBuy");
    openStore("FromChristamsSpecialBuy");
}

MaxDailyTaskActUI::MaxDailyTaskActUI(int)
    : ChristmasPicturePage("christmasMaxDailyTask/page.png", "MaxDailyTaskActUI") {}

void MaxDailyTaskActUI::onTap() {
    // This dialog and the open-to-all one sell nothing: their onBuy just closes them, and with an
    // empty callback no further pop-up follows.
    create<MaxDailyTaskDialog>(Callback<>())->show();
}

ChristmasOpenToAllActUI::ChristmasOpenToAllActUI(int)
    : ChristmasPicturePage("christmasOpentoall/page.png", "ChristmasOpenToAllActUI") {}

void ChristmasOpenToAllActUI::onTap() {
    create<ChristmasOpenToAllDialog>(Callback<>())->show();
}

}
