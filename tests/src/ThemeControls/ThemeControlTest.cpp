#include "ThemeControls/ThemeControl.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/HeldCoins.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControlVip.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/WinLabel.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "server/Levels.h"
#include "src/ThemeControls/SpinRig.h"

namespace casino {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using tools::json;

constexpr int kKingGold = 10084;

class SpinTest : public SpinRig {
protected:
    ThemeControl& enter() {
        game.enter(kKingGold);
        game.sent();
        return ctl();
    }
};

TEST_F(SpinTest, OneRequestServesThreeSpinsAndABetChangeSaysWhereToGoOn) {
    game.options.batchSize = 3;
    ThemeControl& control = enter();
    game.sent("batch_spin");
    for (int spins = 0; spins < 3; ++spins)
        game.force("lose");
    game.spin();
    game.playOut();
    ASSERT_EQ(control.cacheSpins.size(), 2);
    game.spin();
    game.playOut();

    const Bet bet = control.getCurBet();
    EXPECT_EQ(
        game.sent("batch_spin"),
        Value::list({Value::map(
            {{"count", 3}, {"bet", bet}, {"bet_string", bet.toValue().asText()}, {"lines", 50}, {"free_spins", 0}})}));
    const Value shown = control.rets["spin_index"];
    EXPECT_EQ(game.db("spin_index"), Value::map({{"theme_id", kKingGold}, {"spin_index", shown}}));

    control.changeBet(1);
    play();
    EXPECT_EQ(game.sent("batch_spin")[1]["require_index"], shown.asInt() + 1);
    EXPECT_TRUE(game.sent("bug").empty());
}

// The server leaves a machine at a login, and answers no spin until the machine is entered again.
TEST_F(SpinTest, AMachineEnteredBeforeALoginSpinsNoMore) {
    ThemeControl& control = enter();
    const Coins before = game.coins();
    User::getInstance().oncmd("login", game.link().logInUnseen(json(R"({"duid": "rig"})")));
    control.toSpin();
    game.wait(1);
    EXPECT_TRUE(game.sent("batch_spin").empty());
    EXPECT_FALSE(control.spinning);
    EXPECT_EQ(game.coins(), before);
}

// The login after a dropped connection is on its way: a spin sent behind it would reach a server that has left the
// machine, and go unanswered.
TEST_F(SpinTest, AMachineStartsNoSpinWhileALoginIsOnItsWay) {
    ThemeControl& control = enter();
    game.link().latency = 3;
    game.sent("login");
    game.drop();
    game.waitUntil([this] { return !game.sent("login").empty(); }, 10);
    control.toSpin();
    game.wait(0.5);
    EXPECT_TRUE(game.sent("batch_spin").empty());
    EXPECT_FALSE(control.spinning);
    game.link().latency = 0;
    game.wait(25);
    EXPECT_TRUE(game.errors().empty()) << game.problems();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(SpinTest, TheReelsStopInTurnAndATapStopsThemTogether) {
    enter();
    game.force(json(R"({"board": ["4 5 6 7 8", "5 6 7 8 9", "6 7 8 9 4", "7 8 9 4 5"]})"));
    game.spin();
    EXPECT_NEAR(secondsUntil([] { return static_cast<bool>(ctl().rets); }), 0.6, 0.06);
    const auto at = [](double seconds) { return DoubleNear(seconds, 0.04); };
    EXPECT_THAT(stopTimes(), ElementsAre(at(0.25), at(0.6), at(0.95), at(1.3), at(1.65)));
    game.playOut();

    game.force("lose");
    game.spin();
    game.waitUntil([] { return static_cast<bool>(ctl().rets); });
    game.tap("spin");
    EXPECT_LT(stopTimes().back(), 0.1);
}

TEST_F(SpinTest, ReelsAfterANearMissAreKeptWaiting) {
    enter();
    game.force("near_miss");
    game.spin();
    const std::vector<double> times = stopTimes();
    EXPECT_NEAR(times[1] - times[0], 0.35, 0.04);
    EXPECT_GT(times[2] - times[1], 1);
}

TEST_F(SpinTest, StepsRunInTheirOrderAndOneMaySetAnEarlierOne) {
    ThemeControl& control = enter();
    std::vector<std::string> ran;
    for (const char* key : {"theme_deal_delay", "theme_deal_show", "after_bonus_game", "free_spins_game"}) {
        control.theme->defineStep(key, [&, key = std::string(key)](Value& result) {
            ran.push_back(key);
            result.erase(key);
            if (key == "after_bonus_game") result.set("theme_deal_delay", 0);
            control.theme->handOn(0.1);
        });
    }
    game.patch("batch_spin", json(R"({"free_spins_game": 1, "after_bonus_game": 1, "theme_deal_show": 0,
        "jackpot_game": 1, "win_slotstamp": [1], "event_game": {}, "blast": {}, "challenge": 1})"));
    play();
    EXPECT_THAT(ran, ElementsAre("theme_deal_show", "after_bonus_game", "theme_deal_delay", "free_spins_game"));
    EXPECT_TRUE(control.rets["jackpot_game"]); // it has no handler, and is passed over
}

TEST_F(SpinTest, ARefusedSpinCostsNothingAndEndsOnTheOldSymbols) {
    enter();
    play();
    const SymbolMatrix before = board();
    const Coins coins = game.coins();
    const double exp = User::getInstance().exp;
    for (const char* answer : {R"({"list": []})", R"({"list": [{"theme_id": 10084, "out_of_coins": 1}]})"}) {
        game.reply("batch_spin", json(answer));
        game.force("lose");
        game.spin();
        game.waitUntil([] { return !ctl().spinning; });
        game.wait(1);
        EXPECT_EQ(board(), before) << answer;
        EXPECT_EQ(game.coins(), coins) << answer;
        EXPECT_EQ(User::getInstance().exp, exp) << answer;
    }
    EXPECT_EQ(game.pref("out_of_coins_count"), 1);
}

// A spin that a feature owes takes no bet: a refusal of it gives back neither the stake nor the experience of the paid
// spin before it.
TEST_F(SpinTest, ARefusedUnpaidSpinGivesBackNothing) {
    enter();
    play();
    const Coins coins = game.coins();
    const double exp = User::getInstance().exp;
    for (const char* answer : {R"({"list": []})", R"({"list": [{"theme_id": 10084, "out_of_coins": 1}]})"}) {
        game.reply("batch_spin", json(answer));
        ASSERT_TRUE(ctl().spinUnpaid());
        game.waitUntil([] { return !ctl().spinning; });
        game.wait(1);
        EXPECT_EQ(game.coins(), coins) << answer;
        EXPECT_EQ(User::getInstance().exp, exp) << answer;
        EXPECT_EQ(ctl().freespin, 0) << answer;
    }
}

// A spin's win, jackpot or balance that is no amount is a damaged reply's: nothing is shown as won or paid, the
// balance stays the server's, and the next spin goes on.
TEST_F(SpinTest, ADamagedWinJackpotOrBalanceIsShownAsNothing) {
    ThemeControl& control = enter();
    for (const char* damaged :
         {R"({"jackpot_win": 1e19})", R"({"jackpot_win": -1})", R"({"total_win": 1e19})", R"({"total_win": -1})",
          R"({"total_win": "x"})", R"({"total_win": -1e300, "coins": -1e300})", R"({"coins": 1e19})"}) {
        SCOPED_TRACE(damaged);
        game.patch("batch_spin", json(damaged));
        play();
        EXPECT_EQ(control.rets["total_win"], 0);
        EXPECT_EQ(control.getFooter()->win->objString, 0);
        EXPECT_EQ(LoginControl::getInstance().maxWinCoins, 0);
        EXPECT_GE(User::getInstance().coins, 0);
        play();
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

// An entry whose balance is no amount leaves the player's balance as it was, so coins that a dialog holds are still
// its to pay, and the balance counts as not taken from the server.
TEST_F(SpinTest, AnEntryWhoseBalanceIsNoAmountLeavesHeldCoinsToTheirDialog) {
    game.toLobby();
    User& user = User::getInstance();
    HeldCoins held;
    held.hold(5000);
    const int taken = user.balancesTaken;
    const Coins before = user.coins;
    game.patch("enter_theme", json(R"({"coins": 1e300})"));
    enter();
    EXPECT_EQ(user.coins, before);
    EXPECT_EQ(user.heldCoins(), 5000);
    EXPECT_EQ(user.balancesTaken, taken);
    EXPECT_EQ(held.take(), 5000);
}

// A win line's number picks a payline and its count the cells: a damaged one is no win line, and an absent one reads
// as 0.
TEST(WinLines, ADamagedLineOrCountIsNoWinLine) {
    const struct {
        const char* win;
        std::optional<std::pair<int, int>> lineAndCount;
    } cases[] = {
        {R"({"line": 7, "count": 3})", std::pair{7, 3}},       {R"({"count": 3})", std::pair{0, 3}},
        {R"({"line": 1000000000, "count": 3})", std::nullopt}, {R"({"line": -1, "count": 3})", std::nullopt},
        {R"({"line": 7, "count": 2147483647})", std::nullopt}, {R"({"line": 7, "count": -1e300})", std::nullopt},
        {R"({"line": "x", "count": 3})", std::nullopt}};
    for (const auto& [win, lineAndCount] : cases) {
        const std::optional<WinLine> read = winLineOf(json(win));
        ASSERT_EQ(read.has_value(), lineAndCount.has_value()) << win;
        if (read) EXPECT_EQ(std::pair(read->line, read->count), *lineAndCount) << win;
    }
}

// A diamond's experience is a count of points: a damaged one adds none, and the level stays the server's.
TEST_F(SpinTest, ADamagedDiamondsExperienceAddsNone) {
    enter();
    for (const char* damaged : {"1e17", "-1e17", "\"x\""}) {
        SCOPED_TRACE(damaged);
        const int level = User::getInstance().level;
        game.patch("batch_spin", json(fmt::format(R"({{"diamond_exp": {}}})", damaged)));
        play(json(R"({"board": ["d 5 6 7 8", "5 d 7 8 9", "6 7 8 9 4", "7 8 9 4 5"], "win": 0})"));
        EXPECT_EQ(User::getInstance().level, level);
        EXPECT_LT(User::getInstance().exp, 1e12);
    }
}

// A diamond's label is sized for experience of a trillion and more, which a high level's bet earns: such a value is
// added whole for each diamond, so the player's experience agrees with the server's and no drift is reported.
TEST_F(SpinTest, ADiamondsLargeExperienceIsAddedForEachDiamond) {
    enter();
    const Value board = json(R"({"board": ["d 5 6 7 8", "5 d 7 8 9", "6 7 8 9 4", "7 8 9 4 5"], "win": 0})");
    const double first = User::getInstance().exp;
    play(board);
    const double perSpin = User::getInstance().exp - first;
    for (const std::int64_t perDiamond : {10'000'000'000LL, 1'000'000'000'000LL}) {
        SCOPED_TRACE(perDiamond);
        game.sent("bug");
        const auto server = roundToInt64(User::getInstance().exp + perSpin) + 2 * perDiamond;
        game.patch("batch_spin", json(fmt::format(R"({{"diamond_exp": {}, "experience": {}}})", perDiamond, server)));
        play(board);
        EXPECT_EQ(roundToInt64(User::getInstance().exp), server);
        EXPECT_TRUE(game.sent("bug").empty());
    }
}

TEST_F(SpinTest, TheWinOfTheAwardingSpinOpensTheRoundEvenWhenItIsCelebrated) {
    ThemeControl& control = enter();
    const Coins afterBet = game.coins() - control.getCurTotalBet();
    game.patch("batch_spin", json(R"({"5ofakind": 1})"));
    game.force(json(R"({"place": "3 s tall 4 reels 1-3", "free_spins": 2, "extra": "2x"})"));
    game.spin();
    game.waitUntil([&] { return control.freewin.has_value(); });
    EXPECT_EQ(control.freewin, control.rets["total_win"].asInt64());
    EXPECT_GT(control.freewin, 0);
    EXPECT_EQ(game.coins(), afterBet);

    game.sent("batch_spin");
    game.playOut();
    const Value requests = game.sent("batch_spin");
    EXPECT_EQ(requests[1]["free_spins"], 1);
    EXPECT_EQ(requests[requests.size()]["free_spins"], 0);
    expectSettled();
}

TEST_F(SpinTest, AKillInFreeSpinsResumesThemAndPaysOnce) {
    ThemeControl& control = enter();
    game.force("free_spins");
    game.spin();
    game.waitUntil([&] { return control.freewin.has_value(); });
    control.toSpin();
    game.waitUntil([&] { return control.free_spins_cache_cnt == 3; }, 120);
    game.restart();
    game.enter(kKingGold);
    EXPECT_FALSE(game.sent("batch_spin").empty());
    expectSettled();
}

TEST_F(SpinTest, HoldingTheButtonSpinsOnUntilTheNextPress) {
    ThemeControl& control = enter();
    for (int spins = 0; spins < 4; ++spins)
        game.force("lose");
    game.sent("batch_spin");
    game.press(game.centerOf("spin"));
    game.wait(0.7);
    game.release();
    game.waitUntil([&] { return control.rets && !control.spinning; });
    EXPECT_NEAR(secondsUntil([&] { return control.spinning; }), 0.9, 0.06);

    game.tap("spin");
    game.wait(10);
    EXPECT_FALSE(control.autoSpin);
    EXPECT_EQ(game.sent("batch_spin").size(), 2);
}

// A press on the stop button just before the reels land is released on a button that their win has turned off for a
// moment. Only a finger still down 0.6 s after the press turns auto-spin on.
TEST_F(SpinTest, ATapReleasedAsTheReelsLandIsNoHold) {
    ThemeControl& control = enter();
    const auto button = [this] { return game.find("spin").as<Control>(); };
    const auto toStopButton = [&] {
        game.force("win");
        game.spin();
        game.waitUntil([&] { return control.rets && button()->isTouchEnabled(); });
    };
    toStopButton();
    const double landsIn = secondsUntil([&] { return !button()->isTouchEnabled(); });
    game.playOut();

    for (const double held : {0.55, 0.65}) {
        toStopButton();
        game.wait(landsIn + 0.1 - held);
        game.press(game.centerOf("spin"));
        game.wait(held - 1.0 / 60);
        ASSERT_FALSE(button()->isTouchEnabled()) << "the reels have landed";
        game.release();
        game.wait(1);
        EXPECT_EQ(control.autoSpin, held > 0.6) << "held " << held << " s";
        if (control.autoSpin) control.enableAuto(false);
        game.playOut();
    }
}

TEST_F(SpinTest, TheServersExperienceWinsAndTheDifferenceIsReported) {
    enter();
    game.sent("bug");
    const double before = User::getInstance().exp;
    game.patch("batch_spin", Value::map({{"experience", before}}));
    play();
    EXPECT_EQ(User::getInstance().exp, before);
    const Value report = game.sent("bug")[1];
    EXPECT_EQ(report["type"], 2);
    EXPECT_EQ(report["scene"], "theme10084");
    EXPECT_THAT(report["desc"].asText(), testing::StartsWith(fmt::format("back{}_front", roundToInt64(before))));
}

TEST_F(SpinTest, ARespinThatTheMachineCannotResumeLeavesItPlayable) {
    game.toLobby();
    game.patch("enter_theme", json(R"({"respin_all_win": 500})"));
    enter();
    play();
    expectSettled();
}

TEST_F(SpinTest, TheSuperStarStepDoesWithoutItsBar) {
    enter().theme->star->removeFromParent();
    game.patch("batch_spin", json(R"({"super_stars": {"total_win": 500}})"));
    play();
    EXPECT_FALSE(ctl().rets["super_stars"]);
}

TEST_F(SpinTest, TheCommonJackpotsSymbolsPlayBeforeItsCelebration) {
    constexpr int kTakesPart = 10032;
    game.enter(kTakesPart);
    game.force(json(R"({"place": "5 a line", "jackpot": "100x", "win": 0})"));
    game.spin();
    game.waitUntil([this] { return game.showsPicture("commonJackpot/jackpot_1_5_"); });
    EXPECT_NEAR(secondsUntil([this] { return game.sees("zituo"); }), 3, 0.1);
    game.playOut();
    expectSettled();
}

TEST_F(SpinTest, TheAnswerToASpinLeftBehindStillBringsItsWin) {
    game.toLobby();
    enter();
    const Coins before = game.coins();
    game.force(json(R"({"place": "5 a line", "win": "20x"})"));
    game.link().latency = 2;
    game.spin();
    game.wait(0.3);
    game.tap("Header_Node/lobby");
    game.wait(4);
    ASSERT_EQ(game.scene(), "LobbyScene");
    EXPECT_GT(game.account().coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Its balance is the server's from before an hourly bonus collected in the lobby while it was on its way, and above
// ours by the win: the raise to it keeps the bonus, which was paid at the tap.
TEST_F(SpinTest, TheAnswerToASpinLeftBehindKeepsAnHourlyBonusCollectedBeforeIt) {
    game.toLobby();
    enter();
    play();
    game.force(json(R"({"place": "5 a line", "win": "20x"})"));
    game.link().latency = 8;
    game.spin();
    game.wait(0.3);
    game.tap("Header_Node/lobby");
    game.waitUntil([this] { return tools::isWithinReach(game.find("collect_regular")); });
    const Coins bonus = *LobbyFooterControl::getInstance().specialBonus;
    const Coins before = game.coins();
    game.tap("collect_regular");
    game.wait(12);
    game.link().latency = 0;
    ASSERT_EQ(game.sent("collect_special_bonus").size(), 1);
    EXPECT_GT(game.coins(), before + bonus);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The win that a late answer brought in the lobby is the player's: a restart keeps it.
TEST_F(SpinTest, ALateAnswersWinOutlivesARestart) {
    game.toLobby();
    enter();
    play();
    const Coins before = game.coins();
    game.force(json(R"({"place": "5 a line", "win": "20x"})"));
    game.link().latency = 2;
    game.spin();
    game.wait(0.3);
    game.tap("Header_Node/lobby");
    game.wait(4);
    game.link().latency = 0;
    const Coins won = game.coins();
    ASSERT_GT(won, before);
    game.restart();
    game.toLobby();
    EXPECT_EQ(game.coins(), won);
    EXPECT_EQ(game.account().coins(), won);
}

// An answer that never comes to a spin left behind: the relogin settles it, and the lobby goes on.
TEST_F(SpinTest, ALostAnswerToASpinLeftBehindIsSettledByTheRelogin) {
    game.toLobby();
    enter();
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "batch_spin"; };
    game.force("lose");
    game.spin();
    game.wait(0.3);
    game.tap("Header_Node/lobby");
    game.wait(1);
    game.link().loses = nullptr;
    ASSERT_EQ(game.scene(), "LobbyScene");
    game.wait(30);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_TRUE(game.errors().empty()) << game.problems();
    enter();
    play();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A result is never put on the reels before 0.6 s into the spin, nor later than its answer.
TEST_F(SpinTest, AResultLandsAtTheLaterOfItsAnswerAndTheSpinsLeastTime) {
    ThemeControl& control = enter();
    for (const auto& [latency, applied] : {std::pair{1.0, 1.0}, {0.2, 0.6}}) {
        control.cleanCacheSpins();
        game.link().latency = latency;
        game.force("lose");
        game.spin();
        EXPECT_NEAR(secondsUntil([&] { return static_cast<bool>(control.rets); }), applied, 0.05) << latency;
        game.link().latency = 0;
        game.playOut();
    }
}

TEST_F(SpinTest, TheBetStopsAtTheFirstGoesRoundFromTheTopAndMaxTakesWhatTheBalancePays) {
    ThemeControl& control = enter();
    control.initBet(Bet::of(1), List<Bet>{Bet::of(1), Bet::of(10), Bet::of(50), Bet::of(100)});
    const auto betAfter = [&](const std::function<void()>& press) {
        press();
        game.wait(0.1);
        return control.getBetIndexNum();
    };
    EXPECT_EQ(betAfter([&] { control.minusBet(); }), 1);
    EXPECT_EQ(betAfter([&] { control.changeBet(4); }), 4);
    EXPECT_EQ(betAfter([&] { control.changeBet(); }), 1) << "the first footer's bet button goes round";

    const int lines = control.getPayLine() + control.featurelines;
    for (const auto& [coins, index] : {std::pair{50 * lines, 3}, {100 * lines - 1, 3}, {lines - 1, 1}}) {
        User::getInstance().setCoins(coins);
        EXPECT_EQ(betAfter([&] { control.triggerMaxBet(); }), index) << coins;
    }
}

TEST_F(SpinTest, AnUnknownMachineLeadsBackToTheLobby) {
    game.toLobby();
    create<PlayScene>(424242)->run();
    game.wait(1);
    EXPECT_EQ(game.scene(), "LobbyScene");
}

TEST_F(SpinTest, APoorPlayerStartsAtABetThatLastsTenSpins) {
    ThemeControl& control = enter();
    const List<Bet> bets{Bet::of(1), Bet::of(10), Bet::of(50), Bet::of(100)};
    for (auto [coins, bet] : {std::pair{25'000, 50}, {50'000, 100}, {100, 100}}) {
        User::getInstance().setCoins(coins);
        control.initBet(Bet::of(100), bets);
        EXPECT_EQ(control.getCurBet(), Bet::of(bet)) << coins;
    }
}

// A damaged list never makes the machine spin for nothing: the server would not answer.
TEST_F(SpinTest, ABetOfZeroIsNeverAsked) {
    game.patch("login", json(R"({"bet_per_line": [0, 50, -10, 100], "default_bet": 0})"));
    ThemeControl& control = enter();
    EXPECT_EQ(control.unlockBets, (List<Bet>{Bet::of(50), Bet::of(100)}));
    game.spin();
    game.playOut();
    ASSERT_EQ(game.sent("batch_spin").size(), 1);
    EXPECT_EQ(game.received("batch_spin")["list"][1]["theme_id"], kKingGold) << "answered";

    for (const List<Bet>& damaged : {List<Bet>{Bet{}}, List<Bet>{Bet{}, Bet::of(-5)}}) {
        control.initBet({}, damaged);
        EXPECT_GT(control.getCurBet(), Bet{}) << "a list without a bet takes the smallest one";
    }

    // A fixed bet, as a tournament's, that came as 0.
    control.unlockBets = {Bet{}};
    const Coins before = game.coins();
    game.sent();
    control.toSpin();
    game.wait(1);
    EXPECT_TRUE(game.sent("batch_spin").empty());
    EXPECT_EQ(game.coins(), before);
    EXPECT_FALSE(control.spinning);
}

TEST_F(SpinTest, TheBetThatALevelOpensCanBeChosenAtOnce) {
    game.account().setLevel(2);
    ThemeControl& control = enter();
    game.account().record().set("experience", standin::levelStart(game.account().economy(), 3) - 1);
    const Bet top = control.unlockBets.back();
    play();
    EXPECT_EQ(User::getInstance().level, 3);
    ASSERT_GT(control.unlockBets.back(), top);
    EXPECT_EQ(User::getInstance().unlockBets.back(), control.unlockBets.back());

    control.triggerMaxBet();
    EXPECT_EQ(control.getCurBet(), control.unlockBets.back());
    play();
    expectSettled();
}

TEST(VipBets, AreSharesOfTheBalanceCutToTwoDigits) {
    EXPECT_EQ(Value(ThemeControlVip::getUnlockBets(12'345, 50)).toJson(), "[4.9,7.4,11,24,61,110]");
    EXPECT_EQ(Value(ThemeControlVip::getUnlockBets(0, 50)).toJson(), "[1,1,1,1,1,1]");
}

TEST(CoinDrift, ARepeatedDifferenceIsReportedAHundredTimesAndAnOldOneNeverAgain) {
    CoinDrift drift;
    int reports = 0;
    for (int spins = 0; spins < 150; ++spins)
        reports += drift.note(5) == CoinDrift::Verdict::Report;
    EXPECT_EQ(reports, 100);
    EXPECT_EQ(drift.note(7), CoinDrift::Verdict::Report);
    EXPECT_EQ(drift.note(5), CoinDrift::Verdict::Quiet);
    EXPECT_EQ(drift.note(0), CoinDrift::Verdict::Quiet);
}

}
}
