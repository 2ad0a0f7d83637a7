/*
 * Tests the ladder quest of event 28 in two ways: by calling plain functions with fixed numbers,
 * and by running a whole game against a test server. A typical game test writes a progress into
 * the server's record and plays a forced losing spin, whose result carries the progress to the
 * EventControl28 singleton. It then reads that object's fields and compares the shown balance with
 * the account's. The event has to be listed before the lobby loads, and the art pack installed
 * before a machine is entered.
 */
#include "UI/Quests/BoxLadder.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Quests/EventControl28.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

#include <gmock/gmock.h>

#include <limits>

namespace casino {
namespace {

using tools::json;

constexpr int kLadderMachine = 40020;
// The name of the node inside each box, at index box - 1: box 3 is tapped as "egg_3/huang".
// pickToTheEnd reads one entry for each box up to kBoxes, so the table must not be shorter than
// that.
constexpr const char* kColours[] = {"hong", "huang", "huang", "hong", "lan", "hu", "zi", "zi", "hu", "lan"};

// The thresholds are inclusive. Pairs on both sides of 100'000, 260'000 and 1'000'000 pin this
// down: 259'999 still gives state 2, while 260'000 gives 3.
TEST(BoxLadderStateTest, TheFigureChangesAtItsThresholds) {
    const struct {
        std::int64_t progress;
        int state;
    } rows[] = {{0, 1},
                {99'999, 1},
                {100'000, 2},
                {259'999, 2},
                {260'000, 3},
                {550'000, 4},
                {999'999, 4},
                {1'000'000, 5},
                {5'000'000, 5},
                // A damaged progress below nothing: the figure has no state below the first, nor a box to hand.
                {-1, 1},
                {-1'000, 1},
                {std::numeric_limits<std::int64_t>::min(), 1}};
    for (const auto& row : rows)
        EXPECT_EQ(EventControl28::calcState(row.progress), row.state) << row.progress;
}

TEST(BoxLadderStateTest, ThePrizeIsInFullBelowTenMillionAndShortFromThere) {
    EXPECT_EQ(LadderCollect::prizeText(9'999'999, 0), "$9,999,999");
    EXPECT_EQ(LadderCollect::prizeText(10'000'000, 0), "$10M");
    EXPECT_EQ(LadderCollect::prizeText(2'000'000, 12), "$2,000,000 + 12 X");
}

class BoxLadderTest : public tools::GameTest {
protected:
    // A failed assertion here skips the test body, so the tests can use the panel without checking
    // it again.
    void SetUp() override {
        game.options.events = {standin::kBoxLadderEvent};
        game.toLobby();
        game.install("res/evt28");
        ASSERT_TRUE(EventControl28::isOpen());
        game.enter(kLadderMachine);
        ASSERT_TRUE(ladder().themePanel);
    }
    static EventControl28& ladder() { return EventControl28::getInstance(); }
    // Returned by value, but spinFrom relies on a set through it reaching the account's own
    // record.
    Value server() { return game.account().state("box_ladder"); }

    /// One losing spin from this server progress, played until its result has been handed over.
    void spinFrom(std::int64_t progress) {
        // The progress must be in place before the spin, since the server works out the spin's
        // report from it. The forced loss keeps winnings of the spin itself out of the balance.
        server().set("progress", progress);
        game.force("lose");
        game.spin();
        game.wait(4);
    }
    /// Picks the boxes in order until the collect screen shows; the number of picks made.
    int pickToTheEnd() {
        game.waitFor("egg_1", 40);
        game.wait(1.5);
        int picks = 0;
        // Each box gets one turn, and one that is not on screen is passed over without counting.
        // The loop stops early because an end can bring the collect button after a single pick.
        for (int box = 1; box <= EventControl28::kBoxes && !game.sees("collect_btn"); ++box) {
            const std::string name = fmt::format("egg_{}/{}", box, kColours[box - 1]);
            if (!game.sees(name)) continue;
            game.tap(name);
            ++picks;
            game.wait(2.6);
        }
        game.waitFor("collect_btn", 10);
        return picks;
    }
};

TEST_F(BoxLadderTest, AFillingSpinPlaysTheLadderAndItsPrizeIsPaidOnce) {
    spinFrom(950'000);
    // A copy, so that its prices and stars can still be read after the ladder has gone.
    const EventControl28::Game game_ = ladder().gameData;
    const int picks = pickToTheEnd();
    ASSERT_TRUE(ladder().gameCsb);
    const int level = ladder().gameCsb->currentLevel;
    // An item of 1 is a climb, and the figure starts on step 1. Two climbs and an end make level 3
    // in 3 picks; six climbs make level 7 in 6 picks, because no ending pick follows.
    const int climbs = std::count(game_.items.begin(), game_.items.end(), 1);
    EXPECT_EQ(level, climbs + 1) << "six climbs reach step 7, and an end keeps the step reached";
    EXPECT_EQ(picks, std::min(climbs + 1, 6));

    // The boxes that were not picked show the server's other outcomes.
    int revealed = 0;
    // A box with a key shows an outcome. Three picks and four left items should give seven such
    // boxes, capped at the number of boxes there are.
    for (int box = 1; box <= EventControl28::kBoxes; ++box)
        if (ladder().gameCsb->box(box).key) ++revealed;
    EXPECT_EQ(revealed, std::min(EventControl28::kBoxes, picks + game_.left_items.size()));

    game.wait(2.5);
    EXPECT_EQ(game.text("coinsLabel"), LadderCollect::prizeText(game_.price_list[level], game_.stars_list[level]));
    const Coins before = game.coins();
    // The second tap follows with no wait and must add nothing: the balance rises by one price and
    // then equals the account's, which has held the prize since the spin.
    game.tap("collect_btn");
    game.tap("collect_btn");
    game.wait(3);
    EXPECT_EQ(game.coins(), before + game_.price_list[level]);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(ladder().gameCsb) << "the ladder has gone";
    EXPECT_EQ(ladder().laotaoState, 1);
    EXPECT_EQ(server()["progress"].asInt(), 0);
    EXPECT_FALSE(game.sent("quest_rank").empty()) << "the rank is asked for when the game is armed";
    game.waitUntil([&] { return game.atRest(); }, 20);
}

// The server paid the prize with the spin, so the balance of a later entry holds it already: the game that waited
// goes with its visit, and the next one plays only its own.
TEST_F(BoxLadderTest, AGameLeftWaitingByAnEarlierVisitGivesWayToTheNextOnesOwn) {
    server().set("progress", 950'000);
    game.force("lose");
    game.spin();
    // Waits just until the game is armed, without spinFrom's fixed wait, so that the visit is left
    // while the start function is still held.
    game.waitUntil([] { return static_cast<bool>(ladder().gameStartFunc); }, 10);
    game.tap("Header_Node/lobby");
    game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 10);
    game.enter(kLadderMachine);
    EXPECT_FALSE(ladder().gameStartFunc);

    // This spin climbs without filling the ladder. If the earlier visit's game had survived, its
    // boxes would show up here.
    spinFrom(250'000);
    game.wait(10);
    EXPECT_FALSE(game.sees("egg_1")) << "the climb starts no game";
    EXPECT_EQ(ladder().laotaoState, 3);
    game.waitUntil([&] { return game.atRest(); }, 20);
    EXPECT_EQ(game.coins(), game.account().coins());

    spinFrom(950'000);
    pickToTheEnd();
    game.wait(2.5);
    game.tap("collect_btn");
    game.wait(3);
    EXPECT_FALSE(ladder().gameCsb);
    EXPECT_EQ(ladder().laotaoState, 1);
    EXPECT_EQ(game.coins(), game.account().coins());
    game.waitUntil([&] { return game.atRest(); }, 20);
}

TEST_F(BoxLadderTest, TheFigureClimbsOneBoxAtATimeAndNeverGoesDown) {
    // 250'000 alone is state 2; the spin lifts it to at least 260'000, so the target is 3. The
    // figure still stands at 1, which means two boxes must fly, one after the other.
    spinFrom(250'000);
    EXPECT_EQ(ladder().newLaotouState, 3);
    EXPECT_TRUE(ladder().flyingGift);
    game.wait(3);
    EXPECT_EQ(ladder().laotaoState, 2) << "the first box has been handed over, the second flies";
    game.wait(6);
    EXPECT_EQ(ladder().laotaoState, 3);
    EXPECT_FALSE(ladder().flyingGift);

    spinFrom(0);
    game.wait(3);
    EXPECT_EQ(ladder().laotaoState, 3) << "a lower report moves nothing during a visit";
    EXPECT_FALSE(ladder().newLaotouState);
}

TEST_F(BoxLadderTest, EveryMachineOfTheLadderPlaysItAndPaysOnce) {
    for (int machine : {30032, 40028}) {
        SCOPED_TRACE(machine);
        // SetUp has already entered a machine, so each pass leaves the current one first.
        game.leave();
        game.enter(machine);
        ASSERT_TRUE(ladder().themePanel);
        spinFrom(950'000);
        pickToTheEnd();
        game.wait(2.5);
        game.tap("collect_btn");
        game.wait(3);
        EXPECT_FALSE(ladder().gameCsb);
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

// Has no SetUp of its own, because BoxLadderTest's enters a machine directly and these machines
// must be reached by their tiles.
class BoxLadderLobbyTest : public tools::GameTest {};

// The lobby lists the ladder's machines first; each tile opens its machine with the panel, whose spins count.
TEST_F(BoxLadderLobbyTest, EachMachineOfTheLadderOpensFromItsTileWithThePanel) {
    game.options.events = {standin::kBoxLadderEvent};
    game.install("res/evt28");
    game.toLobby();
    for (const int machine : EventControl28::kActThemes) {
        SCOPED_TRACE(machine);
        game.waitFor(fmt::format("theme{}", machine), 10);
        // The pages take no touch while they fade in.
        game.wait(3);
        // A tile whose machine has no pack yet fetches it first, and a second tap opens it.
        game.tap(fmt::format("theme{}", machine));
        if (!game.tryUntil([&] { return game.scene() == "PlayScene"; }, 30)) {
            game.tap(fmt::format("theme{}", machine));
            game.waitUntil([&] { return game.scene() == "PlayScene"; }, 30);
        }
        game.playOut();
        const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
        ASSERT_TRUE(control);
        EXPECT_EQ(control->theme->themeid, machine);
        EXPECT_TRUE(EventControl28::getInstance().themePanel);
        game.account().state("box_ladder").set("progress", 250'000);
        game.force("lose");
        game.spin();
        game.wait(4);
        // The climb may still be running or already be over. The target is read while there is
        // one, and the figure's own state after that; both must say 3.
        EXPECT_EQ(EventControl28::getInstance().newLaotouState.value_or(EventControl28::getInstance().laotaoState), 3);
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
        if (game.tryUntil([&] { return game.sees("ADSExitDialog/di/close"); }, 2)) game.tap("ADSExitDialog/di/close");
        game.wait(0.5);
    }
}

TEST_F(BoxLadderTest, AnEntryWithoutAPanelArmsNoGame) {
    game.leave();
    game.enter(10084);
    EXPECT_FALSE(ladder().themePanel);
    Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    ASSERT_TRUE(control);
    // Emptied so that an "event_game" found below could come only from this call. The report is
    // handed over directly, with a progress that calcState puts in the last state and a bonus, so
    // the absent panel is what keeps the game from being armed.
    control->rets = Value::map();
    ladder().handleSpinEvent(*control, json(R"({"event": 28, "progress": 1000000, "bonus": {"items": [0]}})"));
    EXPECT_FALSE(control->rets["event_game"]);
}

}
}
