/*
 * Drives timed offers through the running game and checks which offer comes, at what price, and
 * when it ends. Most tests bring the player into a state (level, purchases, clock), trigger the
 * offer logic by closing a dialog, running out of coins or logging in, then read the stored record
 * or the screen. Two price tests call TimedOfferRecord directly instead. The controllers are
 * singletons and the record is kept per user id, so the state a test sets up before its trigger
 * decides the outcome.
 */
#include "Controllers/Promotion/DialogControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "OfferTest.h"
#include "UI/Store/StoreScreen.h"
#include "harness/Link.h"

namespace casino {
namespace {

class TimedOfferTest : public OfferTest {
protected:
    static PromotionControl_v2& offers() { return PromotionControl_v2::getInstance(); }

    // The key is built anew from the current user id on each call, so id 7 reads
    // promotion_v2_local_data7, and each check sees what is stored at that moment.
    Value record() { return game.db(fmt::format("promotion_v2_local_data{}", *user().user_id)); }
    void runOut() {
        DialogControl::getInstance().showOutOfCoins(1000, false);
        game.wait(0.6);
    }
    // Jumps the clock, then lets the game run for 0.6 seconds so that it can act on the new time.
    // Those 0.6 seconds count too where a test stands close to a limit.
    void pass(double seconds) {
        game.skip(seconds);
        game.wait(0.6);
    }
};

TEST_F(TimedOfferTest, PricesFollowThePlayersPurchases) {
    // The purchases are in whole currency units, the expected prices in cents: 24.99 is written
    // 2499.
    struct Case {
        const char* record;
        double last, largest;
        bool newLargest;
        int t1, t2;
    };
    start(2);
    user().purchase_cnt = 2;
    for (const Case& each : {
             // In the last three rows the tag decides which kind keeps its price. After
             // delayed_promotion700 the first kind stays at its last 2.99 (299); after promotion0
             // the second stays at 6.99 (699); after promotion_lobby the stored 2.99 is passed
             // over and both read 2499 and 4999.
             Case{R"({})", 1, 1, false, 99, 199},
             Case{R"({})", 5, 30, false, 2499, 4999},
             Case{R"({})", 5, 150, false, 7499, 9999},
             Case{R"({"not_t1_buycnt": 1, "not_t2_buycnt": 1})", 5, 5, true, 699, 299},
             Case{R"({"not_t1_buycnt": 1, "not_t2_buycnt": 1})", 4.99, 5, true, 699, 299},
             Case{R"({"not_t1_buycnt": 2, "not_t2_buycnt": 2})", 8, 8, true, 699, 699},
             Case{R"({"not_t1_buycnt": 2, "not_t2_buycnt": 2, "last_t1_price": 9.99, "min_buy_price": 3})", 8, 20,
                  false, 999, 999},
             Case{R"({"not_t1_buycnt": 2, "last_t1_price": 9.99, "min_buy_price": 10})", 8, 20, false, 699, 1999},
             Case{R"({"last_buytag": "delayed_promotion700", "last_t1_price": 2.99})", 50, 50, false, 299, 4999},
             Case{R"({"last_buytag": "promotion0", "last_t2_price": 6.99})", 50, 50, false, 2499, 699},
             Case{R"({"last_buytag": "promotion_lobby", "last_t1_price": 2.99})", 50, 50, false, 2499, 4999},
         }) {
        TimedOfferRecord kept = TimedOfferRecord::from(json(each.record));
        // The flag is set apart from the JSON, and the user's two purchase amounts must be in
        // place before the prices are calculated.
        kept.isMaxPurchaseChange = each.newLargest;
        user().last_purchase = each.last;
        user().max_purchase = each.largest;
        EXPECT_EQ(kept.calcT1Price().cents, each.t1) << each.record;
        EXPECT_EQ(kept.calcT2Price().cents, each.t2) << each.record;
    }
}

TEST_F(TimedOfferTest, TheFirstPriceFallsWithTheLevelAndTheProductHasOnePoint) {
    start(2);
    user().vip_level = 2;
    for (const auto& [level, cents] : {std::pair{15, 499}, {16, 299}, {26, 199}, {36, 99}}) {
        user().setLevel(level);
        const StoreItem item = TimedOfferRecord().nextItem(TimedKind::T1);
        EXPECT_EQ(item.price.cents, cents);
        // The price in the product id has at least three digits, so 99 cents ends in ".099" while
        // 499 ends in ".499".
        EXPECT_TRUE(item.item.ends_with(fmt::format(".{}.{:03}", item.coins, cents))) << item.item;
    }
}

TEST_F(TimedOfferTest, TheFirstLoginOffersNothing) {
    game.account().record().set("logins", 0);
    game.toLobby();
    EXPECT_FALSE(offers().isDealRunning());
}

TEST_F(TimedOfferTest, AnOfferFollowsThePlayerThroughScenesAndRestarts) {
    game.start();
    await("LobbyPromotionDialog", 30);
    const std::string coins = game.text("btn_buy/label_coins");
    game.enter(10084);
    // Comparing only hours and minutes leaves the seconds free to run: just under four hours are
    // left.
    EXPECT_TRUE(game.text("saleBtn/time").starts_with("03:59"));

    game.leave();
    game.wait(2);
    EXPECT_FALSE(game.sees("LobbyPromotionDialog"));
    EXPECT_TRUE(game.text("saleBtn/time").starts_with("03:59"));

    game.skip(3600);
    // The level changes while an offer is running. The same coins after the restart show that the
    // offer was kept, not worked out again.
    game.account().setLevel(200);
    game.restart();
    await("LobbyPromotionDialog", 30);
    EXPECT_EQ(game.text("btn_buy/label_coins"), coins);
    EXPECT_TRUE(game.text("label_time").starts_with("02:59"));

    // With the hour skipped before, this passes the four hours. The button goes, but the dialog
    // already open stays.
    pass(3 * 3600);
    EXPECT_FALSE(game.sees("saleBtn"));
    EXPECT_TRUE(game.sees("LobbyPromotionDialog"));
}

TEST_F(TimedOfferTest, TheLongOfferComesOnceADayAndThePlainOneAfterAnHoursPause) {
    start(2);
    user().setLevel(9);
    offers().closeDialogUI();
    EXPECT_FALSE(offers().isDealRunning());

    user().setLevel(10);
    offers().closeDialogUI();
    EXPECT_EQ(record()["show_tpye"], "101");
    pass(4 * 3600 + 1);
    offers().closeDialogUI();
    EXPECT_EQ(record()["show_tpye"], "202");
    // With the 0.6 seconds of each pass, the two checks fall about 3590.6 and 3601.2 seconds after
    // the plain offer, on either side of the hour.
    pass(3590);
    offers().closeDialogUI();
    EXPECT_FALSE(offers().isDealRunning());
    pass(10);
    offers().closeDialogUI();
    EXPECT_TRUE(offers().isDealRunning());
    pass(24 * 3600);
    offers().closeDialogUI();
    EXPECT_EQ(record()["show_tpye"], "101");
}

TEST_F(TimedOfferTest, OnlyAStoreThatThePlayerClosesLeadsToAnOffer) {
    start(2);
    user().setLevel(10);
    // A store shown with a callback brings no offer when it closes; the one shown below without a
    // callback does.
    StoreControl::getInstance().getStoreDialog()->show(user().call([] {}));
    game.wait(1.2);
    close();
    EXPECT_FALSE(offers().isDealRunning());

    StoreControl::getInstance().getStoreDialog()->show();
    game.wait(1.2);
    close();
    EXPECT_EQ(record()["show_tpye"], "101");
    EXPECT_TRUE(game.sees("LobbyPromotionDialog"));
}

TEST_F(TimedOfferTest, OutOfCoinsGivesThePlainDialogThenABonusOfferAndOnceThatIsBoughtAPlainOffer) {
    start(2);
    runOut();
    game.tap("OutOfCoinsDialog/btn_buy");
    game.wait(1.2);
    EXPECT_TRUE(seesStore());
    EXPECT_FALSE(StoreControl::getInstance().getOutOfCoinsStatus());
    // At level 9 closing the store starts no offer, so the next run out of coins finds none in its
    // way.
    user().setLevel(9);
    close();

    runOut();
    EXPECT_EQ(record()["show_tpye"], "100");
    buy("btn_buy");
    EXPECT_FALSE(offers().isDealRunning() || record()["show_tpye"] || game.sees("LobbyPromotionDialog"));
    // The kind just bought is marked -1, while the other kind's count of purchases that were not
    // its own stands at 1.
    EXPECT_EQ(record()["not_t1_buycnt"], -1);
    EXPECT_EQ(record()["not_t2_buycnt"], 1);
    EXPECT_EQ(record()["min_buy_price"], 5);

    user().coins = 0;
    runOut();
    EXPECT_EQ(record()["show_tpye"], "201");
    EXPECT_EQ(buy("btn_buy")["pay_tag"], "promotion0");
}

TEST_F(TimedOfferTest, AnOfferBoughtBeforeAKillEndsWhenItsReceiptIsVerifiedAfterTheRestart) {
    game.start();
    await("LobbyPromotionDialog", 30);
    ASSERT_EQ(record()["show_tpye"], "101");
    game.link().ignored = {"new_pay"};
    game.tap("btn_buy");
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.wait(1);
    const std::string tag = game.sent("new_pay")[1]["pay_tag"].asText();
    ASSERT_EQ(kindOfTag(tag), TimedKind::T1) << tag;

    // The link stays down across the restart so that the kept purchase is not sent while new_pay
    // is still ignored. The filter is lifted first, then the link comes back and the purchase gets
    // its answer.
    game.link().offline = true;
    game.restart();
    game.link().ignored.clear();
    game.link().offline = false;
    game.waitUntil([this] { return !game.db("unresumed_purchases"); }, 30);
    game.wait(1);

    EXPECT_EQ(record()["last_buytag"], tag);
    // Only the bought offer has to be gone; the check allows another kind in its place.
    EXPECT_NE(record()["show_tpye"], "101");
    EXPECT_EQ(record()["not_t1_buycnt"], -1);
    EXPECT_EQ(record()["not_t2_buycnt"], 1);
}

// A purchase as large as the largest before it leaves the largest as it was, also when its answer comes only after a
// restart: the next bonus offer then keeps the rung of the last one.
TEST_F(TimedOfferTest, APurchaseAnsweredAfterARestartKnowsWhetherItWasTheLargest) {
    game.options.economy = 2;
    // Set before the game starts, so that the login already carries a last purchase equal to the
    // largest.
    game.account().state("purchases").set("purchase_cnt", 3).set("last_purchase", 20).set("max_purchase", 20);
    game.start();
    game.toLobby();
    const auto pay = [this] {
        ASSERT_TRUE(PurchaseControl::getInstance().buy(
            {.productId = quor::coinProductId(12'000'000, "1999"), .buyTag = "test"}));
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.wait(1);
    };
    pay();
    await("collectBtn");
    game.tap("collectBtn");
    game.waitUntil([this] { return !game.sees("FinishBuyDialog"); });
    ASSERT_EQ(record()["last_t1_price"], 24.99) << "one rung above the last purchase";

    game.link().ignored = {"new_pay"};
    pay();
    // The filter must outlast pay(), which sends the request, and be gone before the restart, when
    // the purchase is sent again.
    game.link().ignored.clear();
    game.restart();
    game.toLobby();
    // Neither "test" purchase is an offer, so both count: 2 means that the second has been
    // answered.
    ASSERT_TRUE(game.tryUntil([this] { return record()["not_t1_buycnt"] == 2; }, 30)) << "the answer after the restart";
    EXPECT_EQ(record()["last_t1_price"], 24.99) << "the rung of the last bonus offer";
}

TEST_F(TimedOfferTest, ALoginThatOffersNothingDoesNotSwallowTheNextOffer) {
    start(2);
    user().purchase_cnt = 5;
    offers().commonLogic(false);
    pass(1201);
    close();
    offers().commonLogic(true);

    user().coins = 0;
    runOut();
    EXPECT_TRUE(game.sees("LobbyPromotionDialog"));
}

TEST_F(TimedOfferTest, EachPlayerHasTheirOwnOffer) {
    start(2);
    offers().commonLogic(false);
    // Changing the id in place switches to another player's record without a login; changing it
    // back must find the first offer still running.
    ++*user().user_id;
    EXPECT_FALSE(offers().isDealRunning());
    --*user().user_id;
    EXPECT_TRUE(offers().isDealRunning());
}

}
}
