#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl0.h"
#include "Model/User.h"
#include "UI/EventUI/EventUI0.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"

#include <functional>

namespace casino {
namespace {

using tools::json;

class SharedPoolTest : public tools::GameTest {
protected:
    EventControl& events() { return EventControl::getInstance(); }
    EventControl0& pool() { return EventControl0::getInstance(); }

    /// Plays in a machine until the pool's time is up: the next spin ends it.
    void playUntilThePoolsTimeIsUp() {
        game.options.events = {0};
        game.toLobby();
        game.install("res/event/event0");
        game.enter(10084);
        game.waitFor("EventThemePanel0");
        game.spin();
        game.playOut();
        game.skip(3 * 3600);
    }

    /// Then spins the spin that ends it, whose answer comes only as the player, gone back to the lobby, is about to
    /// enter again.
    void endThePoolOnTheWayToTheLobby() {
        playUntilThePoolsTimeIsUp();
        game.link().latency = kLatency;
        const double spunAt = game.elapsed();
        game.spin();
        game.wait(0.2);
        game.tap("lobby");
        game.waitUntil(tools::client::isInLobby);
        game.wait(spunAt + kLatency - 0.05 - game.elapsed());
    }

    static constexpr double kLatency = 3;
};

TEST_F(SharedPoolTest, TheNewerArtChoosesItsLayoutByKindAndStatus) {
    struct Case {
        int kind, status, layout;
    };
    for (const Case& expected : {Case{0, 1, 0}, Case{0, 2, 0}, Case{0, 3, 1}, Case{0, 7, 0}, Case{1, 4, 3},
                                 Case{1, 5, 4}, Case{1, 2, 1}, Case{2, 9, 2}, Case{3, 1, 5}})
        EXPECT_EQ(EventDialog0::newLayoutOf(expected.kind, expected.status), expected.layout)
            << expected.kind << " " << expected.status;
}

TEST_F(SharedPoolTest, TheOfferRowFollowsLevelAndVip) {
    struct Case {
        int level, vip, first, second, diamond;
    };
    for (const Case& expected :
         {Case{30, 2, 6, 5, 6}, Case{31, 0, 6, 6, 6}, Case{31, 1, 6, 4, 6}, Case{31, 2, 6, 3, 5}, Case{20, 3, 5, 3, 5},
          Case{40, 4, 5, 2, 4}, Case{40, 5, 4, 1, 3}, Case{40, 6, 6, 6, 6}}) {
        EXPECT_EQ(EventDialog0::offerRow(expected.level, expected.vip, 1), expected.first) << expected.vip;
        EXPECT_EQ(EventDialog0::offerRow(expected.level, expected.vip, 2), expected.second) << expected.vip;
        EXPECT_EQ(EventDialog0::offerRow(expected.level, expected.vip, 4), expected.diamond) << expected.vip;
    }
    EXPECT_EQ(EventDialog0::offerRow(40, 5, 3), EventDialog0::kDefaultOfferRow);
}

TEST_F(SharedPoolTest, TheCountdownClosesTheDialogAndEndsOnlyAnEmptyPool) {
    game.toLobby();
    game.install("res/event/event0");
    for (const Coins amount : {Coins{0}, Coins{500}}) {
        Value record = json(R"({"event": 0, "type": 0, "left_time": 3, "event_status": 3})");
        record.set("pool", amount);
        events().setEvent(record);
        create<EventDialog0>(pool(), events().getEvent(0), EventDialog0::kStartCoins)->show();
        game.waitFor("EventDialog0_0");
        game.wait(3.5);
        EXPECT_FALSE(game.sees("EventDialog0_0")) << amount;
        EXPECT_EQ(static_cast<bool>(events().getEvent(0)), amount > 0) << amount;
    }
}

// A damaged record can carry a time beyond what any clock counts: the countdown then starts at the longest it shows.
TEST_F(SharedPoolTest, TheCountdownShowsHoursMinutesAndSecondsForAnyTimeLeft) {
    game.toLobby();
    game.install("res/event/event0");
    struct Case {
        double left;
        const char* shown;
    };
    for (const Case& expected : {Case{3661.5, "01:01:01"}, Case{1e12, "596523:14:07"}, Case{1e300, "596523:14:07"}}) {
        Value record = json(R"({"event": 0, "type": 0, "pool": 500, "event_status": 3})");
        record.set("left_time", expected.left);
        events().setEvent(record);
        const auto dialog = create<EventDialog0>(pool(), events().getEvent(0), EventDialog0::kStartCoins);
        dialog->show();
        game.waitFor("EventDialog0_0");
        EXPECT_EQ(game.text("EventDialog0_0/time"), expected.shown) << expected.left;
        dialog->hide();
        game.wait(1);
    }
}

TEST_F(SharedPoolTest, BuyingTheOfferRaisesTheStatusAndKeepsTheTimeLeft) {
    game.toLobby();
    game.install("res/event/event0");
    events().setEvent(json(R"({"event": 0, "type": 0, "pool": 0, "left_time": 3600, "event_status": 1})"));
    game.wait(10);
    const double left = *events().getLeftTime(0);
    pool().showEventStart(events().getEvent(0), {}, true);
    game.waitFor("EventDialog0_0");
    game.wait(1);
    game.tap("EventDialog0_0/Button_1");
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.wait(3);
    EXPECT_EQ(events().getEvent(0)["event_status"], 2);
    EXPECT_NEAR(*events().getLeftTime(0), left - 5, 2) << "the start time stays";
    EXPECT_FALSE(game.sees("EventDialog0_0"));
}

TEST_F(SharedPoolTest, TheBackKeyOpensTheReminderAndASecondClosesIt) {
    game.options.events = {0};
    game.toLobby();
    game.install("res/event/event0");
    events().getEvent(0).set("pool", 2500000);
    game.back();
    game.waitFor("EventExitDialog0");
    game.wait(1);
    EXPECT_EQ(game.text("EventExitDialog0/pool"), "2,500,000");
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("EventExitDialog0"));
    game.back();
    game.waitFor("EventExitDialog0");
}

// The experience pool's level-up comes 2.2 s after the collect, once its dialog has gone.
TEST_F(SharedPoolTest, AnExperiencePoolsLevelUpComesAfterItsDialogHasGone) {
    game.toLobby();
    game.install("res/event/event0");
    events().setEvent(json(R"({"event": 0, "type": 1, "pool": 5000, "left_time": 3600, "event_status": 1})"));
    create<EventDialog0>(pool(), events().getEvent(0), EventDialog0::kStartExp + 2)->show();
    game.waitFor("EventDialog0_3");
    game.wait(1);
    game.tap("EventDialog0_3/Button_1");
    game.wait(3);
    EXPECT_FALSE(game.sees("EventDialog0_3"));
}

// The collect's answer brings the level, whose bonus the server's balance holds from then on; its tip comes only after
// the player has taken the pool. A balance taken in between, compared or a login's, leaves the bonus to the tip.
TEST_F(SharedPoolTest, AnExperiencePoolsLevelIsPaidOnceThoughABalanceComesBeforeItsTip) {
    game.toLobby();
    game.install("res/event/event0");
    game.install("res/lvup_v4");
    User& user = User::getInstance();
    const std::pair<const char*, std::function<void(Coins)>> balances[] = {
        {"compared", [&user](Coins server) { user.checkCoins(server); }},
        {"a login's",
         [&user](Coins server) {
             user.setCoins(server);
             user.beginSession();
         }},
    };
    for (const auto& [kind, take] : balances) {
        SCOPED_TRACE(kind);
        const Coins before = game.coins();
        events().setEvent(json(R"({"event": 0, "type": 1, "pool": 5000, "left_time": 3600, "event_status": 1})"));
        pool().handleCollect(
            json(R"({"event": 0, "levelup": [{"level": 61, "level_up_bonus": 1000, "bet_per_line": 1200}]})"));
        take(before + 1000);
        create<EventDialog0>(pool(), events().getEvent(0), EventDialog0::kStartExp + 2)->show();
        game.waitFor("EventDialog0_3");
        game.wait(1);
        game.tap("EventDialog0_3/Button_1");
        game.wait(6);
        EXPECT_EQ(game.coins(), before + 1000);
    }
}

TEST_F(SharedPoolTest, AnEndedPoolIsPaidOnce) {
    playUntilThePoolsTimeIsUp();
    game.sent();
    // The spin after the end brings the result dialog, which the play-out collects.
    game.spin();
    game.playOut();
    game.wait(6);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 0}])"));
    EXPECT_FALSE(game.sees("EventDialog0_2"));
    EXPECT_FALSE(game.sees("EventThemePanel0"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(SharedPoolTest, APoolThatEndsWhileAnEntryAwaitsItsAnswerIsPaidOnTheEntrysBalance) {
    // The spin that ends the pool is answered after the player has gone on to the next machine, whose entry the
    // server answers with the balance from before the claim.
    endThePoolOnTheWayToTheLobby();
    tools::client::openMachine(10084);
    game.waitFor("EventDialog0_2");
    game.wait(1);
    game.tap("Button_1");
    game.link().latency = 0;
    game.wait(3);
    game.playOut();
    game.wait(6);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 0}])"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The player enters, goes back to the lobby and enters the same machine again before either entry is answered. The
// first answer belongs to the entry that was left: the claim waits for the second, whose balance is from before it.
TEST_F(SharedPoolTest, APoolThatEndsWhileASecondEntryAwaitsItsAnswerIsPaidOnce) {
    endThePoolOnTheWayToTheLobby();
    tools::client::openMachine(10084);
    game.wait(1);
    game.tap("rankPreview/root/btn_back");
    game.waitUntil(tools::client::isInLobby);
    game.wait(0.2);
    tools::client::openMachine(10084);
    game.waitFor("EventDialog0_2", 30);
    game.wait(1);
    game.tap("Button_1");
    game.link().latency = 0;
    game.wait(3);
    game.playOut();
    game.wait(6);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 0}])"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
