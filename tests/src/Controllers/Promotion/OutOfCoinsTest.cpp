/*
 * Checks what a player is led to when the coins do not cover a bet: a first purchase offer, a
 * happy hour, the rotation's offer, a login prompt or the store. Which of them comes depends on
 * the payments made, the counters in the preferences, the edition and the packs installed, so the
 * tests set these first and then start the chain with runOut or showOutOfCoins. Closing one dialog
 * can open the next, so the number and order of the close calls are part of what is tested.
 */
#include "Controllers/Promotion/DialogControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "OfferTest.h"
#include "Utils/NumberText.h"

namespace casino {
namespace {

class OutOfCoinsTest : public OfferTest {
protected:
    // Starts the chain directly, without a machine or a spin, and waits until the first dialog
    // stands. The flag again marks a repeat within one visit.
    void runOut(Coins totalBet = 1000, bool again = false) {
        DialogControl::getInstance().outofcoins(totalBet, again);
        game.wait(1.2);
    }
    // Sets the hour's start to the present moment, so it is running when the chain looks for it.
    void startHappyHour() { preferences().setInt("HAPPY_HOUR_SHOWTIME", unixTime()); }
};

// The parameter is the number of the economy, so the whole way from the spin to the payment runs
// once for 0, 1 and 2.
class EachEconomyTest : public OutOfCoinsTest, public testing::WithParamInterface<int> {};

TEST_P(EachEconomyTest, ASpinThatCannotBePaidLeadsToAnOfferThatPaysWhatItShows) {
    const bool timed = GetParam() == 2;
    game.options.economy = GetParam();
    // Five coins are too few for a bet, and a known rest makes the sum below simple: the balance
    // less 5 is what the purchase paid.
    game.account().setCoins(5);
    game.enter(10084);
    game.install("res/outofcoins");
    game.install("res/finishbuydialog");
    game.spin();
    await(timed ? "LobbyPromotionDialog" : "FirstPurchaseDialog");

    // Read before buying, as the dialog with the text is gone afterwards.
    const std::string shown = game.text(timed ? "btn_buy/label_coins" : "tuo/coins");
    const Value receipt = buy(timed ? "btn_buy" : game.sees("accept") ? "accept" : "buynow");
    EXPECT_EQ(receipt["pay_tag"], timed ? "promotion900" : "first_outOfCoins");
    EXPECT_EQ(FONTS::formatFull(game.coins() - 5), shown);
    EXPECT_EQ(game.coins(), game.account().coins());

    game.playOut();
    game.spin();
    game.playOut();
    // Two spins were asked for, yet one message is expected: the spin that could not be paid must
    // not reach the server.
    EXPECT_EQ(game.sent("batch_spin").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(Economies, EachEconomyTest, testing::Values(0, 1, 2));

TEST_F(OutOfCoinsTest, TheBannerIsLeftOutUntilItsPackHasCome) {
    start(0);
    DialogControl::getInstance().showOutOfCoins(1000, false);
    EXPECT_TRUE(game.sees("FirstPurchaseDialog"));
    game.wait(1);
    close();
    close();

    DialogControl::getInstance().showOutOfCoins(1000, true);
    // After 2.4 seconds the banner still stands alone, and 0.4 seconds later the offer has taken
    // its place, so the two checks enclose the moment of the change.
    game.wait(2.4);
    EXPECT_TRUE(game.showsPicture("outofcoins_1"));
    EXPECT_FALSE(game.sees("FirstPurchaseDialog"));
    game.wait(0.4);
    EXPECT_TRUE(game.sees("FirstPurchaseDialog"));
    EXPECT_FALSE(game.sees("OutofcoinsView"));
    EXPECT_EQ(game.pref("FIRST_PUCHASE_SHOWCOUNT"), 1) << "a repeat in one visit is not counted";
}

TEST_F(OutOfCoinsTest, APartnerEditionOffersNothing) {
    game.options.edition = "partner";
    start(0);
    DialogControl::getInstance().showOutOfCoins(1000, false);
    game.wait(4);
    EXPECT_FALSE(game.sees("FirstPurchaseDialog") || seesStore());
}

TEST_F(OutOfCoinsTest, AfterFiveFirstPurchaseOffersComeOneLoginPromptAndThenTheStore) {
    start(0);
    // Four offers count as shown already, so the next runOut brings the fifth and last.
    preferences().setInt("FIRST_PUCHASE_SHOWCOUNT", 4);
    runOut();
    close();
    EXPECT_TRUE(seesStore());
    EXPECT_TRUE(StoreControl::getInstance().getOutOfCoinsStatus());
    game.wait(1);
    close();
    game.wait(1);
    while (game.sees("btn_close"))
        close();

    // The count is now used up. This time the login prompt comes instead of the offer, and the
    // time after that the chain goes straight to the store.
    runOut();
    EXPECT_FALSE(game.sees("FirstPurchaseDialog") || seesStore());
    EXPECT_EQ(game.pref("FACEBOOK_LOGIN_SHOWCOUNT"), 1);
    close();
    runOut();
    EXPECT_TRUE(seesStore());
}

TEST_F(OutOfCoinsTest, OnlyAHappyHourThatOpensTheChainIsFollowedByTheStore) {
    start(0, {"res/happyhour"});
    startHappyHour();
    runOut();
    close();
    await("HappyHourDailog");
    close();
    EXPECT_FALSE(seesStore());

    // With this switch on, the happy hour comes first instead of following the first purchase
    // offer, and closing it then leads to the store.
    edition().AUSTRILIA_SWITCH = true;
    runOut();
    EXPECT_TRUE(game.sees("HappyHourDailog"));
    close();
    EXPECT_TRUE(seesStore());
}

TEST_F(OutOfCoinsTest, APayerGetsTheRotationsOfferOnlyIfItLastsMoreThanTenSpins) {
    start(0, {"res/fourSaleDialog"});
    user().last_purchase = 5;
    const Coins tenthOfOffer = PromotionControl::getInstance().getItem() / 10;
    // For an offer of 1,000,000 coins the tenth is 100,000. A bet of 99,999 leaves more than ten
    // spins, so the offer opens; at 100,000 it pays for exactly ten, and the store comes instead.
    runOut(tenthOfOffer - 1);
    EXPECT_EQ(buy("btn_buy")["pay_tag"], "fourPromotion_1_outOfCoins");
    EXPECT_FALSE(seesStore() || game.sees("FourSaleDialog"));

    runOut(tenthOfOffer);
    EXPECT_TRUE(seesStore());
}

TEST_F(OutOfCoinsTest, TheLobbyOfferThatIsWeighedIsTheOneThatOpens) {
    start(0, {"res/fourSaleDialog"});
    user().last_purchase = 5;
    for (int draw : range(1, 4)) {
        // The type must be written before the instance is removed, since the new instance takes it
        // up when it is next asked for.
        preferences().setInt("KEY_DIALOG_TYPE", static_cast<int>(OfferType::Lobby));
        PromotionControl::removeInstance();
        const Coins weighed = PromotionControl::getInstance().getItem();
        runOut(weighed / 10 - 1);
        EXPECT_EQ(game.text("LobbyPromotionDialog/label_coins"), FONTS::formatFull(weighed)) << draw;
        close();
        close();
    }
}

TEST_F(OutOfCoinsTest, APayerWithoutTheRotationsArtGetsTheStore) {
    start(0);
    user().last_purchase = 5;
    runOut();
    EXPECT_TRUE(seesStore());
}

}
}
