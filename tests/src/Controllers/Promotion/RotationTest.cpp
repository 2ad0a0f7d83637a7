/*
 * Tests the rotation that offers one of five sales at a time and moves to another once an offer is
 * closed or passed over. The current type is kept in the preferences, and an offer comes due after
 * fifteen minutes. Tests enter through startInLobby, note the type, let the time pass with comeDue
 * and then look at which dialog opened and which type came next. Where the player is matters: the
 * lobby opens a due offer, while a machine skips it or leaves it waiting.
 */
#include "Controllers/Promotion/PromotionControl.h"
#include "Model/StoreItems.h"
#include "OfferTest.h"
#include "UI/Promotion/FourSaleDialog.h"
#include "engine/Node.h"

namespace casino {
namespace {

class RotationTest : public OfferTest {
protected:
    // Asks for the instance at each call, so a test can go on using it after a restart.
    static PromotionControl& rotation() { return PromotionControl::getInstance(); }

    void startInLobby() {
        game.options.economy = 0;
        game.start();
        game.install("res/fourSaleDialog");
        game.toLobby();
    }
    // Types run from 1 to 5. Type 5 is shown by LobbyPromotionDialog, the others by the
    // FourSaleDialog node that bears their number.
    int type() { return game.pref("KEY_DIALOG_TYPE").asInt(); }
    bool seesOffer() { return game.sees("FourSaleDialog") || game.sees("LobbyPromotionDialog"); }
    // 901 seconds are one more than the fifteen minutes of an offer. The wait afterwards lets the
    // dialog open.
    void comeDue() {
        game.skip(901);
        game.wait(1.5);
    }
};

TEST_F(RotationTest, InTheLobbyADueOfferOpensAndClosingItDrawsAnother) {
    startInLobby();
    std::set<int> seen;
    for (int round : range(1, 20)) {
        // Must be read before the offer is closed, because closing it draws the next type.
        const int before = type();
        comeDue();
        ASSERT_TRUE(game.sees(before == 5 ? "LobbyPromotionDialog" : fmt::format("FourSaleDialog/{}", before)))
            << round;
        EXPECT_EQ(type(), before);
        close();
        EXPECT_NE(type(), before);
        seen.insert(before);
    }
    // Twenty rounds give the draw room to bring each of the five types at least once.
    EXPECT_EQ(seen.size(), 5u);
    // The countdown has begun anew, so it reads between ten and fifteen minutes, such as 00:14:58.
    EXPECT_TRUE(game.text("saleBtn/time").starts_with("00:1"));
}

TEST_F(RotationTest, ATapOnTheOfferBuysAndOneOnItsFrameBelowItBuysNothing) {
    start(0, {"res/fourSaleDialog"});
    create<FourSaleDialog>(OfferType::VipMembers, quor::getSingleItem(1, 110))->show();
    await("FourSaleDialog");
    // The frame reaches below the offer's box, down to where the double-stamp days' tag stands.
    const platform::Rect offer = game.find("FourSaleDialog/1")->worldBox();
    const platform::Rect frame = game.find("FourSaleDialog/1/board")->worldBox();
    // Makes sure that the first tap really lands on the frame: y grows upwards, so a point 20
    // below the offer's lower edge must still be above the frame's.
    ASSERT_LT(frame.y, offer.y - 20);
    game.tap(platform::Vec2{offer.x + 40, offer.y - 20});
    game.wait(1);
    EXPECT_FALSE(game.sees("sandboxBuy"));
    EXPECT_TRUE(game.sees("FourSaleDialog"));
    game.tap(platform::Vec2{offer.x + 40, offer.y + 20});
    game.waitFor("sandboxBuy");
}

TEST_F(RotationTest, AnOpenOfferIsNotOpenedAgainWhenItComesDue) {
    startInLobby();
    game.tap("saleBtn");
    await("FourSaleDialog");
    EXPECT_TRUE(game.text("label_time").starts_with("00:14"));
    comeDue();
    close();
    // One close was enough, so no second dialog had been opened behind the first. The type has
    // moved on from 1, with which a new game starts.
    EXPECT_FALSE(seesOffer());
    EXPECT_NE(type(), 1);
}

TEST_F(RotationTest, InAMachineADueOfferOnlyGivesWayToTheNext) {
    startInLobby();
    game.enter(10084);
    comeDue();
    EXPECT_FALSE(seesOffer());
    // The offer that came due was dropped unseen and the next type drawn, so nothing breaks into
    // the play.
    EXPECT_NE(type(), 1);
    game.leave();
    game.wait(3);
    EXPECT_TRUE(game.sees("saleBtn"));
}

TEST_F(RotationTest, WithoutAButtonInTheMachineADueOfferWaitsForTheLobby) {
    game.options.sets = {"first_generation"};
    startInLobby();
    EXPECT_TRUE(game.sees("FourSaleIcon"));
    game.enter(10084);
    comeDue();
    // Here the type stays at 1, so the same offer is still there to open when the player returns
    // to the lobby.
    EXPECT_EQ(type(), 1);
    game.leave();
    game.waitFor("FourSaleDialog", 4);
    EXPECT_TRUE(game.sees("FourSaleIcon"));
}

// The lobby's sale icon stands on the footer, at the same height on a tablet's taller screen as on a phone.
TEST_F(RotationTest, OnATabletTheSaleIconStandsOnTheFooterAsOnAPhone) {
    game.options.sets = {"first_generation"};
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    startInLobby();
    const Ref<Node> icon = game.find("btn_sale");
    ASSERT_TRUE(icon);
    // The lobby places it 60 units up from the screen's lower edge, on the footer.
    EXPECT_NEAR(icon->worldBox().y, 60, 5);
}

TEST_F(RotationTest, ARestartKeepsThePackAndLeavesHalfAMinute) {
    startInLobby();
    const Coins coins = rotation().getItem();
    // 5000 seconds are far beyond the offer's 900, so it is overdue at the restart. It still gets
    // about thirty seconds, which gives the text 00:00:2 and one more digit.
    game.skip(5000);
    game.restart();
    game.toLobby();
    EXPECT_EQ(rotation().getItem(), coins);
    EXPECT_TRUE(game.text("saleBtn/time").starts_with("00:00:2"));
    game.waitFor("FourSaleDialog", 30);
}

TEST_F(RotationTest, ThereIsNoButtonBelowLevelFour) {
    game.options.economy = 0;
    // The level is set before the game starts, so the lobby is built for a player of level 3.
    game.account().setLevel(3);
    startInLobby();
    EXPECT_FALSE(game.sees("saleBtn"));
}

}
}
