// StoreControl's month card.

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Events/EventControl8.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr const char* kChosenCard = "user_month_card";
constexpr const char* kChosenAt = "user_month_card_time";
constexpr std::int64_t kDay = 86'400;

// The three Android cards.
constexpr int kStandardCard = 1;
constexpr int kCheapCard = 2;
constexpr int kDearCard = 3;

constexpr int kFreePlayerLevel = 26;
constexpr int kDearCardLevel = 30;
constexpr int kPayerLevel = 50;
constexpr int kHighFreeUserScore = 3000;
constexpr int kVideosForCheapCard = 5;

// A player who has never paid counts as idle since registering, so one who registered 8 days ago
// gets the card by that alone; a payer counts from the last purchase. The limits are strict:
// exactly seven days, or level 26, is not enough.
bool getsStandardCard(const User& user) {
    const std::int64_t now = unixTime();
    const std::int64_t age = now - user.registerTime;
    const std::int64_t idle = user.last_purchase == 0 ? age : user.last_purchase_time;
    const int score = ADSControl::getInstance().getFreeUserScore();
    return idle > 7 * kDay || score > kHighFreeUserScore ||
           (age > 3 * kDay && user.level > kFreePlayerLevel && score > 0);
}

}

bool StoreControl::isShowMonthCard() const {
    if (edition().has(EditionFlag::NoMonthCard)) return false;
    // Tests for a value, not for a nonzero one: a card on its last day has 0 days left and still
    // shows.
    if (getMonthCardLeftDayNum()) return true;
    return quor::isAndroid() ? getMonthCardIndex().has_value() : qualifiesForMonthCard();
}

bool StoreControl::qualifiesForMonthCard() const {
    const User& user = User::getInstance();
    // Payers are judged by level alone. Others also need more than five full days since
    // registering, and level 26 itself is enough here, unlike in getsStandardCard.
    if (user.max_purchase > 0) return user.level >= kPayerLevel;
    return unixTime() - user.registerTime > 5 * kDay && user.level >= kFreePlayerLevel;
}

std::optional<int> StoreControl::getMonthCardIndex() const {
    // A running card comes before all the rules below, so a change in the player's level or score
    // cannot swap it.
    if (const auto running = EventControl8::getInstance().getCurrentEventType()) return running;
    const User& user = User::getInstance();
    if (getsStandardCard(user)) return kStandardCard;

    // Without a stored time the fallback makes the difference 0, so the wait counts as not yet
    // over. The stored time is that of the last change of card.
    const bool passedOverStandard =
        getFormerMonthCard() == kStandardCard && unixTime() - preferences().getInt64(kChosenAt, unixTime()) > 3 * kDay;
    if (user.last_purchase == 0 && ADSControl::getInstance().getVideoTimes() > kVideosForCheapCard &&
        passedOverStandard)
        return kCheapCard;
    if (user.level > kDearCardLevel) return kDearCard;
    return std::nullopt;
}

MonthCard StoreControl::getMonthCard() {
    const Economy& tables = economy();
    const int index = quor::isAndroid() ? getMonthCardIndex().value_or(0) : 0;
    // Outside Android, or when no rule picks a card, the index is 0. An index without a price
    // gives the single card and leaves the stored choice untouched.
    if (!tables.MONTHCARD_PRICE.has(index)) return singleMonthCard();

    setCurrentMonthCard(index);
    const double levelRatio = quor::getMonthCardCoinRatio(User::getInstance().level);
    return {.price = tables.MONTHCARD_PRICE[index],
            .coins = roundCoins(static_cast<double>(tables.MONTHCARD_BASE_COINS[index]) * levelRatio),
            .item = edition().PURCHASE_ITEM_PREFIX + "monthcard." + tables.MONTHCARD_PRICE_STR[index],
            .vipPoints = tables.MONTHCARD_VIP_POINTS[index]};
}

MonthCard StoreControl::singleMonthCard() {
    const Economy& tables = economy();
    return {.price = tables.MONTH_CARD_PRICE,
            .coins = tables.MONTH_CARD_COINS,
            .item = edition().PURCHASE_ITEM_PREFIX + MONTH_CARD_BUY_ITEM,
            .vipPoints = tables.MONTH_VIP_POINTS};
}

std::optional<int> StoreControl::getMonthCardLeftDayNum() const {
    return EventControl8::getInstance().getLeftDayNum();
}

int StoreControl::getFormerMonthCard() const {
    return preferences().getInt(kChosenCard);
}

void StoreControl::setCurrentMonthCard(int index) {
    // Returning early keeps the first time of an unchanged choice. Writing it at each getMonthCard
    // call would restart the three days that getMonthCardIndex waits before the cheap card.
    if (index == getFormerMonthCard()) return;
    preferences().setInt(kChosenCard, index);
    preferences().setInt(kChosenAt, unixTime());
}

void StoreControl::startBuyMonthCard(Callback<> callback) {
    PurchaseControl::getInstance().buy(
        {.productId = getMonthCard().item, .callback = std::move(callback), .buyTag = TAG_MONTH_CARD_BUY});
}

}
