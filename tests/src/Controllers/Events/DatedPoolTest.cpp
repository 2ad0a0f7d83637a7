/*
 * Follows the dated pool event from its icon in the lobby to the claim of its pool. The layout
 * tests measure the icon and its countdown in the holder; the others look at the labels and pool
 * texts, the introduce dialog and the claim at a later login. The claim tests compare the balance
 * on screen with the server's account, also when a message is lost on the way, since the pool has
 * to be paid once in each case. Dialogs take a continuation, whose calls are counted to see that
 * the queue goes on.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl7.h"
#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "UI/Events/EventScreens7.h"
#include "UI/Slot/SideRoom.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;

class DatedPoolTest : public tools::GameTest {
protected:
    EventControl& events() { return EventControl::getInstance(); }
};

/// The dated pool's icon in the lobby's holder, once it shows there.
struct ShownIcon {
    // The holder is kept with the icon because the tests scale it and measure its contents.
    Ref<EventIconVesselInterface> holder;
    Ref<Node> icon;
};

ShownIcon datedPoolIcon(tools::Harness& game) {
    // The event is chosen before the lobby is entered. Holder and icon may appear some frames
    // later, so both are looked up again at each try, and an icon counts once it is in the scene.
    game.options.events = {7};
    game.toLobby();
    ShownIcon shown;
    game.waitUntil([&] {
        shown.holder = EventIconControl::getInstance().getVessel(1);
        shown.icon = shown.holder ? shown.holder->getIcon("EventIcon7") : Ref<Node>();
        return shown.icon && shown.icon->isInScene();
    });
    return shown;
}

bool within(const Rect& outer, const Rect& inner) {
    // Positions that went through scaling differ in their last digits; a hundredth of a unit is
    // not taken for sticking out.
    constexpr double kRounding = 0.01;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.right() <= outer.right() + kRounding && inner.top() <= outer.top() + kRounding;
}

// The countdown ticks by the icon's own timer, after the holder has fitted its texts in that frame: every frame draws
// the digits it shows within the room that the holder gave them, the frames of a tick to a wider time among them.
TEST_F(DatedPoolTest, ASmallHoldersCountdownKeepsWithinItsRoomInTheFrameOfEachTick) {
    const ShownIcon shown = datedPoolIcon(game);
    ASSERT_TRUE(shown.icon);
    const Ref<Label> timer = shown.icon->findDescendant<Label>("timer");
    ASSERT_TRUE(timer);
    // Small, with a room only as wide as the icon, which holds the countdown short of the size that reads: the room
    // sets its width.
    shown.holder->setScale(0.5);
    game.step();
    // The room is as wide as the icons themselves, which leaves the countdown no space to spare.
    const Rect room = side::iconsBox(*shown.holder);
    shown.holder->setTextRoom(room);
    game.step();
    // Guards the premise: a text much narrower than its room would fit after any tick and prove
    // nothing.
    ASSERT_GT(timer->worldBox().width, 0.9 * room.width) << "the room sets the countdown's width";
    // Twelve ticks pass a wider time or two, as ":51" to ":50".
    constexpr int kTicks = 12, kMostFrames = 60 * (kTicks + 1);
    int ticks = 0;
    std::string last = timer->text();
    for (int frame = 0; ticks < kTicks && frame < kMostFrames; ++frame) {
        game.step();
        // Measures in the very frame in which the text changed, before the holder has had another
        // frame to fit it.
        if (timer->text() == last) continue;
        last = timer->text();
        ++ticks;
        EXPECT_TRUE(within(room, timer->worldBox()))
            << last << " draws " << timer->worldBox().x << " to " << timer->worldBox().right() << " in " << room.x
            << " to " << room.right();
    }
    // Fails if the loop ran out of frames instead of ticks.
    EXPECT_EQ(ticks, kTicks);
}

// A press shrinks the icon's face until the touch ends: a holder that finds its room meanwhile measures the face at
// the size that it shows once let go.
TEST_F(DatedPoolTest, ThePressedIconIsMeasuredAtItsReleasedSize) {
    const ShownIcon shown = datedPoolIcon(game);
    ASSERT_TRUE(shown.icon);
    game.wait(1);
    // Measured untouched, as the size that the pressed icon must still report.
    const Rect released = side::iconsBox(*shown.holder);
    const Ref<Node> face = shown.icon->findDescendant("btn1");
    ASSERT_TRUE(face);
    game.press(face->worldBox().center());
    ASSERT_LT(face->scaleX(), 1) << "the press shrinks the face";
    const Rect pressed = side::iconsBox(*shown.holder);
    // The measure may not leave the face at full size, or the press would visibly end before the
    // touch does.
    EXPECT_LT(face->scaleX(), 1) << "and the measure leaves it pressed";
    EXPECT_DOUBLE_EQ(pressed.width, released.width);
    EXPECT_DOUBLE_EQ(pressed.x, released.x);
    EXPECT_DOUBLE_EQ(pressed.y, released.y);
    game.release();
    EXPECT_DOUBLE_EQ(face->scaleX(), 1);
}

TEST_F(DatedPoolTest, TheDayLabelsFollowTheCalendar) {
    struct Case {
        std::int64_t date;
        List<std::string> labels;
    };
    // The date is written as year, month and day in one number. The rows cross the end of a month
    // and of a year, and cover the endings: 21st, 22nd and 23rd, but 11th and 12th.
    const Case cases[] = {
        {20151124, {"Nov 24th", "Nov 25th", "Nov 26th"}},
        {20261130, {"Nov 30th", "Dec 1st", "Dec 2nd"}},
        {20261221, {"Dec 21st", "Dec 22nd", "Dec 23rd"}},
        {20261110, {"Nov 10th", "Nov 11th", "Nov 12th"}},
        {20261231, {"Dec 31st", "Jan 1st", "Jan 2nd"}},
        // A day the month lacks counts on into the next.
        {20261131, {"Dec 1st", "Dec 2nd", "Dec 3rd"}},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(EventIntroduce7::dayLabels(expected.date), expected.labels) << expected.date;
}

TEST_F(DatedPoolTest, ThePoolShortensOnlyAboveABillion) {
    // A missing or negative pool reads as $0. Exactly a billion is still written in full; one more
    // is shortened to two decimals.
    EXPECT_EQ(EventClaim7::poolText({}), "$0");
    EXPECT_EQ(EventClaim7::poolText(-5), "$0");
    EXPECT_EQ(EventClaim7::poolText(1'000'000'000), "$1,000,000,000");
    EXPECT_EQ(EventClaim7::poolText(1'000'000'001), "$1.00B");
    EXPECT_EQ(EventClaim7::poolText(2'500'000'000), "$2.50B");
}

TEST_F(DatedPoolTest, APlayerWhoHasNotPaidGoesToTheStoreAndTheQueueWaitsForIt) {
    game.toLobby();
    game.install("res/event/event7");
    // The record has no "status", so the dialog opens on the panel for a player who has not paid.
    events().setEvent(json(R"({"event": 7, "is_in_event": 1, "left_time": 3600})"));
    int calls = 0;
    EventControl7& dated = EventControl7::getInstance();
    dated.showEventStart(dated.getEvent(), events().call([&calls] { ++calls; }));
    game.waitFor("EventIntroduce7");
    game.wait(1);
    game.tap("nopay/goto_btn");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("EventIntroduce7"));
    // The store is open now and holds the continuation; calling it here would bring the next
    // pop-up up over the store.
    EXPECT_EQ(calls, 0);
    game.back();
    game.wait(2);
    EXPECT_EQ(calls, 1) << "the store hands the continuation on";
    EXPECT_TRUE(game.sees("EventIcon7"));

    // Changes the stored record, which the next dialog reads. With "pay" the same dialog shows its
    // other panel, whose button calls the continuation at once.
    events().getEvent(7).set("status", "pay");
    dated.showEventStart(dated.getEvent(), events().call([&calls] { ++calls; }));
    game.waitFor("EventIntroduce7");
    game.wait(1);
    game.tap("pay/goto_btn");
    game.wait(1.5);
    EXPECT_EQ(calls, 2) << "the paid panel only closes";
}

TEST_F(DatedPoolTest, TheCountdownClosesTheIntroduceDialogAndTheQueueGoesOn) {
    game.toLobby();
    game.install("res/event/event7");
    // Two seconds are left, so the wait of four below runs past the end of the event while its
    // dialog is open.
    events().setEvent(json(R"({"event": 7, "is_in_event": 1, "left_time": 2})"));
    int calls = 0;
    create<EventIntroduce7>(EventControl7::getInstance(), events().getEvent(7), events().call([&calls] {
        ++calls;
    }))->show();
    game.waitFor("EventIntroduce7");
    game.wait(4);
    EXPECT_FALSE(game.sees("EventIntroduce7"));
    EXPECT_EQ(calls, 1);
}

TEST_F(DatedPoolTest, ThePoolIsClaimedOnceAtTheLoginAfterTheEvent) {
    game.options.events = {7};
    game.toLobby();
    game.install("res/event/event7");
    // Four days take the clock past the end of the event, so that the next login brings the pool
    // to claim.
    game.skip(4 * 86400);
    game.restart();
    game.waitUntil(
        [this] {
            // The promotion may open first and would hold the claim back in the queue, so it is
            // closed on the way.
            if (game.sees("LobbyPromotionDialog/bg/btn_close")) game.tap("LobbyPromotionDialog/bg/btn_close");
            return game.sees("EventClaim7");
        },
        60);
    EXPECT_FALSE(events().getEvent(7)) << "the dialog keeps its own pool";
    game.wait(1);
    EXPECT_EQ(game.text("EventClaim7/coins"), "$2,000,000");
    // Empties the list of sent messages, so that the check below sees the claim alone.
    game.sent();
    game.tap("EventClaim7/collect_btn");
    // Back comes right after the collect and would claim a second time if the dialog still
    // listened.
    game.back();
    game.wait(5);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 7}])"));
    EXPECT_EQ(game.coins(), game.account().coins());

    game.restart();
    game.toLobby();
    game.wait(3);
    EXPECT_FALSE(game.sees("EventClaim7"));
    EXPECT_FALSE(events().getEvent(7)) << "a login without a pool leaves no record";
}

// The claim pays here without awaiting the server: one that the server never heard is listed again at the next login,
// whose balance takes back what was shown, and one whose answer was lost is not; either way the pool is paid once.
class DatedPoolClaimTest : public tools::GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DatedPoolClaimTest, AClaimThatTheServerMayNotHaveHeardIsPaidOnce) {
    {
        const bool heard = GetParam();
        game.options.events = {7};
        game.toLobby();
        game.install("res/event/event7");
        game.skip(4 * 86400);
        // Read from the server's account and not from the screen, since the two may differ until
        // the next login.
        const Coins before = game.account().coins();
        // Gives false when the time runs out instead of failing, because one of the two cases
        // expects no claim.
        const auto claimShown = [this](double timeout) {
            return game.tryUntil(
                [this] {
                    for (const char* close : {"LobbyPromotionDialog/bg/btn_close", "FreecoinsDialog/tuo/close"})
                        if (game.sees(close)) game.tap(close);
                    return game.sees("EventClaim7");
                },
                timeout);
        };
        game.restart();
        ASSERT_TRUE(claimShown(60));
        game.wait(1);
        // When heard, the server carries out the claim and its answer is dropped; otherwise the
        // request itself never takes effect. The client sees no answer in both cases.
        if (heard)
            game.link().loses = [](const Value& request, const std::vector<Value>&) {
                return request[1] == "collect_event_bonus";
            };
        else
            game.link().ignored.insert("collect_event_bonus");
        game.tap("EventClaim7/collect_btn");
        game.wait(5);
        // The link has to work again before the restart, whose login brings the true balance.
        game.link().loses = nullptr;
        game.link().ignored.clear();

        game.restart();
        // The pool is listed again exactly when the server did not hear of the claim; then it is
        // claimed a second time, now with success.
        EXPECT_EQ(claimShown(20), !heard);
        if (!heard) {
            game.wait(1);
            game.tap("EventClaim7/collect_btn");
            game.wait(5);
        }
        game.restart();
        game.toLobby();
        game.wait(3);
        EXPECT_FALSE(game.sees("EventClaim7"));
        // Two claims were shown in the unheard case, yet the account has gained 2,000,000 once.
        EXPECT_EQ(game.account().coins(), before + 2'000'000);
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

INSTANTIATE_TEST_SUITE_P(AnswerLostOrNeverHeard, DatedPoolClaimTest, ::testing::Bool());

TEST_F(DatedPoolTest, LoginsThatListThePoolBeforeItsClaimShowsPayItOnce) {
    game.toLobby();
    game.install("res/event/event7");
    // Two logins come in before any dialog is shown, as after a lost connection. Both list the
    // same pool of 900.
    for (int login = 0; login < 2; ++login)
        events().oncmd("login", json(R"({"event_list": [{"event": 7, "is_in_event": 0, "collect_pool": 900}]})"));
    LobbyControl& lobby = LobbyControl::getInstance();
    lobby.showDialog(true);
    game.waitFor("EventClaim7", 10);
    game.wait(1);
    const Coins before = game.coins();
    game.back();
    game.wait(4);
    // Starts the pop-ups again: a claim that was queued twice would show now and bring 1800
    // instead of 900.
    lobby.showDialog(true);
    game.wait(2);
    EXPECT_FALSE(game.sees("EventClaim7"));
    EXPECT_EQ(game.coins(), before + 900);
}

TEST_F(DatedPoolTest, APoolThatIsNoAmountIsNeitherShownNorPaid) {
    game.toLobby();
    game.install("res/event/event7");
    LobbyControl& lobby = LobbyControl::getInstance();
    const Coins before = game.coins();
    // Too large, far below zero, and a text in place of a number.
    for (const char* pool : {"100000000000000000", "-1e300", "\"x\""}) {
        SCOPED_TRACE(pool);
        events().oncmd(
            "login",
            json(fmt::format(R"({{"event_list": [{{"event": 7, "is_in_event": 0, "collect_pool": {}}}]}})", pool)));
        lobby.showDialog(true);
        game.wait(2);
        EXPECT_FALSE(game.sees("EventClaim7"));
        // Back would collect from a claim dialog that is open, so the unchanged balance shows that
        // none was there.
        game.back();
        game.wait(4);
        EXPECT_EQ(game.coins(), before);
    }
}

}
}
