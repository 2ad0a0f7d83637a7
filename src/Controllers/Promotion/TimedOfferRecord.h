#pragma once

#include "Model/StoreItems.h"

namespace casino {

/// T1 has a bonus that shrinks with the player's purchases; T2 has none.
enum class TimedKind { T1, T2 };

/// A kind and its minutes, with the code under which it is stored.
enum class TimedOffer { T1_10 = 100, T1_240 = 101, T2_10 = 201, T2_20 = 202 };

TimedKind kindOf(TimedOffer offer);
int secondsOf(TimedOffer offer);

/// The kind of timed offer that a purchase's tag names, if any.
std::optional<TimedKind> kindOfTag(std::string_view buyTag);

/// What is kept of a player's timed offers, under these names. Times are Unix seconds, and -1 stands for never.
struct TimedOfferRecord {
    static TimedOfferRecord from(const Value& stored);
    Value toValue() const;

    /// The next offer of a kind, priced from the player's purchases.
    StoreItem nextItem(TimedKind kind) const;
    Price calcT1Price() const;
    Price calcT2Price() const;

    std::string last_buytag;
    std::string last_buy_t1_date;
    std::int64_t last_show_outofcoins_date = -1;
    std::int64_t last_show_t1_240_date = -1;
    std::int64_t last_show_t2_date = -1;
    /// When the current offer started.
    std::int64_t last_show_time = -1;
    double last_t1_price = -1;
    double last_t2_price = -1;
    double min_buy_price = -1;
    int not_t1_buycnt = -1;
    int not_t2_buycnt = -1;
    /// The current or last offer, until one is bought.
    std::optional<TimedOffer> show_tpye;
    std::optional<StoreItem> showing_itemdata;

    /// Whether the last purchase was the player's largest so far. It is not stored.
    bool isMaxPurchaseChange = false;
};

/// The factor that the player's level and VIP level put on coins.
double personalCoinFactor();

}
