// A round from its award to its credit, and what is left of it after a kill.

#include "Controllers/Events/EventControl.h"
#include "Model/Theme/JackpotTip.h"
#include "Model/Theme/ThemeModel1.h"
#include "Model/User.h"
#include "engine/audio/Audio.h"
#include "harness/Tapper.h"
#include "src/ThemeControls/SpinRig.h"

namespace casino {
namespace {

using tools::json;

// Plays rounds of free spins on four test machines and follows each round through its award,
// dialogs, spins, collect and credit. The recipes describe the machines, and the classes
// registered under the same ids give them their behaviour. A test queues forced results, starts
// one paid spin and then watches the controller: freespin is the number of spins left,
// free_spins_cache_cnt the number begun, and freewin the sum so far, which is empty outside a
// round. Later tests restart the game in mid-round and check the balance. Forced results and
// patches must be in place before the spin or entry that uses them.
constexpr int kPlain = 90211, kConfigured = 90212, kWithJackpot = 90213, kKeepsApplied = 90214;

// Each later machine takes over 90211 and states its differences. 90214 has none: it needs an id
// of its own because a class is registered by id.
constexpr const char* kRecipes = R"(
machine: 90211
title: Rounds
grid: 5x4
cell: 114x83
faces: 🍒 🍋
---
machine: 90212
like: 90211
files:
  free_spin.csb scale=0.625: use freeSpinScreens
---
machine: 90213
like: 90211
play:
  jackpot: {start: 500000000, step: 1500, bets: [1000, 5000, 20000]}
---
machine: 90214
like: 90211
)";

// Counts two hooks so that tests can tell how often they ran. The counters belong to the machine
// object, so they start at 0 again when a restart builds a new one.
class Plain : public ThemeModel1 {
public:
    int celebrations = 0;
    int counterSlideIns = 0;

protected:
    void init() override { ThemeModel1::init({.count = 10, .lines = 50}); }
    void after_superWin() override { ++celebrations; }
    void showFreeSpinNode(int spinsLeft, bool slideIn) override {
        // The bool adds 1 or 0, so a call that merely updates the number on the counter is not
        // counted.
        counterSlideIns += slideIn;
        ThemeModel1::showFreeSpinNode(spinsLeft, slideIn);
    }
};

/// Has dialogs of its own, its frame inside the reel layer, and several scatters on a reel.
class Configured final : public Plain {
    void init() override {
        Plain::init();
        const FreeSpinFrames frames{.in = {0, 30}, .inTime = 0.5, .out = {100, 112}};
        // One set of frames is passed three times, so the dialogs of this machine share the same
        // timing.
        freeSpinConfig = {getPic(""), getPic("free_spin"), frames, frames, frames};
    }
    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }
    void genSpecials() override { genSpecials_kmx(); }
    bool checkSpeedUp(int reel) const override { return checkSpeedUp_kmx(reel); }
    int getSpeedup(int reel) const override { return getSpeedup_kmx(reel); }
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        return animateItem_kmx(kind, pos, play);
    }
};

/// Keeps, as most models do, only a board that a result applied.
class KeepsApplied final : public Plain {
    // Names Theme explicitly to pass over whatever ThemeModel1 does here. The other machines keep
    // the behaviour of ThemeModel1.
    std::optional<SymbolMatrix> getRetsForFreespin() override { return Theme::getRetsForFreespin(); }
};

// These objects are built before any test runs. Plain serves two ids, and the jackpot of the
// second comes from its recipe alone.
const RegisterTheme<Plain> plain{kPlain};
const RegisterTheme<Configured> configured{kConfigured};
const RegisterTheme<Plain> withJackpot{kWithJackpot};
const RegisterTheme<KeepsApplied> keepsApplied{kKeepsApplied};

class FreeSpinRoundTest : public SpinRig {
protected:
    // Runs ahead of each test body, so the recipes are in the options before enterBare starts the
    // client.
    void SetUp() override { addRecipes(kRecipes); }

    /// Starts a paid spin that awards two free spins, the first of which adds one. Each of the four wins this much.
    void startRound(std::string_view win) {
        // The four entries are the paid spin, the two free ones and the one added: 1 + 2 + 1. Each
        // award brings its own trailing comma, so that the empty ones still give valid JSON, as in
        // {"win": 0, "extra": "1x"}.
        for (const char* award : {R"("free_spins": 2,)", R"("free_spins": 1,)", "", ""})
            game.force(json(fmt::format(R"({{{} "win": 0, "extra": "{}"}})", award, win)));
        // One spin is enough: the free spins that follow take the remaining forced results in
        // order.
        game.spin();
    }

    /// Taps through the round until the condition holds.
    void playUntil(const std::function<bool()>& condition) {
        game.tapper().begin(game.elapsed());
        // The condition is checked before a tap is made, so a dialog that the caller waits for is
        // still open on return.
        const auto tapAndCheck = [&] {
            if (condition()) return true;
            // No tap is made while the reels roll, since a tap on the spin button would stop them
            // early and change what the test sees.
            if (const auto point = ctl().spinning ? std::nullopt : game.tapper().next(game.elapsed())) game.tap(*point);
            return false;
        };
        game.waitUntil(tapAndCheck, 120);
    }

    // Asking takes all the sounds started since the last take, including those with other names.
    // Two questions about the same stretch of time therefore need one shared list, not two calls.
    static bool hasStarted(std::string_view sound) {
        return std::ranges::count(audio().takeStarted(), ctl().theme->getPic(fmt::format("audio/{}.mp3", sound))) > 0;
    }
};

TEST_F(FreeSpinRoundTest, AMachinesOwnDialogsStartLengthenAndCollectTheRound) {
    enterBare(kConfigured);
    const Coins bet = ctl().getCurTotalBet();
    startRound("1x");
    game.waitFor("btn_start");
    EXPECT_EQ(game.text("node_start/label_count"), "2");
    game.wait(1);
    game.tap("btn_start");

    game.waitFor("node_more");
    EXPECT_EQ(game.text("node_more/label_count"), "1");
    // Drops what has sounded up to now, so that the time below ends at an "s0" that starts after
    // the dialog appeared.
    audio().takeStarted();
    // Nothing is tapped between here and the collect button: the dialog for added spins has to
    // close by itself.
    EXPECT_NEAR(secondsUntil([] { return hasStarted("s0"); }), 2.9, 0.1);

    game.waitFor("btn_collect", 60);
    // The text counts free spins, 2 awarded and 1 added. The sum below also holds the win of the
    // paid spin, which makes four wins of one bet each.
    EXPECT_EQ(game.text("label_desc"), "IN 3 FREE GAMES");
    EXPECT_EQ(ctl().freewin, 4 * bet);
    game.wait(1);
    game.tap("btn_collect");
    game.waitUntil([] { return hasStarted("s4"); });
    expectSettled();
}

class StartSound : public FreeSpinRoundTest, public testing::WithParamInterface<int> {};

// The start dialog sounds "s2" once, whether the controller's own dialog shows or the machine's.
TEST_P(StartSound, TheStartDialogSoundsOnce) {
    enterBare(GetParam());
    const std::string award = ctl().theme->getPic("audio/s2.mp3");
    game.force(json(R"({"free_spins": 2, "win": 0})"));
    game.spin();
    // Clears the sounds of the entry and of the button, so the count covers the time from the spin
    // onwards.
    audio().takeStarted();
    game.waitUntil([] { return ctl().freewin.has_value(); });
    // Waits for a fixed time rather than for the first "s2", because a second one could follow it.
    game.wait(4);
    EXPECT_EQ(std::ranges::count(audio().takeStarted(), award), 1);
}

// The lambda names the cases Plain and Configured in place of the indices 0 and 1.
INSTANTIATE_TEST_SUITE_P(, StartSound, testing::Values(kPlain, kConfigured),
                         [](const auto& info) { return info.param == kPlain ? "Plain" : "Configured"; });

TEST_F(FreeSpinRoundTest, ALargeTotalIsCelebratedBetweenTheCollectAndTheCredit) {
    // Configured derives from Plain, so the reference to the base gives access to the counter.
    const Plain& machine = enterBare<Plain>(kConfigured);
    // The balance with the stake of the paid spin gone and no win added. It has to stay at this
    // value until the celebration is over.
    const Coins afterBet = game.coins() - ctl().getCurTotalBet();
    startRound("2x");
    playUntil([this] { return game.sees("btn_collect"); });
    game.wait(1);
    game.tap("btn_collect");
    game.wait(1);
    // A second after the tap, neither the sound of the credit nor the coins have come, so the
    // celebration stands between them and the collect.
    EXPECT_FALSE(hasStarted("s4"));
    EXPECT_EQ(game.coins(), afterBet);
    game.playOut();
    // Exactly one: the total of eight bets is celebrated, while the single wins of two bets are
    // not.
    EXPECT_EQ(machine.celebrations, 1);
    expectSettled();
}

// A tournament prize that comes while the collect dialog shows waits on top of the round's end, and hands on to it.
TEST_F(FreeSpinRoundTest, APrizeHeldAtTheRoundsEndLetsTheRoundBePaid) {
    enterBare(kConfigured);
    // The event must be running before the prize is pushed, since the prize names the same event
    // 4.
    EventControl::getInstance().setEvent(json(R"({"event": 4, "dk_is_in_event": true, "dk_left_time": 900})"));
    startRound("1x");
    playUntil([this] { return game.sees("btn_collect"); });
    game.push("event_other", json(R"({"event": 4, "type": 4, "collect_list": [
        {"dk_get_coins_id": 11, "coins": 50000, "dk_cur_rank": 300}]})"));
    game.step();
    EXPECT_FALSE(game.sees("EventClaim4"));
    game.wait(1);
    game.tap("btn_collect");
    game.waitFor("EventClaim4");
    game.wait(1);
    // The claim is still on screen here, yet the round is already closed and paid. The player need
    // not dismiss the claim to get the win.
    EXPECT_FALSE(ctl().freewin);
    expectSettled();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
}

TEST_F(FreeSpinRoundTest, AllScattersOfAReelCountAndTheFrameLiesUnderTheSymbols) {
    const Theme& machine = enterBare(kConfigured);
    EXPECT_EQ(machine.left->parent(), machine.spinLayer.as<Node>());
    // The frame's x is relative to the reel layer, so the layer's own x is added to get the
    // position outside it.
    EXPECT_NEAR(machine.spinLayer->x() + machine.left->x(), -50, 1e-6);

    // Read by column, the first reel holds one scatter and the second three, so four scatters lie
    // on just two reels.
    game.force(json(R"({"board": ["4 s 6 7 8", "5 s 7 8 9", "s 7 8 9 4", "7 s 9 4 5"], "free_spins": 1})"));
    game.spin();
    const std::vector<double> times = stopTimes();
    // The vector counts from 0, so this is the gap between the second and third reels. More than a
    // second means that the third was held back.
    EXPECT_GT(times[2] - times[1], 1);
    game.waitUntil([] { return ctl().freewin.has_value(); });
    EXPECT_NEAR(secondsUntil([this] { return game.sees("btn_start"); }), 3.1, 0.06);
    // Cells are given as reel and row, with row 1 at the bottom. This is the lowest scatter of the
    // second reel, back on its still picture when the dialog shows.
    EXPECT_EQ(machine.retCell({2, 1})->sprite->picture().name(), machine.getPic("i_s.png"));
}

TEST_F(FreeSpinRoundTest, ARefusedFreeSpinIsAskedForAgain) {
    enterBare(kPlain);
    startRound("1x");
    game.waitUntil([] { return ctl().freewin.has_value(); });
    // Takes the requests sent so far, so that the list read below begins with the first free spin.
    game.sent("batch_spin");
    // An empty list is a refusal of the next spin.
    game.reply("batch_spin", json(R"({"list": []})"));
    game.playOut();
    const Value requests = game.sent("batch_spin");
    // A request carries the spins left after it: 2 awarded less this one is 1. Had the refusal
    // used up a spin, the second request would say 0.
    EXPECT_EQ(requests[1]["free_spins"], 1);
    EXPECT_EQ(requests[2]["free_spins"], 1);
}

TEST_F(FreeSpinRoundTest, AnEntryWithNoFreeSpinLeftStartsNoPaidOne) {
    game.startBare();
    // Patched before the entry, whose reply it changes. The field is present but 0, which must not
    // count as a round to resume.
    game.patch("enter_theme", json(R"({"free_spins": 0, "bet": 100, "lines": 50})"));
    game.enter(kPlain);
    EXPECT_TRUE(game.sent("batch_spin").empty());
    EXPECT_FALSE(ctl().freewin);
}

/// A count of free spins beyond what any machine awards is a damaged one: neither an entry nor a spin starts a round
/// on it, the reply is logged as bad, and the game goes on at the server's balance.
class DamagedFreeSpins : public FreeSpinRoundTest, public testing::WithParamInterface<const char*> {
protected:
    long badReplies() {
        return std::ranges::count_if(
            game.log(), [](const std::string& line) { return line.find("bad reply") != std::string::npos; });
    }
};

TEST_P(DamagedFreeSpins, OnEntryStartNoRound) {
    game.startBare();
    // The parameter is text so that it goes into the reply unquoted, as a number.
    game.patch("enter_theme", json(fmt::format(R"({{"free_spins": {}, "bet": 100, "lines": 50}})", GetParam())));
    game.enter(kPlain);
    EXPECT_TRUE(game.sent("batch_spin").empty());
    EXPECT_FALSE(ctl().freewin);
    EXPECT_GT(badReplies(), 0);
}

TEST_P(DamagedFreeSpins, FromASpinStartNoRound) {
    enterBare(kPlain);
    game.patch("batch_spin", json(fmt::format(R"({{"free_spins": {}}})", GetParam())));
    game.force("lose");
    game.spin();
    game.waitUntil([&] { return game.atRest(); }, 60);
    EXPECT_EQ(ctl().freespin, 0);
    EXPECT_FALSE(ctl().freewin);
    EXPECT_GT(badReplies(), 0);
    // One more spin shows that the machine is still playable and that its balance agrees with the
    // server's.
    play();
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(, DamagedFreeSpins, testing::Values("1000000000", "1001", "-1"));

TEST_F(FreeSpinRoundTest, AResumedRoundCountsFromNothingAtItsOwnBetAndShowsTheJackpot) {
    enterBare(kWithJackpot);
    ctl().changeBet(2);
    const Bet bet = ctl().getCurBet();
    startRound("1x");
    // Stops in the second free spin once its win is known, so the sum is above 0 before the kill.
    playUntil([] { return ctl().free_spins_cache_cnt == 2 && ctl().winRet; });
    game.restart();
    game.open(kWithJackpot);
    // Nobody presses spin after the restart: the entry itself takes the round up again.
    game.waitUntil([] { return ctl().spinning; });
    // Zero, not empty: the round is open, but its sum leaves out what was won before the kill.
    EXPECT_EQ(ctl().freewin, 0);
    EXPECT_EQ(ctl().getCurBet(), bet);
    EXPECT_TRUE(ctl().theme->jackpot->isVisible());
    game.playOut();
    expectSettled();
}

TEST_F(FreeSpinRoundTest, AResumedRoundBeginsOnceAndDoesNotEndOnItsOwnFirstSpin) {
    enterBare(kKeepsApplied);
    startRound("1x");
    // The first free spin has ended and added its extra one: 2 - 1 + 1 = 2 are left.
    playUntil([] { return ctl().free_spins_cache_cnt == 1 && ctl().freespin == 2 && !ctl().spinning; });
    game.restart();
    game.open(kKeepsApplied);
    game.waitUntil([] { return ctl().free_spins_cache_cnt == 1 && ctl().winRet; });
    // The first result after the restart, which a machine that keeps applied boards could mistake
    // for the one from before the round.
    const SymbolMatrix firstFreeSpin = board();
    playUntil([] { return ctl().freespin == 0 && !ctl().freewin; });
    game.playOut();
    // The theme is fetched anew because the restart replaced it. One slide-in means that the
    // resumed round was opened once.
    EXPECT_EQ(dynamic_cast<const Plain&>(*ctl().theme).counterSlideIns, 1);
    EXPECT_NE(board(), firstFreeSpin);
    expectSettled();
}

// A moment at which to kill the game. The name becomes part of a test's name, so it holds letters
// only, and a lambda without captures fits the plain function pointer.
struct Stage {
    const char* name;
    bool (*reached)(const ThemeControl&);
};

// In order of play. Three free spins are begun in all, so a count of 3 marks the last, and two
// left after the first means that its extra spin has been added.
const Stage kStages[] = {
    {"AwardLanding", [](const ThemeControl& c) { return static_cast<bool>(c.rets); }},
    {"Announcement", [](const ThemeControl& c) { return c.freewin.has_value(); }},
    {"FirstSpinRolling", [](const ThemeControl& c) { return c.free_spins_cache_cnt == 1; }},
    {"Retrigger", [](const ThemeControl& c) { return c.free_spins_cache_cnt == 1 && c.freespin == 2; }},
    {"LastSpinRolling", [](const ThemeControl& c) { return c.free_spins_cache_cnt == 3; }},
    {"LastSpinLanding", [](const ThemeControl& c) { return c.free_spins_cache_cnt == 3 && c.rets; }},
    {"Collect", [](const ThemeControl& c) { return c.rets["is_free_spin_collected"] && !c.freeItem; }},
};

class AKilledRound : public FreeSpinRoundTest, public testing::WithParamInterface<std::tuple<Stage, int>> {};

TEST_P(AKilledRound, PlaysEachSpinOnceAndPaysItOnce) {
    const Stage stage = std::get<Stage>(GetParam());
    // Set before the client starts. With 3, one reply can carry results that the player has not
    // seen when the game is killed.
    game.options.batchSize = std::get<int>(GetParam());
    enterBare(kPlain);
    const Coins bet = ctl().getCurTotalBet();
    const Coins before = game.coins();
    // Four spins that win two bets each: the paid one, two free ones, and one that the first of those adds.
    game.force(json(R"({"free_spins": 2, "win": 0, "extra": "2x", "round": {"win": 0, "extra": "2x"}})"));
    // Meant for the first free spin. The others take their win from "round" above.
    game.force(json(R"({"free_spins": 1})"));
    game.spin();
    playUntil([&] { return stage.reached(ctl()); });
    game.restart();
    game.enter(kPlain);
    // The same sum at each stage: one stake out and eight bets in, a gain of seven. A lost spin
    // would leave it two bets short, one paid twice two bets over.
    EXPECT_EQ(game.coins(), before - bet + 4 * 2 * bet);
}

// Seven stages with two batch sizes give fourteen cases, named like Retrigger3.
INSTANTIATE_TEST_SUITE_P(, AKilledRound, testing::Combine(testing::ValuesIn(kStages), testing::Values(1, 3)),
                         [](const auto& test) {
                             return fmt::format("{}{}", std::get<0>(test.param).name, std::get<1>(test.param));
                         });

}
}
