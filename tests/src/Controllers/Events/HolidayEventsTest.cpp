/*
 * Plays the Halloween and Thanksgiving offers through in a running game: the login pop-ups, the
 * purchase with its candy pick and punch card, the offer's prices, the activity list and the
 * double experience period. Most purchase tests begin in one helper that buys a pack and stops at
 * the open pick; each then disturbs what follows, with a second tap, a new login or a change of
 * scene. The measure is mostly the same: the client's coins must equal the server's account, so
 * that nothing is paid twice or lost.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Events/HalloweenScreens.h"
#include "UI/Events/ThanksgivingScreens.h"
#include "UI/common/Scene.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"
#include "server/GameServer.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using tools::json;

class HolidayEventsTest : public tools::GameTest {
protected:
    // Leaves a pause after the dialog shows and another after it closes, so that the next pop-up
    // of the queue has time to open.
    void close(std::string_view dialog) {
        game.waitFor(dialog, 60);
        game.wait(0.6);
        game.back();
        game.wait(1);
    }
    ActivityCenterControl& activities() { return ActivityCenterControl::getInstance(); }
    static std::string buyable() {
        const StoreItem pack = quor::getSingleItem(5, 0);
        return pack.item;
    }
    /// Buys a pack in the lobby while Halloween runs and waits for its candy pick; gives the coins before the buy.
    /// With `fullPunchCard`, the purchase fills the store's punch card, whose payout follows the candy collect.
    Coins buyIntoTheCandyPick(bool fullPunchCard = false) {
        // Events and economy are set before the lobby is reached, because the login already uses
        // them.
        game.options.events = {10};
        game.options.economy = 1;
        game.toLobby();
        game.install("res/HalloweenVoraz");
        if (fullPunchCard) {
            game.install("res/store_stampMe");
            // With three stamps the card lacks only the one from this purchase, and its end an
            // hour ahead keeps it running meanwhile.
            game.account().state("punch_card").set("stamps", 3).set("ends", game.server().now() + 3600);
            // Without the album's stamps, whose screen would come first.
            game.patch("new_pay", json(R"({"win_slotstamp": false})"));
        }
        preferences().setInt("res_BlackFriday", 1);
        // Read before the purchase, so that the caller can tell that the pack has reached the
        // balance.
        const Coins before = game.coins();
        // The store's tag goes along only when the punch card is under test; otherwise the
        // purchase carries none.
        PurchaseControl::getInstance().buy({.productId = buyable(), .buyTag = fullPunchCard ? TAG_STORE_BUY : ""});
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        // The helper stops with the pick open and no candy chosen, which leaves the choice to each
        // test.
        game.waitFor("HalloweenGiftDialog", 30);
        game.wait(0.5);
        return before;
    }
};

// The run allows two pop-ups. Thanksgiving uses up both with its dialog and the offer behind it,
// so Halloween comes third: it is counted but not shown, and the counter stands at 3.
TEST_F(HolidayEventsTest, LoginPopUpsComeInTheirOrderAndAtMostTwoARun) {
    game.options.events = {10, 12};
    game.start();
    // Order 7 before order 3; the Thanksgiving pop-up leads to its offer, which is the second.
    close("ThanksgivingSpecialExpDialog");
    close("ThanksgivingSpecialExpDialogTwo");
    bool halloweenShown = false;
    // Ends as soon as the third pop-up is counted, or after 20 rounds if that never happens.
    for (int second = 0; second < 20 && activities().actDialogCounter < 3; ++second) {
        // Remembers a sighting from any round, as the dialog could have closed again before the
        // final check.
        halloweenShown = halloweenShown || game.sees("HalloweenDialog");
        // An open promotion would hold the queue up, and the counter would not reach 3.
        if (game.sees("LobbyPromotionDialog")) close("LobbyPromotionDialog");
        game.wait(1);
    }
    game.wait(1);
    EXPECT_FALSE(halloweenShown || game.sees("HalloweenDialog")) << "the third pop-up of the run is skipped";
    EXPECT_EQ(activities().actDialogCounter, 3);
    // Halloween itself still qualifies, so it was the limit that kept it away and not its own
    // conditions.
    EXPECT_TRUE(activities().isShowHalloween());

    game.restart();
    game.toLobby();
    EXPECT_FALSE(game.sees("ThanksgivingSpecialExpDialog")) << "a new run counts afresh, and the lobby got past it";
}

// The store's candy badge hangs just below the close button's lower left on a tablet's taller screen as on a phone.
TEST_F(HolidayEventsTest, TheStoresCandyBadgeHangsOnTheCloseButtonOnATablet) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    // A bare start has no scene of its own for the test to use, and the nodes below need one to
    // hang on.
    create<Scene>()->run();
    game.install("res/HalloweenVoraz");
    const Ref<Node> button = quor::scene()->add<Node>({.position = {700, 500}});
    button->add<HalloweenStoreTip>()->show();
    game.wait(0.5);
    // The badge's picture is centred 8 to the left of the button's position and 10 below it.
    EXPECT_EQ(game.centerOf("HalloweenStoreTip/Button_2"), Vec2(700 - 8, 500 - 10));
}

// A tap on the badge where it lies over the close button shows the tips and closes the store too.
TEST_F(HolidayEventsTest, ATapOnTheStoresCandyBadgeAlsoReachesTheCloseButtonBeneath) {
    game.startBare();
    create<Scene>()->run();
    game.install("res/HalloweenVoraz");
    // A plain layer plays the close button. The badge is added after it and so lies above it, and
    // the tap has to reach both.
    const Ref<Node> button = quor::scene()->add<Layer>();
    int closed = 0;
    button->addTapListener(button->call([&] { ++closed; }));
    quor::scene()->add<Node>({.position = {400, 200}})->add<HalloweenStoreTip>()->show();
    game.wait(0.5);
    const Vec2 point = game.centerOf("HalloweenStoreTip/Button_2");
    // Makes sure that the tapped point lies over the layer too; otherwise the count of 1 below
    // would prove nothing.
    ASSERT_TRUE(button->hitTest(point));
    game.tap(point);
    game.wait(0.6);
    EXPECT_GT(game.find("HalloweenStoreTip/tips")->opacity(), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(HolidayEventsTest, TheHalloweenPopUpLeadsToTheStoreAndStopsTheQueueThere) {
    game.options.events = {10};
    game.start();
    game.waitUntil(
        [this] {
            // The check also acts: a promotion in the way is closed, which itself lets game time
            // pass, and the queue can move on to Halloween.
            if (game.sees("LobbyPromotionDialog")) close("LobbyPromotionDialog");
            return game.sees("HalloweenDialog");
        },
        60);
    game.wait(0.6);
    EXPECT_EQ(game.text("tuo/BitmapFontLabel_1"), "200%");
    game.tap("tuo/Button_1");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("HalloweenDialog"));
    game.waitFor("store_v2", 10);
    // Gives a wrongly continued queue 5 s to show its next dialog.
    game.wait(5);
    EXPECT_FALSE(game.sees("LobbyPromotionDialog")) << "no further login pop-up follows the store";
}

// The rate comes from the server's reply and not from the candy that was tapped. A pack of
// 1,000,000 coins at 150 has a bonus of 1,500,000, and the collect shows 2,500,000.
TEST_F(HolidayEventsTest, ACandyPickRevealsTheServersRateAndPaysThePackWithItsBonusOnce) {
    const Coins before = buyIntoTheCandyPick();
    game.tap("Button_2");
    // A second candy, tapped right after the first, must not open a second collect.
    game.tap("Button_3");
    game.waitFor("HalloweenCollectDialog", 10);
    game.wait(0.6);
    // The purchase may be confirmed by either of two replies; the one that came is used.
    const Value verified = game.received("new_pay") ? game.received("new_pay") : game.received("iab_verify");
    const int rate = verified["halloween_rate"].asInt();
    const Coins bonus = verified["halloween_coins"].asInt64();
    EXPECT_TRUE(rate == 100 || rate == 150 || rate == 200) << rate;
    EXPECT_EQ(game.text("BitmapFontLabel_1"), FONTS::formatFull(verified["buy_coins"].asInt64() + bonus));
    // Whole-number arithmetic: the product is divided by 100 last, so the rate loses nothing
    // beforehand.
    EXPECT_EQ(bonus, verified["buy_coins"].asInt64() * rate / 100);
    game.back();
    // Going back once more must not pay again; a second payment would put the client above the
    // account.
    game.back();
    game.wait(4);
    EXPECT_FALSE(game.sees("HalloweenCollectDialog"));
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_GT(game.coins(), before);
}

// A login while the pick is open brings a balance that holds the pack and its bonus, so the collect that the pick
// opens after it has nothing to add.
TEST_F(HolidayEventsTest, ACandyPickThatOutlivesItsSessionLeavesThePackToTheNewLogin) {
    const Coins before = buyIntoTheCandyPick();
    // Remembered here to prove further down that the login came while the pick was still open.
    const int session = User::getInstance().session;
    game.tap("Button_2");
    game.wait(2);
    // The lobby that the login brings comes after the pick has closed.
    game.link().latency = 8;
    // Repeats the login already received, with the account's present balance. That balance holds
    // the pack and the bonus, so adding either again on the client would show as a difference.
    game.push("login", game.received("login").clone().set("coins", game.account().coins()));
    game.waitFor("HalloweenCollectDialog", 10);
    ASSERT_NE(User::getInstance().session, session) << "the pick closes after the new login";
    game.wait(0.6);
    game.back();
    // Back to normal before the long wait, in which the lobby and any late payment have time to
    // come.
    game.link().latency = 0;
    game.wait(12);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_GT(game.coins(), before);
}

// The punch card's payout follows the candy collect, which a login may come before: its balance holds the card's
// coins as well as the pack's.
TEST_F(HolidayEventsTest, APunchCardPayoutAfterANewLoginLeavesItsCoinsToTheLogin) {
    const Coins before = buyIntoTheCandyPick(true);
    // Without the card's coins in the reply there would be no payout, and the rest of the test
    // would have nothing to check.
    ASSERT_TRUE(game.received("new_pay")["stamp_coin"]) << "the card was not full";
    const int session = User::getInstance().session;
    game.tap("Button_2");
    game.wait(2);
    game.link().latency = 8;
    // The balance sent here already holds the card's coins too, since the server booked them with
    // the purchase.
    game.push("login", game.received("login").clone().set("coins", game.account().coins()));
    game.waitFor("HalloweenCollectDialog", 10);
    ASSERT_NE(User::getInstance().session, session) << "the pick closes after the new login";
    game.wait(0.6);
    game.back();
    game.link().latency = 0;
    game.waitFor("tuo/Button_1", 12);
    game.wait(0.6);
    // Collects the punch card's payout. It may close its panel but must add nothing, as the new
    // login has brought these coins.
    game.tap("tuo/Button_1");
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_GT(game.coins(), before);
}

// The scene may change under the candy pick or its collect, as the lobby takes the place of the loading screen after
// a lost connection: what was to follow them, the punch card's payout, opens on the next scene all the same.
class PunchCardAfterTheSceneChanges : public HolidayEventsTest, public testing::WithParamInterface<bool> {};

TEST_P(PunchCardAfterTheSceneChanges, StillPaysTheCard) {
    const Coins before = buyIntoTheCandyPick(true);
    ASSERT_TRUE(game.received("new_pay")["stamp_coin"]) << "the card was not full";
    // False changes the scene while the pick is still open, true once a candy is chosen and the
    // collect is up.
    if (GetParam()) {
        game.tap("Button_2");
        game.waitFor("HalloweenCollectDialog", 10);
        game.wait(0.6);
    }
    // Puts a new scene in place of the one that holds the dialog, which goes without being tapped.
    create<Scene>()->run();
    game.wait(1);
    // An assertion that ends the test, because the tap below needs this button.
    ASSERT_TRUE(game.sees("tuo/Button_1")) << "no punch card payout";
    game.wait(1.5);
    game.tap("tuo/Button_1");
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_GT(game.coins(), before);
}

// The names tell in a report which of the two dialogs was open when the scene changed.
INSTANTIATE_TEST_SUITE_P(Holiday, PunchCardAfterTheSceneChanges, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "UnderTheCollect" : "UnderThePick"; });

TEST_F(HolidayEventsTest, ABonusThatThePickCannotShowIsPaidByThePlainPanel) {
    game.options.economy = 1;
    game.toLobby();
    // The pick's own pack is in place, so it is the reply's fields that lead to the plain panel
    // and not missing pictures.
    game.install("res/HalloweenVoraz");
    game.install("res/finishbuydialog");
    preferences().setInt("res_BlackFriday", 1);
    activities().downloadResForAct("halloween");
    // The pick knows the rates 100, 150 and 200. These replies have a rate between them, a rate of
    // 0, a bonus without its amount, and a number far outside the range of an int.
    for (const char* fields : {R"({"halloween_rate": 120, "halloween_coins": 600000})",
                               R"({"halloween_rate": 0, "halloween_coins": 600000})", R"({"halloween_rate": 150})",
                               R"({"halloween_rate": -1e17, "halloween_coins": 600000})"}) {
        // Both replies are patched, since either may confirm the purchase.
        game.patch("new_pay", json(fields));
        game.patch("iab_verify", json(fields));
        PurchaseControl::getInstance().buy({.productId = buyable()});
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.waitFor("collectBtn", 30);
        EXPECT_FALSE(game.sees("HalloweenGiftDialog")) << fields;
        game.wait(0.6);
        // Closes the panel, so that the next round's wait for this button cannot be met by the old
        // one.
        game.tap("collectBtn");
        game.wait(4);
    }
}

TEST_F(HolidayEventsTest, TheTripleOfferIsPricedByLevelAndVip) {
    game.startBare();
    const List<Price>& prices = economy().STORE_PRICE;
    struct Case {
        int level, vip, cents;
    };
    // Level and VIP both count: at level 25 a VIP of 4 instead of 2 turns 299 cents into 4999, and
    // at level 40 a VIP of 1 instead of 0 turns 299 into 799.
    for (const Case& expected : {Case{25, 2, 299}, Case{25, 4, 4999}, Case{40, 1, 799}, Case{40, 0, 299}}) {
        const auto offer = ThanksgivingSpecialExpDialogTwo::offerFor(expected.level, expected.vip);
        EXPECT_EQ(offer.price.cents, expected.cents) << expected.level << " " << expected.vip;
        // `row` points into the store's price list, so the offer and the list must name the same
        // price.
        EXPECT_EQ(prices[offer.row], offer.price);
        // The product's id ends in the cents, padded to three digits: ".299" and ".4999", while 99
        // would give ".099".
        EXPECT_TRUE(offer.productId.ends_with(fmt::format(".{:03d}", expected.cents)));
    }
}

TEST_F(HolidayEventsTest, TheCarouselListsTheActivitiesWhosePacksHaveCome) {
    game.toLobby();
    preferences().setInt("res_activityCenter", 1);
    // Only starts the fetch. The check that follows at once, with no game time between, sees the
    // list before the pack can have come.
    activities().downloadResForAct("halloween");
    EXPECT_FALSE(activities().actIds.contains("halloween1")) << "its pack is fetched first";
    game.wait(3);
    activities().downloadResForAct("thanksgivingSale");
    game.wait(3);
    // Builds the list anew, now that both packs are there. One pack can stand for several entries,
    // as Halloween does with three.
    activities().setActIds();
    // The sale's two promotion layouts lead.
    EXPECT_EQ(activities().actIds, (List<std::string>{"themePromotion", "themePromotion", "halloween1", "halloween2",
                                                      "halloween3", "thanksgivingSale"}));
    EXPECT_EQ(activities().themePromotionStartIndex, 0);
    EXPECT_FALSE(activities().actIds.contains("sale")) << "the first purchase shows only alone";
}

// The second, longer period is ignored: 3600 - 3000 leaves 600 s, where the 86400 would have left
// 83400.
TEST_F(HolidayEventsTest, TheDoubleExperiencePeriodIsRecordedOnce) {
    game.startBare();
    activities().setLogin2ExpRemainTime(3600);
    activities().setLogin2ExpRemainTime(86400);
    game.skip(3000);
    EXPECT_NEAR(activities().get2ExpRemainTime().value_or(0), 600, 1);
    game.skip(600);
    // Once it has run out, the remaining time is empty and not 0, which `value_or(0)` above would
    // not tell apart.
    EXPECT_FALSE(activities().get2ExpRemainTime());
}

TEST_F(HolidayEventsTest, ABoostLongerThanItsCountdownCanShowIsABadReply) {
    game.startBare();
    EventControl::getInstance().oncmd("login", tools::json(R"({"christmas_exp_ts": 1e17})"));
    EXPECT_FALSE(activities().get2ExpRemainTime());
    // The refused value must not count as the period that is recorded once, or this valid one
    // would be ignored in turn.
    EventControl::getInstance().oncmd("login", tools::json(R"({"christmas_exp_ts": 5000})"));
    EXPECT_NEAR(activities().get2ExpRemainTime().value_or(0), 5000, 1);
}

}
}
