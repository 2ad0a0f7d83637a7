/*
 * Works out a player's store offers: which price rows are highlighted and by how much, and whether
 * the first-purchase offer and the happy hour run. The sale ratios are rebuilt in User's own
 * fields, where applyPurchase later ends the first-purchase ratio. The two timed offers store only
 * their start in the preferences, and the time left is worked out from unixTime at each call.
 */
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "shell/Preferences.h"

#include <cmath>

namespace casino {
namespace {

constexpr const char* kHighlightIndex = "HIGHLIGHT_SHOW_INDEX";
constexpr const char* kHighlightCount = "HIGHLIGHT_SHOW_COUNT";
constexpr const char* kFirstPurchaseStart = "FIRST_PUCHASE_SHOWTIME";
constexpr const char* kHappyHourStart = "HAPPY_HOUR_SHOWTIME";
constexpr const char* kOddDayLogin = "TODAY_LOGIN_COUNT";

constexpr int kHighlightBonusEntry = 7;
constexpr int kDefaultTier = 4;
constexpr int kHappyHourLength = 3600;
constexpr double kDay = 86'400;

/// Counts the logins in a row that highlighted this tier, and tells when it has been shown too often.
bool isWornOut(int tier) {
    // A new tier starts at 0, so the seventh call in a row for one tier is the first to return
    // true.
    const bool same = preferences().getInt(kHighlightIndex) == tier;
    const int count = same ? preferences().getInt(kHighlightCount) + 1 : 0;
    preferences().setInt(kHighlightIndex, tier);
    preferences().setInt(kHighlightCount, count);
    return count > 5;
}

}

int User::highlightTier() const {
    if (login_count <= 3) return kDefaultTier;
    if (max_purchase < 7.99) return level < 50 ? 5 : kDefaultTier;
    const int tier = quor::getPriceIndex(max_purchase).value_or(3);
    if (tier == 5 && rng().between(1, 3) == 1) return kDefaultTier;
    // isWornOut stores its count, so each call that gets here with a tier below 4 counts as
    // another showing. Tiers from 4 up leave the count alone.
    return tier < kDefaultTier && isWornOut(tier) ? kDefaultTier : tier;
}

void User::setUpSaleRatios() {
    if (saleRatio.has(kHighlightBonusEntry)) {
        const Economy& tables = economy();
        const double bonus = saleRatio[kHighlightBonusEntry];
        const int tier = highlightTier();
        highlightIndex = tier >= 3 ? List<int>{1, tier} : List<int>{tier};
        // The rows change in place, so this needs a fresh saleRatio: a row at 20 with a bonus of
        // 50 becomes 70 with IS_NEW_COINS, else 50.
        for (int row : highlightIndex)
            saleRatio[row] = edition().IS_NEW_COINS ? saleRatio[row] + bonus : std::max(saleRatio[row], bonus);

        if (edition().IS_NEW_COINS) {
            const int vip = tables.NUMBERICAL_VALUE_VERSION > 1 ? 0 : tables.STORE_VIP_MULTIPLIER.clamped(vip_level);
            gameSaleRatio = saleRatio;
            for (double& ratio : gameSaleRatio)
                ratio += vip;
            if (first_store_buy == 0) {
                storeFirstPurchaseRatio = tables.FIRST_PURCHASE_RATIO;
                // saleRatio keeps the rows without the VIP share, and applyPurchase copies them
                // back once first_store_buy is set.
                storeSaleRatio = List<double>::filled(saleRatio.size(), storeFirstPurchaseRatio);
            } else {
                storeSaleRatio = saleRatio = gameSaleRatio;
            }
        }
    }
    if (gameSaleRatio.empty()) gameSaleRatio = storeSaleRatio;
}

std::optional<FirstPurchaseType> User::getFirstPurgeType() const {
    if (economy().PROMOTION_LOGIC_VERSION == 2) return std::nullopt;
    if (last_purchase == 0) return FirstPurchaseType::NeverPaid;
    // Seconds since the last purchase, not a date: addToHistory sets it to 0. After four days a
    // highest purchase of 2.99 and a total of 12 count as lapsed, while a highest of 50 takes more
    // than 22.5 days.
    const double days = static_cast<double>(last_purchase_time) / kDay;
    const bool lapsed = (days > 3 && last_purchase <= 3 && max_purchase <= 10 && total_purchase <= 20) ||
                        (days > 9 && max_purchase <= 15) || days > 22.5;
    return lapsed ? std::optional(FirstPurchaseType::LapsedPayer) : std::nullopt;
}

// Asking also starts the window. With a duration of 100 and an interval of 300, 40 seconds in
// leaves 60, 150 leaves 0, and at 300 a new window begins.
int User::getFirstPurgeDuration() {
    if (!getFirstPurgeType()) return 0;
    const Economy& tables = economy();
    const std::int64_t start = preferences().getInt64(kFirstPurchaseStart);
    const std::int64_t passed = unixTime() - start;
    // A window that starts later than now was stamped by a clock that has since gone back: it would last for hours.
    if (start == 0 || passed < 0 || passed >= tables.FIRST_PURCHASE_INTERVAL) {
        preferences().setInt(kFirstPurchaseStart, unixTime());
        return tables.FIRST_PURCHASE_DURATION;
    }
    return static_cast<int>(std::max<std::int64_t>(tables.FIRST_PURCHASE_DURATION - passed, 0));
}

bool User::tryTriggerHappyHour(bool isFirstLogin) {
    if (economy().PROMOTION_LOGIC_VERSION == 2 || quor::isReveVir()) return false;
    // Days count from registration, not from midnight: 90,000 seconds after it is day 2.
    const auto day = static_cast<std::int64_t>(std::ceil(static_cast<double>(unixTime() - registerTime) / kDay));
    const bool evenDay = day % 2 == 0;
    // Read before the next line overwrites it, so a third login on an odd day finds no mark.
    const bool marked = preferences().getInt(kOddDayLogin) == 1;
    preferences().setInt(kOddDayLogin, !evenDay && isFirstLogin ? 1 : 0);

    // On even days the day's first login starts it, on odd days the second.
    if (evenDay ? isFirstLogin : marked && !isFirstLogin) preferences().setInt(kHappyHourStart, unixTime());
    // True once a start is stored, even if its hour is over; happyHourLeft tells whether it still
    // runs.
    return preferences().getInt64(kHappyHourStart, -1) > 0;
}

std::optional<int> User::happyHourLeft() const {
    const std::int64_t start = preferences().getInt64(kHappyHourStart, -1);
    const std::int64_t passed = unixTime() - start;
    if (start == -1 || passed < 0 || passed >= kHappyHourLength) return std::nullopt;
    return kHappyHourLength - static_cast<int>(passed);
}

}
