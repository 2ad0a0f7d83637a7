/*
 * Drives the level-up challenge, event 1, through the running game: a record goes in through
 * EventControl, and the checks read the dialogs, the icon, the balance and the stored event. Type
 * 0 records start a challenge and type 1 records report it won. Records delivered as a level-up
 * carry a continuation, whose calls the fixture counts to show that the level-up goes on exactly
 * once. The login case instead patches the record into the login's answer, so no continuation is
 * involved.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl1.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using tools::json;

class LevelChallengeTest : public tools::GameTest {
protected:
    void levelUp(const char* record) {
        EventControl::getInstance().handleEvent(json(record), owner->call([this] { ++resumed; }));
        // This half second is part of the later timings: a dialog has already been open that long
        // when levelUp returns.
        game.wait(0.5);
    }

    Owned<Node> owner = create<Node>();
    // Counts over the whole test, so a second level-up is expected to bring it to 2, not back to
    // 1.
    int resumed = 0;
};

TEST_F(LevelChallengeTest, ALevelUpStartsTheChallengeAndALaterOnePaysIt) {
    game.toLobby();
    game.install("res/event/event1");
    levelUp(R"({"event": 1, "type": 0, "pool": 30000000, "left_time": 86400})");
    ASSERT_TRUE(game.sees("EventDialog1_0"));
    EXPECT_EQ(game.text("di/time"), "24:00:00");
    game.wait(1);
    EXPECT_EQ(game.text("di/time"), "23:59:59");
    // The second tap comes with no wait, while the dialog may still be closing; resumed must still
    // be 1 afterwards.
    game.tap("Button_2");
    game.tap("Button_2");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("EventDialog1_0"));
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(game.sees("EventIcon1"));
    EXPECT_TRUE(EventControl1::getInstance().getEvent());

    const Coins before = game.coins();
    levelUp(R"({"event": 1, "type": 1, "pool": 30000000})");
    // The icon goes when the win arrives, before the prize is collected.
    EXPECT_FALSE(game.sees("EventIcon1"));
    // Two taps again, here against a double payment: the balance may rise by 30,000,000 once, not
    // by 60,000,000.
    game.tap("di/Button_1");
    game.tap("di/Button_1");
    game.wait(5);
    EXPECT_EQ(game.coins(), before + 30000000);
    EXPECT_FALSE(game.sees("EventDialog1_1"));
    EXPECT_EQ(resumed, 2);
    EXPECT_FALSE(EventControl1::getInstance().getEvent());
}

// The close button leaves the prize to nobody else: the dialog pays it as it goes.
TEST_F(LevelChallengeTest, AWonChallengesDialogClosedWithoutItsButtonPaysThePool) {
    game.toLobby();
    game.install("res/event/event1");
    const Coins before = game.coins();
    levelUp(R"({"event": 1, "type": 1, "pool": 30000000})");
    ASSERT_TRUE(game.sees("EventDialog1_1"));
    game.tap("Button_2");
    game.wait(2);
    EXPECT_FALSE(game.sees("EventDialog1_1"));
    EXPECT_EQ(game.coins(), before + 30000000);
    EXPECT_EQ(resumed, 1);
}

// The server paid the pool with the level that won it, so the login's balance holds it: the icon's tap pays it once,
// held back until then.
TEST_F(LevelChallengeTest, AWonChallengeThatCameWithTheLoginIsPaidOnceFromItsIcon) {
    constexpr Coins kPool = 2'000'000;
    game.toLobby();
    game.install("res/event/event1");
    game.account().addCoins(kPool);
    game.patch("login", json(R"({"event_list": [{"event": 1, "type": 1, "pool": 2000000, "left_time": 600}]})"));
    game.drop();
    game.waitFor("EventIcon1", 20);
    // The account already holds the 2,000,000, so the game must show that much less until the icon
    // is tapped.
    EXPECT_EQ(game.coins(), game.account().coins() - kPool);
    game.tap("EventIcon1/3");
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.sees("EventIcon1"));

    // A trip through a machine builds the lobby again, which must not bring back the icon of a
    // paid prize.
    game.enter(10084);
    game.leave();
    game.wait(1);
    EXPECT_FALSE(game.sees("EventIcon1")) << "the prize is the player's once";
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(LevelChallengeTest, TheStartDialogClosesWhenTheTimeRunsOut) {
    game.toLobby();
    game.install("res/event/event1");
    levelUp(R"({"event": 1, "type": 0, "left_time": 3})");
    // With levelUp's half second this makes 4 s, past the 3 s of the record.
    game.wait(3.5);
    EXPECT_FALSE(game.sees("EventDialog1_0"));
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(game.sees("EventIcon1"));
}

TEST_F(LevelChallengeTest, WithoutItsArtTheChallengeShowsNothingAndItsWinIsPaidAtOnce) {
    // No install here, unlike the other tests: the missing art is the case itself.
    game.toLobby();
    levelUp(R"({"event": 1, "type": 0, "left_time": 86400})");
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(EventControl1::getInstance().getLeftTime());

    const Coins before = game.coins();
    levelUp(R"({"event": 1, "type": 1, "pool": 30000000})");
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(game.coins(), before + 30000000);
    EXPECT_FALSE(game.sees("EventDialog1_1"));
}

struct RoomCase {
    int machine;
    bool shown;
};

class LevelChallengeRoomTest : public LevelChallengeTest, public ::testing::WithParamInterface<RoomCase> {};

// A frame that leaves no room for the icon keeps it out on a phone, also when the challenge starts inside the machine.
TEST_P(LevelChallengeRoomTest, AChallengeStartedInAMachineShowsItsIconOnlyWhereTheFrameLeavesRoom) {
    game.startBare({"res/event/event1"});
    game.enter(GetParam().machine);
    levelUp(R"({"event": 1, "type": 0, "left_time": 86400})");
    game.tap("Button_2");
    game.wait(1);
    EXPECT_EQ(game.sees("EventIcon1"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Machines, LevelChallengeRoomTest,
                         ::testing::Values(RoomCase{30030, false}, RoomCase{40010, false}, RoomCase{10084, true}),
                         [](const auto& info) { return std::to_string(info.param.machine); });

// On a tablet the side bar takes the icon of a challenge that a level-up starts inside the machine.
TEST_F(LevelChallengeTest, AChallengeStartedInAMachineOnATabletShowsItsIconInTheSideBar) {
    // Machine 30030 hides the icon on a phone, as the cases above show, so only the tablet
    // settings can explain it appearing here.
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare({"res/event/event1", "res/padBar"});
    game.enter(30030);
    levelUp(R"({"event": 1, "type": 0, "left_time": 86400})");
    game.tap("Button_2");
    game.wait(1);
    ASSERT_TRUE(game.sees("EventIcon1"));
    bool inBar = false;
    // Seeing the icon does not tell where it hangs, so this climbs from it through its parents
    // until the bar is found or the root is passed.
    for (Ref<Node> node = game.find("EventIcon1"); node && !inBar; node = node->parent())
        inBar = node->name() == "padBar";
    EXPECT_TRUE(inBar);
}

}
}
