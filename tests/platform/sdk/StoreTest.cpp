/*
 * Buys through each platform's store agent: a payment opens the purchase sheet, a tap on its
 * buttons ends it, and the outcome reaches a callback as a code or a message. Much here turns on
 * the receipt, which the profile keeps across restartAs until it is consumed or, for a Windows
 * trade, handed out once. Tests therefore compare the messages before and after a restart, often
 * clearing the old one first so that a stale text cannot pass for a new answer.
 */
#include "platform/sdk/SdkFixture.h"
#include "sdk/AndroidBridge.h"
#include "sdk/PurchaseSheet.h"
#include "sdk/StoreAgents.h"
#include "sdk/WindowsPayments.h"

namespace platform::sdk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AndroidStoreTest : public SdkFixture {
protected:
    // The key sent here comes back as developerPayload inside the purchase record.
    void pay() { store->payForProduct(Value::map({{"IAPId", "coins.499"}, {"IAPSecKey", "42"}})); }

    // load also installs the listener; after a restart the agent must be loaded again to get both.
    Ref<SdkAgent> store = load("IAPGooglePlay");
};

TEST_F(AndroidStoreTest, APaymentGivesASignedRecordWhoseFieldsCanBeCutFromTheText) {
    pay();
    EXPECT_EQ(scene->descendant<Label>("sandboxProduct")->text(), "coins.499");
    // The price is read from the product's name: 499 gives $4.99.
    EXPECT_EQ(scene->descendant<Label>("sandboxPrice")->text(), "$4.99");
    tapNode("sandboxBuy");
    EXPECT_THAT(codes(), ElementsAre(AndroidStoreAgent::Paid));
    EXPECT_FALSE(sees("sandboxStore"));
    // The record is JSON text held as a string inside the message's own JSON, hence the escaped
    // quotes. These two checks look at the raw text, including the comma after each field; the
    // last one parses twice.
    EXPECT_THAT(message, HasSubstr(R"(\"productId\":\"coins.499\",\")"));
    EXPECT_THAT(message, HasSubstr(R"(-1\",)"));
    EXPECT_TRUE(json().has("signature"));
    EXPECT_EQ((*Value::fromJson(json()["data"].asText()))["developerPayload"], "42");
}

TEST(PurchaseSheetTest, TheSheetListsThePacksCoinsAndPriceFromItsName) {
    const auto listed = [](std::string_view product) {
        const ProductListing listing = listProduct(product);
        return listing.title + " | " + listing.price;
    };
    // The last part is the price in cents and the number before it the coins, so 099 reads $0.99.
    // In the next name the digits follow a word directly.
    EXPECT_EQ(listed("com.example.slots.free.60000000.099"), "60,000,000 coins | $0.99");
    EXPECT_EQ(listed("com.example.coins1500000.1999"), "1,500,000 coins | $19.99");
    EXPECT_EQ(listed("com.example.slots.free.099"), "Coins | $0.99");
    // A single digit at the end is no price, so it stays empty and the part before it becomes the
    // title.
    EXPECT_EQ(listed("com.example.monthcard.1"), "monthcard | ");
    EXPECT_EQ(listed("plain"), "plain | ");
}

TEST_F(AndroidStoreTest, APurchaseComesAgainUntilItIsConsumed) {
    pay();
    tapNode("sandboxBuy");
    codes();
    const std::string receipt = std::exchange(message, {});

    restartAs(TargetPlatform::Android);
    store = load("IAPGooglePlay");
    // The unconsumed purchase is delivered after loading alone, without a query.
    EXPECT_THAT(codes(), ElementsAre(AndroidStoreAgent::Paid));
    pay();
    store->invoke("queryPurchases");
    // Paying for a product still held fails without a sale; the query then repeats the same
    // receipt.
    EXPECT_THAT(codes(), ElementsAre(AndroidStoreAgent::Failed, AndroidStoreAgent::Paid));
    EXPECT_EQ(message, receipt);

    store->invoke("consume", "coins.499");
    store->invoke("queryPurchases");
    pay();
    tapNode("sandboxBuy");
    // A single Paid shows that the query after consuming had nothing to give, and that the product
    // can be bought anew.
    EXPECT_THAT(codes(), ElementsAre(AndroidStoreAgent::Paid));
    EXPECT_NE(message, receipt);
}

TEST_F(AndroidStoreTest, EveryWayOutOfTheSheetCancelsOnceAndReachesNothingBeneath) {
    int beneath = 0;
    scene->addKeyListener(call([&] { ++beneath; }));
    scene->addTapListener(call([&] { ++beneath; }));
    // Replacing the scene comes last, as the listeners that count sit on the scene it replaces.
    const Callback<> waysOut[] = {call([this] { tapNode("sandboxCancel"); }), call([this] { input().key(Key::Back); }),
                                  call([] { engine().runScene(create<SceneNode>()); })};
    for (const Callback<>& leave : waysOut) {
        pay();
        // A tap in the corner must neither close the sheet, which leave() still needs, nor reach
        // the scene below.
        tap({5, 5});
        leave();
        step(2);
        EXPECT_THAT(codes(), ElementsAre(AndroidStoreAgent::Cancelled));
    }
    store->invoke("queryPurchases");
    EXPECT_THAT(codes(), IsEmpty());
    EXPECT_EQ(beneath, 0);
}

using StoreTest = SdkFixture;

TEST_F(StoreTest, TheIosStoreConfirmsSellsAndRestoresOnceInARun) {
    restartAs(TargetPlatform::IPhone);
    auto store = load("IOSIAP");
    // The trailing comma adds no empty product to the list.
    store->invoke("requestProducts", "a,b,");
    EXPECT_THAT(codes(), ElementsAre(IosStoreAgent::ProductsConfirmed));
    EXPECT_EQ(json(), Value::list({"a", "b"}));

    store->invoke("payForProductWithStr", "a");
    tapNode("sandboxBuy");
    // A purchase already reported in this run is not reported again by restoring.
    store->invoke("restoreProducts");
    EXPECT_THAT(codes(), ElementsAre(IosStoreAgent::Purchased));
    EXPECT_EQ(json()["identifier"], "a");
    const std::string receipt = std::exchange(message, {});

    restartAs(TargetPlatform::IPhone);
    store = load("IOSIAP");
    store->invoke("restoreProducts");
    EXPECT_THAT(codes(), ElementsAre(IosStoreAgent::Purchased));
    EXPECT_EQ(message, receipt);

    store->invoke("consume", "a");
    restartAs(TargetPlatform::IPhone);
    load("IOSIAP");
    EXPECT_THAT(codes(), IsEmpty());
}

TEST_F(StoreTest, TheBridgeHandsOutAnUnconsumedReceiptInsteadOfChargingTwice) {
    const auto buy = [this] {
        plugins().androidBridge()->purchase("a", call([this](const std::string& result) { message = result; }));
        step();
    };
    buy();
    tapNode("sandboxBuy");
    step();
    const Value receipt = json();
    EXPECT_EQ(receipt["success"], 1);
    EXPECT_EQ(receipt["sku"], "a");

    message.clear();
    buy();
    // The second purchase answers at once with the old receipt, with no tap on a sheet.
    EXPECT_EQ(json(), receipt);
    plugins().androidBridge()->consume(receipt["receiptId"].asText(), receipt["amazon_userid"].asText());
    // Once consumed, the product brings up the sheet again, and cancelling it gives success 0.
    buy();
    tapNode("sandboxCancel");
    step();
    EXPECT_EQ(json()["success"], 0);
}

TEST_F(StoreTest, AWindowsTradeIsOfferedOnceMoreAfterARestart) {
    restartAs(TargetPlatform::WindowsPhone);
    const auto payments = plugins().windowsPayments();
    payments->setProducts({"a"});
    payments->easygoGetGoods(listener());
    EXPECT_THAT(codes(), ElementsAre(WindowsPayments::Success));
    // The goods list maps each product to the id that a payment must name.
    payments->easygoPay(Value::map({{"gid", json()["a"]}}).toJson(), listener());
    tapNode("sandboxBuy");
    EXPECT_THAT(codes(), ElementsAre(WindowsPayments::Success));
    const Value trades = json();
    EXPECT_TRUE(trades[1].has("trade_no"));

    restartAs(TargetPlatform::WindowsPhone);
    // The same query runs twice: the first hands out the trade, the second an empty list.
    for (const Value& expected : {trades, Value::list()}) {
        plugins().windowsPayments()->easygoGetUnSyncTrade(listener());
        step();
        EXPECT_EQ(json(), expected);
    }
}

TEST_F(StoreTest, AFailingStoreShowsNoSheet) {
    const std::pair<const char*, const char*> stores[] = {
        {"IAPGooglePlay", "payForProduct"}, {"IOSIAP", "payForProductWithStr"}, {"IAPPayssion", "payForProduct"}};
    for (const auto& [name, pay] : stores) {
        plugins().setMode(name, AgentMode::Failing);
        load(name)->invoke(pay, "a");
        // All three agents are expected to report failure with the same number.
        EXPECT_THAT(codes(), ElementsAre(1)) << name;
        EXPECT_FALSE(sees("sandboxStore")) << name;
    }
}

}
}
