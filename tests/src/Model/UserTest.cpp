/*
 * Drives the one shared user through server messages and direct calls, and checks the coins, VIP
 * points, store offers and timed offers that result. Most cases log in with a small reply, send
 * further messages to the same object and read its fields back. State outlives a single login, so
 * several cases depend on the order of their calls. The two level cases need no running game and
 * work on economy tables of their own.
 */
#include "Model/User.h"

#include "Edition.h"
#include "Model/Levels.h"
#include "Model/StoreItems.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using tools::json;

class UserTest : public tools::GameTest {
protected:
    void SetUp() override { game.startBare(); }

    // The given fields are laid over a default reply, so a case names only what matters to it:
    // login("{}") gives level 30 and 400 coins. The result refers to the one instance, so a
    // reference from an earlier login also sees the changes of a later one.
    User& login(std::string_view fields) {
        Value reply = json(R"({"user_id": 7, "level": 30, "coins": 400, "vip_level": 1, "login_count": 2})");
        User::getInstance().oncmd("login", reply.merge(json(fields)));
        return User::getInstance();
    }
};

/// An edition that shows the level-up promotion to one test group only.
class SplitEditionTest : public UserTest {
protected:
    void SetUp() override {
        // The edition must be chosen before the start, so this replaces the base set-up instead of
        // calling it after a start.
        game.options.edition = "marbek";
        game.startBare();
    }
};

TEST_F(SplitEditionTest, TestGroupALosesTheLevelUpPromotionAtLogin) {
    // Both logins run in one game, so the second must also take back what the first one switched
    // on.
    login(R"({"user_id": 11})");
    EXPECT_TRUE(edition().LEVELUP_OTA_SHOW);
    login(R"({"user_id": 12})");
    EXPECT_FALSE(edition().LEVELUP_OTA_SHOW);
}

TEST(Levels, EveryCurveRisesAcrossTheEndOfItsTable) {
    for (int version : {0, 1, 2}) {
        // Fresh tables for each version keep one version's changes out of the next. Experience
        // must rise strictly from level to level, while the bonus may stay level.
        Economy tables(true, 2);
        tables.applyVersion(version);
        for (int level : range(1, 1500)) {
            ASSERT_LT(expOfLevel(tables, level), expOfLevel(tables, level + 1)) << version << " " << level;
            ASSERT_LE(levelUpBonus(tables, level), levelUpBonus(tables, level + 1)) << version << " " << level;
        }
    }
}

TEST(Levels, FormulasGiveTheServersValues) {
    Economy tables(true, 2);
    EXPECT_EQ(expOfLevel(tables, 31), 1'037'030'000);
    EXPECT_EQ(expOfLevel(tables, 91), 13'570'030'000);
    tables.applyVersion(2);
    EXPECT_EQ(expOfLevel(tables, 1400), 56'530'400'000'000);
    EXPECT_EQ(levelUpBonus(tables, 1391), 1'255'500'000);
    EXPECT_EQ(levelUpBonus(tables, 1500), 1'392'000'000);
    // Level 1199 still gives 200 and level 1200 already gives 250: a step starts at its own level.
    // Levels far up, such as 20,000, still get a ratio.
    for (auto [level, ratio] : {std::pair{1199, 200}, {1200, 250}, {2199, 450}, {2400, 560}, {20'000, 2840}})
        EXPECT_EQ(quor::getRatioByUserLevel(tables.COINS_LEVEL_RATIO, level), ratio) << level;
}

TEST_F(UserTest, TheBalanceNeverGoesBelowZero) {
    User& user = login("{}");
    // A charge larger than the balance is refused whole: 400 - 500 changes nothing. The add_coins
    // message carries a new total and not an amount, so 300 is ignored as lower than 400, and 5000
    // makes the balance 5000, not 5400. A direct charge behaves differently from addCoins: 5000 -
    // 9000 is cut to 0.
    EXPECT_FALSE(user.addCoins(-500));
    user.oncmd("add_coins", json(R"({"coins": 300})"));
    EXPECT_EQ(user.coins, 400);
    user.oncmd("add_coins", json(R"({"coins": 5000})"));
    EXPECT_EQ(user.coins, 5000);
    user.lessCoinsDirect(9000);
    EXPECT_EQ(user.coins, 0);
}

// A balance, an id or a purchase's coins that are no amount leave the balance as it was and pay nothing.
TEST_F(UserTest, ADamagedBalanceIdOrPurchaseLeavesTheBalanceAsItWas) {
    for (const char* balance : {"-100000000000000000", "100000000000000000", "1e300", "\"x\""}) {
        SCOPED_TRACE(balance);
        User& user = login(R"({"coins": 400})");
        user.oncmd("add_coins", json(fmt::format(R"({{"coins": {}}})", balance)));
        EXPECT_EQ(user.coins, 400);
        // The same bad value goes in as balance and as id. The balance stays at 400, but the id is
        // cleared, although the login just before had set it to 7.
        user.oncmd("login", json(fmt::format(R"({{"coins": {}, "user_id": {}}})", balance, balance)));
        EXPECT_EQ(user.coins, 400);
        EXPECT_FALSE(user.user_id);
    }
    // A large whole id is still a good one: 10^15, too wide for 32 bits, comes through unchanged.
    EXPECT_EQ(login(R"({"user_id": 1000000000000000})").user_id, 1'000'000'000'000'000);

    for (const char* purchase : {R"({"buy_coins": 100000000000000000})", R"({"buy_coins": -5000})",
                                 R"({"buy_coins": 1000, "halloween_coins": -100000000000000000})"}) {
        SCOPED_TRACE(purchase);
        User& user = login(R"({"coins": 400})");
        user.neverEnterLobby = false;
        // The purchase screen is taken out while the message is handled and put back straight
        // after, so that later cases find it in place.
        const auto shown = std::exchange(User::screens().purchase, nullptr);
        user.oncmd("iab_verify", json(purchase));
        User::screens().purchase = shown;
        // The third purchase has a good part of 1000 coins beside a damaged one. The bounds allow
        // the good part to be paid or dropped, 1400 or 400, but never the damaged one.
        EXPECT_LE(user.coins, 1400);
        EXPECT_GE(user.coins, 400);
    }
}

// VIP points are subtracted from one another on the screens: points or a change out of range keep what was.
TEST_F(UserTest, VipPointsOutOfRangeKeepThePointsThatWere) {
    User& user = login("{}");
    user.refreshVip(json(R"({"vip_points": 500})"));
    // The plain field replaces the points and the delta is added to them. With 500 points, a delta
    // of 2147483647 would pass the end of a 32-bit integer, so it is dropped, while a delta of 20
    // gives 520.
    for (const char* record : {R"({"vip_points": -1000000000})", R"({"vip_points": 1e300})",
                               R"({"vip_points_delta": 2147483647})", R"({"vip_points_delta": -1e300})"}) {
        SCOPED_TRACE(record);
        user.refreshVip(json(record));
        EXPECT_EQ(user.vip_points, 500);
    }
    user.refreshVip(json(R"({"vip_points_delta": 20})"));
    EXPECT_EQ(user.vip_points, 520);
}

// The server's and the ledger's ceiling: 10^17 coins.
TEST_F(UserTest, TheBalanceIsHeldAtTheServersCeiling) {
    constexpr Coins kCeiling = 100'000'000'000'000'000;
    User& user = login(R"({"coins": 99999999999999000})");
    Coins shownDelta = 0;
    // This callback refers to a local variable, so it must be cleared before the case ends.
    User::screens().coins = [&](Coins, Coins delta, ShowCoins) { shownDelta = delta; };
    EXPECT_TRUE(user.addCoins(5000));
    EXPECT_EQ(user.coins, kCeiling);
    EXPECT_EQ(shownDelta, 1000) << "the count shows what was added";
    EXPECT_TRUE(user.addCoins(INT64_MAX));
    EXPECT_EQ(user.coins, kCeiling);
    EXPECT_TRUE(user.addCoins(-kCeiling));
    EXPECT_EQ(user.coins, 0);
    EXPECT_TRUE(user.addCoinsDirect(INT64_MAX));
    EXPECT_EQ(user.coins, kCeiling);
    User::screens().coins = nullptr;
}

// The server pays in the order it is asked: an entry's balance counts what a collect sent before the entry paid, and
// not what one sent after it paid. Coins held without their collect's place go at any entry, as does all at a login.
TEST_F(UserTest, HeldCoinsOutliveOnlyTheEntriesAskedForBeforeTheirPay) {
    User& user = login("{}");
    HeldCoins unplaced;
    HeldCoins early;
    HeldCoins late;
    unplaced.hold(100);
    early.hold(2000, 5);
    late.hold(30'000, 7);
    // A hold that already has coins ignores a second amount, so the sum is 100 + 2000 + 30,000 and
    // the 99 is missing from it.
    late.hold(99);
    EXPECT_EQ(user.heldCoins(), 32'100);

    // Entry 7 drops the coins without a place and those placed at 5, and keeps those placed at 7.
    // Beginning the same entry again drops nothing more.
    user.beginSession(7);
    EXPECT_EQ(user.heldCoins(), 30'000) << "the entry asked for just before the late collect";
    EXPECT_EQ(unplaced.take(), 0);
    EXPECT_EQ(early.take(), 0);
    user.beginSession(7);
    const HeldCoins copy = late;
    EXPECT_EQ(copy.amount(), 30'000);

    // Paid while that entry's balance is still to come, the coins are paid ahead of it.
    EXPECT_EQ(late.take(), 30'000);
    EXPECT_EQ(HeldCoins(copy).take(), 0) << "a copy shares the hold";
    EXPECT_EQ(user.heldCoins(), 0);
    // The 30,000 were taken while entry 7 was under way, so its balance of 1000 becomes 31,000.
    // Entry 8 was asked for after that pay, so its balance counts as it stands.
    EXPECT_EQ(user.withPaidAhead(1000, 7), 31'000);
    EXPECT_EQ(user.withPaidAhead(1000, 8), 1000);

    HeldCoins atLogin;
    atLogin.hold(500, 9);
    login("{}");
    EXPECT_EQ(atLogin.take(), 0);
    EXPECT_EQ(user.heldCoins(), 0);
}

TEST_F(UserTest, ProductIdsCarryRoundedCoins) {
    login(R"({"level": 12})");
    const StoreItem pack = quor::getSingleItem(6, 130);
    EXPECT_EQ(pack.item, edition().PURCHASE_ITEM_PREFIX + "966000.299");
    EXPECT_EQ(pack.originPrice.text(), "5.99");

    // The last part of an id is its price in cents, so 099 is 99. Ids without such a part have
    // prices of their own.
    for (auto [id, cents] : {std::pair{"a.966000.099", 99}, {"a.megabonus", 99}, {"1", 299}, {"a.monthcard.799", 799}})
        EXPECT_EQ(quor::getPriceFromProduct(id).cents, cents) << id;
    // The rows are bounded by price: 8.01 is in row 4 and exactly 8 in row 5. A price of 120 has
    // no row, which shows here as 0.
    for (auto [dollars, row] : {std::pair{99.99, 1}, {50, 2}, {8.01, 4}, {8, 5}, {0, 6}, {120, 0}})
        EXPECT_EQ(quor::getPriceIndex(dollars).value_or(0), row) << dollars;
}

TEST_F(UserTest, ShortRatioListsAndHighVipLevelsStayInsideTheTables) {
    User& user = login(R"({"sale_ratio": [50], "vip_level": 7})");
    EXPECT_EQ(quor::getStoreItems()[1].ratio, 50);
    // The list holds one ratio for several packs; a pack past its end gets 0.
    EXPECT_EQ(quor::getStoreItems()[6].ratio, 0);
    login(R"({"vip_level": 7, "first_store_buy": 1})");
    EXPECT_EQ(user.storeSaleRatio[2], 400);
}

TEST_F(UserTest, ANewcomerSeesTheFirstPurchaseRatioOnEveryPack) {
    const User& user = login(R"({"vip_level": 2})");
    EXPECT_EQ(user.highlightIndex, (List<int>{1, 4}));
    EXPECT_EQ(user.storeSaleRatio, List<double>::filled(7, 200));
    EXPECT_EQ(user.gameSaleRatio, (List<double>{80, 30, 30, 50, 30, 30, 50}));
}

TEST_F(UserTest, APayersTierIsHighlightedSixTimesInARow) {
    // The count of highlights is kept across logins, so the same reply gives another result the
    // seventh time: the pair that a newcomer sees.
    for (int count : range(1, 7)) {
        const User& user = login(R"({"login_count": 9, "max_purchase": 49.99})");
        EXPECT_EQ(user.highlightIndex, (count <= 6 ? List<int>{2} : List<int>{1, 4})) << count;
    }
}

TEST_F(UserTest, TheFirstPurchaseWindowCountsDownAndReopens) {
    User& user = login("{}");
    // Asking for the time left also opens the window. After 600 of its 1800 seconds 1200 are left,
    // and when those have run out the next question opens a new one.
    EXPECT_EQ(user.getFirstPurgeDuration(), 1800);
    game.skip(600);
    EXPECT_EQ(user.getFirstPurgeDuration(), 1200);
    game.skip(1200);
    EXPECT_EQ(user.getFirstPurgeDuration(), 1800);

    login(R"({"last_purchase": 2.99, "max_purchase": 9.99, "total_purchase": 15, "last_purchase_time": 345600})");
    EXPECT_EQ(user.getFirstPurgeType(), FirstPurchaseType::LapsedPayer);
    login(R"({"last_purchase": 4.99, "last_purchase_time": 345600})");
    EXPECT_EQ(user.getFirstPurgeDuration(), 0);
}

TEST_F(UserTest, AFirstPurchaseWindowStampedBeforeTheClockWentBackStartsAnew) {
    User& user = login("{}");
    // The stamp lies an hour ahead, so plain subtraction would give 1800 + 3600 = 5400 seconds
    // left. The window starts again at 1800 instead.
    preferences().setInt("FIRST_PUCHASE_SHOWTIME", unixTime() + 3600);
    EXPECT_EQ(user.getFirstPurgeDuration(), 1800);
    game.skip(600);
    EXPECT_EQ(user.getFirstPurgeDuration(), 1200);
}

TEST_F(UserTest, OnAnOddDayTheSecondLoginStartsTheHappyHour) {
    User& user = login(R"({"register_time": 200000, "first_store_buy": 1})");
    EXPECT_FALSE(user.tryTriggerHappyHour(true));
    EXPECT_TRUE(user.tryTriggerHappyHour(false));
    // The offer runs for 3600 seconds: 600 are left after 3000, and nothing after 600 more.
    game.skip(3000);
    EXPECT_EQ(user.happyHourLeft(), 600);
    game.skip(600);
    EXPECT_FALSE(user.happyHourLeft());
}

}
}
