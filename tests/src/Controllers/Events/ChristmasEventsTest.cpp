/*
 * Tests the Christmas events and the lobby promotion: which pop-ups a login shows, what follows
 * when they close, and what their offers and gifts pay. Packs are installed and marked as present
 * first, since the pop-ups need them; then a login record is fed in or a dialog is opened
 * directly. A pop-up takes a continuation that lets the queue go on, and several tests count its
 * calls, because a missing call would stall the queue and a double one would run it twice.
 */
#include "Controllers/Events/ChristmasEvents.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl21.h"
#include "Controllers/Events/EventControl26.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Events/ChristmasGiftScreens.h"
#include "UI/Events/ChristmasScreens.h"
#include "Utils/Packs.h"
#include "dataconfig/Economy.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using tools::json;

class ChristmasEventsTest : public tools::GameTest {
protected:
    ActivityCenterControl& activities() { return ActivityCenterControl::getInstance(); }

    /// The packs of the four events with pop-ups, as a former run left them.
    void installPacks() {
        game.toLobby();
        for (const char* pack : {"res/christmasSpecialBonus", "res/christmasx3Coins", "res/christmasMaxDailyTask",
                                 "res/christmasOpentoall"})
            game.install(pack);
        // Installing the files is not enough: a pack also needs its marker, whose name is longer
        // than the pack's, to count as present.
        for (const char* marker : {"res_christmasSpecialBonus_event15_20170828", "res_christmasSaleX3_event16_20170828",
                                   "res_christmasMaxDailyTask_event17", "res_christmasOpentoall_event19_1125X"})
            preferences().setInt(marker, 1);
    }

    // Waits for a dialog, lets it finish opening before back is pressed, and then gives the queue
    // a second to bring the next one.
    void close(std::string_view dialog) {
        game.waitFor(dialog, 60);
        game.wait(0.6);
        game.back();
        game.wait(1);
    }
};

TEST_F(ChristmasEventsTest, LoginPopUpsComeByPriorityAndTwoAtMostShowInARun) {
    game.options.events = {15, 16, 17, 19};
    installPacks();
    // The packs have to be in place before this restart, whose login starts the pop-ups.
    game.restart();
    // Priorities 17, 15, 10 and 7.
    close("MaxDailyTaskDialog");
    close("ChristmasSaleX3Dialog");
    bool laterShown = false;
    // Looks once a second, since a single look at the end would miss a dialog that came and went.
    for (int second = 0; second < 10; ++second) {
        laterShown = laterShown || game.sees("ChristmasOpenToAllDialog") || game.sees("ChristmasSpecialBonusDialog");
        game.wait(1);
    }
    EXPECT_FALSE(laterShown) << "the third and fourth pop-ups of the run hand on";
    // Two pop-ups that were shown and two that were turned away.
    EXPECT_EQ(activities().actDialogCounter, 4) << "every attempt counts";
    EXPECT_TRUE(edition().AUSTRILIA_SWITCH);
}

TEST_F(ChristmasEventsTest, TheSpecialBonusLeadsToItsSecondDialogAndThatOneToTheStore) {
    game.options.events = {15};
    installPacks();
    game.restart();
    // Closing the first dialog is what opens the second.
    close("ChristmasSpecialBonusDialog");
    game.waitFor("ChristmasSpecialBonusDialogTwo", 10);
    game.wait(0.6);
    game.tap("ChristmasSpecialBonusDialogTwo/Button_1");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("ChristmasSpecialBonusDialogTwo"));
    EXPECT_TRUE(game.sees("store_v2") || game.sees("cha")) << "the store takes the place of the later pop-ups";
}

TEST_F(ChristmasEventsTest, TheChallengePopsUpOnlyWhenTheRecordAsks) {
    installPacks();
    // The record names the event and carries nothing else, so there is no request for a pop-up in
    // it.
    game.reply("login", json(R"({"event_list": [{"event": 17}]})"));
    game.restart();
    game.wait(8);
    EXPECT_FALSE(game.sees("MaxDailyTaskDialog"));
    // Builds the list of pages again from the current events, which shows that the event itself is
    // still on.
    activities().setActIds();
    EXPECT_TRUE(activities().actIds.contains("christmasMaxDailyTask")) << "the page is still listed";
}

}
}

namespace casino {
namespace {

class LobbyPromotionEventTest : public tools::GameTest {};

TEST_F(LobbyPromotionEventTest, ASceneThatChangesBeforeTheDialogShowsLetsTheQueueGoOn) {
    game.toLobby();
    game.install("sale/quor1_lobbyPromotion");
    int calls = 0;
    EventControl26& promotion = EventControl26::getInstance();
    // The machine is entered right after the request, before the dialog can open. The continuation
    // must then run by itself, and once.
    promotion.popUp(EventControl::getInstance().call([&calls] { ++calls; }));
    game.enter(10084);
    game.wait(2);
    EXPECT_FALSE(game.sees("LobbyPromotionDialog"));
    EXPECT_EQ(calls, 1);

    game.leave();
    // The same counter goes on: it stays at 1 because the open dialog holds its continuation until
    // it is closed.
    promotion.popUp(EventControl::getInstance().call([&calls] { ++calls; }));
    game.waitFor("LobbyPromotionDialog", 5);
    EXPECT_EQ(calls, 1) << "the shown dialog hands on when it closes";
}

TEST_F(LobbyPromotionEventTest, ABrandNewPlayerGetsNoPromotion) {
    game.options.player = tools::Player::New;
    game.startBare();
    // With no experience the player counts as new, and the login record must not even start the
    // download of the promotion's pack.
    User::getInstance().exp = 0;
    EventControl::getInstance().oncmd("login", tools::json(R"({"event_list": [{"event": 26}]})"));
    EXPECT_FALSE(quor::isDownloading("sale/quor1_lobbyPromotion"));
}

}
}

namespace casino {
namespace {

class ChristmasExpTest : public tools::GameTest {
protected:
    // Puts the boost's pack in place with its marker; without both the dialogs would have nothing
    // to open.
    void installBoostPack() {
        game.toLobby();
        game.install("res/christmasSpecial3Exp");
        preferences().setInt("res_christmasSpecialExp_event22_nuvi", 1);
    }
};

TEST_F(ChristmasExpTest, ARecordWithoutTimeOpensNoDialogAndTheQueueGoesOn) {
    installBoostPack();
    // The record lacks "act_seconds", the time that the dialog needs. The queue's continuation
    // must still be called once.
    EventControl::getInstance().oncmd("login", tools::json(R"({"event_list": [{"event": 22}]})"));
    int calls = 0;
    EventControl22::getInstance().showChristmasSpecialExpDialog(EventControl::getInstance().call([&calls] { ++calls; }),
                                                                false);
    game.wait(2);
    EXPECT_FALSE(game.sees("ChristmasSpecial3ExpDialog"));
    EXPECT_EQ(calls, 1);
}

TEST_F(ChristmasExpTest, ABoughtOfferStartsADayOfBoostOnce) {
    installBoostPack();
    ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    activities.downloadResForAct("christmasSpecial3Exp");
    // Makes sure that the boost is off before the purchase, or the check after it would prove
    // nothing.
    EXPECT_FALSE(activities.isChristmasSpecialExpTrible());
    create<ChristmasSpecial3ExpDialogTwo>(Callback<>())->show();
    game.waitFor("ChristmasSpecial3ExpDialogTwo");
    game.wait(1);
    // The offer differs from player to player, so the test accepts any of five endings of the
    // item's name.
    const std::string item = game.find("ChristmasSpecial3ExpDialogTwo").as<ChristmasSpecial3ExpDialogTwo>()->itemid;
    EXPECT_TRUE(item.ends_with(".299") || item.ends_with(".799") || item.ends_with(".1999") ||
                item.ends_with(".4999") || item.ends_with(".9999"))
        << item;
    game.tap("ChristmasSpecial3ExpDialogTwo/Button_1");
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.wait(3);
    EXPECT_TRUE(activities.isChristmasSpecialExpTrible());
    // A day is 24 x 3600 = 86400 seconds; the margin of 10 covers the time that passes while the
    // test runs.
    EXPECT_NEAR(activities.get2ExpRemainTime().value_or(0), 86400, 10);
    game.skip(3600);
    // An hour later 86400 - 3600 = 82800 seconds are left. Starting the boost again must keep this
    // and not go back to 86400.
    activities.setChristmasSpecialExpTrible();
    EXPECT_NEAR(activities.get2ExpRemainTime().value_or(0), 82800, 10) << "a second purchase does not extend it";
}

TEST_F(ChristmasExpTest, WithTheBoostRunningTheLoginDialogLeadsStraightOn) {
    installBoostPack();
    EventControl::getInstance().oncmd(
        "login", tools::json(R"({"christmas_exp_ts": 5000, "event_list": [{"event": 22, "act_seconds": 90000}]})"));
    int calls = 0;
    EventControl22::getInstance().showChristmasSpecialExpDialog(EventControl::getInstance().call([&calls] { ++calls; }),
                                                                true);
    game.waitFor("ChristmasSpecial3ExpDialog");
    game.wait(1);
    game.back();
    game.wait(2);
    EXPECT_FALSE(game.sees("ChristmasSpecial3ExpDialogTwo"));
    EXPECT_EQ(calls, 1);
}

}
}

namespace casino {
namespace {

class ChristmasPackOfferTest : public tools::GameTest {};

TEST_F(ChristmasPackOfferTest, APlayerWithoutPurchasesIsOfferedTheCheapestRowTimesFourOrNine) {
    game.startBare();
    const Economy& tables = economy();
    // Set before the offers are read for the first time, since they are kept from then on. The VIP
    // points are expected at fifteen times the row's own.
    User::getInstance().vip_level = 5;
    const ChristmasPackOffer& four = EventControl18::getInstance().getChristmasBuyItem();
    const ChristmasPackOffer& nine = EventControl23::getInstance().getChristmasSpecialBuyItem();
    // Both offers start from row 6 of the store's tables and differ in the factor on its coins, 4
    // against 9.
    EXPECT_EQ(four.price, tables.STORE_PRICE[6]);
    EXPECT_EQ(four.coins, tables.STORE_BASE_COINS[6] * 4);
    EXPECT_EQ(nine.coins, tables.STORE_BASE_COINS[6] * 9);
    EXPECT_EQ(four.vippoints, tables.STORE_VIP_POINT.valueOr(6) * 15);
    EXPECT_TRUE(four.item.ends_with("." + tables.STORE_PRICE_STR[6])) << four.item;

    User::getInstance().vip_level = 1;
    EXPECT_EQ(EventControl18::getInstance().getChristmasBuyItem().vippoints, four.vippoints) << "kept for the run";
}

}
}

namespace casino {
namespace {

class ChristmasGiftTest : public tools::GameTest {};

TEST_F(ChristmasGiftTest, TheShareIsDrawnOnceAndAgainAfterACollect) {
    // Both ends of each range are tried. Of a hundred draws 1 to 50 give 300, 51 to 65 give 500
    // and 66 to 100 give 200.
    for (const auto& [draw, rate] : {std::pair{1, 300}, std::pair{50, 300}, std::pair{51, 500}, std::pair{65, 500},
                                     std::pair{66, 200}, std::pair{100, 200}})
        EXPECT_EQ(EventControl21::ratioOf(draw), rate) << draw;

    game.startBare();
    EventControl21& gift = EventControl21::getInstance();
    const int first = gift.getRandomRatio();
    // With the original coins noted, the drawn share must not change between two visits. The
    // shuffle drops that note and so makes way for a new draw.
    gift.originCoins = 500000;
    EXPECT_EQ(gift.getRandomRatio(), first) << "a second store visit keeps it";
    gift.shuffleRatio();
    EXPECT_FALSE(gift.originCoins);
}

TEST_F(ChristmasGiftTest, OnlyAGiftWithItsAmountAndAKnownShareIsPicked) {
    // A gift needs a share that can be drawn, 200, 300 or 500, and an amount above 0. The match is
    // exact: 300.5 is not taken for 300, and 150 is refused despite its amount.
    EXPECT_TRUE(ChristmasPuchaseGiftDialog::canPick({300, 1'500'000}));
    EXPECT_FALSE(ChristmasPuchaseGiftDialog::canPick({300, 0})) << "no amount: no pick that would pay a default";
    EXPECT_FALSE(ChristmasPuchaseGiftDialog::canPick({150, 900'000}));
    EXPECT_FALSE(ChristmasPuchaseGiftDialog::canPick({300.5, 900'000}));
}

TEST_F(ChristmasGiftTest, ThePickPaysTheBoughtCoinsAndTheGiftInOneFlight) {
    game.startBare({"res/christmasStorePuchaseGift"});
    const Coins before = game.coins();
    // The gift of 1,500,000 and the bought 1,000,000 are paid together as 2,500,000.
    create<ChristmasPuchaseGiftDialog>(HolidayGift{300, 1'500'000}, 1'000'000)->show();
    game.wait(1);
    game.tap("Button_2");
    // The first pick counts; a second button pressed right after it must not start another.
    game.tap("Button_3");
    game.waitFor("ChristmasGiftCollectDialog", 10);
    game.wait(0.6);
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "2,500,000");
    game.back();
    // A second back during the collect must not pay the sum again.
    game.back();
    game.wait(4);
    EXPECT_FALSE(game.sees("ChristmasGiftCollectDialog"));
    EXPECT_EQ(game.coins(), before + 2'500'000);
}

TEST_F(ChristmasGiftTest, ABalanceThatCameDuringThePickHoldsWhatTheCollectWouldPay) {
    game.startBare({"res/christmasStorePuchaseGift"});
    create<ChristmasPuchaseGiftDialog>(HolidayGift{300, 1'500'000}, 1'000'000)->show();
    game.wait(1);
    game.tap("Button_2");
    // A machine entry's balance, which counts the purchase already.
    User& user = User::getInstance();
    // The new balance already holds the 2,500,000 that the collect would add, and the higher
    // session marks it as newer than the dialog.
    user.setCoins(user.coins + 2'500'000);
    ++user.session;
    // Noted after the new balance came in: the collect has to leave it as it is, or the purchase
    // would be counted twice.
    const Coins entered = game.coins();
    game.waitFor("ChristmasGiftCollectDialog", 10);
    game.wait(0.6);
    game.back();
    game.wait(4);
    EXPECT_FALSE(game.sees("ChristmasGiftCollectDialog"));
    EXPECT_EQ(game.coins(), entered);
}

}
}
