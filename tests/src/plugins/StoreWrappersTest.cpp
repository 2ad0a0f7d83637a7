/*
 * Buys through the store wrappers of several editions and checks what reaches the plug-ins, the
 * server and the account. A test picks its edition, starts the game and then pays through the
 * sandbox's dialog or feeds reports to an agent by hand. The outcome is read from callsOf() for
 * calls into a plug-in and from game.sent() for messages to the server. Lists of Value count from
 * one, so [1] is the first call or the first argument.
 */
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "SdkTest.h"
#include "Utils/Text.h"
#include "plugins/store/Adeasygo.h"
#include "plugins/store/AmazonIAP.h"
#include "plugins/store/AppleIAP.h"
#include "plugins/store/GooglePlay.h"
#include "plugins/store/Payssion.h"
#include "sdk/StoreAgents.h"
#include "sdk/WindowsPayments.h"

namespace casino {
namespace {

class StoreWrappersTest : public SdkTest {
protected:
    void startAs(const char* name) {
        game.options.edition = name;
        game.startBare();
        // Called for its effect alone: the control has to exist before the first payment result
        // arrives.
        PurchaseControl::getInstance();
        game.wait(0.1);
    }

    // The prefix belongs to the running edition, so the edition has to be chosen before a product
    // is named.
    static std::string product(std::string_view suffix) { return edition().PURCHASE_ITEM_PREFIX + std::string(suffix); }

    // Passing "sandboxCancel" as the button makes a purchase that the player breaks off. The
    // closing wait gives the result time to pass through the wrapper to the server.
    void pay(StoreWrapper& store, const std::string& productId, const char* button = "sandboxBuy") {
        store.buy(productId);
        game.waitFor(button);
        game.tap(button);
        game.wait(0.5);
    }
};

TEST_F(StoreWrappersTest, AnAndroidPaymentIsLoggedVerifiedAndConsumed) {
    startAs("");
    pay(GooglePlay::getInstance(), product("499"));
    // The message is JSON text whose "data" is JSON text again, hence the two parses.
    const Value record = json(json(game.sent("iab_verify")[1].asText())["data"].asText());
    EXPECT_EQ(record["developerPayload"], std::to_string(game.account().id()));
    EXPECT_EQ(game.db("p_log"), record["orderId"]);
    EXPECT_TRUE(std::ranges::any_of(collected(), [&](const std::string& text) {
        return text.ends_with("orderId=" + record["orderId"].asText() + ",p_log=A,platform=android,ret=0");
    }));
    EXPECT_EQ(callsOf("IAPGooglePlay", "consume"), Value::list({Value::list({product("499")})}));

    pay(GooglePlay::getInstance(), product("499"), "sandboxCancel");
    EXPECT_EQ(game.db("p_log"), 0);
    // The first payment's message is no longer listed, because the sent() call above has already
    // handed it out.
    EXPECT_TRUE(game.sent("iab_verify").empty());
}

TEST_F(StoreWrappersTest, AnAndroidFailureAsksForOwnedPurchasesAndRubbishIsNoPayment) {
    startAs("");
    const auto agent = sdk::plugins().loadPlugin("IAPGooglePlay");
    // Two reports with codes other than 0, then two with code 0 and an unusable body: broken JSON,
    // and valid JSON whose data is a number instead of text. Together they may cause one query and
    // no verification.
    agent->report(1);
    agent->report(-1, "[1]");
    agent->report(0, "{not json");
    agent->report(0, R"({"data": 5})");
    game.wait(0.5);
    EXPECT_EQ(callsOf("IAPGooglePlay", "queryPurchases").size(), 1);
    EXPECT_TRUE(game.sent("iab_verify").empty());
}

TEST_F(StoreWrappersTest, AnAmazonResultBecomesAReceiptAndIsConsumed) {
    startAs("amazon");
    AmazonIAP::getInstance().paymentCallback("<html>");
    pay(AmazonIAP::getInstance(), product("499"), "sandboxCancel");
    pay(AmazonIAP::getInstance(), product("499"));

    const Value sent = game.sent("iab_verify");
    // Three results came in, the HTML text, the cancelled purchase and the paid one, and just the
    // last may reach the server.
    ASSERT_EQ(sent.size(), 1);
    const Value receipt = json(sent[1].asText());
    EXPECT_EQ(receipt["platform"], "amazon");
    EXPECT_EQ(receipt["data"]["productId"], product("499"));
    EXPECT_FALSE(receipt["data"].has("sku") || receipt["data"].has("success"));
    EXPECT_EQ(callsOf(sdk::kAndroidBridge, "consume")[1],
              Value::list({receipt["data"]["receiptId"], receipt["data"]["amazon_userid"]}));
}

TEST_F(StoreWrappersTest, IosConfirmsAProductOnceAndRestoresAfterTheFirstPurchase) {
    startAs("ios");
    // Drops the calls made while starting, so that the counts below belong to the purchases.
    forgetCalls();
    AppleIAP& store = AppleIAP::getInstance();
    pay(store, product("5000.499"));
    pay(store, product("5000.499"));
    // The second purchase relies on the confirmation that the first one fetched: one request, two
    // consumed payments.
    EXPECT_EQ(callsOf("IOSIAP", "requestProducts").size(), 1);
    EXPECT_EQ(callsOf("IOSIAP", "consume").size(), 2);
    EXPECT_TRUE(callsOf("IOSIAP", "restoreProducts").empty());

    // Restoring waits for a product query that follows a purchase. The two payments alone caused
    // none.
    store.queryProducts(product("999"));
    EXPECT_EQ(callsOf("IOSIAP", "restoreProducts").size(), 1);
}

TEST_F(StoreWrappersTest, IosBuysNothingThatTheStoreHasNotConfirmed) {
    startAs("ios");
    sdk::plugins().setMode("IOSIAP", sdk::AgentMode::Failing);
    AppleIAP::getInstance().buy("wanted");
    const auto agent = sdk::plugins().loadPlugin("IOSIAP");
    // A list without "wanted", broken JSON and a list in place of a payment: none of them may
    // start a payment, a verification or the mark of a purchase.
    agent->report(4, R"(["other"])");
    agent->report(4, "{");
    agent->report(0, "[]");
    game.wait(0.5);
    EXPECT_TRUE(callsOf("IOSIAP", "payForProductWithStr").empty());
    EXPECT_TRUE(game.sent("ios_verify").empty());
    EXPECT_FALSE(game.pref("has_purchased_apple_iap"));
}

TEST_F(StoreWrappersTest, AWindowsPhoneTradeIsPaidOnceThoughItIsSentAgainAfterARestart) {
    game.options.edition = "windows";
    game.toLobby();
    const Coins before = game.account().coins();
    pay(Adeasygo::getInstance(), product("4000000.499"));
    const Value trades = game.sent("adeasygo_verify")[1][1];
    EXPECT_EQ(trades[1]["goods_id"], product("4000000.499"));
    EXPECT_EQ(game.account().coins(), before + 4'000'000);

    game.restart();
    game.toLobby();
    // The same trades go to the server again, yet the balance has grown by 4,000,000 and not by
    // 8,000,000.
    EXPECT_EQ(game.sent("adeasygo_verify")[1][1], trades);
    EXPECT_EQ(game.coins(), before + 4'000'000);
}

TEST_F(StoreWrappersTest, AWindowsPhoneSellsOnlyItsGoods) {
    startAs("windows");
    sdk::plugins().windowsPayments()->setProducts({"stocked"});
    // A new wrapper is made after setProducts() so that it works with the changed goods, and the
    // wait lets them arrive before the first purchase.
    Adeasygo::removeInstance();
    Adeasygo& store = Adeasygo::getInstance();
    game.wait(0.1);
    store.buy("other");
    store.buy("stocked");
    const Value orders = callsOf(sdk::kWindowsPayments, "easygoPay");
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(json(orders[1][1].asText()), json(R"({"gid": "stocked", "payType": "0,3,5"})"));
}

TEST_F(StoreWrappersTest, AWebOrderNamesThePlayerTheProductAndTheCountrysMethod) {
    startAs("marbek");
    const auto agent = sdk::plugins().loadPlugin("IAPPayssion").as<sdk::WebStoreAgent>();
    // The amount is the suffix read as cents, so "499" gives 4.99, while "megabonus" has no figure
    // and costs 0.99. The ending closes with the coins handed to buy(): 4000000, 5, or nothing
    // after the last # when there are none.
    struct Case {
        const char *country, *suffix;
        std::optional<Coins> coins;
        const char *method, *amount, *ending;
    };
    for (const Case& row : {Case{"sg", "499", 4'000'000, "enets_sg", "4.99", "#10#4000000"},
                            {"de", "megabonus", std::nullopt, "alipay_cn", "0.99", "#4#"},
                            {"au", "123", 5, "polipayment", "1.23", "#8#5"}}) {
        agent->setCountry(row.country);
        forgetCalls();
        Payssion::getInstance().buy(product(row.suffix), {}, row.coins);
        const Value order = callsOf("IAPPayssion", "payForProduct")[1][1];
        const std::string id = order["orderId"].asText();
        // For account 42 on the 7th at 13:05:09 the id starts with 1#42#07130509.
        EXPECT_TRUE(id.starts_with(fmt::format("1#{}#{}", game.account().id(), quor::localTimeText("%d%H%M%S")))) << id;
        EXPECT_TRUE(id.ends_with(row.ending)) << id;
        EXPECT_EQ(order["PMID"], row.method);
        EXPECT_EQ(order["amount"], row.amount);
        game.tap("sandboxCancel");
    }
}

TEST_F(StoreWrappersTest, WithoutItsPlugInAStoreIsInert) {
    game.startBare();
    for (const char* name : {"IAPGooglePlay", "IAPPayssion"})
        sdk::plugins().setMode(name, sdk::AgentMode::Absent);
    GooglePlay::removeInstance();
    // The list's type is spelled out because the four pointers differ in type, and bare braces
    // would give the loop nothing to deduce.
    for (StoreWrapper* store :
         std::initializer_list<StoreWrapper*>{&GooglePlay::getInstance(), &Payssion::getInstance(),
                                              &AppleIAP::getInstance(), &Adeasygo::getInstance()}) {
        store->buy("anything");
        store->oncmd("new_pay", Value::map());
    }
    game.wait(0.5);
    EXPECT_FALSE(game.sees("sandboxStore"));
}

}
}
