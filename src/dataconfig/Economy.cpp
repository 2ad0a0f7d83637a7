/*
 * Fills the one set of balancing tables that the client reads through `economy()`. The constructor
 * lays down version 0 from the builder functions, with a few values chosen by edition, and the
 * holder's `init` adds the free-pack offer where the edition has it. `applyVersion` then
 * overwrites some tables in place, so whatever a version does not name keeps its earlier value.
 * Many lists are parallel, one row to a store pack, offer or VIP level, so a row has to be added,
 * dropped or moved in all of them together.
 */
#include "dataconfig/Economy.h"

#include "Controllers/Controller.h"
#include "Edition.h"

#include <cmath>

namespace casino {
namespace {

/// Where the level tables of versions 1 and 2 end and the formulas take over.
constexpr int kLastTabledLevel = 1390;

List<Price> cents(std::initializer_list<int> amounts) {
    List<Price> prices;
    for (int amount : amounts)
        prices.push({amount});
    return prices;
}

// clang-format off
List<Coins> betLadder() {
    return {10, 50, 100, 200, 300, 500, 600, 800, 1000, 1500, 2000, 2500, 3000, 5000, 7500, 10000, 12000, 15000, 20000,
            25000, 35000, 50000, 75000, 100000, 150000, 250000, 300000, 375000, 500000, 750000, 1000000, 1200000,
            1500000, 1800000, 2000000, 2500000, 3000000, 3500000, 3750000, 4000000, 5000000, 6000000, 7500000, 8000000,
            9000000, 10000000, 12000000, 12500000, 15000000, 17500000, 20000000, 22500000, 25000000, 27500000, 30000000,
            35000000, 40000000, 50000000, 60000000, 80000000, 100000000, 120000000, 150000000, 180000000, 200000000,
            250000000, 300000000, 350000000, 400000000, 500000000, 600000000, 750000000, 800000000, 900000000,
            1000000000, 1200000000, 1500000000, 1800000000, 2000000000, 2500000000, 3000000000, 3500000000, 4000000000,
            5000000000, 6000000000, 8000000000, 10000000000};
}

// Entry 0 belongs to level 1, so level 2 begins at 48,000 experience and the last of the 30 rows
// is level 30.
List<double> firstLevelCurve() {
    return {0, 48000, 96000, 204000, 685000, 1650000, 2640000, 4220000, 6590000, 10400000, 15300000, 22900000, 33500000,
            43900000, 55900000, 76500000, 108000000, 141000000, 182000000, 225000000, 271000000, 326000000, 384000000,
            445000000, 515000000, 589000000, 666000000, 755000000, 843000000, 939000000};
}

// `levelCurve` starts from the last of these 16 rows, level 16 at 6,210,000.
List<double> earlyLevelsOfVersion1() {
    return {0, 1500, 7500, 19500, 45000, 90000, 180000, 330000, 570000, 930000, 1410000, 2040000, 2820000, 3750000,
            4890000, 6210000};
}

std::map<Price, StampReward> stampRewards() {
    return {{{99}, {5, 2, 1}},   {{199}, {5, 2, 5}},  {{299}, {5, 2, 5}},  {{399}, {5, 2, 5}},  {{499}, {5, 3, 3}},
            {{699}, {5, 3, 3}},  {{799}, {5, 4, 1}},  {{999}, {5, 4, 1}},  {{1999}, {6, 4, 1}}, {{2399}, {6, 4, 1}},
            {{2499}, {6, 4, 2}}, {{2999}, {6, 4, 2}}, {{3999}, {6, 4, 2}}, {{4999}, {9, 4, 5}}, {{9999}, {12, 5, 1}}};
}

// The lookup needs ascending keys: level 25 has reached 22 but not 30 and takes 0.9.
StepTable coinRatios() {
    return {{0, 0.7}, {13, 0.8}, {22, 0.9}, {30, 1}, {38, 1.5}, {46, 2}, {55, 2.5}, {70, 3}, {90, 3.5}, {110, 4},
            {130, 4.5}, {150, 5}, {197, 5.5}, {300, 6}, {497, 8}, {1000, 10}, {1500, 15}, {2000, 20}, {5000, 30}};
}

StepTable dailyBonusRatios() {
    return {{1, 1}, {10, 2}, {20, 4}, {30, 6}, {40, 8}, {50, 10}, {75, 12}, {100, 15}, {200, 20}, {300, 30}, {400, 40},
            {500, 50}, {600, 75}, {700, 100}, {800, 120}, {900, 150}, {1000, 200}, {1200, 300}, {1500, 450},
            {2000, 600}, {2500, 750}, {3000, 850}, {4000, 1000}, {6000, 1200}, {8000, 1400}, {10000, 1600},
            {15000, 2000}, {20000, 2400}, {25000, 2800}, {30000, 3200}};
}

StepTable longLevelRatios() {
    StepTable table{{1, 1}, {10, 2}, {20, 4}, {30, 6}, {40, 8}, {50, 10}, {75, 12}, {100, 14}, {125, 16}, {150, 18},
                    {200, 20}, {300, 30}, {400, 40}, {500, 50}, {600, 75}, {700, 100}, {800, 120}, {900, 150},
                    {1000, 200}};
    // Each row builds on the one before it, which `back()` still gives at this point: 1200 takes
    // 200 + 50 = 250, 2200 takes 500, and 2400 takes 500 + 60 = 560.
    for (int level : range(1200, 10000, 200))
        table.push({static_cast<double>(level), table.back().value + (level <= 2200 ? 50 : 60)});
    return table;
}

// Keyed by dollars, not cents. The constructor derives VIP_POINT_BY_PRICE from the same keys.
StepTable offerCoinsByPrice() {
    return {{0.99, 600000}, {1.99, 1300000}, {2.99, 2000000}, {4.99, 3600000}, {6.99, 5300000}, {9.99, 8000000},
            {14.99, 13000000}, {19.99, 18000000}, {24.99, 24000000}, {49.99, 56000000}, {59.99, 72000000},
            {74.99, 96000000}, {99.99, 150000000}};
}
// clang-format on

/// Continues the early levels along a power curve that ends on the given experience.
List<double> levelCurve(List<double> levels, double lastExp) {
    // The size is also the level number of the last row. It is a double so that the divisions
    // below keep their fraction; with integers 17 / 16 would be 1.
    const double firstLevel = levels.size();
    const double firstExp = levels.back();
    // Solves firstExp * (1390 / firstLevel)^power = lastExp. For version 1 that is
    // ln(8,460,444,600,000 / 6,210,000) / ln(1390 / 16), about 3.16. The last early level has to
    // be above 0.
    const double power = std::log(lastExp / firstExp) / std::log(kLastTabledLevel / firstLevel);
    // Level 17 of version 1 comes to about 7.52 million and is stored as 7,520,000, the nearest
    // multiple of 10,000.
    for (int level : range(levels.size() + 1, kLastTabledLevel))
        levels.push(std::round(firstExp * std::pow(level / firstLevel, power) / 10'000) * 10'000);
    return levels;
}

/// Rises evenly and then faster, up to where the formula for the highest levels starts.
List<Coins> levelUpBonuses() {
    List<Coins> bonuses;
    // Level 100 gives 1,000,000 + 6,420,000 = 7,420,000. The amount is in units of 10,000 while
    // `roundCoins` handles it.
    for (int level : range(1, kLastTabledLevel))
        bonuses.push(roundCoins((10'000.0 * level + 642.0 * level * level) / 10'000) * 10'000);
    return bonuses;
}

struct EconomyHolder : Singleton<EconomyHolder> {
    Economy tables{edition().IS_NEW_COINS, edition().GAME_ID};

    void init() override {
        // Without the switch the list stays empty. `applyVersion` does not touch it.
        if (edition().BUY8GIVE1_SWITCH) tables.STORE_8SONG1 = List<int>::filled(edition().IS_NEW_COINS ? 5 : 3, 8);
    }
};

}

// Callers share this one mutable object. A reference to a row of a list does not outlast
// `applyVersion`, which assigns new lists.
Economy& economy() {
    return EconomyHolder::getInstance().tables;
}

List<Coins> firstMaxBetList() {
    return betLadder();
}

// The two members set here have no default in the class, so a further constructor would have to
// set them too.
Economy::Economy(bool newCoins, int gameFamily)
    : FIRST_PURCHASE_HOUR(newCoins ? 132 : 84), MONTH_CARD_COINS(gameFamily == 5 ? 120'000 : 300'000) {
    NEED_EXP = firstLevelCurve();
    MAX_BET_LIST = betLadder();

    // Row 0 of the parallel store lists is the pack of 99.99 dollars, with 80,000,000 base coins
    // and 200 VIP points.
    STORE_PRICE = cents({9999, 4999, 2999, 1999, 799, 299});
    STORE_PRICE_STR = {"9999", "4999", "2999", "1999", "799", "299"};
    STORE_ORIGIN_BASE_COINS = {80'000'000, 20'000'000, 8'000'000, 4'800'000, 1'800'000, 600'000};
    STORE_BASE_COINS = STORE_ORIGIN_BASE_COINS;
    STORE_VIP_POINT = {200, 100, 30, 20, 8, 3};
    STORE_LP_POINT = {150, 70, 40, 24, 9, 3};
    STORE_SALE_RATIO = {300, 200, 150, 120, 100, 80, 60, 40, 20, 0};
    STORE_CARDS_REWARS = STORE_CARDS_REWARS_ACTIVE = stampRewards();
    STORE_PRICE_FOR_SALE = cents({49999, 499, 199, 99});
    STORE_BASE_COINS_FOR_SALE = {400'000'000, 1'000'000, 380'000, 180'000};

    COINS_LEVEL_RATIO = MONTHCARD_COINSLEVEL_RATIO = coinRatios();
    // Raises 0.7, 0.8 and 0.9 to 1, so that low levels get a month card's full base coins.
    // COINS_LEVEL_RATIO is a separate copy and keeps the low factors.
    for (Step& step : MONTHCARD_COINSLEVEL_RATIO)
        step.value = std::max(step.value, 1.0);
    DAILY_BONUS_COINS_LEVEL_RATIO = dailyBonusRatios();

    VIP_POINTS_THRESHOLD = {0, 100, 2000, 10'000, 100'000};
    STORE_VIP_MULTIPLIER = newCoins ? List<int>{0, 30, 100, 200, 400} : List<int>{0, 20, 50, 100, 200};
    VIP_POINTS_MULTIPLIER = {1, 2, 3, 4, 5};
    VIP_GIFT_FREE_COIN = {5000, 10'000, 20'000, 50'000, 100'000};
    VIP_GIFT_DAILY_COUNT = {10, 15, 20, 25, 30};
    VIP_SPECIAL_BONUS_MULTIPLIER = {0, 10, 30, 50, 100};
    STORE_VIP_INDENTIFER = {"copper", "silver", "gold", "platinum", "diamond"};

    FIRST_PURCHASE_PRICE = cents({99, 199, 499, 1999});
    FIRST_PURCHASE_PRICE_STR = {"099", "199", "499", "999"}; // the stores know the fourth offer by this code
    FIRST_PURCHASE_FORMERPRICE = cents({799, 999, 2999, 9999});
    FIRST_PURCHASE_FAKE_FORMERPRICE = cents({999, 1999, 4999, 9999});
    // Percent off the struck-through price: 99 against 999 is 90, and 1999 against 9999 is 80.
    // Nothing computes this, so it has to follow any change of those prices.
    FIRST_PURCHASE_OFF = {90, 90, 90, 80};

    TOPOFF_RATIO1 = {50, 20, 30};
    // TOPOFF_RATIO1 weighs these three rows, and the chosen row weighs the five percentages below.
    // Each row sums to 11 and ends in 1, so 120 comes up once in eleven draws whichever row is
    // chosen.
    TOPOFF_RATIO2 = {{2, 2, 3, 3, 1}, {3, 3, 3, 1, 1}, {2, 3, 3, 2, 1}};
    TOPOFF_RATIO3 = {80, 90, 100, 110, 120};
    LOBBY_THEME_VIP_RATIO = {150, 200, 250, 300, 350, 400};
    PriceFactor = offerCoinsByPrice();
    // Four points for each started dollar: 0.99 rounds up to 1 and gives 4, and 99.99 gives 400.
    for (const Step& step : PriceFactor)
        VIP_POINT_BY_PRICE[Price::fromDollars(step.from)] = 4 * static_cast<int>(std::ceil(step.from));

    MONTHCARD_PRICE = cents({299, 99, 799});
    MONTHCARD_PRICE_STR = {"299", "099", "799"};
    MONTHCARD_BASE_COINS = {300'000, 200'000, 300'000};
    MONTHCARD_VIP_POINTS = {5, 1, 10};

    STAMP_PRIZE_VIP_RATIO = {2, 2.3, 3.5, 5, 8};
    STAMP_PRIZE_LEVEL_RATIO = longLevelRatios();

    DAILY_BONUS = {500'000, 10'000, 250'000, 12'000, 120'000, 15'000, 100'000, 150'000, 75'000, 20'000, 50'000, 25'000};
    SECOND_ROLL_MULTIPLE_LIST = {10, 2, 6, 4, 8, 3, 5, 2, 4, 10, 2, 6, 2, 8, 3, 4, 5, 3};
    FREESPIN_WIN_RATIO = {5, 24, 48};
}

// A version other than 1 and 2 sets only the two version numbers and leaves the tables as they
// are.
void Economy::applyVersion(int version) {
    NUMBERICAL_VALUE_VERSION = version;
    PROMOTION_LOGIC_VERSION = version == 2 ? 2 : 0;
    if (version == 1) applyVersion1();
    if (version == 2) applyVersion2();
}

// The store lists given here have six rows and STORE_PRICE is left alone, so they fit only over a
// price list of six.
void Economy::applyVersion1() {
    NEED_EXP = levelCurve(earlyLevelsOfVersion1(), 8'460'444'600'000);
    // These factors start at 1, so the month cards need no raised copy.
    COINS_LEVEL_RATIO = MONTHCARD_COINSLEVEL_RATIO = longLevelRatios();
    STORE_VIP_POINT = {800, 350, 180, 120, 40, 12};
    STORE_VIP_MULTIPLIER = {0, 30, 150, 300, 600};
    STORE_ORIGIN_BASE_COINS = {60'000'000, 20'000'000, 9'000'000, 5'400'000, 1'800'000, 600'000};
}

void Economy::applyVersion2() {
    List<double> early = earlyLevelsOfVersion1();
    // By reference, so that the rows themselves change: the curve then starts from 62,100,000 at
    // level 16.
    for (double& exp : early)
        exp *= 10;
    NEED_EXP = levelCurve(early, 54'848'400'000'000);
    LeveL_UP_BONUS = levelUpBonuses();
    NEW_USER_DEFAULT_COINS = 2'000'000;

    // MONTHCARD_COINSLEVEL_RATIO is left out, so month cards keep the factors they had.
    COINS_LEVEL_RATIO = longLevelRatios();
    STORE_PRICE = cents({9999, 4999, 2999, 1999, 999, 499, 299, 199});
    STORE_PRICE_STR = {"9999", "4999", "2999", "1999", "999", "499", "299", "199"};
    // Eight rows, while STORE_BASE_COINS keeps its old ones until it is scaled again from these.
    STORE_ORIGIN_BASE_COINS = {150'000'000, 56'000'000, 30'000'000, 18'000'000,
                               8'000'000,   3'600'000,  2'000'000,  1'300'000};
    STORE_VIP_POINT = {400, 200, 120, 80, 40, 20, 12, 8};
    STORE_LP_POINT = {150, 70, 40, 24, 12, 6, 3, 2};
    // `insert` adds only prices that the map lacks; a row already there would stay unchanged.
    STORE_CARDS_REWARS.insert({{{1499}, {5, 4, 1}}, {{5999}, {9, 4, 5}}, {{7499}, {10, 4, 6}}});
    STORE_CARDS_REWARS_ACTIVE = STORE_CARDS_REWARS;
    FIRST_PURCHASE_RATIO = 100;

    // Seven VIP levels from here on. VIP_POINTS_MULTIPLIER and the two gift lists stay at five
    // rows, so an index taken from this table can run past their end unless it is clamped.
    VIP_POINTS_THRESHOLD = {0, 150, 4000, 30'000, 150'000, 500'000, 2'000'000};
    STORE_VIP_MULTIPLIER = {0, 50, 150, 300, 600, 900, 1400};
    VIP_SPECIAL_BONUS_MULTIPLIER = {10, 15, 30, 50, 60, 100, 150};

    STAMP_CHAPTER_BASE_PRIZE = 430'000;
    STAMP_PRIZE_VIP_RATIO = {1, 1.5, 2.5, 4, 7, 10, 15};
}

}
