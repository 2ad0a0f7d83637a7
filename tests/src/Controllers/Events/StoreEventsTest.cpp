#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Events/EventControl5.h"
#include "Controllers/Events/EventControl8.h"
#include "Controllers/Events/EventControl9.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Events/StoreSaleScreens.h"
#include "UI/Store/StoreDialog.h"
#include "harness/GameTest.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;

// A purchase deals stamps only while a season runs.
constexpr const char* kInStampSeason = "2018-10-20 12:00:00";

class StoreEventsTest : public tools::GameTest {
protected:
    EventControl& events() { return EventControl::getInstance(); }

    /// A continuation that counts its calls.
    Callback<> counted(int& calls) {
        return events().call([&calls] { ++calls; });
    }

    int countNamed(std::string_view name) {
        int count = 0;
        for (const Value& node : game.tree())
            if (node["path"].asText().ends_with(name)) ++count;
        return count;
    }

    /// Pays, and collects the purchase's own panel, which lies over the event's dialog.
    void buy(const PurchaseOrder& order) {
        PurchaseControl::getInstance().buy(order);
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        if (!game.tryUntil([this] { return game.sees("collectBtn"); }, 10)) return;
        game.wait(0.6);
        game.tap("collectBtn");
        game.wait(4);
    }
};

TEST_F(StoreEventsTest, TheBoostCapsItsCountAndNeverLowersThePacks) {
    game.startBare();
    struct Case {
        List<double> ratios;
        double sale;
        double boost;
        int count;
    };
    const Case cases[] = {
        {{100, 150, 200, 250, 300, 400}, 300, 300, 4},
        {{800, 900, 1000, 1100, 1200, 1300}, 300, 100, 9},
        {{699, 800, 900, 1000, 1100, 1200}, 300, 300, 9},
        {{700, 800, 900, 1000, 1100, 1200}, 300, 200, 9},
        // The cap alone would take the boost to -600.
        {{1500, 1600, 1700, 1800, 1900, 2000}, 300, 0, 9},
        // Damaged numbers: a huge boost is capped as any other, and a ratio below nothing counts nothing.
        {{100, 150, 200, 250, 300, 400}, 1e15, 800, 9},
        {{-1e17, 150, 200, 250, 300, 400}, 300, 300, 0},
    };
    for (const Case& expected : cases) {
        const auto final = EventControl9::pubGetEventFinalAddRatio(expected.ratios, expected.sale);
        EXPECT_EQ(final.boost, expected.boost) << expected.ratios[1];
        EXPECT_EQ(final.count, expected.count) << expected.ratios[1];
    }

    EventControl9& boost = EventControl9::getInstance();
    const List<double> ratios{100, 150, 200, 250, 300, 400};
    events().setEvent(json(R"({"event": 9, "left_time": 3600, "event_sale": 300})"));
    const StoreSale sale = boost.pubEventAdjustSaleRatioNewStore(ratios);
    EXPECT_EQ(sale.ratios, (List<double>{400, 400, 500, 500, 600, 700}));
    EXPECT_EQ(sale.tag, "_e9=4");
    EXPECT_EQ(sale.freeCount, 4);

    events().setEvent(json(R"({"event": 9, "left_time": 3600, "event_sale": 0})"));
    const StoreSale unboosted = boost.pubEventAdjustSaleRatioNewStore(ratios);
    EXPECT_EQ(unboosted.ratios, ratios);
    EXPECT_EQ(unboosted.tag, "");
    EXPECT_FALSE(unboosted.freeCount);
}

TEST_F(StoreEventsTest, ALevelUpSaleHandsItsContinuationThroughTheStore) {
    game.options.economy = 1;
    game.toLobby();
    game.install("res/event/event2");
    int calls = 0;
    events().handleEvent(json(R"({"event": 2, "left_time": 3600})"), counted(calls));
    game.waitFor("EventDialog2");
    game.wait(1);
    game.tap("gobuy");
    game.waitFor("cha", 10);
    game.wait(1);
    EXPECT_EQ(calls, 0) << "the level-up waits for the store";
    game.back();
    game.wait(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(StoreEventsTest, TheCountdownClosesTheStartDialogOnceAndEndsTheSale) {
    game.toLobby();
    game.install("res/event/event2");
    int calls = 0;
    events().handleEvent(json(R"({"event": 2, "left_time": 2})"), counted(calls));
    game.waitFor("EventDialog2");
    game.wait(4);
    EXPECT_FALSE(game.sees("EventDialog2"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(events().getEvent(2)) << "the end check forgets the sale";

    events().handleEvent(json(R"({"event": 2, "left_time": 60})"), counted(calls));
    game.waitFor("EventDialog2");
    game.wait(1);
    game.tap("close");
    game.wait(2);
    EXPECT_EQ(calls, 2);
}

// A damaged record can carry a time beyond any clock: the store's countdown of the sale then starts at the longest
// that a countdown shows, as the event's own dialog does.
TEST_F(StoreEventsTest, TheStoresSaleCountdownShowsTheLongestClockForATimeBeyondAnyClock) {
    game.toLobby();
    game.install("res/event/event2");
    for (const double left : {1e12, 1e300}) {
        Value record = json(R"({"event": 2})");
        record.set("left_time", left);
        events().setEvent(record);
        create<StoreDialog>()->show();
        game.wait(2);
        EXPECT_TRUE(game.showsText("596523:14:07")) << left;
        EXPECT_FALSE(game.showsText("-")) << left;
        game.back();
        game.wait(2);
    }
}

TEST_F(StoreEventsTest, TheSecondSaleStaysOutWhileTheFirstRuns) {
    game.toLobby();
    game.install("res/event/event2");
    game.install("res/event/event5");
    events().setEvent(json(R"({"event": 2, "left_time": 3600})"));
    int calls = 0;
    events().handleEvent(json(R"({"event": 5, "left_time": 3600})"), counted(calls));
    game.push("event_start", json(R"({"event": 5, "left_time": 3600})"));
    game.wait(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(game.sees("EventDialog5"));
    EXPECT_FALSE(events().getEvent(5));
}

TEST_F(StoreEventsTest, ASaleThatEndsInAMachinePaysItsPoolAtTheNextLobbyOnce) {
    game.toLobby();
    game.install("res/event/event5");
    game.enter(10084);
    game.push("event_stop", json(R"({"event": 5, "type": 1, "pool": 1500000})"));
    game.wait(1);
    EXPECT_FALSE(game.sees("EventCollect5"));
    game.leave();
    game.waitFor("EventCollect5", 10);
    game.wait(1);
    const Coins before = game.coins();
    game.sent();
    game.tap("EventCollect5/Button_1");
    game.back();
    game.wait(5);
    EXPECT_EQ(game.coins(), before + 1500000);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 5}])"));
    EXPECT_FALSE(game.sees("EventCollect5"));
    EXPECT_FALSE(events().getEvent(5));

    game.enter(10084);
    game.leave();
    game.wait(2);
    EXPECT_FALSE(game.sees("EventCollect5")) << "shown once";
}

// A pool that the server pays when it is collected may be listed again by the login after a lost connection while
// its dialog is open: it is collected once, whatever dialogs show.
struct RelistedPool {
    int event;
    std::string_view button;
    /// What the stand-in keeps for a pool that no purchase has filled.
    Coins pool;
};

class RelistedPoolTest : public StoreEventsTest, public testing::WithParamInterface<RelistedPool> {};

TEST_P(RelistedPoolTest, IsCollectedOnce) {
    const RelistedPool& pool = GetParam();
    const std::string dialog(pool.button.substr(0, pool.button.find('/')));
    const auto closePromotion = [this] {
        if (game.sees("LobbyPromotionDialog/bg/btn_close")) game.tap("LobbyPromotionDialog/bg/btn_close");
    };
    game.options.events = {pool.event};
    game.toLobby();
    game.install(fmt::format("res/event/event{}", pool.event));
    game.skip(4 * 86400);
    game.restart();
    game.waitUntil(
        [&] {
            closePromotion();
            return game.sees(dialog);
        },
        60);
    game.wait(1);
    const int session = User::getInstance().session;
    const Coins unpaid = game.account().coins();
    game.sent();
    // The player's finger is on the button as the connection is lost, and lifts once the new login is in.
    game.press(game.centerOf(pool.button));
    game.drop();
    game.waitUntil([&] { return User::getInstance().session != session; }, 30);
    game.release();
    for (int look = 0; look < 10; ++look) {
        game.wait(2);
        closePromotion();
        if (game.sees(pool.button)) game.tap(pool.button);
    }
    EXPECT_EQ(game.sent("collect_event_bonus"), json(fmt::format(R"([{{"event": {}}}])", pool.event)));
    EXPECT_EQ(game.account().coins(), unpaid + pool.pool);
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(Events, RelistedPoolTest,
                         testing::Values(RelistedPool{5, "EventCollect5/Button_1", 1'000'000},
                                         RelistedPool{7, "EventClaim7/collect_btn", 2'000'000}),
                         [](const auto& info) { return fmt::format("Event{}", info.param.event); });

TEST_F(StoreEventsTest, AFreePackIsPaidOnceThroughItsCollectDialog) {
    // Inside a stamp season, so that the purchase brings its stamps.
    game.options.date = standin::kDefaultDate;
    game.options.events = {2};
    game.options.economy = 1;
    game.options.date = kInStampSeason;
    game.toLobby();
    game.install("res/event/event2");
    ASSERT_TRUE(events().getEvent(2));
    const Coins before = game.account().coins();
    const StoreItem pack = quor::getSingleItem(5, 0);
    const PurchaseOrder order = StoreControl::getInstance().packOrder(pack.item, pack.price);
    EXPECT_EQ(order.prefix, "event2_");
    buy(order);
    game.waitFor("EventCollect2", 30);
    EXPECT_EQ(game.closeNewStamps(), 1) << "the purchase's stamps lie over the collect";
    game.wait(1);
    game.tap("EventCollect2/Button_1");
    game.wait(5);
    EXPECT_FALSE(game.sees("EventCollect2"));
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_GT(game.account().coins(), before);
    EXPECT_FALSE(events().getEvent(2)) << "collecting ends the sale";
}

// The server's balance holds a free pack's pool from the purchase on: its dialog pays it only while no login or
// machine's entry has brought that balance since the dialog opened.
TEST_F(StoreEventsTest, AFreePacksDialogPaysNothingOnceABalanceHasComeThatHoldsIt) {
    game.options.events = {2};
    game.toLobby();
    game.install("res/event/event2");
    for (const bool balanceCame : {false, true}) {
        create<EventCollect2>(json(R"({"event": 2, "pool": 400000})"))->show();
        game.wait(1);
        const Coins before = game.coins();
        // As a machine's entry does.
        if (balanceCame) User::getInstance().beginSession();
        game.tap("EventCollect2/Button_1");
        game.wait(5);
        EXPECT_FALSE(game.sees("EventCollect2"));
        EXPECT_EQ(game.coins(), before + (balanceCame ? 0 : 400000)) << "after a new balance: " << balanceCame;
    }
}

// A pool that is no amount, as a damaged reply may carry, is shown and paid as none, whether it is collected or its
// dialog goes with the scene: it neither takes coins away nor fills the balance.
TEST_F(StoreEventsTest, ASalePoolThatIsNoAmountIsShownAndPaidAsNone) {
    game.options.events = {2};
    game.toLobby();
    game.install("res/event/event2");
    for (const char* pool : {"-400000", "100000000000000000", "9000000000000000000"}) {
        for (const bool collected : {true, false}) {
            const Coins before = game.coins();
            Owned<EventCollect2> created =
                create<EventCollect2>(json(fmt::format(R"({{"event": 2, "pool": {}}})", pool)));
            const Ref<EventCollect2> dialog = created.ref();
            created->show();
            game.wait(1);
            EXPECT_EQ(game.text("EventCollect2/di/BitmapFontLabel_2"), "0") << pool;
            if (collected)
                game.tap("EventCollect2/Button_1");
            else
                dialog->removeFromParent();
            game.wait(5);
            EXPECT_FALSE(game.sees("EventCollect2"));
            EXPECT_EQ(game.coins(), before) << pool << (collected ? " collected" : " left");
        }
    }
}

TEST_F(StoreEventsTest, TheMonthCardsPurchaseOpensOneClaimThatIsPaidOnce) {
    // Inside a stamp season, so that the purchase brings its stamps.
    game.options.date = standin::kDefaultDate;
    game.options.events = {8};
    game.options.date = kInStampSeason;
    game.toLobby();
    game.install("res/event/event8");
    const Coins before = game.account().coins();
    buy({.productId = StoreControl::singleMonthCard().item, .buyTag = "monthcard"});
    game.waitFor("EventClaim8", 30);
    EXPECT_EQ(game.closeNewStamps(), 1) << "the purchase's stamps lie over the claim";
    game.wait(1);
    EXPECT_EQ(countNamed("EventClaim8/mask"), 1) << "the record and the reply share one claim";
    EXPECT_EQ(EventControl8::getInstance().getLeftDayNum(), 29);
    game.sent();
    game.tap("btn_collect");
    game.back();
    game.wait(8);
    EXPECT_FALSE(game.sees("EventClaim8"));
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 8}])"));
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_GT(game.account().coins(), before);

    game.restart();
    game.toLobby();
    game.wait(3);
    EXPECT_FALSE(game.sees("EventClaim8")) << "today's claim is collected";
}

// A login's claim that waits behind the lobby's other pop-ups is the day's claim: once a renewed card's claim is
// taken, the server pays the day no more, so the waiting pop-up opens no second claim.
TEST_F(StoreEventsTest, ARenewedCardsClaimEndsTheLoginsClaimThatWaitsForItsTurn) {
    game.options.events = {8};
    game.toLobby();
    game.install("res/event/event8");
    const auto buyAndClaim = [this] {
        buy({.productId = StoreControl::singleMonthCard().item, .buyTag = "monthcard"});
        game.waitFor("EventClaim8", 30);
        game.wait(1);
        game.tap("btn_collect");
        game.wait(8);
        ASSERT_FALSE(game.sees("EventClaim8"));
    };
    buyAndClaim();
    game.skip(86400 + 60);
    game.enter(10084);
    game.drop();
    game.wait(5);
    ASSERT_TRUE(events().getEvent(8)["collect_data"]) << "the login lists the next day's claim";
    ASSERT_TRUE(game.sees("LobbyPromotionDialog")) << "the login's claim waits behind it";
    buyAndClaim();
    game.sent("collect_event_bonus");
    game.toLobby();
    game.wait(8);
    EXPECT_EQ(game.sent("collect_event_bonus"), json("[]")) << "the day's claim is taken";
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(StoreEventsTest, TheCardsDaysLeftCountWholeDays) {
    game.startBare();
    EventControl8& card = EventControl8::getInstance();
    EXPECT_FALSE(card.getLeftDayNum());
    struct Case {
        double left;
        std::optional<int> days;
    };
    for (const Case& expected :
         {Case{2 * 86400.0 + 5, 2}, Case{100, 0}, Case{-1, std::nullopt}, Case{1e17, std::nullopt}}) {
        events().setEvent(Value::map({{"event", 8}, {"left_time", expected.left}, {"current_type", 2}}));
        EXPECT_EQ(card.getLeftDayNum(), expected.days) << expected.left;
    }
    EXPECT_EQ(card.getCurrentEventType(), 2);
}

}
}
