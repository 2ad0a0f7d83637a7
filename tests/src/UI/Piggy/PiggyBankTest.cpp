/*
 * Fills the piggy bank by spinning, buys it and collects it, comparing the client's coins with the
 * server account's at the end. A purchase takes two steps: buy() pays for the savings and notes
 * the amounts, and expectPaidOnce() collects and checks against those notes, so it must come
 * second. Other cases make the link slow, deaf or lossy between the two steps, or push crafted
 * answers to the client.
 */
#include "Controllers/Piggy/ZuduzControl.h"
#include "Edition.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Levels.h"
#include "shell/PersistentSocket.h"

namespace casino {
namespace {

using tools::json;

constexpr int kMachine = 10084;

class PiggyBankTest : public tools::GameTest {
protected:
    static ZuduzControl& piggy() { return ZuduzControl::getInstance(); }

    void enter() {
        game.startBare({"res/zuduz"});
        game.enter(kMachine);
    }
    // Leaves the player one point of experience short of level 13, so that the next spin brings
    // the level. The economy set here and the one passed to levelStart must stay the same, or the
    // threshold belongs to another level table.
    void enterOneSpinBeforeThirteen() {
        game.options.economy = 2;
        game.account().setLevel(12);
        game.startBare({"res/zuduz"});
        game.account().record().set("experience", standin::levelStart(2, 13) - 1);
        game.enter(kMachine);
    }
    // Pass false when the spin is to raise a level or bring the unlock: the caller then taps
    // through those dialogs itself.
    void spin(bool playOut = true) {
        game.force("lose");
        game.spin();
        if (playOut) game.playOut();
    }
    void tap(std::string_view name, double seconds = 1) {
        game.waitFor(name);
        game.tap(name);
        game.wait(seconds);
    }
    // Stops once the payment is confirmed: the savings are bought but not yet collected. Both
    // amounts are read before the first tap, since the purchase changes them.
    void buy() {
        before = game.coins();
        saved = piggy().data()->coins;
        tap("pig", 2);
        EXPECT_EQ(game.text("label_coins"), COIN_PARSER(saved));
        tap("btn_buy");
        tap("sandboxBuy", 5);
    }
    void expectPaidOnce() {
        game.waitFor("collectBtn");
        game.wait(1);
        tap("collectBtn", 4);
        // The exact sum catches a double payment as well as a missing one: 100 coins and 50 saved
        // must give 150, not 200. The server's account is held to the same sum, so the client
        // cannot pay on its own.
        EXPECT_EQ(game.coins(), before + saved);
        EXPECT_EQ(game.account().coins(), before + saved);
    }

    Coins before = 0, saved = 0;
};

TEST_F(PiggyBankTest, SpinsFillItAndAPurchaseBreaksItOpen) {
    enter();
    const Coins empty = piggy().data()->coins;
    spin();
    EXPECT_GT(piggy().data()->coins, empty);
    buy();
    // Paying alone adds no coins; they come only with the collecting.
    EXPECT_EQ(game.coins(), before);
    EXPECT_FALSE(game.sees("collectBtn"));
    EXPECT_EQ(game.sent("new_pay")[1]["where"], "ZuduzIcon");
    tap("btn_buy");
    expectPaidOnce();
    EXPECT_EQ(piggy().data()->coins, empty);
}

// The info is awaited as every reply is: one that never comes ends the connection, and the login brings it back.
TEST_F(PiggyBankTest, AnInfoThatIsNeverAnsweredEndsTheConnection) {
    enter();
    game.link().ignored.insert("zuduzInfo");
    piggy().requestInfo();
    game.wait(platform::PersistentSocket::kReplyLimit + 1);
    EXPECT_FALSE(quor::potp().isConnected());
    game.link().ignored.clear();
    game.takeErrors();
}

TEST_F(PiggyBankTest, SavingsBelowNothingAreNotPutOnSale) {
    enter();
    const Coins saved = piggy().data()->coins;
    // The info comes in two shapes, with the price in front of the savings and without it.
    // Negative savings in either must leave the earlier data untouched.
    game.push("zuduzInfo", json(R"({"zuduzInfo": [4.99, -100000000000000000, 0]})"));
    game.push("zuduzInfo", json(R"({"zuduzInfo": [-100000000000000000, 0]})"));
    game.wait(0.5);
    EXPECT_EQ(piggy().data()->coins, saved);
}

TEST_F(PiggyBankTest, AnAnswerWithoutThePriceIsNotAskedAgain) {
    enter();
    // Reads off the requests made on entering, so that the count below covers the one made here.
    game.sent("zuduzInfo");
    game.reply("zuduzInfo", json(R"({"zuduzInfo": [70000, 0]})"));
    piggy().requestInfo();
    game.wait(2);
    EXPECT_EQ(game.sent("zuduzInfo").size(), 1);
    EXPECT_FALSE(piggy().data());
}

TEST_F(PiggyBankTest, AnAnswerThatComesAfterCollectingIsStillPaid) {
    enter();
    // Set only after entering, so that the entry is answered at the usual pace.
    game.link().latency = 15;
    buy();
    tap("btn_buy");
    expectPaidOnce();
}

// The server paid the purchase whose answer was lost: the login that the lost answer brings shows it paid, once.
TEST_F(PiggyBankTest, APurchaseWhoseAnswerWasLostIsPaidOnce) {
    enter();
    // Unlike an ignored request, this one is carried out by the server and only its answer is
    // dropped, which is why the account is already paid below while the client still waits.
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "new_pay"; };
    buy();
    tap("btn_buy");
    // Lifted before the login returns, or the answer to a repeated purchase would be lost too.
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.size(), 1);
    EXPECT_EQ(game.account().coins(), before + saved);
    game.wait(platform::PersistentSocket::kReplyLimit + 1);
    game.takeErrors();
    game.waitUntil([&] { return game.link().isLoggedIn(); }, 60);
    expectPaidOnce();

    // A purchase still remembered on either side would be paid again after this restart.
    game.restart();
    game.wait(10);
    EXPECT_EQ(game.coins(), before + saved);
    EXPECT_EQ(game.account().coins(), before + saved);
}

TEST_F(PiggyBankTest, LeavingTheMachineUnderTheHammerStillPays) {
    game.start();
    game.install("res/zuduz");
    game.enter(kMachine);
    buy();
    // Leaves without the second press on the buy button; the collect button has to come all the
    // same.
    game.back();
    expectPaidOnce();
}

TEST_F(PiggyBankTest, ARefusedReceiptBreaksNothing) {
    enter();
    // Keeps the server from answering the purchase, so the refusal pushed below is the only
    // answer.
    game.link().ignored = {"new_pay"};
    buy();
    game.push("new_pay", json(R"({"status": 2})"));
    game.wait(1);
    EXPECT_FALSE(game.sees("label_coins"));
    EXPECT_EQ(game.coins(), before);
}

TEST_F(PiggyBankTest, ItIsLockedUntilLevelThirteen) {
    enterOneSpinBeforeThirteen();
    tap("pig");
    EXPECT_TRUE(game.sees("tips_di"));
    EXPECT_FALSE(game.sees("btn_buy"));
    EXPECT_FALSE(piggy().canShow());

    spin(false);
    // The unlock shows once the level's dialogs are through: its claim, then the machine it opens.
    tap("claim");
    EXPECT_FALSE(game.sees("btn_gotit"));
    tap("root/btn_close");
    game.waitFor("btn_gotit");
    game.playOut();
    EXPECT_FALSE(game.sees("piggy/unlock"));
    EXPECT_TRUE(piggy().canShow());
}

TEST_F(PiggyBankTest, ItsUnlockWaitsForTheNextSpinWhenTheUnlockedMachineIsOpened) {
    enterOneSpinBeforeThirteen();
    spin(false);
    tap("claim");
    tap("btn_play", 3);
    ASSERT_EQ(game.scene(), "LobbyScene") << "the unlocked machine is fetched from the lobby";
    EXPECT_FALSE(game.sees("btn_gotit"));
    // The unlock was not shown on the way to the lobby, so it is still due and comes with the
    // first spin back in the machine.
    game.enter(kMachine);
    spin(false);
    game.waitFor("btn_gotit");
}

TEST_F(PiggyBankTest, TheHeaderOffersItAtTheMomentItFills) {
    enter();
    // Fills the bank on the server's side only; the client learns of it from the next spin.
    game.account().state("piggy").set("coins", 1'000'000'000'000);
    spin();
    game.waitFor("node1");
    EXPECT_EQ(game.text("btn_coins"), "$4.99");
    game.wait(11);
    // The bank is still full, but it did not fill with this spin, so no second offer may appear.
    spin();
    game.wait(3);
    EXPECT_FALSE(game.sees("node1"));
}

TEST_F(PiggyBankTest, TheSuperPiggyEndsWhileItIsOnOffer) {
    game.startBare({"res/zuduz"});
    game.wait(1);
    // The price 5 and the savings 70000 make up the product's name, "70000.5". Of the six seconds
    // given, three are gone when the countdown is checked, and the five waited after that carry
    // the open dialog past the end.
    game.push("zuduzInfo", json(R"({"zuduzInfo": [5, 70000, 0], "activity_left_time": [6, 6]})"));
    game.wait(2);
    EXPECT_EQ(piggy().data()->productId(), edition().PURCHASE_ITEM_PREFIX + "70000.5");
    piggy().showZuduz();
    piggy().showZuduz();
    game.wait(1);
    EXPECT_EQ(game.text("btn_buy"), "$5");
    EXPECT_TRUE(game.sees("countdown"));
    game.wait(5);
    EXPECT_FALSE(game.showsPicture("zuduzSuper"));
    EXPECT_TRUE(game.sees("caption"));
    game.tap(game.centerOf("btn_i") + Vec2{626, 18});
    game.wait(0.5);
    EXPECT_FALSE(game.sees("caption"));
}

}
}
