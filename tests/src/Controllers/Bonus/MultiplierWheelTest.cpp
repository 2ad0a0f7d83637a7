/*
 * Follows a big win through the multiplier wheel: its tables, the place where it stops, the
 * purchase of spins and the final payment. open() gives client and server the same big win and
 * brings up the wheel; buySpin() then goes through one purchase and waits until the wheel has
 * turned. Spins multiply one another, and the coins are paid when the player leaves the wheel or
 * when the total reaches the ceiling.
 */
#include "Controllers/Bonus/BigWinMultiControl.h"
#include "UI/Bonus/BigWinMultiplyWheel.h"
#include "UI/Bonus/MultiplierRoll.h"
#include "UI/Bonus/WheelSpinPlan.h"
#include "Utils/NumberText.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

TEST(MultiplierTables, BandsBeginAtTheirFloors) {
    EXPECT_EQ(BigWinMultiControl::systemtools_bigwinmu_price(1, 250'000), (List<int>{0, 100, 10, 5, 0, 0}));
    EXPECT_EQ(BigWinMultiControl::systemtools_bigwinmu_price(0, 300'000), (List<int>{10, 30, 100, 0, 0, 0}));
    EXPECT_EQ(BigWinMultiControl::systemtools_bigwinmu_price(7, 20'000'000), (List<int>{0, 0, 0, 0, 0, 100}));
    // 299,999 and 300,000 lie on either side of a floor, so the step from 20 to 50 shows that the
    // floor belongs to the upper band.
    for (const auto& [win, percent] : {std::pair{299'999, 20}, {300'000, 50}, {7'499'999, 60}, {500'000'000, 6}})
        EXPECT_EQ(BigWinMultiControl::systemtools_bigwinmu_pdf(win), percent) << win;
}

constexpr const char* kInStampSeason = "2018-10-20 12:00:00";

class MultiplierWheelTest : public tools::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Inside a stamp season, so that a purchased spin brings its stamps.
        game.options.date = standin::kDefaultDate;
    }
    Ref<BigWinMultiplyWheel> open(Coins bigWin) {
        game.options.date = kInStampSeason; // a purchase deals stamps only while a season runs
        game.enter(10001);
        game.install("res/bigwinMultiply");
        // The client reads the big win from its preferences and the server from its own state;
        // both need the same amount or their balances would part at the payment.
        preferences().setInt(BIGWINBASECOINS, bigWin);
        game.account().state("wheel").set("coins", bigWin);
        const auto wheel = ctl().setBuyItemAndShowBigWinBuy({}, {});
        game.wait(1);
        return wheel;
    }

    void buySpin() {
        game.tap("BIGWINWHEEL/spin");
        game.wait(0.5);
        game.tap("buyBtn");
        // The shop's confirmation comes after the buy button, and the wheel turns once the
        // purchase has been collected, so these steps cannot be reordered.
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.waitFor("collectBtn");
        game.wait(1);
        game.tap("collectBtn");
        game.waitFor("roll_tip_light");
        game.wait(2.6);
        // The purchase's stamps lie over the wheel once its dialog has gone.
        EXPECT_EQ(game.closeNewStamps(), 1);
    }

    static BigWinMultiControl& ctl() { return BigWinMultiControl::getInstance(); }
};

TEST_F(MultiplierWheelTest, TheWheelRestsInItsSegmentHoweverItEnds) {
    open(100'000);
    const Ref<Node> body = game.find("roll_body");
    const auto roll = create<MultiplierRoll>(*body->parent());
    // An angle of 20 is the middle: 13 rests at -7 and 27 at 7. An angle of 31 would lie 11 from
    // the middle and is brought back to 4.75.
    for (const auto& [angle, offset] : {std::pair{20, 0.0}, {13, -7.0}, {27, 7.0}, {31, 4.75}}) {
        const WheelSpinPlan plan{.target = 10, .finalAngle = angle};
        ASSERT_EQ(plan.steps(), 63);
        bool done = false;
        roll->spin(plan, roll->call([&] { done = true; }));
        game.waitUntil([&] { return done; });
        // Whole turns are taken off before the comparison, since the body keeps the full rotation
        // of its spin.
        EXPECT_NEAR(std::fmod(body->rotation(), 360), 180 + offset, 1e-6) << angle;
        EXPECT_NEAR(game.find("roll_tip_light")->rotation(), offset, 1e-6);
    }
}

TEST_F(MultiplierWheelTest, WithoutAPurchaseNothingIsSettled) {
    game.startBare();
    // Without an entered machine there is no wheel to show, and the caller gets an empty
    // reference.
    EXPECT_FALSE(ctl().setBuyItemAndShowBigWinBuy({}, {}));
    const std::string offered = open(100'000)->offer().item;
    game.tap("BIGWINWHEEL/spin");
    game.wait(0.5);
    game.back();
    game.wait(0.5);
    // Backing out of the purchase must leave the same item on offer, and closing the wheel
    // afterwards must not lead to a payment.
    EXPECT_EQ(game.find("BIGWINWHEEL").as<BigWinMultiplyWheel>()->offer().item, offered);
    game.tap("BIGWINWHEEL/close");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("BIGWINWHEEL") || game.sees("BIGWINCOLLECT"));
}

TEST_F(MultiplierWheelTest, WhatAllSpinsHaveAddedIsPaidOnce) {
    open(100'000);
    buySpin();
    const Coins first = 100'000 * ctl().getBuyMultiple();
    EXPECT_EQ(game.text("BIGWINWHEEL/ziti"), FONTS::formatFull(first));
    buySpin();
    // The second spin multiplies the first one's result. With multiples of 2 and 5, say, 100,000
    // becomes 200,000 and then 1,000,000, shown as X10.
    const Coins second = first * ctl().getBuyMultiple();
    EXPECT_EQ(game.sees("xingxing1"), second >= 500'000);

    game.back();
    game.wait(0.5);
    EXPECT_EQ(game.text("Multy"), fmt::format("X{}", second / 100'000));
    const Coins before = game.coins();
    game.tap("collect");
    // Going back right after collecting must not settle a second time.
    game.back();
    game.playOut();
    // The big win itself is not paid again, so in the example 900,000 of the 1,000,000 are added.
    EXPECT_EQ(game.coins(), before + second - 100'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A purchase's coins of no amount are neither shown nor paid: the wheel goes on from the big win.
TEST_F(MultiplierWheelTest, CoinsOfNoAmountAreNeitherShownNorPaid) {
    open(100'000);
    // The answer to the purchase is replaced by one with a negative total and a base far beyond a
    // 64-bit integer.
    game.patch("new_pay", tools::json(R"({"event_list": [{"event": "bigwin_multiplier", "multiple": 1,
                                                          "final_coins": -1e17, "base_coins": 1e300}]})"));
    buySpin();
    EXPECT_NE(game.text("BIGWINWHEEL/ziti"), "-100,000,000,000,000,000");
    EXPECT_GE(ctl().getBuyFinalCoins(), 0);
    EXPECT_GE(ctl().getBuyBaseCoins(), 0);
}

TEST_F(MultiplierWheelTest, AtTheCeilingTheWheelSettlesByItself) {
    // From half of the ceiling a multiple of 2 is enough to reach it.
    const auto wheel = open(BIGWINLIMITERANGE / 2);
    buySpin();
    game.tap("BIGWINWHEEL/spin");
    const Ref<Node> buyButton = game.find("buyBtn"); // the header has one of that name too
    EXPECT_FALSE(buyButton && buyButton->isDescendantOf(*wheel));
    // Nothing more is tapped: the collect dialog has to come up by itself within these seconds.
    game.wait(3.5);
    EXPECT_TRUE(game.sees("collect"));
}

}
}
