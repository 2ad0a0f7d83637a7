#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl21.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Controllers/Store/StampMeControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "server/Levels.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using tools::json;

class StoreTest : public tools::GameTest {
protected:
    static StoreControl& store() { return StoreControl::getInstance(); }
    static User& user() { return User::getInstance(); }

    void start(int economy, const std::vector<std::string>& packs = {}) {
        game.options.economy = economy;
        game.startBare(packs);
    }
    void open(Callback<> onClose = {}) {
        store().getStoreDialog()->show(std::move(onClose));
        game.wait(1.2);
    }
    void close() {
        game.back();
        game.wait(0.6);
    }
    /// What opens in a machine as the store closes is closed as a player would, until the spin button is in reach.
    void closeToTheSpinButton() {
        game.tapper().dismissPatience = 0.1;
        game.tapper().begin(game.elapsed());
        for (int look = 0;
             look < 40 && !(tools::client::isMachineIdle() && tools::isWithinReach(tools::client::spinButton()));
             ++look) {
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            game.wait(0.05);
        }
    }
    void buy(std::string_view button) {
        game.tap(button);
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.wait(1);
    }
    void collect() {
        game.tap("collectBtn");
        game.wait(4);
    }
    std::string prices() {
        std::string all;
        for (int slot : range(1, 6))
            if (const std::string label = fmt::format("item_{}/label_price", slot); game.sees(label))
                all += game.text(label);
        return all;
    }
};

// The buy-one-get-N title stands while the boost has time left, not while its record is merely kept.
TEST_F(StoreTest, TheBuyOneGetNTitleEndsWithTheBoostsTime) {
    start(2);
    EventControl::getInstance().setEvent(json(R"({"event": 9, "left_time": 2, "event_sale": 300})"));
    EXPECT_TRUE(store().isBuyOneFreeN());
    game.skip(3);
    EXPECT_TRUE(EventControl::getInstance().getEvent(9));
    EXPECT_FALSE(store().isBuyOneFreeN());
}

TEST_F(StoreTest, TheFirstStoreServesUntilTheSecondsPackHasCome) {
    start(0);
    open();
    EXPECT_TRUE(game.sees("anniu1"));
    EXPECT_EQ(game.sent("log"), json(R"([{"event": "open_store"}])"));
    close();
    open();
    EXPECT_EQ(prices(), "$49.99$29.99$19.99$7.99$2.99");
    EXPECT_TRUE(game.sees("item_6/node_free"));
}

TEST_F(StoreTest, ACancelledPaymentLeavesTheStoreOpenAndAPaidOneClosesIt) {
    game.toLobby();
    open();
    EXPECT_EQ(prices(), "$49.99$19.99$9.99$4.99$2.99$1.99");
    EXPECT_EQ(game.text("more_3/ratio"), "100%");
    EXPECT_EQ(game.text("item_3/label_coin_old"), "80,000,000");

    game.tap("item_3/price");
    game.waitFor("sandboxCancel");
    game.tap("sandboxCancel");
    game.wait(2);
    buy("item_3/price");
    EXPECT_EQ(game.sent("new_pay")[1]["pay_tag"], "store_first");
    EXPECT_FALSE(game.sees("store_v2"));
}

TEST_F(StoreTest, APayerSeesOtherPacksWithoutTheFirstPurchaseBonus) {
    start(2);
    const Coins before = game.coins();
    open();
    buy("item_3/price");
    collect();
    EXPECT_EQ(game.coins(), before + 160'000'000);
    EXPECT_EQ(game.coins(), game.account().coins());
    open();
    EXPECT_EQ(prices(), "$99.99$49.99$29.99$9.99$4.99$1.99");
    EXPECT_FALSE(game.sees("more_3"));
    EXPECT_FALSE(game.sees("item_3/old"));
}

TEST_F(StoreTest, TheDearestPackLeadsToTheSecondPurchaseOfThatSamePack) {
    start(2, {"res/secondBuy"});
    user().total_purchase = 5;
    open();
    buy("item_1/price");
    EXPECT_EQ(SecondBuyControl::getInstance().getBuyItem(), "");
    collect();
    EXPECT_EQ(SecondBuyControl::getInstance().getBuyItem(), quor::coinProductId(3'000'000'000, "9999"));
    EXPECT_EQ(SecondBuyControl::getInstance().getBuyPrice(), Price{9999});
}

TEST_F(StoreTest, TheWaitForTheLuckySpinEndsWithAnyAnswer) {
    start(2);
    user().hasXtraSpin = true;
    user().XtraSpinLimit = 500;
    game.link().latency = 2;
    open();
    EXPECT_TRUE(game.sees("item_2/xtraSpin"));
    EXPECT_FALSE(game.sees("item_3/xtraSpin"));

    game.reply("new_pay", json(R"({"status": 1, "duplicate": 1})"));
    buy("item_1/price");
    EXPECT_TRUE(game.sees("purchaseCover"));
    game.wait(2);
    EXPECT_FALSE(game.sees("purchaseCover"));

    // Without the lucky spin's pack the coins come as bought.
    open();
    buy("item_2/price");
    game.wait(2);
    EXPECT_FALSE(game.sees("purchaseCover"));
    EXPECT_TRUE(game.sees("collectBtn"));
}

TEST_F(StoreTest, EachPackShowsItsStampsWhileTheAlbumIsInSeason) {
    game.options.date = "2018-11-22 12:00:00";
    start(2, {"res/stamp", "res/stampSeason3"});
    open();
    EXPECT_EQ(game.text("item_1/s_num"), "+9");
    EXPECT_TRUE(game.sees("item_1/store_line_3"));
}

class StoreStampsTest : public StoreTest {
protected:
    /// Whether a pack bought on that date brings a parcel of stamps.
    bool aPurchaseDealsStamps(const char* date) {
        game.options.date = date;
        start(2, {"res/stamp", "res/stampSeason3"});
        game.account().setLevel(20);
        User::getInstance().level = 20;
        open();
        buy("item_6/price");
        collect();
        return !game.account().state("stamps")["history"].empty();
    }
};

TEST_F(StoreStampsTest, APurchaseInSeasonBringsStamps) {
    EXPECT_TRUE(aPurchaseDealsStamps("2018-11-22 12:00:00"));
}

// Past the last season the album says it is over, so nothing may deal stamps into it.
TEST_F(StoreStampsTest, APurchaseAfterTheLastSeasonBringsNone) {
    EXPECT_FALSE(aPurchaseDealsStamps("2019-02-01 12:00:00"));
}

TEST_F(StoreTest, TheSecondStoreMarksItsMostPopularPackForTheAlbum) {
    game.options.date = "2018-11-22 12:00:00";
    start(1, {"res/newstore", "res/stamp", "res/stampSeason3"});
    open();
    EXPECT_TRUE(game.showsPicture("stamp/storeTag/icon_most.png"));
    EXPECT_FALSE(game.sees("most"));
}

class DailyBonusTest : public StoreTest, public testing::WithParamInterface<int> {};

TEST_P(DailyBonusTest, IsPaidOnceAtTheServersAmount) {
    game.options.economy = GetParam();
    game.account().setLevel(120);
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    // A purchase while the store is open raises the VIP level, and with it the bonus.
    game.account().state("vip").set("level", 3);
    user().setVipLevel(3);
    const Vec2 button = game.centerOf(GetParam() == 2 ? "Button_coins" : "bt_collect");
    game.link().latency = 1;
    game.tap(button);
    store().offerDailyBonus(); // an answer that was already on its way
    EXPECT_FALSE(store().hasDailyBonus);
    game.tap(button);
    game.wait(4);
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.sees("Button_coins") || game.sees("bt_collect"));
}

// The server pays in the order that it is asked: the bonus collected while an entry waits for its answer is not in
// the entry's balance, which must not take it back from the player.
TEST_P(DailyBonusTest, CollectedWhileAnEntryWaitsForItsAnswerStaysWithThePlayer) {
    game.options.economy = GetParam();
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    game.enter(10001);
    game.leave();
    game.link().latency = 3;
    tools::client::openMachine(10001);
    game.wait(0.5);
    store().hasDailyBonus = true;
    open();
    game.tap(GetParam() == 2 ? "Button_coins" : "bt_collect");
    game.link().latency = 0;
    game.wait(4);
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_P(DailyBonusTest, FollowsThePurchaseAnsweredBetweenTheCollectAndItsAnswer) {
    game.options.economy = GetParam();
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    store().hasDailyBonus = true;
    open();
    game.link().latency = 1;
    // The server has taken a purchase that raised the VIP level, and its answer is on its way.
    game.account().state("vip").set("level", 3);
    game.tap(GetParam() == 2 ? "Button_coins" : "bt_collect");
    user().setVipLevel(3);
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The answer to a purchase was lost: the server pays by a VIP level that the client has not heard of.
TEST_P(DailyBonusTest, ShowsWhatTheServerPaidByALevelThatWasNeverAnswered) {
    game.options.economy = GetParam();
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    game.account().state("vip").set("level", 3);
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    const Vec2 button = game.centerOf(GetParam() == 2 ? "Button_coins" : "bt_collect");
    game.tap(button);
    game.tap(button);
    game.wait(4);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
}

// In a machine that has not spun since its entry, no win is on its way, and the player may leave it before any spin
// of its own tells the balance: the collect's answer makes up the level that the server paid by.
TEST_P(DailyBonusTest, InAMachineNotYetSpunShowsWhatTheServerPaid) {
    game.options.economy = GetParam();
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    game.enter(10001);
    game.account().state("vip").set("level", 3);
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    game.tap(GetParam() == 2 ? "Button_coins" : "bt_collect");
    game.wait(4);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A collect whose answer is lost on a connection that stays up: lobby data asked for after it tells what the server
// made of it, and the next day's bonus is offered in the same session.
TEST_P(DailyBonusTest, AfterACollectWhoseAnswerWasLostTheNextDaysBonusIsOffered) {
    game.options.economy = GetParam();
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    store().hasDailyBonus = true;
    open();
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_daily_bonus";
    };
    game.tap(GetParam() == 2 ? "Button_coins" : "bt_collect");
    game.wait(4);
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.count("collect_daily_bonus"), 1);
    EXPECT_EQ(game.coins(), game.account().coins());

    game.skip(24 * 3600);
    LobbyFooterControl::getInstance();
    LobbyControl::getInstance().sendcmd();
    game.wait(2);
    EXPECT_TRUE(store().hasDailyBonus);
}

// A tap that comes with a cut connection, before its notice covers the store.
TEST_P(DailyBonusTest, WithoutTheConnectionNothingIsCollected) {
    game.options.economy = GetParam();
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    const std::string button = GetParam() == 2 ? "Button_coins" : "bt_collect";
    game.link().offline = true;
    game.drop();
    game.waitFor("ConnectLostDialog");
    game.find("ConnectLostDialog")->removeFromParent();
    game.tap(button);
    game.wait(4);
    EXPECT_TRUE(game.sent("collect_daily_bonus").empty());
    EXPECT_EQ(game.coins(), before);
    EXPECT_TRUE(store().hasDailyBonus);
    EXPECT_TRUE(game.sees(button));
}

INSTANTIATE_TEST_SUITE_P(Economies, DailyBonusTest, testing::Values(0, 1, 2));

/// The economy, and the seconds that the collect's answer takes.
class DailyBonusDelayTest : public StoreTest, public testing::WithParamInterface<std::tuple<int, double>> {};

// The server pays by a VIP level never heard of here, and its answer comes while a spin is on its way: the spin's stake
// is out of the balance and its win not yet in, so the difference waits for the spin's own balance.
TEST_P(DailyBonusDelayTest, InAMachineSpinningWhenTheAnswerComesEndsAtTheServersBalance) {
    const auto [economy, delay] = GetParam();
    game.options.economy = economy;
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    game.enter(10001);
    game.account().state("vip").set("level", 3);
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    game.link().latency = delay;
    game.tap(economy == 2 ? "Button_coins" : "bt_collect");
    // Later answers come behind the collect's, in order.
    game.link().latency = 0;
    game.wait(0.3);
    close();
    closeToTheSpinButton();
    game.spin();
    game.wait(0.1);
    ASSERT_TRUE(game.received("collect_daily_bonus").empty());
    game.playOut();
    ASSERT_FALSE(game.received("collect_daily_bonus").empty());
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());

    // The difference is paid once: the next spin's balance finds nothing more owed.
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(Economies, DailyBonusDelayTest,
                         testing::Combine(testing::Values(0, 1, 2), testing::Values(2.0, 6.0)));

// The server played and paid every result that the machine has queued before the collect reached it: their stakes and
// wins are in the answer's balance, and not yet in the player's.
TEST_F(StoreTest, InAMachineWithResultsQueuedTheAnswerEndsAtTheServersBalance) {
    game.options.batchSize = 3;
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    game.enter(10001);
    game.account().state("vip").set("level", 3);
    for (int spins = 0; spins < 3; ++spins)
        game.force("lose");
    game.spin();
    game.playOut();
    store().hasDailyBonus = true;
    open();
    game.tap("bt_collect");
    game.wait(2);
    ASSERT_FALSE(game.received("collect_daily_bonus").empty());
    close();
    closeToTheSpinButton();
    // The two results queued, then all three of the next request, whose last balance is the account's.
    for (int spins = 0; spins < 3; ++spins)
        game.force("lose");
    for (int spins = 0; spins < 5; ++spins) {
        game.spin();
        game.playOut();
    }
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The answer comes as the spin that opens a free-spin round is on its way: the round's wins are the server's before
// they are the player's, and the balance ends at the server's once the round is paid.
TEST_F(StoreTest, InAMachineOpeningFreeSpinsWhenTheAnswerComesEndsAtTheServersBalance) {
    game.startBare({"res/newstore", "res/store_DailyBonus"});
    game.enter(10001);
    game.account().state("vip").set("level", 3);
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    game.link().latency = 2;
    game.tap("bt_collect");
    game.link().latency = 0;
    game.wait(0.3);
    close();
    closeToTheSpinButton();
    game.force("free_spins");
    game.spin();
    game.wait(0.1);
    ASSERT_TRUE(game.received("collect_daily_bonus").empty());
    game.playOut();
    ASSERT_GT(game.sent("batch_spin").size(), 2);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
}

/// What comes between a level reached in free spins and its dialog, which shows once they end.
enum class AfterTheLevel { DailyBonus, Relogin, Restart };

class LevelInFreeSpinsTest : public StoreTest, public testing::WithParamInterface<AfterTheLevel> {
protected:
    /// A relogin goes on from the lobby's scene; the daily bonus needs the store's packs.
    void startIn(const std::vector<std::string>& packs = {}) {
        if (GetParam() != AfterTheLevel::DailyBonus)
            game.toLobby();
        else
            game.startBare({"res/newstore", "res/store_DailyBonus"});
        for (const std::string& pack : packs)
            game.install(pack);
    }
    /// Taps as a player would until `reached`, for a minute at most.
    void playUntil(const std::function<bool()>& reached) {
        game.tapper().begin(game.elapsed());
        for (int look = 0; look < 600 && !reached(); ++look) {
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            game.wait(0.1);
        }
    }
    /// Plays free spins in a machine until a spin reaches the next level, with the round not yet over.
    void reachALevelInFreeSpins() {
        game.enter(10001);
        game.force("free_spins");
        game.spin();
        game.waitUntil([&] { return lastResult()["free_spins"].asInt() > 0; });
        game.account().record().set("experience",
                                    standin::levelStart(game.account().economy(), User::getInstance().level + 1) - 1);
        playUntil([&] { return bool(lastResult()["levelup"]); });
        ASSERT_TRUE(lastResult()["levelup"]);
        ASSERT_GT(EventControl::getInstance().themeCtl->freespin, 0) << "the level comes before the round ends";
    }
    /// Collects the daily bonus, whose answer brings the balance, drops the connection and logs in again, or kills
    /// the client and starts it again.
    void takeABalance() {
        if (GetParam() == AfterTheLevel::Restart) {
            game.restart();
            game.toLobby();
        } else if (GetParam() == AfterTheLevel::DailyBonus) {
            store().hasDailyBonus = true;
            open();
            game.tap("bt_collect");
            game.wait(2);
            ASSERT_FALSE(game.received("collect_daily_bonus").empty());
            close();
        } else {
            game.drop();
            game.wait(0.5);
            game.waitUntil([] { return quor::potp().isConnected(); }, 10);
            game.wait(2);
        }
    }
    Value lastResult() { return game.received("batch_spin")["list"][1]; }
};

// The server's balance has held the level's bonus since the spin, and the dialog pays it: a collect answered in
// between leaves it to the dialog. A dropped connection leads out of the machine, and its waiting level with it: the
// relogin's balance brings the bonus, which nothing holds back any longer; so does the login after a restart, which
// leaves the level's dialog behind with the round.
TEST_P(LevelInFreeSpinsTest, ItsBonusIsPaidOnce) {
    startIn();
    ASSERT_NO_FATAL_FAILURE(reachALevelInFreeSpins());
    ASSERT_NO_FATAL_FAILURE(takeABalance());
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The level wins the challenge, whose pool the server adds with the level's bonus, and the challenge's dialog pays it
// after the level's: the balance taken in between leaves both to their dialogs.
TEST_P(LevelInFreeSpinsTest, TheChallengesPoolItWinsIsPaidOnce) {
    constexpr Coins kPool = 30'000'000;
    game.options.events = {1};
    startIn({"res/event/event1"});
    // A challenge that the next level wins.
    game.account().state("events").set(
        "1", json(fmt::format(R"({{"start": {}, "target": 1, "prize": {}, "record": {{"type": 0, "pool": {}}}}})",
                              game.server().now(), kPool, kPool)));
    ASSERT_NO_FATAL_FAILURE(reachALevelInFreeSpins());
    ASSERT_EQ(lastResult()["levelup"][1]["event"]["pool"].asInt64(), kPool) << "the level wins the challenge";
    ASSERT_NO_FATAL_FAILURE(takeABalance());
    // The level's tip pays its bonus once the round is over, and hands the challenge on as it goes; a relogin has
    // taken both away with the machine.
    if (GetParam() == AfterTheLevel::DailyBonus) {
        playUntil([&] { return game.sees("EventDialog1_1"); });
        ASSERT_TRUE(game.sees("EventDialog1_1"));
        game.tap("di/Button_1");
    }
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(Between, LevelInFreeSpinsTest,
                         testing::Values(AfterTheLevel::DailyBonus, AfterTheLevel::Relogin, AfterTheLevel::Restart));

/// Where the collect's answer is lost to a restart or a dropped connection.
enum class Mishap { RestartBeforeTheAnswer, RestartBeforeTheRest, DropBeforeTheAnswer };

class DailyBonusMishapTest : public StoreTest, public testing::WithParamInterface<Mishap> {};

// The next login's balance is the server's, whichever part of the collect and the spin it cut off: the bonus is in it
// once, and nothing owed from before it is paid again.
TEST_P(DailyBonusMishapTest, InAMachineTheNextLoginEndsAtTheServersBalance) {
    game.toLobby();
    game.enter(10001);
    game.account().state("vip").set("level", 3);
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    game.link().latency = 2;
    game.tap("Button_coins");
    game.link().latency = 0;
    game.wait(0.3);
    close();
    closeToTheSpinButton();
    game.spin();
    if (GetParam() == Mishap::RestartBeforeTheRest)
        game.waitUntil([this] { return !game.received("collect_daily_bonus").empty(); }, 5);
    // The answer has come as the spin still runs, or not at all.
    ASSERT_EQ(game.received("collect_daily_bonus").empty(), GetParam() != Mishap::RestartBeforeTheRest);
    ASSERT_FALSE(tools::client::isMachineIdle());
    if (GetParam() == Mishap::DropBeforeTheAnswer)
        game.drop();
    else
        game.restart();
    game.wait(8);
    if (game.sees("reconnect")) game.tap("reconnect");
    game.toLobby();
    game.enter(10001);
    game.spin();
    game.playOut();
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(Mishaps, DailyBonusMishapTest,
                         testing::Values(Mishap::RestartBeforeTheAnswer, Mishap::RestartBeforeTheRest,
                                         Mishap::DropBeforeTheAnswer));

TEST_F(StoreTest, ANewPlayerCollectsTheBonusWhileTheGuideHoldsItsButton) {
    game.options.player = tools::Player::New;
    game.toLobby();
    const Coins before = game.coins();
    store().hasDailyBonus = true;
    open();
    game.waitFor("xiaoshou");
    game.tap("Button_coins");
    game.wait(5);
    EXPECT_FALSE(game.sees("Button_coins"));
    EXPECT_EQ(game.coins(), before + 200'000);
}

TEST_F(StoreTest, TheVideoRowWakesWhenAVideoIsReady) {
    start(1, {"res/newstore"});
    game.downloads().fail("store_DailyBonus");
    open();
    EXPECT_TRUE(game.showsPicture("newstore/free_2.png"));
    game.tap(game.centerOf("img_free"));
    EXPECT_EQ(ADSControl::getInstance().getVideoTimes(), 0);

    ADSControl::getInstance().initUser();
    game.waitUntil([&] { return game.showsPicture("newstore/free_.png"); });
    game.tap(game.centerOf("img_free"));
    EXPECT_EQ(ADSControl::getInstance().getVideoTimes(), 1);
    EXPECT_TRUE(game.showsPicture("newstore/free_2.png"));
}

// The free reward pays half a video, and the third store says so.
TEST_F(StoreTest, TheThirdStoreShowsHalfAVideoWhileTheFreeRewardWaits) {
    game.options.economy = 2;
    game.account().setLevel(120);
    game.startBare({"res/newstore"});
    preferences().setInt("has_free_reward", 1);
    open();
    // A video pays 21,500 coins for each step of the coin ratio, which is 14 at level 120.
    EXPECT_EQ(game.text("font_vidio"), "150.5K COINS");
    game.tap("Button_vidio");
    game.wait(1);
    const Value sent = game.sent("collect_ads_reward");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[1]["reward"], 150'500);
}

TEST_F(StoreTest, ASalePeriodSetsTheRatioAndItsArtArrivesLater) {
    game.options.date = "2018-11-26 02:00:00";
    start(2);
    user().vip_level = 7;
    open();
    EXPECT_EQ(game.text("more_1/ratio"), "800%");
    EXPECT_TRUE(game.showsPicture("cyberMondayTitle"));
    const std::string shown = game.text("item_6/label_coin");
    buy("item_6/price");
    EXPECT_EQ(game.text("di/coins"), shown);
}

TEST_F(StoreTest, TheChristmasGiftIsBoughtWithThePackAndPaidInFull) {
    game.options.date = "2018-10-20 12:00:00"; // inside a stamp season, so that the purchase deals stamps
    start(1, {"res/newstore", "res/christmasStorePuchaseGift"});
    preferences().setInt("res_christmasStorePuchaseGift_event21_20171122_XX", 1);
    ActivityCenterControl::getInstance().downloadResForAct("christmasStorePuchaseGift");
    EventControl21::getInstance().ratio = 300;
    const Coins before = game.coins();
    open();
    EXPECT_EQ(game.text("item_5/label_coin"), "18,000,000");
    buy("item_5/price");
    // The gift is picked from three boxes, and the collect pays it with the pack.
    game.waitFor("ChristmasPuchaseGiftDialog", 10);
    game.wait(0.5);
    game.tap("ChristmasPuchaseGiftDialog/Button_1");
    game.waitFor("ChristmasGiftCollectDialog", 10);
    game.wait(0.6);
    EXPECT_EQ(game.text("ChristmasGiftCollectDialog/BitmapFontLabel_1"), "36,000,000");
    game.back();
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 36'000'000);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(game.closeNewStamps(), 1) << "the purchase's stamps follow the gift";
}

// The server adds the candy bonus on top of a pack that holds the Christmas gift: the bonus is paid as the server
// counted it, beside the pack and its gift, in both economies that sell through the second store.
class StoreGiftAndCandyTest : public StoreTest, public testing::WithParamInterface<int> {};

TEST_P(StoreGiftAndCandyTest, TheChristmasGiftLeavesTheServersCandyBonusWhole) {
    game.options.events = {10};
    start(GetParam(), {"res/newstore", "res/christmasStorePuchaseGift", "res/HalloweenVoraz"});
    preferences().setInt("res_christmasStorePuchaseGift_event21_20171122_XX", 1);
    preferences().setInt("res_BlackFriday", 1);
    ActivityCenterControl::getInstance().downloadResForAct("christmasStorePuchaseGift");
    ActivityCenterControl::getInstance().downloadResForAct("halloween");
    EventControl21::getInstance().ratio = 300;
    const Coins before = game.coins();
    open();
    buy("item_5/price");
    const Value verified = game.received("new_pay");
    const Coins paid = verified["buy_coins"].asInt64() + verified["halloween_coins"].asInt64();
    ASSERT_GT(verified["halloween_coins"].asInt64(), 0) << "the server's candy bonus";
    // The server's rate is one of the candies', so its pick reveals it.
    game.waitUntil([this] { return game.sees("HalloweenGiftDialog") || game.sees("ChristmasPuchaseGiftDialog"); }, 10);
    EXPECT_TRUE(game.sees("HalloweenGiftDialog"));
    game.wait(0.5);
    game.tap("tuo_pick/Button_1");
    game.waitUntil([this] { return game.sees("tuo_collect/BitmapFontLabel_1"); }, 10);
    game.wait(0.6);
    EXPECT_EQ(game.text("tuo_collect/BitmapFontLabel_1"), FONTS::formatFull(paid));
    game.back();
    game.wait(4);
    EXPECT_EQ(game.coins(), before + paid);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(EventControl21::getInstance().originCoins) << "the pack's gift went with it";
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecondEconomy, StoreGiftAndCandyTest, testing::Values(0, 1));

TEST_F(StoreTest, TheFirstStoreCountsItsSaleDownAndClosesOnce) {
    start(0, {"res/event/event8"});
    user().saleExpireTime = 3;
    int closings = 0;
    open(store().call([&] { ++closings; }));
    EXPECT_NE(game.text("timeLabel"), "00:00:00");
    game.wait(4);
    EXPECT_EQ(game.text("timeLabel"), "00:00:00");

    game.tap("btn_buy");
    game.waitFor("sandboxBuy");
    EXPECT_EQ(game.text("sandboxProduct"), edition().PURCHASE_ITEM_PREFIX + "monthcard.1");
    game.tap("sandboxCancel");
    game.wait(0.5);
    const Vec2 button = game.centerOf("cha");
    game.tap(button);
    game.tap(button);
    game.wait(0.5);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(game.sees("store"));
}

TEST_F(StoreTest, TheMonthCardFollowsThePlayersHistory) {
    constexpr std::int64_t kDay = 86'400;
    struct Case {
        int level, ageDays, lastPurchase, daysSincePurchase;
        const char* item;
    };
    start(1);
    for (const Case& player : {Case{5, 8, 0, 0, "monthcard.299"}, Case{5, 30, 5, 8, "monthcard.299"},
                               Case{31, 30, 5, 1, "monthcard.799"}, Case{30, 30, 5, 1, ""}, Case{5, 6, 0, 0, ""}}) {
        user().level = player.level;
        user().registerTime = unixTime() - player.ageDays * kDay;
        user().last_purchase = player.lastPurchase;
        user().last_purchase_time = player.daysSincePurchase * kDay;
        const std::string offered =
            store().isShowMonthCard() ? store().getMonthCard().item.substr(edition().PURCHASE_ITEM_PREFIX.size()) : "";
        EXPECT_EQ(offered, player.item);
    }
}

TEST_F(StoreTest, ThePunchCardShowsItsStampsAndTime) {
    const std::pair<int, const char*> cases[] = {
        {129'601, "2 Days Left"}, {129'600, "1 Day Left"}, {32'705, "09H 05M 0"}, {0, "Limited time"}};
    start(2, {"res/store_stampMe"});
    for (const auto& [seconds, shown] : cases) {
        StampMeControl::getInstance().setData(Value::list({2, 1'000'000'000, seconds}));
        open();
        EXPECT_TRUE(game.text("c__time").starts_with(shown)) << game.text("c__time");
        EXPECT_EQ(game.text("c__coins"), "1B");
        EXPECT_TRUE(game.sees("nodes/2"));
        EXPECT_FALSE(game.sees("nodes/3") || game.sees("Button_1_Copy"));
        close();
    }

    StampMeControl::getInstance().setData(Value::list({2, 5, 2}));
    open();
    game.wait(3);
    EXPECT_TRUE(game.sees("Button_1_Copy"));
}

TEST_F(StoreTest, AFullPunchCardPaysAfterThePurchase) {
    // Past the stamp seasons, so that no parcel of stamps comes with the purchase.
    game.options.date = "2019-02-01 12:00:00";
    start(2, {"res/store_stampMe"});
    game.account().state("punch_card").set("stamps", 3);
    open();
    buy("item_6/price");
    collect();
    game.wait(2);
    const Vec2 button = game.centerOf("Button_1");
    game.tap(button);
    game.tap(button);
    game.wait(4);
    EXPECT_FALSE(game.sees("c__coins"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(StoreTest, ThePunchCardGoesOffWithoutItsPack) {
    start(2);
    open();
    EXPECT_FALSE(game.sees("stampMe"));
    EXPECT_FALSE(StampMeControl::getInstance().isOpen);
}

}
}
