/*
 * Checks a machine that pays a jackpot by the number of its symbols, and the match board on which
 * a player uncovers prizes. The rules are tested by handing the theme made-up replies and reading
 * the result it keeps: small wins move into the line total, while larger ones stay apart for the
 * dialog. The board gets a record that fixes what successive picks uncover and hands its outcome
 * back through a callback. The last test plays a real spin, because what it checks is the picture
 * left on the reels.
 */
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include "Model/Theme/SpinLayer.h"
#include "Themes_free/features/MatchBoard.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {
namespace {

constexpr int kZidedav = 40021;
constexpr Coins kTotalBet = 100'000;
constexpr const char* kPools = R"([1000, 2000, 3000, 4000, 5000])";

class CountedJackpotRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kZidedav);
        enter(R"({})");
    }

    // Enters with the given fields and the fixed pools. The single unlocked bet is the total
    // divided by the pay lines, so that the total bet comes to 100,000. It must be set before
    // `dealAboutBetChange`, which redraws the bars from it.
    void enter(const std::string& fields) {
        Value reply = tools::json(fields);
        reply.set("theme_jackpot_pool", tools::json(kPools));
        theme->adjustTheme(reply);
        ctl->unlockBets = {Bet::of(static_cast<double>(kTotalBet) / ctl->payline)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
    }

    std::string bar(int count) const {
        return theme->spinLayer->descendant<Label>(fmt::format("tip{}", count))->text();
    }
};

TEST_F(CountedJackpotRules, BarsShowTheMultipleOfTheBetAndThePoolUntilTheyAreShortened) {
    // A bar is its multiple of the total bet plus its own pool: 10 x 100,000 + 1,000 for five
    // symbols, 100 x 100,000 + 3,000 for seven and 3,000 x 100,000 + 5,000 for nine.
    EXPECT_EQ(bar(5), "$1,001,000");
    EXPECT_EQ(bar(7), "$10,003,000");
    EXPECT_EQ(bar(9), "$300,005,000");
    // Bar 1 is shortened from a billion on, bar 5 from ten trillion.
    enter(R"({"free_spins": 3, "spin_multiplier": 10000})");
    // The multiplier covers the pool as well as the bet: 1,001,000 x 10,000 is 10,010,000,000.
    EXPECT_EQ(bar(5), "$10.01B");
    EXPECT_EQ(bar(9), "$3,000,050,000,000");
}

TEST_F(CountedJackpotRules, ResumedFreeSpinsMultiplyTheBarsUntilTheyEnd) {
    enter(R"({"free_spins": 4, "spin_multiplier": 2})");
    EXPECT_EQ(bar(5), "$2,002,000");
    // The result that awards free spins keeps the bars as they are.
    take("1", R"({"win_lines": [], "free_spins": 8, "spin_multiplier": 3, "theme_jackpot_pool": [9, 9, 9, 9, 9]})");
    EXPECT_EQ(bar(5), "$2,002,000");
    theme->hideFreeSpinNode();
    // Only now do the new pools show, and without a multiplier: 10 x 100,000 + 9.
    EXPECT_EQ(bar(5), "$1,000,009");
}

TEST_F(CountedJackpotRules, FewerThanFiveArePaidWithTheLinesAndMoreByTheDialog) {
    struct Case {
        const char* board;
        const char* fields;
        Coins totalWin;
        bool dialog, symbolStep;
        int cells;
    };
    // With three or four symbols the jackpot is added to the total (1000 + 500, 1000 + 300) and
    // `jackpot_win` is removed, so it cannot be paid again by the dialog. With seven the total
    // stays at 1000 and the dialog keeps the win. In the last case the server's count of 6
    // outweighs the three symbols shown, yet only those three cells light.
    for (const auto& [board, fields, totalWin, dialog, symbolStep, cells] : {
             Case{"j j / j", R"({"win_lines": [], "total_win": 1000, "jackpot_win": 500, "jackpot_deal_show": 1})",
                  1500, false, true, 3},
             Case{"j / j j / j", R"({"win_lines": [], "total_win": 1000, "theme_jackpot_coins": 300})", 1300, false,
                  true, 4},
             Case{"j j j / j j j / j",
                  R"({"win_lines": [], "total_win": 1000, "jackpot_win": 9000, "jackpot_deal_show": 1})", 1000, true,
                  true, 7},
             Case{"j j j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 7000, "jackpot_win_data": 6})", 0, true,
                  false, 3},
         }) {
        SCOPED_TRACE(board);
        take(board, fields);
        EXPECT_EQ(ctl->rets["total_win"].asInt64(), totalWin);
        EXPECT_EQ(ctl->rets.has("jackpot_win"), dialog);
        EXPECT_EQ(ctl->rets.has("jackpot_deal_show"), symbolStep);
        EXPECT_EQ(ctl->rets["win_pos_list"].size(), cells) << "the jackpot symbols light with the winners";
    }
}

TEST_F(CountedJackpotRules, AWonBarStartsAgainFromItsMultiple) {
    take("j j j / j j j / j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 9000})");
    // The pool of 3,000 is gone from the won bar, while bar 8 still carries its 4,000.
    EXPECT_EQ(bar(7), "$10,000,000");
    EXPECT_EQ(bar(8), "$50,004,000");
}

TEST_F(CountedJackpotRules, RollingCellsOfTheOuterReelsShowNeitherScatterNorWild) {
    for (Symbol key : {Symbol("s"), Symbol("w")}) {
        SCOPED_TRACE(key.text());
        EXPECT_EQ(reelsWhere([&](int reel) { return dressed(key, {.col = reel, .index = 0}).key == key; }), "234");
    }
}

// A count from 1 to 15 is believed. Any other falls back to the three symbols shown, which is
// below five, so the 7000 joins the total instead of opening the dialog.
TEST_F(CountedJackpotRules, ACountTheWindowCannotHoldGivesWayToTheSymbolsShown) {
    struct Case {
        const char* count;
        bool dialog;
    };
    // Three symbols shown; the window holds 15 cells.
    for (const auto& [count, dialog] : {Case{"15", true}, Case{"16", false}, Case{"30000000", false},
                                        Case{"9223372036854775807", false}, Case{"-1", false}, Case{"0", false}}) {
        SCOPED_TRACE(count);
        take("j j j",
             fmt::format(R"({{"win_lines": [], "total_win": 0, "jackpot_win": 7000, "jackpot_win_data": {}}})", count));
        EXPECT_EQ(ctl->rets.has("jackpot_win"), dialog);
        EXPECT_EQ(ctl->rets["total_win"].asInt64(), dialog ? 0 : 7000);
    }
}

TEST_F(CountedJackpotRules, TheDialogCountsLongerForMoreSymbolsAndPaysAsItCloses) {
    // A count the window cannot hold counts as the seven symbols shown.
    for (const char* count : {"", R"(, "jackpot_win_data": 30000000)"}) {
        SCOPED_TRACE(count);
        take("j j j / j j j / j",
             fmt::format(R"({{"win_lines": [], "total_win": 0, "jackpot_win": 5000000{}}})", count));
        // Shared with the callback, so the flag outlives this pass of the loop even if the dialog
        // closes late.
        auto done = std::make_shared<bool>(false);
        const double start = game.elapsed();
        ASSERT_TRUE(theme->checkShowSelfJackpotDialog(5'000'000, theme->call([done] { *done = true; })));
        ASSERT_TRUE(game.tryUntil([done] { return *done; }, 20));
        // Shown after 2.5 s, counting from 0.8 s: 22 Fibonacci numbers and 165 even steps over 1 + 1 + 0.5 x 7 s,
        // each step two frames, so that the 186th, the first above 99 %, shows after 6.2 s; then 2.5 s and the 0.2 s
        // close.
        EXPECT_NEAR(game.elapsed() - start, 2.5 + 0.8 + 6.2 + 2.5 + 0.2, 0.1);
    }
}

class MatchBoardRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kZidedav);
    }

    void openBoard(const char* record) {
        create<MatchBoard>(*theme, look, tools::json(record), theme->call([this](MatchOutcome won) {
            outcome = won;
            handedBackAt = game.elapsed();
        }))->show();
        game.wait(0.6);
    }

    void tapTile(int tile) { game.tap(fmt::format("item_{}/zuanshi-2x", tile)); }

    bool marked(int prize, int mark) const {
        return quor::scene()->descendant(fmt::format("ret_{}", prize))->child(fmt::format("zs_{}", mark))->isVisible();
    }

    const MatchBoardLook look{};
    // Empty until the board hands back its result, which makes it the signal that the end reveal
    // is over.
    std::optional<MatchOutcome> outcome;
    double handedBackAt = 0;
};

TEST_F(MatchBoardRules, TheThirdMarkWinsAndTheBoardHandsItBackAfterTheEndReveal) {
    // Picks uncover `items` in order, whichever tile is tapped; the 17 `left_items` are for the
    // reveal at the end.
    openBoard(R"({"items": [3, 3, 3], "left_items": [1, 2, 4, 5, 6, 1, 2, 4, 5, 6, 1, 2, 4, 5, 6, 1, 2]})");
    tapTile(1);
    tapTile(2);
    EXPECT_FALSE(marked(4, 2)) << "a tap within half a second of the last is ignored";
    game.wait(0.6);
    // Tile 1 is already open. If tapping it started the half-second pause, the tap on tile 2 would
    // be ignored and tile 3 would bring only the second mark.
    tapTile(1);
    tapTile(2);
    game.wait(0.6);
    tapTile(3);
    const double third = game.elapsed();
    game.wait(0.7);
    EXPECT_TRUE(marked(4, 3));
    EXPECT_FALSE(marked(1, 1));
    ASSERT_TRUE(game.tryUntil([this] { return outcome.has_value(); }, 8));
    // The reveal turns one left tile every 0.1 s, so the hand-back comes 5.2 s after the third
    // tap.
    EXPECT_NEAR(handedBackAt - third, 0.8 + 17 * 0.1 + 2.4 + 0.3, 0.1);
    EXPECT_FALSE(outcome->foundWild);
    EXPECT_EQ(outcome->prize.changeKey, "10");
    EXPECT_EQ(outcome->prize.multiple, 2);
}

TEST_F(MatchBoardRules, AWildMarksEveryPrize) {
    // The wild gives each prize its first mark, so two more of the same item complete three.
    openBoard(R"({"items": [0, 6, 6], "left_items": [1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2]})");
    tapTile(5);
    game.wait(1.2);
    for (int prize : range(1, MatchBoard::kPrizes))
        EXPECT_TRUE(marked(prize, 1)) << prize;
    for (int tile : {6, 7}) {
        tapTile(tile);
        game.wait(0.6);
    }
    ASSERT_TRUE(game.tryUntil([this] { return outcome.has_value(); }, 8));
    EXPECT_TRUE(outcome->foundWild);
    EXPECT_EQ(outcome->prize.changeKey, "20");
    EXPECT_EQ(outcome->prize.multiple, 3);
}

// Plays the whole machine instead of calling the theme's rules directly.
class CountedJackpotReels : public tools::GameTest {};

// A scatter that may still make three hides its picture under the notice, which plays once on the cell and stays
// until the next spin: the notice draws the scatter under its ring, so that the landed scatters stay in view.
TEST_F(CountedJackpotReels, ANoticedScatterStaysInViewOnItsCell) {
    game.enter(kZidedav);
    game.wait(2);
    game.force("near_miss");
    game.spin();
    game.waitUntil([&] { return game.atRest(); }, 60);
    int notices = 0, parts = 0;
    for (const Value& shown : game.tree()) {
        const std::string picture = shown["picture"].asText();
        if (picture.find("tishi/tishi.json") != std::string::npos) ++notices;
        if (picture.find("tishi/parts/") != std::string::npos) ++parts;
    }
    EXPECT_EQ(notices, 2);
    // The scatter and the ring.
    EXPECT_EQ(parts, 2 * notices);
}

}
}
