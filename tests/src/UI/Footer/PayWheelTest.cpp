/*
 * Plays a mega bonus of two wheels, a free one and a golden one that has to be bought, and
 * compares the coins on the client and the server. The usual path is openWheel, a spin of the free
 * wheel, the offer, then a payment or leaving. openWheel keeps the starting balance and the
 * server's decided wins in the fixture, and the expected sums are worked out from them, so it has
 * to run before freeWin or bothWins. Other tests lose, delay or repeat an answer along that path,
 * and the last ones check the data, the disc, the price and the hints.
 */
#include "Controllers/Footer/PayWheelControl.h"
#include "Edition.h"
#include "FooterFixture.h"
#include "Model/User.h"
#include "engine/Node.h"
#include "engine/audio/Audio.h"
#include "harness/Link.h"
#include "server/GameServer.h"
#include "shell/PersistentSocket.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

class PayWheelTest : public FooterFixture {
protected:
    void openWheel() {
        // With four bonuses collected the fifth is next, and that is the mega bonus: without this
        // the lobby would offer collect_regular.
        setCollected(4);
        game.toLobby();
        // Read before the tap, because the server adds the free win as soon as it answers.
        before = game.coins();
        game.tap("collect_mega");
        game.waitFor("Button_11");
        info = game.received("collect_special_bonus")["special_mega_info"];
    }
    // A wheel's win comes in three parts, at indexes 1 to 3.
    Coins total(std::string_view key) const {
        return info[key][1].asInt64() + info[key][2].asInt64() + info[key][3].asInt64();
    }
    Coins freeWin() const { return total("wheel_total_bonus"); }
    Coins bothWins() const { return freeWin() + total("golden_wheel_total_bonus"); }

    // The fixed waits let the wheel come in and the spin end. A longer spin needs a longer wait
    // here, or the tap on btn_collect comes too early.
    void spinAndCollect(std::string_view button) {
        game.wait(2.5);
        game.tap(button);
        game.wait(13);
        game.tap("btn_collect");
    }
    // Ends with the free win collected and the golden wheel's offer ready to be tapped.
    void reachOffer() {
        openWheel();
        spinAndCollect("Button_11");
        game.waitFor("Button_12");
        game.wait(2.1);
    }
    void pay(std::string_view button = "Button_12") {
        game.tap(button);
        tapWhenReached("sandboxBuy");
    }
    // While a purchase is unanswered Button_9 can be out of reach for a time, so this waits for
    // it, then confirms the question that it asks.
    void leave() {
        tapWhenReached("Button_9");
        game.wait(0.7);
        game.tap("areYouSure/Button_1");
        game.wait(0.5);
        EXPECT_FALSE(game.sees("wheel_di2"));
    }
    void collectPurchase() {
        tapWhenReached("collectBtn");
        game.wait(3);
    }

    // A test that taps collect_mega itself has to set this too, and has no info to take wins from.
    Coins before = 0;
    Value info;
};

TEST_F(PayWheelTest, BothWheelsPayWhatTheServerDecided) {
    reachOffer();
    // The price already goes out with the collect, before the golden wheel is offered.
    EXPECT_EQ(game.sent("collect_special_bonus")[1]["buy_price"], 399);
    expectBalance(before + freeWin());
    game.back();
    game.tap("Button_9");
    game.wait(1);
    // Here the purchase starts from the question asked on leaving, and closes it.
    pay("Button_1_Copy");
    game.wait(1);
    EXPECT_FALSE(game.sees("areYouSure"));
    EXPECT_EQ(game.sent("new_pay")[1]["pay_id_coins_cache"], total("golden_wheel_total_bonus"));

    spinAndCollect("Button_14");
    // The golden spin alone adds nothing to the client's balance: its win comes with the
    // purchase's own collect.
    EXPECT_EQ(game.coins(), before + freeWin());
    collectPurchase();
    expectBalance(before + bothWins());
    EXPECT_TRUE(game.sees("freecoins"));
}

// The wheels' labels show their prizes times the golden multiple: out of range, each number is none, and no prize
// goes past an amount.
TEST(PayWheelDataTest, NumbersOutOfRangeAreNone) {
    Value info = tools::json(R"({"golden_mul": 1000000000, "vip_points": -2147483648, "special_base_bonus": 1e300,
                                 "wheel_total_bonus": [-1e17, 1e300, 5], "mega_wheel": []})");
    // The entries of 100 are in range, but the base sent with them is not, so their prizes have to
    // be 0 as well.
    for (int segment = 1; segment <= PayWheelData::kSegments; ++segment)
        info["mega_wheel"].push(segment == 1 ? Value(1e300) : Value(100));
    const PayWheelData data = PayWheelData::from(info);
    // A multiple falls back to 1 and not to 0, which leaves the prizes multiplied by it as they
    // are.
    EXPECT_EQ(data.goldenMultiple, 1);
    EXPECT_EQ(data.vipPoints, 0);
    EXPECT_EQ(data.free.total, 5);
    for (const Coins prize : data.prizes)
        EXPECT_EQ(prize, 0);
    EXPECT_EQ(PayWheelData::from(tools::json(R"({"golden_mul": 10})")).goldenMultiple, 10);
}

TEST_F(PayWheelTest, ACancelledPaymentLeavesTheOfferOpen) {
    reachOffer();
    game.tap("Button_12");
    tapWhenReached("sandboxCancel");
    game.wait(1);
    EXPECT_TRUE(reaches("Button_12"));
    leave();
    expectBalance(before + freeWin());
}

TEST_F(PayWheelTest, ARejectionLetsThePlayerOut) {
    reachOffer();
    game.reply("new_pay", tools::json(R"({"status": 2})"));
    pay();
    game.wait(0.5);
    EXPECT_TRUE(reaches("Button_9"));
    leave();
    EXPECT_EQ(game.coins(), before + freeWin());
}

TEST_F(PayWheelTest, AnAnswerAfterThePlayerHasLeftIsStillApplied) {
    reachOffer();
    game.link().latency = 15;
    pay();
    // The answer is still on its way after five seconds. leave waits until the player is let out,
    // and collectPurchase then waits for the answer's dialog.
    game.wait(5);
    EXPECT_FALSE(reaches("Button_9"));
    leave();
    collectPurchase();
    expectBalance(before + bothWins());
}

TEST_F(PayWheelTest, AKillOrALostConnectionBeforeTheGoldenSpinPaysOnce) {
    reachOffer();
    pay();
    game.wait(1);
    game.drop();
    game.wait(10);
    game.toLobby();
    // The golden wheel was never spun, yet its win is in the balance that the login brings. The
    // restart below checks that another login adds nothing.
    expectBalance(before + bothWins());
    game.restart();
    game.toLobby();
    expectBalance(before + bothWins());
}

// The server spun the wheels of a collect whose answer was lost: the login that the lost answer brings shows its free
// win in the balance, and the bonus is not offered again until its wait has passed.
TEST_F(PayWheelTest, AMegaBonusWhoseAnswerWasLostIsPaidOnce) {
    // openWheel would wait here for a wheel that cannot come without the answer.
    setCollected(4);
    game.toLobby();
    before = game.coins();
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_special_bonus";
    };
    game.tap("collect_mega");
    game.wait(3);
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.count("collect_special_bonus"), 1);
    // The lost answer held the win, so the expected sum is taken from the server's account.
    const Coins paid = game.account().coins();
    EXPECT_GT(paid, before);
    game.wait(platform::PersistentSocket::kReplyLimit + 1);
    game.takeErrors();
    game.waitUntil([&] { return game.link().isLoggedIn() && game.sees("freecoins"); }, 120);
    game.wait(3);
    EXPECT_FALSE(game.sees("collect_mega"));
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    expectBalance(paid);
}

// The golden wheel's purchase whose answer was lost is paid by the server once, and the client shows that.
TEST_F(PayWheelTest, AGoldenWheelWhosePurchaseAnswerWasLostIsPaidOnce) {
    reachOffer();
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "new_pay"; };
    pay();
    game.wait(3);
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.count("new_pay"), 1);
    EXPECT_EQ(game.account().coins(), before + bothWins());
    game.wait(platform::PersistentSocket::kReplyLimit + 1);
    game.takeErrors();
    game.waitUntil([&] { return game.link().isLoggedIn(); }, 120);
    game.wait(10);
    // The purchase's dialog may or may not come after the login. Either way the balance has to end
    // the same.
    if (reaches("collectBtn")) collectPurchase();
    game.toLobby();
    expectBalance(before + bothWins());
    game.restart();
    game.toLobby();
    expectBalance(before + bothWins());
}

TEST_F(PayWheelTest, AWheelThatComesDuringAMachineWaitsAndIsNotPaidTwice) {
    setCollected(4);
    game.toLobby();
    game.link().latency = 3;
    game.tap("collect_mega");
    game.open(10084);
    game.wait(10);
    game.link().latency = 0;
    EXPECT_FALSE(game.sees("wheel_di2"));
    game.leave();
    game.waitFor("Button_11");
    spinAndCollect("Button_11");
    // The server has paid once, so a second payment by the client would put its balance above the
    // server's.
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PayWheelTest, ABalanceFromTheServerBeforeTheFreeCollectLeavesItsWinToTheWheel) {
    openWheel();
    // The server paid the free wheel with its answer, and tells of the balance before the player collects.
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.wait(0.5);
    // The pushed balance already holds the free win, and the client keeps that part back. With
    // 1,000 before and a win of 200, the server says 1,200, the client stays at 1,000, and the
    // collect makes it 1,200 and not 1,400.
    EXPECT_EQ(game.coins(), before);
    spinAndCollect("Button_11");
    game.wait(2);
    expectBalance(before + freeWin());
}

TEST_F(PayWheelTest, ThePartnerSellsNoGoldenWheel) {
    game.options.edition = "partner";
    openWheel();
    spinAndCollect("Button_11");
    game.wait(4);
    EXPECT_FALSE(game.sees("wheel_di2"));
    expectBalance(before + freeWin());
}

TEST_F(PayWheelTest, TheDiscStopsOnItsSegment) {
    struct Case {
        int index;
        bool eased;
        int segment;
    };
    game.install("res/pay_wheel_sp");
    game.toLobby();
    User::getInstance().vip_level = 7;
    // An index past the last segment, such as 99, stops on segment 15.
    for (const auto [index, eased, segment] : {Case{1, true, 1}, {15, true, 15}, {99, true, 15}, {7, false, 7}}) {
        SCOPED_TRACE(index);
        edition().payWheelEasedStop = eased;
        announce(fmt::format(R"({{"special_mega_info": {{"mega_wheel": [1000], "mega_wheel_index": {}}}}})", index));
        game.wait(2.1);
        // Empties the list of started sounds, so that the counts below are of this spin alone.
        audio().takeStarted();
        game.tap("Button_11");
        game.waitFor("selected");
        const Ref<Node> disc = game.find("wheel_di2");
        // Fifteen segments of 24 degrees make the circle: segment 7 rests at 144 degrees. The
        // remainder drops the full turns.
        EXPECT_NEAR(std::remainder(disc->rotation() - 24 * (segment - 1), 360), 0, 0.01);
        const auto sounds = audio().takeStarted();
        if (eased) EXPECT_EQ(std::ranges::count(sounds, "pay_wheel/audio/da.mp3"), segment + 1);
        EXPECT_EQ(std::ranges::count(sounds, "pay_wheel/audio/win_big.mp3"), segment == 1 ? 1 : 0);
        // Takes the whole wheel away without playing it out, so that the next case finds its own
        // nodes.
        game.find("Panel_1")->parent()->parent()->removeFromParent();
    }
}

TEST_F(PayWheelTest, ThePriceRisesWithTheLevel) {
    game.options.edition = "amazon";
    game.startBare();
    // The pairs stand on both sides of a step: 64 still costs 299 and 65 costs 499. Level 0 gets
    // the highest price listed here, not the lowest.
    for (const auto& [level, cents] :
         {std::pair{1, 299}, {64, 299}, {65, 499}, {9999, 1999}, {10'000, 2999}, {0, 2999}})
        EXPECT_EQ(PayWheelControl::priceAt(level).cents, cents) << level;
}

TEST_F(PayWheelTest, AHintGoesAtTheFirstTouchElsewhereEvenOnAButton) {
    game.install("res/pay_wheel_sp");
    game.toLobby();
    game.wait(3.5);
    ASSERT_TRUE(game.sees("payWheelHint"));
    game.tap("page_right");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("payWheelHint"));
}

// The band between the header and the first row of tiles is narrow: the header's hint hangs from the buy button into
// it, above the tiles, not over their tops.
TEST_F(PayWheelTest, TheHeadersHintCoversNoTile) {
    game.install("res/pay_wheel_sp");
    game.toLobby();
    game.wait(3.5);
    const Ref<Node> hint = game.find("payWheelHint");
    ASSERT_TRUE(hint);
    int tiles = 0;
    for (const int machine : game.server().machineIds()) {
        const std::string tile = fmt::format("theme{}", machine);
        if (!game.sees(tile)) continue;
        ++tiles;
        const Rect box = hint->worldBox();
        // The hint's middle has to be above the tile's top, so its lower half may still reach over
        // the edge.
        EXPECT_GT(box.y + box.height / 2, game.find(tile)->worldBox().top()) << tile;
    }
    // Without a visible tile the loop would have checked nothing.
    EXPECT_GT(tiles, 0);
}

TEST_F(PayWheelTest, EachHintShowsTwice) {
    game.install("res/pay_wheel_sp");
    for (int visit : range(1, 3)) {
        game.toLobby();
        EXPECT_EQ(game.pref("PayWheel_FooterBonus_Times"), std::min(visit, 2));
        EXPECT_EQ(game.pref("PayWheel_DelayBonus_Times"), std::min(visit, 2));
        // The counters go 1, 2, 2 over the three visits, and the hint is seen on the second but
        // not on the third.
        if (visit > 1) EXPECT_EQ(game.sees("payWheelHint"), visit == 2);
        game.enter(10084);
    }
}

}
}
