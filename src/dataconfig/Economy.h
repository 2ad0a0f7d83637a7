#pragma once

#include "Prelude.h"

#include <map>

namespace casino {

/// Rows of {from key, value} in ascending order: a key takes the value of the last row that it has reached.
struct Step {
    double from;
    double value;
};
using StepTable = List<Step>;

/// The stamp cards that come with a purchase.
struct StampReward {
    int cardNum = 0;
    int starLv = 0;
    int minNum = 0;
};

/// The amounts that the client needs to build offers and to show a reward before the server confirms it.
/// The login may swap tables, so read them at each use. Store rows run from the dearest pack to the cheapest.
/// A VIP table may have fewer rows than there are levels: read it with `clamped`.
struct Economy {
    /// The tables of version 0.
    Economy(bool newCoins, int gameFamily);
    /// Lays the tables of version 1 or 2 over the present ones. Nothing brings the earlier ones back.
    void applyVersion(int version);

    int NUMBERICAL_VALUE_VERSION = 0;
    int PROMOTION_LOGIC_VERSION = 0;
    bool USE_EVENT16_SALE_RATIO = false;

    // Levels and bets.
    /// The total experience at which each level begins.
    List<double> NEED_EXP;
    List<Coins> LeveL_UP_BONUS;
    /// Bets per line.
    List<Coins> MAX_BET_LIST;
    double SPIN_EXP_LIMIT_PARAM = 2;
    Coins NEW_USER_DEFAULT_COINS = 300'000;

    // The store.
    List<Price> STORE_PRICE;
    List<std::string> STORE_PRICE_STR;
    List<Coins> STORE_ORIGIN_BASE_COINS;
    /// The origin coins scaled to the player's level.
    List<Coins> STORE_BASE_COINS;
    List<int> STORE_VIP_POINT;
    List<int> STORE_LP_POINT;
    List<double> STORE_SALE_RATIO;
    /// The purchases of each pack that earn a free one; empty while that offer is off.
    List<int> STORE_8SONG1;
    std::map<Price, StampReward> STORE_CARDS_REWARS;
    std::map<Price, StampReward> STORE_CARDS_REWARS_ACTIVE;
    List<Price> STORE_PRICE_FOR_SALE;
    List<Coins> STORE_BASE_COINS_FOR_SALE;

    // Factors by player level.
    StepTable COINS_LEVEL_RATIO;
    StepTable MONTHCARD_COINSLEVEL_RATIO;
    StepTable DAILY_BONUS_COINS_LEVEL_RATIO;

    // By VIP level.
    List<int> VIP_POINTS_THRESHOLD;
    /// Extra store coins, in percent.
    List<int> STORE_VIP_MULTIPLIER;
    List<int> VIP_POINTS_MULTIPLIER;
    List<Coins> VIP_GIFT_FREE_COIN;
    List<int> VIP_GIFT_DAILY_COUNT;
    /// Extra hourly bonus, in percent.
    List<int> VIP_SPECIAL_BONUS_MULTIPLIER;
    List<std::string> STORE_VIP_INDENTIFER;

    // The four first-purchase offers.
    List<Price> FIRST_PURCHASE_PRICE;
    List<std::string> FIRST_PURCHASE_PRICE_STR;
    /// The price of the store pack whose coins the offer gives.
    List<Price> FIRST_PURCHASE_FORMERPRICE;
    /// The struck-through price.
    List<Price> FIRST_PURCHASE_FAKE_FORMERPRICE;
    List<int> FIRST_PURCHASE_OFF;
    int FIRST_PURCHASE_HOUR;
    int FIRST_PURCHASE_DURATION = 1800;
    int FIRST_PURCHASE_INTERVAL = 1800;
    double FIRST_PURCHASE_RATIO = 200;

    // Promotions.
    /// The top-off bonus is drawn in two steps: a row of weights, then a percentage.
    List<int> TOPOFF_RATIO1;
    List<List<int>> TOPOFF_RATIO2;
    List<double> TOPOFF_RATIO3;
    double LOBBY_THEME_ADD_RATIO = 100;
    List<double> LOBBY_THEME_VIP_RATIO;
    int PROMOTION_OPEN_LEVEL = 4;
    /// Base coins by dollar price, for the timed offers.
    StepTable PriceFactor;
    std::map<Price, int> VIP_POINT_BY_PRICE;

    // Month cards: the store's three, and the single one.
    List<Price> MONTHCARD_PRICE;
    List<std::string> MONTHCARD_PRICE_STR;
    List<Coins> MONTHCARD_BASE_COINS;
    List<int> MONTHCARD_VIP_POINTS;
    Price MONTH_CARD_PRICE{299};
    Coins MONTH_CARD_COINS;
    int MONTH_VIP_POINTS = 10;

    // Stamp prizes.
    Coins STAMP_CHAPTER_BASE_PRIZE = 110'000;
    double STAMP_FINAL_PRIZE_RATIO = 1460;
    List<double> STAMP_PRIZE_VIP_RATIO;
    StepTable STAMP_PRIZE_LEVEL_RATIO;

    // Rewards and wheels.
    Coins ADS_VIDEO_REWARD = 30'000;
    List<Coins> DAILY_BONUS;
    List<int> SECOND_ROLL_MULTIPLE_LIST;
    /// The free-spin wins, in total bets, that count as big, mega and super.
    List<int> FREESPIN_WIN_RATIO;

private:
    void applyVersion1();
    void applyVersion2();
};

Economy& economy();
/// The bet steps of the first economy, which some machines keep whatever economy is in force.
List<Coins> firstMaxBetList();

inline constexpr Coins JACKPOT_INCREASE_STEP = 77'777;
inline constexpr Coins JACKPOT_INITIAL_COINS = 50'000'000;
inline constexpr double JACKPOT_REFRESH_DURATION = 0.01;
inline constexpr double JACKPOT_SYNC_DURATION = 300;

inline constexpr const char* MONTH_CARD_BUY_ITEM = "monthcard.1";

enum class ADS_REWARD_TYPE {
    LOBBY_VIDEO,
    OFFER_WALL,
    STORE_VIDEO,
    TREASURE_BOX,
    LEVEL_UP,
    MEGA_BONUS,
    DAILY_BONUS,
    WATCH_POPUP,
};

// A purchase's tag for reports begins with one of these.
inline constexpr const char* TAG_STORE_BUY = "store";
inline constexpr const char* TAG_FIRST_BUY = "first";
inline constexpr const char* TAG_MONTH_CARD_BUY = "monthCard";
inline constexpr const char* TAG_HAPPY_HOUR_BUY = "happyHour";
inline constexpr const char* TAG_TOPOFF_BUY = "topoff";
inline constexpr const char* TAG_PROMOTION_BUY = "promotion";
inline constexpr const char* TAG_FOUR_PROMOTION_BUY = "fourPromotion";
inline constexpr const char* TAG_LEVEL_UP_BUY = "levelUp";
inline constexpr const char* TAG_MEGABONUS_BUY = "megabonus";
inline constexpr const char* TAG_BIGWINMULTIPLY_BUY = "bigwinmultiply";
inline constexpr const char* TAG_EVENT0_BUY = "event0";

}
