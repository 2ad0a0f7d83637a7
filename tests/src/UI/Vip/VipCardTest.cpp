/*
 * Plays through the VIP card as a player would, for a newcomer, after a purchase, at tier 3 and at
 * the top tier 7. A test arranges the account and preferences, opens the card, taps nodes by name
 * and reads the labels back. The fixture's gesture helpers let a second of game time pass, so the
 * checks that follow see the settled card.
 */
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

class VipCardTest : public tools::GameTest {
protected:
    VipCardTest() { game.options.economy = 2; }

    void open() {
        VIPControl::getInstance().showVipUI();
        game.wait(1);
    }
    void tap(std::string_view name) {
        game.tap(name);
        game.wait(1);
    }
    // The account is filled before the game starts, the preferences after it but before the card
    // opens. Clearing FirstEnterVip and marking the level as seen keep the welcome and the tier
    // announcement from covering the card.
    void openPoints(int level, int points) {
        game.account().state("vip").set("level", level).set("points", points);
        game.startBare({"res/viproom"});
        preferences().setBool("FirstEnterVip", false);
        VIPControl::setLevelSeen(level);
        open();
    }
    void swipe(Vec2 travel) {
        const Vec2 from{420, 170};
        game.press(from);
        game.move(from + travel);
        game.release();
        game.wait(1);
    }
};

TEST_F(VipCardTest, TheCardWelcomesIntroducesItselfAndAnnouncesEachNewTierOnce) {
    game.startBare({"res/viproom"});
    open();
    // Both taps use one remembered point with no wait between them, so the second doesn't depend
    // on finding the button again.
    const Vec2 checkItOut = game.centerOf("btn_checkitout/button");
    game.tap(checkItOut);
    game.tap(checkItOut);
    game.wait(1);
    tap("btnclose");
    EXPECT_TRUE(game.sees("tips_1"));
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("btnclose")) << "two taps open one dialog";

    open();
    for (int step : range(1, 4))
        tap(fmt::format("tips_{}/btn_next/button", step));
    EXPECT_EQ(game.pref("NewVipLevel_1"), false);
    tap("btnclose");

    PurchaseControl::getInstance().buy({.productId = quor::coinProductId(50'000, "4999"), .buyTag = "test"});
    game.waitFor("sandboxBuy");
    tap("sandboxBuy");
    tap("collectBtn");
    game.wait(4);
    open();
    EXPECT_TRUE(game.sees("vip_2/btn_checkitout"));
    tap("btnclose");
    open();
    EXPECT_FALSE(game.sees("tips_1"));
    // The 200 points held and the 3,800 missing make a target of 4,000, and 200 / 4,000 is 5%.
    EXPECT_EQ(game.text("label_points"), "200");
    EXPECT_EQ(game.text("label_needed"), "3,800");
    EXPECT_EQ(game.text("label_percent"), "5%");
}

TEST_F(VipCardTest, TheBackKeyClosesTheWelcomeAsItsCloseButtonDoesAndReachesNothingBeneath) {
    game.toLobby();
    game.install("res/viproom");
    open();
    ASSERT_TRUE(game.sees("btn_checkitout"));
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_checkitout"));
    EXPECT_FALSE(game.sees("yes")) << "the question before quitting";
}

TEST_F(VipCardTest, TheTopTierHasNothingLeftToReach) {
    openPoints(7, 2'500'000);
    EXPECT_EQ(game.text("caption"), "YOU MADE IT TO THE TOP SECRET CLUB!");
    EXPECT_EQ(game.text("label_target"), "2,000,000");
    EXPECT_FALSE(game.sees("label_needed"));
    tap("btn_mybenefits/button");
    EXPECT_FALSE(game.sees("label_vip7"));
}

TEST_F(VipCardTest, TheBenefitsTurnBySwipesAndDotsAndExplainThemselves) {
    openPoints(3, 5000);
    tap("btn_mybenefits/button");
    EXPECT_TRUE(game.sees("row_3/flow"));
    // None of these may turn the page: a swipe to the right, one of only 25 to the left, and one
    // that moves 90 along y against 40 along x. The -80 that follows does turn it.
    for (const Vec2 noTurn : {Vec2{80, 0}, Vec2{-25, 0}, Vec2{-40, 90}})
        swipe(noTurn);
    EXPECT_EQ(game.text("row_3/value_1"), "x2.5");
    swipe({-80, 0});
    EXPECT_EQ(game.text("row_4/value_1"), "Free");

    tap("pagePoint3");
    EXPECT_EQ(game.text("row_4/value_3"), "COMING\n   SOON");
    EXPECT_FALSE(game.sees("btnmore_3"));
    tap("btnmore_2");
    EXPECT_TRUE(game.showsText("The number of Voucher Bonuses"));
    // While the tip is open, a tap where btn_back lies only closes the tip. The next tap is the
    // one that leads back to the card.
    game.tap(game.centerOf("btn_back"));
    EXPECT_FALSE(game.sees("tip"));
    tap("btn_back");
    EXPECT_TRUE(game.sees("caption"));
}

}
}
