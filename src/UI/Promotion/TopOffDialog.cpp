/*
 * Draws one pack at construction and offers it for a minute. getData() chooses the price row from
 * the player's largest purchase and from how often that row has been offered, with the counts kept
 * in the preferences between sessions. The labels, the logs and the purchase all use the same
 * stored pack. A tap on the art and the buy button share startPurchase(), which resets the count.
 */
#include "UI/Promotion/TopOffDialog.h"

#include "Controllers/Promotion/FirstPurchaseOffer.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

constexpr const char* kRepeats = "TOP_OFF_SHOW_COUNT";
constexpr const char* kLastRow = "TOP_OFF_SHOW_INDEX";
constexpr std::string_view kAnalyticsType = "3";
constexpr int kSeconds = 60;
constexpr int kCheapestRow = 6;
constexpr int kRepeatsPerRow = 5;

// Someone who has bought nothing for at least three days after registering gets the fixed pack of
// holdoutPack() in place of a drawn one.
bool isHoldout(const User& user) {
    constexpr std::int64_t kThreeDays = 3 * 86'400;
    return user.max_purchase == 0 && unixTime() - user.registerTime >= kThreeDays;
}

StoreItem holdoutPack() {
    const FirstPurchaseOffer offer = FirstPurchaseOffer::ofTier(FirstPurchaseOffer::kMiddleTier);
    return {.price = offer.price,
            .originPrice = offer.struckPrice,
            .ratio = 500,
            .coins = offer.coins,
            .item = offer.item,
            .stamp = offer.stamp};
}

// Rows below kCheapestRow move one place on for every five repeats. With base 4, repeats 0 to 4
// give row 4, repeats 5 to 9 give row 5, and from 10 on it stays at row 6. A change of base starts
// the count again at 0. From row 6 on nothing is counted, and chance may take one row off.
int chooseRow(double largestPurchase) {
    const int base = quor::getPriceIndex(std::max(largestPurchase, 3.0)).value_or(1);
    if (base >= kCheapestRow) return base - rng().between(0, 1);

    const int repeats = preferences().getInt(kLastRow) == base ? preferences().getInt(kRepeats) + 1 : 0;
    preferences().setInt(kLastRow, base);
    preferences().setInt(kRepeats, repeats);
    return std::min(base + repeats / kRepeatsPerRow, kCheapestRow);
}

double drawExtraBonus() {
    const Economy& tables = economy();
    // Two draws in a row: the first picks a list of weights, and the second uses that list to pick
    // the bonus itself.
    const List<int>& weights = tables.TOPOFF_RATIO2[quor::getIndexByWeight(tables.TOPOFF_RATIO1)];
    return tables.TOPOFF_RATIO3[quor::getIndexByWeight(weights)];
}

/// The old coin economy moves the player's bonus two places up its ladder.
double climbLadder(double ratio) {
    // The ladder's front counts as its top, and a ratio at or above it stays as it is. One at
    // index 5 takes the value at index 3. The result is at least 100.
    const List<double>& ladder = economy().STORE_SALE_RATIO;
    if (ratio >= ladder.front()) return ratio;
    return std::max(ladder.clamped(ladder.indexOf(ratio).value_or(1) - 2), 100.0);
}

// Longer amounts need smaller letters: 2,500,000,000 coins are drawn at 0.8 of the label's scale.
double fitFactor(Coins coins) {
    if (coins >= 10'000'000'000) return 0.7;
    if (coins >= 1'000'000'000) return 0.8;
    return coins >= 100'000'000 ? 0.9 : 1;
}

void turn(const Ref<Node>& hand, double seconds) {
    if (hand) hand->run(act::forever(act::rotateBy(seconds, 360)));
}

}

// getData() draws at random and counts a showing, so it is called once here and its result is
// kept.
TopOffDialog::TopOffDialog() : SaleDialog(saleLayout(SaleSlot::topoff)), pack_(getData()) {}

StoreItem TopOffDialog::getData() {
    const User& user = User::getInstance();
    if (isHoldout(user)) return holdoutPack();

    const int row = chooseRow(user.max_purchase);
    const double ratio = user.saleRatio.valueOr(row);
    StoreItem pack = edition().IS_NEW_COINS ? quor::getSingleItem(row, ratio + drawExtraBonus())
                                            : quor::getOldCoinsItem(row, climbLadder(ratio));
    PurchaseControl::getInstance().tryQuery(pack.item);
    return pack;
}

void TopOffDialog::loadControls() {
    setName("TopOffDialog");
    setRoot("tu");
    showOffer();
    addStampBadge(pack_.stamp, artScale());
    turn(findControl("fen"), 2);
    turn(findControl("shi"), 24);
    // The first time is shown at once, so the labels are filled before the dialog opens. At zero
    // it closes like an offer that was turned down, but without a log.
    countDown(kSeconds, call([this](int left) { showTime(left); }), call([this] { hide(); }));
    logView("TopOff", pack_.price, pack_.coins, "View_PTopOffURCHASE");

    onTapRoot(call([this] { startPurchase(); }));
    onBuyButton(control("Button_1"), call([this] {
                    startPurchase();
                    logForPublisher(Outcome::Bought, "topoff");
                }));
    onClose("Button_2", call([this] {
                logOutcome(Outcome::Closed, kAnalyticsType);
                logForPublisher(Outcome::Closed, "topoff");
                hide();
            }));
}

void TopOffDialog::showOffer() {
    const std::string bonus = numberText(pack_.ratio);
    const std::string picture = folder() + bonus + ".png";
    if (findControl("value") && files().exists(picture))
        setPicture("value", picture);
    else
        labelOrNew("benfit", {0.5, 0.72})->setText(bonus + "%");

    const Ref<Label> coins = labelOrNew("get", {0.5, 0.55});
    coins->setText(FONTS::formatFull(pack_.coins));
    // Multiplied into the present scale, so that a size set by the layout is kept.
    coins->setScale(coins->scale() * fitFactor(pack_.coins));
    labelOrNew("pay", {0.5, 0.42})->setText(priceText(pack_.price));
    labelOrNew("left", {0.85, 0.15})->setText(std::to_string(rng().between(1, 5)));
}

void TopOffDialog::showTime(int secondsLeft) {
    const std::string time = quor::parseTime(secondsLeft);
    labelOrNew("in", {0.15, 0.15})->setText(time);
    const Ref<Node> digits = findControl("time_dot");
    if (!digits) return;
    // Places counted from the end of the text; 3 is left out because a separator stands there.
    // "00:42" gives the digits 2, 4, 0 and 0 in this order, so the text must have at least five
    // characters.
    const List<std::size_t> fromEnd{1, 2, 4, 5};
    for (int place : fromEnd.indices())
        digits->child<Sprite>(fmt::format("pos_{}", place))
            ->setPicture(fmt::format("{}zi/{}.png", folder(), time[time.size() - fromEnd[place]]));
}

void TopOffDialog::show() {
    popOpen();
    highlightAfter(0.2);
}

void TopOffDialog::setHighlighted(bool on) {
    setButtonPulsing("buynow", "buynow2", on);
}

void TopOffDialog::startPurchase() {
    PurchaseControl::getInstance().buy({.productId = pack_.item, .buyTag = TAG_TOPOFF_BUY});
    // A purchase ends the run of repeats, so the next offers start from the player's own row
    // again.
    preferences().setInt(kRepeats, 0);
    logOutcome(Outcome::Bought, kAnalyticsType);
    hideAsBought();
}

}
