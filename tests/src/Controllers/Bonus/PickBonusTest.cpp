/*
 * Plays a slot machine's pick bonus from the forced spin that opens it to the payment of its win.
 * The fixture's steps build on one another: a trigger notes the balance, a start presses the
 * button, picks open numbered boxes, and the final check compares balance, account and report with
 * the noted amount. Some tests restart the game midway and see whether the bonus is resumed or
 * simply paid. Others build a bonus screen directly, to reach an event room's ids, the egg pick or
 * its result dialog.
 */
#include "Controllers/Bonus/BonusBaseControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Bonus/BonusControl.h"
#include "UI/Bonus/BonusDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "harness/GameTest.h"
#include "harness/Tapper.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;

constexpr int kGreece = 10001;
constexpr const char* kCollect = "collect_bonus_game_coins";

class PickBonusTest : public tools::GameTest {
protected:
    /// Spins into a bonus, and waits until its start button works.
    void trigger(const char* record, int machine = kGreece) {
        // The result is forced before the spin that uses it. It wins 0 itself, and the balance is
        // noted after the spin, so that a later gain can come from nothing but the bonus.
        game.enter(machine);
        game.force(json(R"({"place": "3 b line", "win": 0})").set("bonus", json(record)));
        game.spin();
        game.waitFor("button");
        game.wait(2.2);
        before = game.coins();
    }

    void start(const char* record) {
        trigger(record);
        game.tap("button");
    }

    // Opens one box by its number and waits until the reveal is over; a tap that comes sooner is
    // ignored.
    void pick(int box) {
        game.tap(fmt::format("tuo/{}", box));
        game.wait(1.05);
    }

    // The end page's button has the same name as the start button, so this must run after the
    // picks are done. The wait lets the button start to work, as in trigger().
    void collect() {
        game.waitFor("button");
        game.wait(2.2);
        game.tap("button");
    }

    // Lets the game run out, then holds the shown balance and the server's account against the
    // balance noted in trigger(). The single report guards against a win that is collected twice.
    // Lists of Value count from 1, so reports[1] is the first.
    void expectPaidOnce(Coins win) {
        game.playOut();
        game.wait(4);
        EXPECT_EQ(game.coins(), before + win);
        EXPECT_EQ(game.account().coins(), before + win);
        const Value reports = game.sent(kCollect);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[1], Value::map({{"bonus_game_id", 1}, {"bonus_game_coins", win}}));
    }

    // The noted balance outlives the restart, so a check after this still measures from the moment
    // before the bonus was played.
    void killAndReturn() {
        game.restart();
        game.open(kGreece);
    }

    // Answers the question whether to go on with a saved bonus: "play" resumes it, "beituo/close"
    // declines.
    void answerResume(std::string_view button) {
        game.waitFor("saved");
        game.wait(1);
        game.tap(button);
        game.wait(0.3);
    }

    // Works while the machine's scene is the current one.
    ThemeControl& control() { return *Scene::current().as<PlayScene>()->ctl; }

    // The balance after the triggering spin and before the bonus pays; expectPaidOnce() adds the
    // expected win to it.
    Coins before = 0;
};

TEST_F(PickBonusTest, OutcomesComeInTheirOrderOneAtATime) {
    // From two picks: 500 leaves 1; "2 picks" uses one and adds two, 1 - 1 + 2 = 2; 300 leaves 1
    // and brings the win to 800; "end" leaves 0.
    start(R"({"count": 2, "items": [500, "2 picks", 300, "end"]})");
    const struct {
        const char* picksLeft;
        const char* win;
    } after[] = {{"1", "$500"}, {"2", "$500"}, {"1", "$800"}, {"0", "$800"}};
    int box = 0;
    for (const auto& [picksLeft, win] : after) {
        game.tap(fmt::format("tuo/{}", ++box));
        // This tap falls into the reveal of the box before and must do nothing, or it would use up
        // an outcome. Box 12 is therefore still closed after the loop.
        game.tap("tuo/12");
        game.wait(1.05);
        EXPECT_EQ(game.text("pickCount"), picksLeft);
        EXPECT_EQ(game.text("bonusScene/coins"), win);
    }
    EXPECT_TRUE(game.sees("tuo/12"));
    game.wait(0.6);
    EXPECT_FALSE(game.sees("bonusScene"));
    collect();
    // A second press right after the collect must not report the win again.
    game.tap("button");
    expectPaidOnce(800);
}

TEST_F(PickBonusTest, AllPaysAndShowsTheRest) {
    // One pick of "all" ends the game and pays every amount in the list: 100 + 250 = 350. The
    // "end" among them is shown but adds nothing.
    start(R"({"count": 3, "items": ["all", 100, "end", 250]})");
    pick(5);
    game.wait(1.5);
    EXPECT_TRUE(game.showsText("$100") && game.showsPicture("end.png") && game.showsText("$250"));
    expectPaidOnce(350);
}

// A damaged record's prizes that are no amount add nothing to the win, however many "all" reveals.
TEST_F(PickBonusTest, PrizesThatAreNoAmountAddNothing) {
    game.enter(kGreece);
    Value items = json(R"(["all", 100, -5])");
    // A hundred times 1e17 is 1e19, more than a signed 64-bit integer holds (about 9.2e18), so
    // adding these up could not go unnoticed. With -5 left out as well, the 100 remains.
    for (int item = 1; item <= 100; ++item)
        items.push(1e17);
    game.force(json(R"({"place": "3 b line", "win": 0})").set("bonus", json(R"({"count": 1, "items": [100]})")));
    // The forced record is sound; the damaged list takes its place in the reply to the spin.
    game.patch("batch_spin",
               Value::map({{"bonus_game", Value::map({{"count", 3}, {"items", items}, {"bonus_game_id", 1}})}}));
    game.spin();
    game.waitFor("button");
    game.wait(2.2);
    before = game.coins();
    game.tap("button");
    pick(5);
    game.wait(1.5);
    EXPECT_EQ(game.text("bonusScene/coins"), "$100");
    game.playOut();
    EXPECT_EQ(game.sent(kCollect)[1]["bonus_game_coins"], 100);
}

TEST_F(PickBonusTest, TheFirstValueDecidesHowAllAreWritten) {
    // The first value is above a million, and so the 2500 after it is shortened as well.
    start(R"({"count": 2, "items": [1000001, 2500]})");
    pick(1);
    pick(2);
    EXPECT_TRUE(game.showsText("$2.5K"));
}

TEST_F(PickBonusTest, PicksBeyondTheLastBoxDoNotHoldTheGame) {
    // The board has twelve boxes, so thirteen picks can never be used up: 13 - 12 leaves 1. The
    // game has to end by itself and pay 12 x 10 = 120.
    start(R"({"count": 13, "items": ["12 of 10"]})");
    expectPaidOnce(120);
}

TEST_F(PickBonusTest, AnOutcomeCannotNameAPictureOutsideItsFolder) {
    // The outcome's text becomes a file name. Dots, slash and space have to go from "../e nd" for
    // it to end up as end.png in the bonus folder.
    start(R"({"count": 1, "items": ["../e nd"]})");
    pick(1);
    EXPECT_TRUE(game.showsPicture("bonusgame/end.png"));
}

TEST_F(PickBonusTest, AKillBetweenPicksResumesAndPaysOnce) {
    start(R"({"count": 3, "items": [500, 700, 900]})");
    pick(4);
    // No wait follows, so the restart cuts this pick off during its reveal.
    game.tap("tuo/5");
    killAndReturn();
    answerResume("play");

    // The pick that was cut off is played again.
    EXPECT_FALSE(game.sees("tuo/4"));
    EXPECT_TRUE(game.sees("tuo/5"));
    // One finished pick of three leaves 2 and a win of 500; the rest of the play adds 700 and 900,
    // which makes 2100.
    EXPECT_EQ(game.text("pickCount"), "2");
    EXPECT_EQ(game.text("bonusScene/coins"), "$500");
    expectPaidOnce(2100);
}

TEST_F(PickBonusTest, DecliningToResumePaysTheServersAmount) {
    // No box is opened before the kill, yet declining pays the whole record, 500 + 700 = 1200.
    start(R"({"count": 2, "items": [500, 700]})");
    killAndReturn();
    answerResume("beituo/close");
    EXPECT_FALSE(game.sees("bonusScene"));
    expectPaidOnce(1200);
}

TEST_F(PickBonusTest, AKillBeforeAnythingIsSavedPaysWithoutAsking) {
    trigger(R"({"count": 2, "items": [500, 700]})");
    // Replaces what is saved with a record of bonus 6, while the triggered one has the id 1. It
    // does not fit, so the question is not asked.
    LoginControl::getInstance().saveBonus(kGreece, json(R"({"bonus_game_id": 6, "times": 1, "items": [5]})"));
    killAndReturn();
    // Nothing is tapped here: the payment has to come on its own after the return.
    game.waitUntil([&] { return game.coins() != before; });
    EXPECT_FALSE(game.sees("saved"));
    expectPaidOnce(1200);
}

// A record of the same game that has no pick left, or fewer outcomes than picks, is paid without being offered.
class UnfitResumeTest : public PickBonusTest, public testing::WithParamInterface<const char*> {};

// What is paid is the triggered bonus, 500 + 700 = 1200, and not the win of 500 that the unfit
// record claims.
TEST_P(UnfitResumeTest, IsPaidWithoutAsking) {
    trigger(R"({"count": 2, "items": [500, 700]})");
    LoginControl::getInstance().saveBonus(kGreece, json(GetParam()));
    killAndReturn();
    game.waitUntil([&] { return game.coins() != before; });
    EXPECT_FALSE(game.sees("saved"));
    expectPaidOnce(1200);
}

// In turn: no pick left, no count of picks at all, and two picks with a single outcome to show.
INSTANTIATE_TEST_SUITE_P(PickBonusTest, UnfitResumeTest,
                         testing::Values(R"({"bonus_game_id": 1, "times": 0, "win": 500, "items": [700]})",
                                         R"({"bonus_game_id": 1, "win": 500, "items": [700]})",
                                         R"({"bonus_game_id": 1, "times": 2, "win": 500, "items": [700]})"));

TEST_F(PickBonusTest, AKillOnTheEndPageLosesNothing) {
    start(R"({"count": 1, "items": [500]})");
    pick(1);
    game.waitFor("button");
    // The end page is up, but its button has not been pressed, so the win is not collected yet
    // when the game stops.
    game.restart();
    game.enter(kGreece);
    expectPaidOnce(500);
}

// The pick scene is drawn for the phone's screen; on a tablet its backdrop goes on past the design area, so that
// neither the machine nor a black band shows between the header and the board, as it did above a new player's task bar.
TEST_F(PickBonusTest, OnATabletTheBackdropReachesTheHeader) {
    // The options come before start(), whose first step enters the game with them.
    game.options.edition = "orvane-ios";
    game.options.tablet = true;
    game.options.frameSize = tools::kTabletWindow;
    game.options.player = tools::Player::New;
    start(R"({"count": 1, "items": [500]})");
    game.wait(2);
    // The backdrop is the first child of the scene's node; the filling beyond the design area
    // hangs below it.
    const Ref<Node> backdrop = game.find("bonusScene").as<BonusScene>()->node->children().front();
    EXPECT_TRUE(backdrop->findChild<Node>("marginFill"));

    const Image frame = engine().capture();
    // The capture counts in pixels and the layout in design units. At 2 pixels a unit, for
    // instance, the header's 57 units end at row 114.
    const double pixels = frame.width() / quor::winSize().width;
    constexpr double kHeader = 57;
    const int headerBottom = static_cast<int>(kHeader * pixels);
    const int designTop = static_cast<int>((quor::winSize().height - quor::resSize.height - quor::winFixY()) * pixels);
    int black = 0;
    // Looks through the strip between header and design area, at every fourth row and eighth
    // column, which is enough to find a band.
    for (int y = headerBottom; y < designTop; y += 4)
        for (int x = 0; x < frame.width(); x += 8) {
            const auto& pixel = frame.at(x, y);
            black += pixel.r + pixel.g + pixel.b == 0;
        }
    EXPECT_EQ(black, 0);
}

// Runs the same bonus inside a round of free spins, where its win goes to the round's total first
// and reaches the balance with it.
class PickBonusInFreeSpinsTest : public PickBonusTest {
protected:
    /// Two free spins that win nothing, of which the first starts a bonus.
    void SetUp() override {
        game.enter(kGreece);
        // The "then" list holds the two free spins in their order. Apart from the bonus everything
        // wins 0, so the round's total is the bonus win alone.
        game.force(json(R"({"place": "3 s reels 1-3", "win": 0, "free_spins": 2, "round": {"win": 0}, "then": [
            {"place": "3 b line", "win": 0, "bonus": {"count": 2, "items": [500, 700]}}, {"win": 0}]})"));
        game.spin();
        game.wait(1);
        before = game.coins();
        playUntil("bonusScene");
    }

    void playUntil(std::string_view name) {
        // Taps wherever the tapper points until the named node shows, for at most 60 seconds. The
        // look comes before the tap, so that no tap lands on the bonus once it is there.
        game.tapper().begin(game.elapsed());
        game.waitUntil(
            [&] {
                if (game.sees(name)) return true;
                if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
                return false;
            },
            60);
    }
};

TEST_F(PickBonusInFreeSpinsTest, TheWinJoinsTheRoundsTotal) {
    pick(1);
    pick(2);
    collect();
    game.wait(0.3);
    // 500 + 700 is in the round's total, while the balance stands still until the round ends.
    EXPECT_EQ(control().freewin, 1200);
    EXPECT_EQ(game.coins(), before);
    // The round's total on the footer takes the bonus in; outside free spins the win flies to the balance instead.
    game.wait(0.5);
    EXPECT_EQ(control().footer->win->font->text(), "$1,200");
    expectPaidOnce(1200);
}

TEST_F(PickBonusInFreeSpinsTest, AResumedWinIsNotPaidAgainWithTheRound) {
    pick(1);
    killAndReturn();
    answerResume("play");
    // A win that was paid on resuming and again with the round's total would come to 2400.
    expectPaidOnce(1200);
}

TEST_F(PickBonusTest, AnEventRoomPlaysTheBonusOfItsMachineAndSavesUnderItsOwnId) {
    constexpr int kRoom = 70001;
    game.startBare({"theme_resource/theme10001"});
    // The room borrows the machine's art under an id of its own. It has to be in the list before
    // it can be built, and needs its control before the bonus starts.
    THEME_LIST().addRoom({.id = kRoom, .artId = kGreece});
    const Owned<Theme> room = THEME_LIST().build(kRoom);
    const auto ctl = create<ThemeControl>(*room);
    room->setControl(*ctl);
    startBonusGame(*ctl, json(R"({"bonus_game_id": 3, "count": 1, "items": ["end"]})"), {});
    game.wait(2.2);
    game.tap("button");
    pick(1);
    // Pictures come from the folder of the machine, 10001, but the saved game is filed under the
    // room, 70001, so that the two do not overwrite each other's record.
    EXPECT_TRUE(game.showsPicture("theme10001/bonusgame/end.png"));
    EXPECT_EQ(game.db("bonus_game_data70001")["bonus_game_id"], 3);
}

TEST_F(PickBonusTest, TheEggPickMultipliesItsWinAndGivesTheMachineBack) {
    // The amount equals what the egg pick below comes to: (300 + 500 + 1000) x 5 = 9000.
    start(R"({"count": 1, "items": [9000]})");
    game.install("theme_resource/theme0");
    const auto picks = game.find("bonusScene").as<BonusScene>();
    const auto eggs =
        create<BonusControl>(*picks->ctl, json(R"({"bonus_game_id": 1, "win": 300, "items": [500, 1000], "multiple": 5,
                              "left_items": [1000000, 1500000]})"),
                             *picks);
    // Egg 2 was opened earlier for the 300 already in the win, so it must be missing from the
    // board.
    eggs->removeCollectedItems(json(R"({"2": 300})"));
    eggs->push();
    game.wait(0.6);
    EXPECT_FALSE(game.sees("2"));
    // Two outcomes are left, so the third tap finds nothing to give. They go out in the order of
    // the taps, whatever the egg's number.
    for (const char* egg : {"1", "10", "5"})
        game.tap(egg);
    EXPECT_EQ(game.db("bonus_game_data10001")["collectedItems"], json(R"({"1": 500, "10": 1000})"));

    game.wait(4.5);
    EXPECT_TRUE(game.showsText("$1,000,000") && game.showsText("$1.5M"));
    EXPECT_FALSE(game.sees("dragon1"));
    game.wait(1.8);
    // The second dragon is tapped while the first is being revealed. Afterwards each of the three
    // multipliers must be on show exactly once.
    game.tap("dragon3");
    game.tap("dragon1");
    game.wait(2.2);
    for (const char* picture : {"2x.png", "3x.png", "5x.png"})
        EXPECT_EQ(std::ranges::count_if(game.tree(),
                                        [&](const Value& node) { return node["picture"].asText().ends_with(picture); }),
                  1);

    game.waitUntil([&] { return game.scene() == "PlayScene"; });
    game.step();
    // The egg pick ran over the pick scene, which is still open and would cover the machine's end
    // page.
    picks->removeFromParent();
    collect();
    expectPaidOnce(9000);
    // One more spin shows that the machine takes input again and that balance and account still
    // agree.
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PickBonusTest, TheEggDialogMultipliesItsAmountAndClosesOnce) {
    game.startBare();
    int closed = 0;
    Object owner;
    // The amount shows plain at first and multiplied half a second later: 1500 x 3 = 4500. Two
    // presses of back must still call the continuation once.
    create<BonusDialog>()->showResult(owner.call([&] { ++closed; }), 1500, 3);
    game.wait(1);
    EXPECT_EQ(game.text("zi"), "$1,500");
    game.wait(0.5);
    EXPECT_EQ(game.text("zi"), "$4,500");
    game.tap("back");
    game.tap("back");
    game.wait(0.5);
    EXPECT_EQ(closed, 1);
}

}
}
