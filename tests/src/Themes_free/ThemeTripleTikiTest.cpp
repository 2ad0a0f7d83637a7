/*
 * Checks a machine that lets the player choose the free spins on a board and pays a pool when its
 * bar is full. The first fixture plays the whole game through taps and restarts, comparing the
 * shown coins with the server's account to catch a prize paid twice or lost. The second hands
 * results straight to the theme, runs its theme_deal_show step, and reads the changed matrix or
 * the time the step took.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/NumberText.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kTripleTiki = 40022;

class TripleTikiTest : public tools::GameTest {
protected:
    // Looked up through the current scene on each call, so no reference is held across a restart.
    // A PlayScene must be showing.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    // Returns as soon as the button is there, which is before the board takes taps; a test that
    // makes the choice itself has to wait first.
    void openChoice() {
        game.enter(kTripleTiki);
        game.force("free_spins");
        game.spin();
        game.waitFor("huang/btn_start2");
    }
};

TEST_F(TripleTikiTest, TheChoiceAnswersOnceArmedAndGivesItsSpins) {
    openChoice();
    game.tap("huang/btn_start2");
    EXPECT_TRUE(game.sent("theme_fs_cmd").empty()) << "not before the board answers";
    game.wait(1.7);
    game.tap("huang/btn_start2");
    game.tap("lv/btn_start2");
    const Value sent = game.sent("theme_fs_cmd");
    ASSERT_EQ(sent.size(), 1) << "a second tap sends nothing";
    // The list counts from 1, so this is the first command sent. This button stands for value 3,
    // which brings the 5 free spins checked below.
    EXPECT_EQ(sent[1], Value::map({{"theme_id", kTripleTiki}, {"value", 3}}));
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(ctl().freespin, 5);
}

TEST_F(TripleTikiTest, AChoiceLeftOpenIsOfferedAgainAfterARestartAndPaysOnce) {
    openChoice();
    game.restart();
    // The entry taps through what was left open: the board again, and the free spins of its choice.
    game.enter(kTripleTiki);
    // No spins left means the chosen series was played to its end during the entry, so the second
    // restart has nothing to offer again.
    EXPECT_EQ(ctl().freespin, 0);
    EXPECT_EQ(game.coins(), game.account().coins());
    game.restart();
    game.enter(kTripleTiki);
    EXPECT_FALSE(game.sees("lv/btn_start2")) << "the choice was taken once";
}

TEST_F(TripleTikiTest, AFullBarOpensTheDialogThatPaysThePoolOnceAndEmptiesTheBar) {
    game.enter(kTripleTiki);
    game.force("tiki_jackpot");
    game.spin();
    game.waitFor("node_collect/btn_collect");
    const Value result = game.received("batch_spin")["list"][1];
    ASSERT_EQ(result["theme_jackpot_symbol_count"].asInt(), 50);
    const Coins pool = result["theme_jackpot_pool"].asInt64();
    ASSERT_LT(pool, 10'000'000);
    // It counts up for two seconds.
    game.wait(2.2);
    EXPECT_EQ(game.text("node_collect/label_coins"), "$" + FONTS::formatFull(pool));
    // Read before the collect, so that the gain can be measured from here.
    const Coins held = game.coins();
    game.tap("node_collect/btn_collect");
    game.tap("node_collect/btn_collect");
    game.waitUntil([&] { return !game.sees("node_collect/btn_collect"); });
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
    // A lower bound, since other wins may land after the collect too; a pool paid twice would show
    // as a difference from the server's account above.
    EXPECT_GE(game.coins(), held + pool) << "the pool lands once";
    game.restart();
    game.enter(kTripleTiki);
    EXPECT_EQ(game.received("enter_theme")["theme_jackpot_symbol_count"].asInt(), 0);
}

// The entry tip stays for fifteen seconds, so it lies on the pool bar it explains and leaves every cell free, on a
// phone and on a tablet.
TEST_F(TripleTikiTest, TheEntryTipLiesOnThePoolBarClearOfTheReels) {
    for (const bool tablet : {false, true}) {
        if (tablet) {
            game.options.edition = "orvane-ios";
            game.options.frameSize = {1024, 768};
            game.options.tablet = true;
            // The phone round has already started the game, so the tablet options are followed by
            // a restart.
            game.restart();
        }
        game.enter(kTripleTiki);
        game.wait(1);
        const Rect tip = game.find("frametip")->worldBox();
        const Rect bar = game.find("di2")->worldBox();
        // The point tested lies a quarter of the bar's width left of its centre; the tip need not
        // cover the whole bar.
        EXPECT_TRUE(tip.contains(bar.center() - Vec2{bar.width / 4, 0})) << tablet;
        for (int col = 1; col <= 5; ++col)
            for (int row = 1; row <= 3; ++row)
                EXPECT_FALSE(tip.intersects(ctl().theme->retCell({col, row})->worldBox())) << col << row << tablet;
    }
}

class TripleTikiRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kTripleTiki);
    }
};

TEST_F(TripleTikiRules, TheChosenTikisTurnWildOnReelsTwoToFive) {
    Value reply = tools::json(R"({"free_spins": 5, "theme_data": {"freespin_game_click_index": 2}})");
    // The choice has to reach the theme before the result does, as it decides which symbols the
    // step turns.
    theme->adjustTheme(reply);
    ctl->freespin = 5;
    ctl->freewin = 0;
    take("1 2 0 / 1 2 0 / 0 0 3 / 2 4 5 / 1 1 1", R"({"win_lines": [], "free_spins": 4})");
    runStep("theme_deal_show");
    const SymbolMatrix matrix = ctl->getRetMatrix();
    EXPECT_EQ(matrix[1], (SymbolList{1, 2, 0})) << "the first reel never turns";
    EXPECT_EQ(matrix[2], (SymbolList{"w", "w", 0}));
    EXPECT_EQ(matrix[3], (SymbolList{0, 0, 3})) << "choice 2 turns tikis 1 and 2 only";
    EXPECT_EQ(matrix[4], (SymbolList{"w", 4, 5}));
    EXPECT_EQ(matrix[5], (SymbolList{"w", "w", "w"}));
}

TEST_F(TripleTikiRules, OnlyAWinAboveFifteenTotalBetsAddsTheBigWinEffect) {
    // With one unlocked bet, and that one selected, the total bet is fixed for both rounds.
    ctl->unlockBets = {Bet::of(1)};
    ctl->bet = 1;
    const Coins totalBet = ctl->getCurTotalBet();
    // The limit itself adds no wait: exactly 15 total bets takes 0 s, and one coin more takes 3.3
    // s.
    for (const auto& [win, wait] : {std::pair{15 * totalBet, 0.0}, {15 * totalBet + 1, 3.3}}) {
        SCOPED_TRACE(win);
        take("3 4 5", fmt::format(R"({{"win_lines": [], "total_win": {}}})", win));
        EXPECT_NEAR(runStep("theme_deal_show"), wait, 0.05);
    }
}

}
}
