/*
 * Buys coin packs through the sandbox sheet and checks that each paid pack reaches the client's
 * balance and the server's account once, whatever happens between payment and collection. The
 * usual path is an order, the sheet, a receipt sent to the server, its answer, and a dialog whose
 * collect button pays the coins. The server counts a pack from its answer on and the client from
 * the collect, so many tests push a balance, enter a machine or log in during that gap. Others
 * lose, delay or ignore messages and wait past the half minute after which a receipt is sent
 * again. Tests that go through the lobby must set the starting balance themselves before they buy.
 */
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/NumberText.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "sdk/PluginManager.h"
#include "sdk/WindowsPayments.h"

namespace casino {
namespace {

using tools::json;

constexpr Coins kPack = 12'000'000;

class PurchaseTest : public tools::GameTest {
protected:
    // Looked up at each use, because one test removes the instance and needs its next call to
    // reach a new one.
    static PurchaseControl& purchases() { return PurchaseControl::getInstance(); }
    static PurchaseOrder order(Coins coins = kPack, std::string_view priceCode = "1999") {
        return {.productId = quor::coinProductId(coins, priceCode), .buyTag = "test"};
    }
    template <class F>
    static Callback<> call(F function) {
        return purchases().call(std::move(function));
    }

    void startBare() {
        game.startBare();
        before = game.coins();
    }
    void confirm() {
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.wait(0.5);
    }
    // A failed ASSERT leaves this helper alone, not the test that called it: the sheet is then not
    // confirmed and the test runs on.
    void pay(PurchaseOrder paid) {
        ASSERT_TRUE(purchases().buy(std::move(paid)));
        confirm();
    }
    // Returns the amount as the dialog wrote it, such as "12,000,000". The text is read before the
    // tap, since the dialog goes with it, and the five seconds let the coins reach the balance.
    std::string collect() {
        game.waitFor("collectBtn");
        game.wait(0.5);
        const std::string shown = game.text("di/coins");
        game.tap("collectBtn");
        game.wait(5);
        // A purchase brings stamps, shown once its coins are collected.
        for (int parcel = 0; parcel < 3 && StampControl::getInstance().newStamp; ++parcel) {
            game.tap("Button_Close");
            game.wait(0.5);
        }
        return shown;
    }
    /// Both balances have grown by this much, and no receipt is left.
    void expectCredited(Coins coins) {
        // The amount is the whole gain since the starting balance was read, not since the last
        // check: a test that buys twice passes the running total or reads the balance again.
        EXPECT_EQ(game.account().coins(), before + coins);
        EXPECT_EQ(game.coins(), before + coins);
        EXPECT_FALSE(game.db("unresumed_purchases"));
        EXPECT_FALSE(game.db("all_unresumed_purchase"));
    }

    Coins before = 0;
};

// In the order in which a purchase passes them. The values index the names in interruptionName(),
// so both lists must change together.
enum class Step { SheetOpen, PaidUnreported, ReceiptUnheard, AnswerOnItsWay, DialogOpen, CoinsInFlight };
enum class Mishap { Kill, Drop };
using Interruption = std::tuple<const char*, Step, Mishap>;

class InterruptedPurchaseTest : public PurchaseTest, public testing::WithParamInterface<Interruption> {
protected:
    // Stops the purchase just as it reaches the step. The link's behaviour is set before the buy,
    // because the receipt leaves soon after the sheet is confirmed.
    void buyUpTo(Step step) {
        if (step == Step::ReceiptUnheard) game.link().ignored = {"new_pay"};
        if (step == Step::AnswerOnItsWay) game.link().latency = 5;
        purchases().buy(order());
        game.waitFor("sandboxBuy");
        if (step == Step::SheetOpen) return;
        game.tap("sandboxBuy");
        // No time passes after the tap, so the store has taken the payment while the game has yet
        // to hear of it.
        if (step == Step::PaidUnreported) return;
        game.wait(1);
        if (step == Step::CoinsInFlight) game.tap("collectBtn");
    }

    // Brings the game back to the lobby by whichever way the mishap left open. A sheet that
    // survived a drop is confirmed while the link is still down, so that payment has to wait for
    // the connection.
    void recover() {
        game.link().ignored.clear();
        game.link().latency = 0;
        game.wait(0.5);
        if (game.sees("sandboxBuy")) confirm();
        game.link().offline = false;
        game.wait(8);
        if (game.sees("reconnect")) game.tap("reconnect");
        game.wait(1);
        game.toLobby();
        // Longer than the half minute between two sendings of a receipt, so an unanswered one has
        // had its second chance.
        game.wait(35);
        // The dialog may rightly be missing, when the coins were collected before or came with the
        // login's balance.
        if (game.sees("collectBtn")) collect();
    }
};

TEST_P(InterruptedPurchaseTest, IsCreditedOnce) {
    const auto [editionName, step, mishap] = GetParam();
    game.options.edition = editionName;
    game.toLobby();
    before = game.coins();
    buyUpTo(step);
    const bool killed = mishap == Mishap::Kill;
    // The link goes down first, so that no answer still on its way can slip in before the mishap.
    game.link().offline = true;
    killed ? game.restart() : game.drop();
    recover();

    // The next buy() then brings the old purchase without a sheet, which is why nothing is
    // confirmed before collecting.
    if (quor::isAmazon() && killed && step == Step::PaidUnreported && game.coins() == before) {
        // This store hands an unreported purchase over only in place of the next one.
        purchases().buy(order());
        collect();
    }
    // Killing the game takes the open sheet with it, and nothing was paid. After a drop the sheet
    // is still there and recover() confirms it, so that case does pay.
    const Coins paid = killed && step == Step::SheetOpen ? 0 : kPack;
    expectCredited(paid);

    // The store has been told, so the same pack can be bought again.
    pay(order());
    collect();
    expectCredited(paid + kPack);
}

// Gives names such as "amazon_Kill_PaidUnreported". The test framework takes letters, digits and
// underscores here, and each name must be unique.
std::string interruptionName(const testing::TestParamInfo<Interruption>& info) {
    static const char* const kSteps[] = {"SheetOpen",      "PaidUnreported", "ReceiptUnheard",
                                         "AnswerOnItsWay", "DialogOpen",     "CoinsInFlight"};
    const auto [editionName, step, mishap] = info.param;
    return fmt::format("{}_{}_{}", editionName, mishap == Mishap::Kill ? "Kill" : "Drop",
                       kSteps[static_cast<int>(step)]);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, InterruptedPurchaseTest,
                         testing::Combine(testing::Values("classic", "ios", "amazon"),
                                          testing::Values(Step::SheetOpen, Step::PaidUnreported, Step::ReceiptUnheard,
                                                          Step::AnswerOnItsWay, Step::DialogOpen, Step::CoinsInFlight),
                                          testing::Values(Mishap::Kill, Mishap::Drop)),
                         interruptionName);

TEST_F(PurchaseTest, CoinPacksAreSoldAsOneProductForEachPrice) {
    startBare();
    const std::string prefix = edition().PURCHASE_ITEM_PREFIX;
    // A large coin pack is sold by its price alone, so 12000000.1999 becomes 1999. The pack of
    // 10,000 coins and the products that are not coin packs keep their full name.
    const std::pair<const char*, const char*> cases[] = {{"12000000.1999", "1999"},  {"1500000.099", "099"},
                                                         {"10000.499", "10000.499"}, {"monthcard.299", "monthcard.299"},
                                                         {"megabonus", "megabonus"}, {"ticket.5.499", "ticket.5.499"}};
    for (const auto& [offered, sold] : cases)
        EXPECT_EQ(PurchaseControl::soldId(prefix + offered), prefix + sold);
}

TEST_F(PurchaseTest, TheReceiptCarriesItsOrderAndEachCallbackRunsOnce) {
    startBare();
    std::string calls;
    PurchaseOrder bought = order();
    bought.callback = call([&] { calls += "paid "; });
    bought.afterCalback = call([&] { calls += "verified"; });
    bought.prefix = "event2_";
    bought.whereTag = "here";
    pay(bought);

    // Lists of this type count from 1, so this is the first message. sent() also takes out what it
    // returns, so the later check sees just what was sent since.
    Value sent = game.sent("new_pay")[1];
    // The receipt's text is taken out after a look at its type, and the rest can then be compared
    // as a whole.
    EXPECT_TRUE(sent.take("data").isText());
    EXPECT_EQ(sent, json(R"({"cmd": "iab_verify", "pay_id_coins_cache": 12000000, "where": "here", "pay_tag": "test",
                             "pay_id_coins_cache_string": "12000000", "pay_prefix_cache": "event2_"})"));
    EXPECT_EQ(game.coins(), before);

    game.tap("collectBtn");
    game.back();
    // Past the time of a second sending: a receipt that was answered must not leave again.
    game.wait(40);
    EXPECT_EQ(calls, "paid verified");
    EXPECT_TRUE(game.sent("new_pay").empty());
    // One counter for each price step; the pack of 19.99 falls into the fourth, and counts as 20
    // in the total below.
    EXPECT_EQ(game.db("buyItemCntWithPrice"), json("[0, 0, 0, 1, 0, 0]"));
    EXPECT_EQ(User::getInstance().total_purchase, 20);
    expectCredited(kPack);
}

// The sheet sells a pack by its price, and the coins that the client tells with it count only when the price could
// buy them: a damaged figure, read at the largest amount, buys what any pack of that price does.
TEST_F(PurchaseTest, ThePacksCoinsCountOnlyWhenItsPriceCouldBuyThem) {
    startBare();
    constexpr Coins kCoinsPerCent = 2000;
    pay(order(platform::Value::kLargestAmount, "099"));
    collect();
    // 99 cents at 2,000 coins each make 198,000, the amount that stands in for the figure that was
    // not believed.
    expectCredited(99 * kCoinsPerCent);
    // The first purchase is settled, so the second check starts from a new balance.
    before = game.coins();
    constexpr Coins kGreatPack = 400'000'000'000;
    pay(order(kGreatPack, "499"));
    collect();
    expectCredited(kGreatPack);
}

// Nor at a dear price: a pack's count read at the largest amount is no pack's, so the client does not tell it, and the
// server pays what that price buys. Told, it made a balance that no reply could carry, and the two parted for good.
TEST_F(PurchaseTest, APacksCountReadAtTheLargestAmountIsNotToldAtAnyPrice) {
    startBare();
    constexpr Coins kCoinsPerCent = 2000;
    pay(order(platform::Value::kLargestAmount, "10000000"));
    EXPECT_FALSE(game.sent("new_pay")[1].has("pay_id_coins_cache"));
    collect();
    // Ten million cents at 2,000 coins each: 20,000,000,000.
    expectCredited(10'000'000 * kCoinsPerCent);
}

// A price is part of the product: one at no price or less is nobody's, and pays nothing.
TEST_F(PurchaseTest, AProductAtNoPriceOrLessIsRefusedAndPaysNothing) {
    startBare();
    const int points = game.account().state("vip")["points"].asInt();
    for (const std::string_view price : {"-100000", "0"}) {
        // The client takes such an order and its sheet is confirmed as usual; the refusal comes
        // after the payment. Hence the checks on coins, points and purchase count, on which a
        // refused receipt must leave no mark.
        pay(order(kPack, price));
        game.wait(3);
        EXPECT_FALSE(game.sees("collectBtn")) << price;
    }
    EXPECT_EQ(game.account().coins(), before);
    EXPECT_EQ(game.coins(), before);
    EXPECT_EQ(game.account().state("vip")["points"].asInt(), points);
    EXPECT_EQ(User::getInstance().purchase_cnt, 0);
}

TEST_F(PurchaseTest, ARefusedOrLaterBuyLeavesTheOpenOneItsCoins) {
    startBare();
    ASSERT_TRUE(purchases().buy(order()));
    PurchaseOrder other = order();
    other.XtraSpinCoins = 99'000'000;
    // Follows the first buy at once and is turned down by the client itself. After 2.1 seconds the
    // client lets the same order through, and then it is the store that refuses.
    EXPECT_FALSE(purchases().buy(other));
    game.wait(2.1);
    EXPECT_TRUE(purchases().buy(other)); // the store turns it down, since its sheet is still open
    game.wait(0.5);
    // Both orders have the same product, so they share this key: the refused one, with its
    // 99,000,000, must not have overwritten the coins of the sheet that is still open.
    EXPECT_EQ(game.db(PurchaseControl::soldId(other.productId)), kPack);
    confirm();
    collect();
    expectCredited(kPack);
}

// The answer comes on the loading screen, which the lobby replaces under its dialogs: before the purchase's coins are
// collected, or while they fly.
class PunchCardAfterAReconnect : public PurchaseTest, public testing::WithParamInterface<bool> {};

TEST_P(PunchCardAfterAReconnect, PaysAsTheServerDid) {
    const bool collectAtOnce = GetParam();
    game.options.economy = 2;
    game.toLobby();
    game.install("res/store_stampMe");
    // This purchase then fills the card, whose payout comes on top of the pack.
    game.account().state("punch_card").set("stamps", 3);
    before = game.coins();
    ASSERT_TRUE(purchases().buy({.productId = quor::coinProductId(kPack, "1999"), .buyTag = TAG_STORE_BUY}));
    game.waitFor("sandboxBuy");
    game.link().offline = true;
    game.drop();
    // Paid while the connection is down, so the receipt can be answered only after the reconnect.
    game.tap("sandboxBuy");
    game.link().offline = false;
    game.waitFor("reconnect");
    game.tap("reconnect");
    if (collectAtOnce) {
        game.waitFor("collectBtn");
        game.tap("collectBtn");
    }
    game.toLobby();
    game.wait(8);
    if (game.sees("Button_1")) game.tap("Button_1");
    game.wait(4);
    EXPECT_GT(game.account().coins(), before + kPack) << "the card was not full";
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.db("unresumed_purchases"));
}

INSTANTIATE_TEST_SUITE_P(Collect, PunchCardAfterAReconnect, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AtOnce" : "Later"; });

// The punch card's payout comes after the pack's dialog, while the server's balance counts its coins from the
// purchase's answer on.
TEST_F(PurchaseTest, ARaiseBeforeThePunchCardsPayoutLeavesItsCoinsToThePayout) {
    game.options.economy = 2;
    game.toLobby();
    game.install("res/store_stampMe");
    game.account().state("punch_card").set("stamps", 3);
    before = game.coins();
    pay({.productId = quor::coinProductId(kPack, "1999"), .buyTag = TAG_STORE_BUY});
    game.waitFor("collectBtn");
    // This balance holds both the pack and the card's payout, neither of which the client has paid
    // yet, so the raise must change nothing.
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.wait(0.5);
    EXPECT_EQ(game.coins(), before);
    collect();
    game.waitFor("tuo/Button_1");
    game.tap("tuo/Button_1");
    game.wait(4);
    EXPECT_GT(game.account().coins(), before + kPack) << "the card was not full";
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PurchaseTest, AReportBesideAPendingOneIsKeptAndABareReceiptIsSentAgain) {
    startBare();
    game.link().ignored = {"iab_verify", "new_pay"};
    const std::string ticket = edition().PURCHASE_ITEM_PREFIX + "ticket.5.499";
    pay({.productId = ticket});
    game.wait(3);
    // While the ticket's receipt is unanswered, a new purchase is not started.
    EXPECT_FALSE(purchases().buy(order()));

    purchases().paymentCallback(0, "another receipt", "another.product");
    EXPECT_EQ(game.db("unresumed_purchases").size(), 2);
    // Empties the record of sent messages, so that the count below covers the second sending
    // alone: one message for each of the two receipts.
    game.sent("iab_verify");
    game.link().ignored.clear();
    game.wait(30);
    EXPECT_EQ(game.sent("iab_verify").size(), 2);
    EXPECT_EQ(game.db("unresumed_purchases").size(), 1) << "the forged one is not accepted";
    EXPECT_EQ(User::getInstance().purchase_cnt, 1);

    game.wait(600);
    // One sending every half minute would make twenty in these ten minutes.
    EXPECT_LE(game.sent("iab_verify").size(), 10) << "it rests after ten rejections";
    pay(order());
    collect();
    EXPECT_EQ(game.coins(), before + kPack);
}

TEST_F(PurchaseTest, ARejectionFreesTheScreenAndIsLoggedByItsStatusAlone) {
    startBare();
    int refusals = 0;
    PurchaseOrder bought = order();
    bought.otherFlags = FollowUp::PayWheel;
    bought.onRefused = call([&] { ++refusals; });
    game.link().ignored = {"new_pay"};
    pay(bought);
    // The server ignored the receipt, so this rejection is the one answer the client gets. The
    // extra text in it must not reach the log, whose line ends with the status.
    game.push("new_pay", json(R"({"status": 7, "echo": "secret"})"));
    game.step();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(std::ranges::count_if(
                  game.log(), [](const std::string& line) { return line.ends_with("failed to verify purchase 7"); }),
              1);

    game.link().ignored.clear();
    game.wait(30);
    // The order had waited for its pay wheel, yet nothing calls finishFollowUp() here: the refusal
    // has ended that hold, and the retry's answer opens the dialog directly.
    collect();
    expectCredited(kPack);
}

TEST_F(PurchaseTest, ARetryAfterALostAnswerPaysThePurchaseOnceWithTheVipLevelItReached) {
    startBare();
    // 50 points and the 80 of a 19.99 pack at the first tier pass the second tier's 100.
    game.account().state("vip").set("points", 50);
    // The server handles the request and its answer is lost, unlike an ignored command, which it
    // does not act on. That is why the account has reached level 2 below while the client is still
    // at 1.
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "new_pay"; };
    pay(order());
    game.wait(3);
    ASSERT_EQ(game.link().lost.count("new_pay"), 1);
    ASSERT_EQ(game.account().vipLevel(), 2);
    EXPECT_EQ(User::getInstance().vip_level, 1);
    EXPECT_FALSE(game.sees("collectBtn"));

    game.link().loses = nullptr;
    game.wait(30);
    EXPECT_FALSE(game.db("all_unresumed_purchase")) << "the retry was not answered";
    EXPECT_EQ(User::getInstance().vip_level, 2);
    // 50 and 80. Points counted again for the retry would make it 210.
    EXPECT_EQ(User::getInstance().vip_points, 130);
    collect();
    expectCredited(kPack);
}

TEST_F(PurchaseTest, AnAnswerOvertakenByItsRetryIsPaidOnceAndTheRetryNotAgain) {
    startBare();
    // The first answer comes after the retry has left, and the retry's answer after that.
    game.link().latency = 31;
    pay(order());
    game.wait(32);
    collect();
    // The retry leaves at about 30 seconds and is answered some 31 later; this wait reaches beyond
    // that, so a second payment would show.
    game.wait(40);
    EXPECT_FALSE(game.sees("collectBtn"));
    expectCredited(kPack);
}

// The values index the names in balanceName(), in this order.
enum class BalanceBetween { Login, MachineEntry, Raise };

class LostAnswerThenBalanceTest : public PurchaseTest, public testing::WithParamInterface<BalanceBetween> {};

// Each of these brings the server's balance, which holds the pack already, so the retry's answer pays nothing more.
TEST_P(LostAnswerThenBalanceTest, PaysThePackOnce) {
    game.toLobby();
    game.install("theme_resource/theme10084");
    before = game.coins();
    // The account gets the pack, but the client does not hear of it, so the next balance from the
    // server brings coins that the client cannot tell apart from any others.
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "new_pay"; };
    pay(order());
    game.wait(3);
    game.link().loses = nullptr;
    switch (GetParam()) {
    case BalanceBetween::Login:
        game.drop();
        game.wait(8);
        if (game.sees("reconnect")) game.tap("reconnect");
        game.wait(1);
        game.toLobby();
        break;
    case BalanceBetween::MachineEntry: game.enter(10084); break;
    case BalanceBetween::Raise: game.push("add_coins", Value::map({{"coins", game.account().coins()}})); break;
    }
    // Lets the retry leave and be answered. It must settle the stored receipt without opening a
    // dialog.
    game.wait(35);
    EXPECT_FALSE(game.db("all_unresumed_purchase")) << "the retry was not answered";
    EXPECT_FALSE(game.sees("collectBtn"));
    if (GetParam() == BalanceBetween::MachineEntry) game.leave();
    expectCredited(kPack);
}

std::string balanceName(const testing::TestParamInfo<BalanceBetween>& info) {
    static const char* const kNames[] = {"Login", "MachineEntry", "Raise"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Each, LostAnswerThenBalanceTest,
                         testing::Values(BalanceBetween::Login, BalanceBetween::MachineEntry, BalanceBetween::Raise),
                         balanceName);

TEST_F(PurchaseTest, AnotherAccountsReceiptWaitsAndAnOlderRecordIsTakenOver) {
    startBare();
    LoginControl& database = LoginControl::getInstance();
    // The records are written while no controller holds any, and a new one finds them when
    // onLogin() runs.
    PurchaseControl::removeInstance();
    database.saveDBWithKey("unresumed_purchases",
                           json(R"([{"user_id": -5, "command": "iab_verify", "payload": "x"}])"));
    database.saveDBWithKey("all_unresumed_purchase", json(R"({"cmd": "iab_verify", "data": "y"})"));
    purchases().onLogin();
    game.wait(1);
    // The older single record is sent at once. The receipt of user -5 stays where it is, since
    // this login is not its own, and both are then in the list.
    EXPECT_EQ(game.sent(), json(R"([["new_pay", {"cmd": "iab_verify", "data": "y"}]])"));
    EXPECT_EQ(game.db("unresumed_purchases").size(), 2);
}

TEST_F(PurchaseTest, AHeldPurchaseIsAppliedWhetherItsScreenClosesBeforeOrAfterTheAnswer) {
    startBare();
    game.link().latency = 2;
    PurchaseOrder bought = order();
    bought.otherFlags = FollowUp::PayWheel;
    pay(bought);
    game.wait(3);
    // Finishing a different screen must not release the purchase.
    purchases().finishFollowUp(FollowUp::Zuduz);
    EXPECT_FALSE(game.sees("collectBtn"));
    purchases().finishFollowUp(FollowUp::PayWheel);
    collect();

    pay(bought);
    // The answer takes two seconds and pay() waits half of one, so here the screen closes first
    // and the answer finds nothing left to wait for.
    purchases().finishFollowUp(FollowUp::PayWheel);
    collect();
    expectCredited(2 * kPack);
}

// The server's balance counts the pack from its answer on, while the screen it waits for is yet to pay it.
TEST_F(PurchaseTest, ARaiseWhileAPurchaseWaitsForItsScreenDoesNotPayItTwice) {
    startBare();
    for (const FollowUp screen : {FollowUp::PayWheel, FollowUp::XtraSpin}) {
        PurchaseOrder bought = order();
        bought.otherFlags = screen;
        pay(bought);
        game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
        game.wait(0.5);
        purchases().finishFollowUp(screen);
        collect();
    }
    expectCredited(2 * kPack);
}

// The entry's balance holds the pack that its screen has yet to pay.
TEST_F(PurchaseTest, AMachineEnteredWhileAPurchaseWaitsForItsScreenDoesNotPayItTwice) {
    game.toLobby();
    game.install("theme_resource/theme10084");
    before = game.coins();
    for (const FollowUp screen : {FollowUp::PayWheel, FollowUp::XtraSpin}) {
        PurchaseOrder bought = order();
        bought.otherFlags = screen;
        pay(bought);
        game.enter(10084);
        // The lucky spin's dialog names the coins that it shows.
        purchases().finishFollowUp(screen, screen == FollowUp::XtraSpin ? std::optional(kPack) : std::nullopt);
        game.wait(1);
        // The coins may have come with the machine's balance or may still be in a dialog; either
        // is right as long as the sum at the end is two packs.
        if (game.sees("collectBtn")) collect();
        game.leave();
    }
    expectCredited(2 * kPack);
}

TEST_F(PurchaseTest, TheLuckySpinsTwoPaymentsAreCollectedAsOne) {
    startBare();
    PurchaseOrder bought = order();
    bought.otherFlags = FollowUp::XtraSpin;
    pay(bought);
    EXPECT_EQ(User::getInstance().cache_buy_coins, kPack);
    bought.otherFlags = FollowUp::XtraSpined;
    // The spin is sold under the same product, so its worth travels beside it: 24,000,000, which
    // with the first pack makes the 36,000,000 that the screen names.
    bought.XtraSpinCoins = 2 * kPack;
    pay(bought);
    purchases().finishFollowUp(FollowUp::XtraSpin, 3 * kPack);
    EXPECT_EQ(collect(), "36,000,000");
    EXPECT_EQ(User::getInstance().purchase_cnt, 2);
    expectCredited(3 * kPack);
}

// A store that names only its own products sells the spin as the pack again, and the server pays the pack.
TEST_F(PurchaseTest, TheLuckySpinPaysNoMoreThanTheServerCreditedForItsTwoPayments) {
    startBare();
    PurchaseOrder bought = order();
    bought.otherFlags = FollowUp::XtraSpin;
    pay(bought);
    bought.otherFlags = FollowUp::XtraSpined;
    pay(bought);
    // The screen names three packs, but the two payments brought 12,000,000 each, and the dialog
    // must show what was credited.
    purchases().finishFollowUp(FollowUp::XtraSpin, 3 * kPack);
    EXPECT_EQ(collect(), "24,000,000");
    expectCredited(2 * kPack);
}

TEST_F(PurchaseTest, TheLuckySpinsTwoPaymentsBringBothTheirHolidayBonuses) {
    game.options.events = {10};
    startBare();
    PurchaseOrder bought = order();
    bought.otherFlags = FollowUp::XtraSpin;
    pay(bought);
    const Coins firstBonus = game.received("new_pay")["halloween_coins"].asInt64();
    bought.otherFlags = FollowUp::XtraSpined;
    bought.XtraSpinCoins = 2 * kPack;
    pay(bought);
    const Coins secondBonus = game.received("new_pay")["halloween_coins"].asInt64();
    ASSERT_GT(firstBonus, 0);
    ASSERT_GT(secondBonus, 0);
    purchases().finishFollowUp(FollowUp::XtraSpin, 3 * kPack);
    // The bonuses are added to the 36,000,000 that the screen names and are not cut off by it.
    EXPECT_EQ(collect(), FONTS::formatFull(3 * kPack + firstBonus + secondBonus));
    expectCredited(3 * kPack + firstBonus + secondBonus);
}

TEST_F(PurchaseTest, APurchaseInAMachineThatWasEnteredBeforeAnyLobbyIsPaidThere) {
    game.enter(10084);
    before = game.coins();
    User::getInstance().neverEnterLobby = true;
    // The answer is handed straight to the user and does not pass through the server, so just the
    // client's balance can be checked.
    User::getInstance().oncmd("iab_verify", json(R"({"buy_coins": 20})"));
    game.playOut();
    EXPECT_EQ(game.coins(), before + 20);
}

TEST_F(PurchaseTest, PurchasesBeforeTheLobbyWaitInOrderUnlessALoginHasCountedThem) {
    startBare();
    User& user = User::getInstance();
    user.neverEnterLobby = true;
    user.oncmd("iab_verify", json(R"({"buy_coins": 1, "last_purchase": 100})"));
    // The login's balance already holds the purchase of 1 coin, which is therefore dropped from
    // those that wait. The two that come after it remain, and the expected sums are 20 + 300 coins
    // and 20 + 3 paid.
    user.oncmd("login", game.link().logInUnseen(json(R"({"duid": "bare"})")));
    user.oncmd("iab_verify", json(R"({"buy_coins": 20, "last_purchase": 20})"));
    user.oncmd("iab_verify", json(R"({"buy_coins": 300, "last_purchase": 3})"));
    EXPECT_FALSE(game.sees("collectBtn"));

    user.neverEnterLobby = false;
    user.loginPayFunc();
    collect();
    collect();
    EXPECT_EQ(game.coins(), before + 320);
    EXPECT_EQ(user.last_purchase, 3);
    EXPECT_EQ(user.total_purchase, 23);
}

// A purchase that waits for the lobby is in the server's balance already: a balance taken meanwhile, as a machine
// entered before the lobby brings, holds it, and a raise to the server's balance leaves it to the lobby.
TEST_F(PurchaseTest, APurchaseThatWaitsForTheLobbyIsPaidOnceWhateverBalanceComesMeanwhile) {
    startBare();
    User& user = User::getInstance();
    user.neverEnterLobby = true;
    user.oncmd("iab_verify", json(R"({"buy_coins": 20, "last_purchase": 20})"));
    // Equals the server's balance with the waiting 20 coins in it, so there is nothing to raise.
    user.checkCoins(before + 20);
    EXPECT_EQ(game.coins(), before);
    user.beginSession();
    // A balance taken outright does bring those 20 coins, which leaves the lobby a single dialog
    // with the 300. Both purchases still count in the total, 20 + 3.
    user.setCoins(before + 20);
    user.oncmd("iab_verify", json(R"({"buy_coins": 300, "last_purchase": 3})"));
    user.checkCoins(before + 320);

    user.neverEnterLobby = false;
    user.loginPayFunc();
    collect();
    EXPECT_EQ(game.coins(), before + 320);
    EXPECT_EQ(user.total_purchase, 23);
}

// A lucky spin, pay wheel or piggy bank that closes while its verified purchase waits for the lobby has nothing left
// to release it: the lobby pays it as a plain purchase, once, whatever balance came meanwhile.
TEST_F(PurchaseTest, APurchaseThatWaitsForTheLobbyAfterItsScreenClosedIsPaidThere) {
    startBare();
    User& user = User::getInstance();
    for (const FollowUp screen : {FollowUp::XtraSpin, FollowUp::PayWheel, FollowUp::Zuduz}) {
        // Set again for each screen, since the end of the last round has marked the lobby as
        // entered.
        user.neverEnterLobby = true;
        PurchaseOrder bought = order();
        bought.otherFlags = screen;
        pay(bought);
        purchases().finishFollowUp(screen);
        game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
        game.wait(0.5);
        EXPECT_FALSE(game.sees("collectBtn"));

        user.neverEnterLobby = false;
        user.loginPayFunc();
        collect();
    }
    expectCredited(3 * kPack);
}

TEST_F(PurchaseTest, TheSecondPurchasesCoinsAreHeldBackOnlyForAScreenThatWaits) {
    startBare();
    const Value outcome = json(
        R"({"event_list": [{"event": "second_buy", "base_coins": 12000000, "final_coins": 72000000, "multiple": 3}]})");
    PurchaseOrder bought = order();
    // An order with this callback has a screen that shows the outcome itself, so the coins are
    // held for it and no dialog opens.
    bought.afterCalback = call([] {});
    game.patch("new_pay", outcome);
    pay(bought);
    // The multiple comes from the coins, 72,000,000 / 12,000,000, and not from the event's own
    // "multiple" of 3.
    EXPECT_EQ(SecondBuyControl::getInstance().getBuyMultiple(), 6);
    EXPECT_FALSE(game.sees("collectBtn"));

    game.patch("new_pay", outcome);
    pay(order());
    EXPECT_EQ(collect(), "72,000,000");
}

// The second purchase's coins of no amount are neither shown nor paid.
TEST_F(PurchaseTest, TheSecondPurchasesCoinsOfNoAmountAreNeitherShownNorPaid) {
    startBare();
    game.patch("new_pay", json(R"({"event_list": [{"event": "second_buy", "base_coins": 12000000,
                                                    "final_coins": -1e17, "multiple": 3}]})"));
    const Coins before = game.coins();
    pay(order());
    game.wait(3);
    EXPECT_FALSE(game.showsText("-100,000,000,000,000,000"));
    if (game.sees("collectBtn")) collect();
    EXPECT_GE(game.coins(), before);
    // Leaves room for an ordinary payment of the pack, and none for an amount of the false
    // figure's size.
    EXPECT_LT(game.coins(), before + 100'000'000);
}

TEST_F(PurchaseTest, APurchaseInAMachineDropsTheQueuedResults) {
    game.options.batchSize = 3;
    game.enter(10084);
    game.force("lose");
    game.spin();
    game.playOut();
    pay(order());
    collect();
    // Discards what was sent up to the purchase, so that the count below covers the second spin
    // alone.
    game.sent("batch_spin");
    game.force("lose");
    game.spin();
    game.playOut();
    EXPECT_EQ(game.sent("batch_spin").size(), 1);
    // The first result in the server's reply is the second spin's: had the lost spin from before
    // the purchase still been queued, it would stand here.
    EXPECT_EQ(game.coins(), game.received("batch_spin")["list"][1]["coins"].asInt64());
    EXPECT_GT(game.coins(), 1'000'000'000);
}

TEST_F(PurchaseTest, AnAnswerThatArrivesOnTheWayIntoAMachineIsShownOnceItStandsAndCreditedOnce) {
    game.toLobby();
    game.install("theme_resource/theme10084");
    before = game.coins();
    game.link().latency = 2;
    pay(order());
    game.open(10084);
    bool answeredWhileLoading = false;
    bool shownOverLoading = false;
    while (game.find("loading")) {
        answeredWhileLoading = answeredWhileLoading || static_cast<bool>(game.received("new_pay"));
        shownOverLoading = shownOverLoading || game.sees("collectBtn");
        game.step();
    }
    // Without this the test could pass on an answer that came after the loading screen, when there
    // was nothing to hold back.
    EXPECT_TRUE(answeredWhileLoading);
    EXPECT_FALSE(shownOverLoading);
    collect();
    expectCredited(kPack);
}

// The machine takes on its entry's balance a little after the answer, which knows nothing of a purchase in between.
TEST_F(PurchaseTest, APurchaseBetweenTheEntrysAnswerAndTheMachinesStartIsCreditedOnce) {
    game.toLobby();
    game.install("theme_resource/theme10084");
    game.install("res/themeRank2"); // whose board holds the machine back for a while
    before = game.coins();
    game.open(10084);
    // Buys after the entry's balance has been fixed and before the machine takes it on. Taken as
    // it stands, that balance would wipe out the pack.
    game.waitUntil([&] { return static_cast<bool>(game.received("enter_theme")); });
    pay(order());
    collect();
    expectCredited(kPack);
}

// The server's balance counts the pack from its answer on, while the dialog pays it only at the collect.
TEST_F(PurchaseTest, ABalanceThatCountsTheUncollectedPackDoesNotPayItTwice) {
    game.toLobby();
    before = game.coins();
    pay(order());
    game.waitFor("collectBtn");
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.wait(0.5);
    EXPECT_EQ(game.coins(), before);
    EXPECT_EQ(collect(), "12,000,000");
    expectCredited(kPack);

    // A raise beyond what the dialog holds is still taken.
    pay(order());
    game.waitFor("collectBtn");
    game.push("add_coins", Value::map({{"coins", game.account().coins() + 500}}));
    game.wait(0.5);
    // The server's figure is two packs and 500 above the start, and the open dialog holds one of
    // those packs, so the client rises by the 500 alone.
    EXPECT_EQ(game.coins(), before + kPack + 500);
    collect();
    // The 500 were made up for the push and are not in the account, so the two balances differ and
    // just the client's is checked.
    EXPECT_EQ(game.coins(), before + 2 * kPack + 500);
}

TEST_F(PurchaseTest, AStoreWithoutReceiptsStillFinishesItsOrder) {
    game.options.edition = "windows";
    startBare();
    PurchaseOrder bought = order();
    // The store is told the id under which the pack is sold, not the one that the order carries.
    platform::sdk::plugins().windowsPayments()->setProducts({PurchaseControl::soldId(bought.productId)});
    int paid = 0;
    bool verified = false;
    bought.callback = call([&] { ++paid; });
    bought.afterCalback = call([&] { verified = true; });
    game.wait(0.5);
    pay(bought);
    collect();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(verified);
    expectCredited(kPack);
}

TEST_F(PurchaseTest, AStoreWithoutReceiptsOpensTheScreenThatReleasesTheCoins) {
    game.options.edition = "windows";
    startBare();
    PurchaseOrder bought = order();
    platform::sdk::plugins().windowsPayments()->setProducts({PurchaseControl::soldId(bought.productId)});
    bought.otherFlags = FollowUp::Zuduz;
    bool opened = false;
    bought.callback = call([&] { opened = true; });
    game.wait(0.5);
    pay(bought);
    // This callback stands for opening the screen. Had it not run, nothing would release the held
    // coins, so the test stops here.
    ASSERT_TRUE(opened);
    purchases().finishFollowUp(FollowUp::Zuduz);
    collect();
    expectCredited(kPack);
}

TEST_F(PurchaseTest, WithoutTheDialogsPackTheCoinsComeAtOnce) {
    game.options.sets = {"first_generation"};
    startBare();
    pay(order());
    // Paid within the half second of pay(), with no dialog to collect from. Two seconds later the
    // next purchase does get its dialog.
    expectCredited(kPack);
    game.wait(2);
    pay(order());
    EXPECT_EQ(collect(), "12,000,000");
}

}
}
