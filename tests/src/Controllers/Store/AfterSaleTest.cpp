// The two offers that follow a coin pack.

#include "Controllers/Store/SecondBuyControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/XtraSpinDialog.h"
#include "UI/Store/XtraSpinReel.h"
#include "Utils/Stage.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

namespace casino {
namespace {

// The odd last coin makes a half multiple land between two coins: 2.5 times the pack is
// 30,000,002.5, so the expected payout has to go through roundCoins().
constexpr Coins kPack = 12'000'001;
constexpr Price kPrice{1999};

class AfterSaleTest : public tools::GameTest {
protected:
    static std::string product() { return quor::coinProductId(kPack, kPrice.code()); }

    // The balance is read once the game has started, so that gained() counts just what the test
    // itself brings in.
    void start() {
        game.startBare({"res/store_luckySpin", "res/secondBuy"});
        before = game.coins();
    }
    // Waits for the node to appear and then 0.6 seconds more before the tap; the time given in
    // seconds passes after it, for whatever the tap sets going.
    void tap(std::string_view name, double seconds = 1) {
        game.waitFor(name);
        game.wait(0.6);
        game.tap(name);
        game.wait(seconds);
    }
    // Leaves the pack paid for and its coins uncollected: they wait for the spin's dialog to be
    // played or closed.
    void offerLuckySpin() {
        start();
        StoreControl::getInstance().startPurchase(
            {.item = product(), .price = kPrice, .otherFlags = FollowUp::XtraSpin});
        tap("sandboxBuy", 3);
    }
    void offerSecondBuy() {
        start();
        SecondBuyControl::getInstance().setBuyItemAndShowSecondBuy(kPrice, product());
        game.wait(1);
    }
    // Also checks that client and server agree, so a payout that reached one side alone fails here
    // whatever the amount.
    Coins gained() {
        EXPECT_EQ(game.coins(), game.account().coins());
        return game.coins() - before;
    }

    Coins before = 0;
};

TEST(LuckySpinOutcomeTest, PaysByWhatMatches) {
    struct Case {
        List<int> symbols;
        double plain, doubled;
        int paired;
    };
    // Three alike pay most, a pair pays by its symbol and need not be adjacent (2, 1, 2 pairs the
    // 2), and no match still pays 2.5 with a winIndex of 0.
    for (const Case& test : {Case{{2, 2, 2}, 10, 20, 2}, Case{{4, 5, 3}, 2.5, 3, 0}, Case{{5, 5, 1}, 5, 8, 5},
                             Case{{2, 1, 2}, 3.5, 5, 2}, Case{{4, 1, 1}, 3, 4, 1}}) {
        EXPECT_EQ(XtraSpinDialog::Outcome::of(test.symbols, false).roll_mul, test.plain);
        EXPECT_EQ(XtraSpinDialog::Outcome::of(test.symbols, true).roll_mul, test.doubled);
        EXPECT_EQ(XtraSpinDialog::Outcome::of(test.symbols, false).winIndex, test.paired);
    }
}

TEST_F(AfterSaleTest, TheLuckySpinPaysWhatItsReelsShow) {
    offerLuckySpin();
    tap("yaogan");
    tap("c__buy");
    // A cancelled sheet must leave the offer open, so the same button is tapped again for the real
    // purchase.
    tap("sandboxCancel", 2);
    tap("c__buy");
    tap("sandboxBuy", 2);
    tap("yaogan");
    game.waitFor("c__rmul");
    EXPECT_EQ(game.coins(), before);

    List<int> shown;
    for (int reel : range(1, 3)) {
        const Ref<Node> column = game.find(fmt::format("col_{}", reel));
        std::map<int, int> symbolAt;
        // The picture's fifth character from the end is the symbol's digit, as the 3 in a name
        // that ends in "3.png". Heights are rounded to whole points to serve as keys.
        for (const Ref<Node>& symbol : column->children().front()->children())
            symbolAt[static_cast<int>(std::lround(quor::toNodePos(*column, *symbol).y))] =
                symbol->describe().picture.end()[-5] - '0';
        // The symbol at height 0 is the one that counts. at() throws when none rests exactly
        // there, so a reel that stops askew fails the test too.
        shown.push(symbolAt.at(0));
        EXPECT_NE(symbolAt.at(85), shown.back());
        EXPECT_NE(symbolAt.at(-85), shown.back());
    }
    const double multiple = XtraSpinDialog::Outcome::of(shown, false).roll_mul;
    EXPECT_EQ(game.text("c__rmul"), numberText(multiple));
    tap("c__collect");
    tap("collectBtn", 4);
    EXPECT_EQ(gained(), roundCoins(kPack * multiple));
}

TEST_F(AfterSaleTest, DecliningTheLuckySpinKeepsThePack) {
    offerLuckySpin();
    tap("btn_close");
    tap("collectBtn", 4);
    EXPECT_EQ(gained(), kPack);
}

TEST_F(AfterSaleTest, TheLuckySpinShowsItsStampsWithoutTheirPanel) {
    game.options.date = "2018-11-22 12:00:00";
    game.startBare({"res/store_luckySpin", "res/stamp", "res/stampSeason3"});
    StoreControl::getInstance().startPurchase({.item = product(), .price = kPrice, .otherFlags = FollowUp::XtraSpin});
    tap("sandboxBuy", 3);
    game.waitFor("s_num");
    EXPECT_FALSE(game.sees("Panel_1"));
    // On the screen's right half, between the buy button and the multiplier, so that the double-stamp days' tag
    // below and left of it stays on the screen.
    const platform::Vec2 badge = game.centerOf("s_num");
    EXPECT_GT(badge.x, quor::resSize.width / 2);
    EXPECT_LT(badge.x, quor::resSize.width);
    EXPECT_GT(badge.y, game.centerOf("c__buy").y);
    EXPECT_LT(badge.y, game.centerOf("X10").y);
}

TEST_F(AfterSaleTest, ALuckySpinVerifiedAfterTheCloseIsPaidAsAPurchase) {
    // Past the stamp seasons, so that no parcel of stamps comes with the purchases.
    game.options.date = "2019-02-01 12:00:00";
    offerLuckySpin();
    // The answer outlasts both the close and the first collect, so the first dialog pays the pack
    // and the second the spin.
    game.link().latency = 12;
    tap("c__buy");
    tap("sandboxBuy");
    tap("btn_close");
    tap("collectBtn", 4);
    tap("collectBtn", 4);
    EXPECT_GT(gained(), 2 * kPack);
}

TEST_F(AfterSaleTest, TheDoubleActOpensTheLuckySpinToAllUntilItEnds) {
    game.options.date = "2018-12-05 05:59:00";
    game.account().state("purchases").set("purchase_cnt", 1);
    start();
    const User& user = User::getInstance();
    EXPECT_TRUE(XtraSpinDialog::hasDoubleAct());
    EXPECT_EQ(user.XtraSpinLimit, 0);
    // Goes from 05:59 to 06:01, across the act's end, within one running session.
    game.skip(120);
    EXPECT_FALSE(XtraSpinDialog::hasDoubleAct());
    EXPECT_EQ(user.XtraSpinLimit, 9.99);
}

TEST_F(AfterSaleTest, TheSecondPurchaseRollsToTheServersMultipleAndPaysOnce) {
    offerSecondBuy();
    tap("btn_spin");
    tap("sandboxBuy");
    game.back();
    game.waitFor("btn_collect");
    game.wait(1);
    const Value outcome = game.received("new_pay")["event_list"][1];
    // Each multiple has a slice of 20 degrees, the first at 0. With a multiple of 3 and a rotation
    // of 1845, 1805 is left, and the remainder by 360 is 5: inside the slice, whose edge is 10
    // degrees from its middle.
    const double rest = game.find("roll_body")->rotation() - 20 * (outcome["multiple"].asInt() - 1);
    EXPECT_LE(std::abs(std::remainder(rest, 360)), 8.01);
    EXPECT_EQ(game.text("final_coins"), FONTS::formatFull(outcome["final_coins"].asInt64()));
    EXPECT_EQ(game.coins(), before);

    game.tap("btn_collect");
    game.back();
    game.wait(5);
    EXPECT_EQ(gained(), outcome["final_coins"].asInt64());
    EXPECT_FALSE(game.sees("btn_collect"));
    EXPECT_EQ(SecondBuyControl::getInstance().getBuyItem(), "");
}

TEST_F(AfterSaleTest, ASecondPurchaseVerifiedWhileTheOfferClosesIsStillPaid) {
    offerSecondBuy();
    game.link().latency = 2;
    tap("btn_spin");
    // The back key comes 0.1 seconds before the two-second latency is over, so the answer meets an
    // offer that is already closing.
    tap("sandboxBuy", 1.9);
    game.back();
    tap("collectBtn", 4);
    EXPECT_GE(gained(), 2 * kPack);
}

TEST_F(AfterSaleTest, ASecondPurchaseIsPaidWhenItsSceneGoesInMidRoll) {
    offerSecondBuy();
    tap("btn_spin");
    tap("sandboxBuy", 3);
    // The new scene takes the wheel away before anything can be collected, so the coins have to
    // arrive without a tap.
    create<Scene>()->run();
    game.wait(1);
    EXPECT_GE(gained(), 2 * kPack);
}

}
}
