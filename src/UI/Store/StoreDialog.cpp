/*
 * Builds the first store, sells its packs and the month card, and closes it again. The constructor
 * picks a layout, loadControls() sets root and isNewStore_, and show() then adds the month card's
 * bar, lets an event adorn the store, fills the buttons and, after the opening, binds them. One
 * position number ties a button to its entry in items_, its highlight and its counter. Closing
 * goes through hide(bool), whose argument decides whether a sale offer follows.
 */
#include "UI/Store/StoreDialog.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Events/EventControl5.h"
#include "Controllers/Events/EventControl9.h"
#include "Controllers/Login/SaleArt.h"
#include "Controllers/Promotion/SaleControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Promotion/SaleDialog.h"
#include "UI/Screen.h"
#include "Utils/Text.h"

namespace casino {
namespace {

constexpr std::string_view kMonthCardBar = "event/event8/eventBar/eventBar.csb";
// This picture's presence also acts as the switch for the counters, as addBuyEightCounters()
// returns without it.
constexpr std::string_view kBuyEightBadge = "8song1/store/di.png";
constexpr double kOpenSeconds = 0.22;
// About 0.37 seconds. The fades in hide() last 0.3 and 0.33, so they end before the dialog is
// removed; keep them shorter than this.
constexpr double kCloseSeconds = 11.0 / 30;
constexpr double kPressedScale = 0.98;
constexpr int kVipBadges = 5;
/// In the newer layout, each button stands this much closer to the one above.
constexpr double kNewerRowShift = 3;

constexpr Vec2 kCountdownAt{530, 366};
// On a pack's button.
constexpr Vec2 kHighlightRatioAt{392, 25};
constexpr Vec2 kBuyEightAt{8, 36};

// A free function, because its result goes to the base constructor before the dialog's own members
// exist. The folder must end in a slash: "store/" gives "store/store". A sale folder without a
// store layout falls back to that same name.
std::string layoutInUse() {
    const std::string skin = SaleArt::getInstance().folder(SaleSlot::store).value_or("store/") + "store";
    return LayoutNode::hasLayout(skin) ? skin : "store/store";
}

/// A button that dims its label while it is pressed.
void bindBarButton(const Ref<Control>& button, const Ref<Node>& label, Callback<> action) {
    // The scale at binding time counts as the resting one: a label at 0.5 goes to 0.47 while
    // pressed and back to 0.5 on release or cancel. Moves are skipped, since they would otherwise
    // count as a release and undo the dimming under the finger.
    button->onTouch(button->call([label, action, scale = label->scale()](TouchPhase phase) {
        if (phase == TouchPhase::Moved) return;
        const bool pressed = phase == TouchPhase::Began;
        if (pressed) quor::playClickSound();
        label->setScale(pressed ? scale * 0.94 : scale);
        label->setOpacity(pressed ? 232 : 255);
        if (phase == TouchPhase::Ended) action();
    }));
}

}

StoreDialog::StoreDialog() : StoreScreen(layoutInUse()) {}

void StoreDialog::loadControls() {
    setName("store");
    StoreControl::getInstance().onEnterStore();
    root = control("Sprite_2");
    // May be null, so show() and hide() test it before use.
    rootPanel_ = findControl("Panel_1");
    // The newer spacing applies only if the layout has the "mostpop" child and the month card is
    // on offer.
    isNewStore_ = root->findChild("mostpop") && checkShowMonthCard();
}

Ref<Node> StoreDialog::button(int position) const {
    return root->child(fmt::format("anniu{}", position));
}

void StoreDialog::show(Callback<> onClose) {
    callback_ = std::move(onClose);
    showMask(0);
    checkAddMonthCard();
    addToScene(kZ);
    letEventAdorn();
    loadData();
    quor::popWin(root, {.time = kOpenSeconds});
    if (rootPanel_) quor::popWin(rootPanel_, {.time = kOpenSeconds});
    // The close button, the back key and the packs answer only once the window has opened. The
    // month card's button is bound earlier, in setMonthCardData().
    after(kOpenSeconds, [this] { initEvents(); });
}

// At most one event adorns the store. If events 2 and 9 run together, event 2 gets it; event 5
// comes last.
void StoreDialog::letEventAdorn() {
    const EventControl& events = EventControl::getInstance();
    if (events.getEvent(EventControl2::kId))
        EventControl2::getInstance().dealStoreShow(*this);
    else if (events.getEvent(EventControl9::kId))
        EventControl9::getInstance().dealStoreShow(*this);
    else if (events.getEvent(EventControl5::kId))
        EventControl5::getInstance().dealStoreShow(*this);
}

void StoreDialog::loadData() {
    const User& user = User::getInstance();
    // Event 9 gets to change the ratios whichever event adorned the store, so the packs must be
    // built from sale.ratios and not from the user's own.
    const StoreSale sale = EventControl9::getInstance().pubEventAdjustSaleRatio(user.storeSaleRatio, *this);
    items_ = quor::getStoreItems(sale.ratios);
    StoreControl::getInstance().event2Tag = sale.tag;
    addSaleCountdown(kCountdownAt);
    // Level 0 shows picture 1, and level 7 shows picture 5.
    setPicture("vip", fmt::format("store/VIP/{}.png", std::clamp(user.vip_level, 1, kVipBadges)));

    for (int position : range(1, kSlots)) {
        const StoreItem& pack = items_[position];
        const Ref<Node> packButton = button(position);
        packButton->setZOrder(position);
        // The shift adds up down the column: button 1 stays, button 2 rises by 3 and button 6 by
        // 15, which narrows each gap by 3.
        if (isNewStore_) quor::fixPos(*packButton, {0, (position - 1) * kNewerRowShift});
        packButton->child<Label>("1")->setText(FONTS::formatFull(pack.coins));
        packButton->child<Label>("2")->setText(numberText(pack.ratio) + "%");
        PurchaseControl::getInstance().tryQuery(pack.item);
        if (user.highlightIndex.contains(position)) highlight(position, pack.ratio);
    }
    addBuyEightCounters();
}

void StoreDialog::highlight(int position, double ratio) {
    const Ref<Node> packButton = button(position);
    const auto frame = packButton->add<Sprite>({.position = packButton->size().center()}, "store/anniu2.png");
    if (isNewStore_) frame->setScaleY(0.96);
    // Kept in a list because hide() fades these labels one by one.
    shouldFadeNodes_.push(FONTS::addLabel(frame, {.anchor = anchors::right, .position = kHighlightRatioAt},
                                          "store/ziti42.fnt", numberText(ratio) + "%"));
}

void StoreDialog::addBuyEightCounters() {
    if (!files().exists(kBuyEightBadge)) return;
    const List<int>& needed = economy().STORE_8SONG1;
    // The indices of STORE_8SONG1 serve as button positions, so each needs a button in the layout.
    // A history of 2 against a need of 7 reads "2/7".
    for (int position : needed.indices()) {
        const auto badge = button(position)->add<Sprite>({.position = kBuyEightAt}, kBuyEightBadge);
        FONTS::addLabel(badge, {.position = badge->size().center()}, "8song1/store/ziti2.ttf",
                        fmt::format("{}/{}", User::getInstance().sale_history.valueOr(position), needed[position]), 20);
    }
}

void StoreDialog::initEvents() {
    onClick("cha", [this] { hide(true); });
    onBack([this] {
        quor::playClickSound();
        hide(true);
    });
    for (int position : range(1, kSlots))
        quor::addClickEvent(button(position), call([this, position] {
                                // Buttons still get touches while the store closes, and no
                                // purchase may start then.
                                if (isHiding) return;
                                quor::playClickSound();
                                // The release handler sets the scale to 1 and not to an earlier
                                // value, so pack buttons must rest at scale 1.
                                startPurchase(items_[position]);
                            }),
                            {.down = call([](Node& pressed) { pressed.setScale(kPressedScale); }),
                             .up = call([](Node& pressed) { pressed.setScale(1); })});
}

void StoreDialog::startPurchase(const StoreItem& pack) {
    StoreControl& store = StoreControl::getInstance();
    PurchaseOrder order = store.packOrder(pack.item, pack.price);
    // Closes without a sale offer, as hide() passes false.
    order.callback = call([this] { hide(); });
    // This store makes the offer at once, not after the coins have been collected.
    if (std::exchange(order.offersSecondBuy, false))
        order.afterCalback =
            store.call([pack] { SecondBuyControl::getInstance().setBuyItemAndShowSecondBuy(pack.price, pack.item); });
    store.buyPack(std::move(order));
}

bool StoreDialog::checkShowMonthCard() {
    return !edition().IS_NEW_COINS || StoreControl::getInstance().qualifiesForMonthCard();
}

void StoreDialog::checkAddMonthCard() {
    if (!checkShowMonthCard() || !hasLayout(kMonthCardBar)) return;
    const double shift = isNewStore_ ? 5 : 14;
    for (const char* name : {"cha", "vip", "biaoti"})
        quor::fixPos(*control(name), {0, -shift});
    // The two shifts are equal and opposite, so a control inside root keeps its place on screen
    // while the rest rises by 14, or by 5 in the newer layout, to make room for the bar.
    quor::fixPos(*root, {0, shift});

    const auto bar = root->add<Layout>({.position = {root->width() / 2, 0}, .name = "monthCardBar"}, kMonthCardBar);
    if (isNewStore_) bar->descendant("bg")->setScale(1.0125);
    setMonthCardData(*bar);
}

void StoreDialog::setMonthCardData(const Node& bar) {
    const MonthCard card = StoreControl::singleMonthCard();
    const auto coins = bar.descendant<Label>("coin_value");
    const double widthBefore = quor::getFntWidth(coins);
    coins->setText(FONTS::formatFull(card.coins));
    // The old width has to be measured before the text changes. If the figure grows from 200 to
    // 230, the tip moves 30 to the left; if it shrinks to 180, the minimum with 0 leaves the tip
    // in place.
    quor::fixPos(*bar.descendant("tip_coin"), {std::min(widthBefore - quor::getFntWidth(coins), 0.0), 0});
    bar.descendant<Label>("vip_value")->setText(std::to_string(card.vipPoints));

    // The test is on the optional and not on the number, so 0 days left still shows "btn_rebuy"
    // with its count.
    const std::optional<int> daysLeft = StoreControl::getInstance().getMonthCardLeftDayNum();
    const auto shown = bar.descendant<Control>(daysLeft ? "btn_rebuy" : "btn_buy");
    const auto label = shown->child<Label>(daysLeft ? "cnt" : "price");
    bar.descendant(daysLeft ? "btn_buy" : "btn_rebuy")->setVisible(false);
    shown->setVisible(true);
    label->setText(daysLeft ? std::to_string(*daysLeft) : "$" + card.price.text());
    bindBarButton(shown, label, call([this] { toBuyMonthCard(); }));
}

void StoreDialog::toBuyMonthCard() {
    if (isHiding) return;
    PurchaseControl::getInstance().buy({.productId = StoreControl::singleMonthCard().item,
                                        .callback = call([this] { hide(); }),
                                        .buyTag = TAG_MONTH_CARD_BUY});
}

void StoreDialog::refreshEvent2Time() {
    // Returning here also ends the chain of calls, so the label must be set before the first one.
    // An event that has gone counts as 0 seconds, which is written once and not scheduled again.
    if (isHiding || !event2TimerLabel) return;
    const double left = std::max(EventControl::getInstance().getLeftTime(EventControl2::kId).value_or(0), 0.0);
    event2TimerLabel->setText(quor::leftTimeText(left));
    if (left > 0) after(0.5, [this] { refreshEvent2Time(); });
}

void StoreDialog::offerSale() const {
    Owned<SaleDialog> offer = SaleControl::getInstance().getSaleDialog({.tryPromotion = true, .allowHappyHour = true});
    // The offer is made now and shown later; until then the closure owns it.
    if (offer) afterClosing(kCloseSeconds, [offer = std::move(offer)] { offer->show(); });
}

void StoreDialog::hide(bool fromClose) {
    // A second call ends here, so the exit notice, the sale offer and callback_ each happen once.
    if (!beginHiding()) return;
    StoreControl::getInstance().onExitStore();
    quor::popExitWin(root);
    if (rootPanel_) quor::popExitWin(rootPanel_);
    for (const Ref<Node>& overlay : {modify1, event9Modify}) {
        if (!overlay) continue;
        // A running action could otherwise work against the fade.
        overlay->stopAllActions();
        overlay->run(act::fadeOut(0.3));
    }
    for (const Ref<Node>& label : shouldFadeNodes_)
        label->run(act::fadeOut(1.0 / 3));
    hideMask(kCloseSeconds);
    after(kCloseSeconds, [this] { LayoutNode::hide(); });
    afterClosing(kCloseSeconds, [] { User::getInstance().checkShowTournament(); });

    if (fromClose) offerSale();
    // Runs as the closing starts, not when the window has gone.
    callback_.take()();
}

}
