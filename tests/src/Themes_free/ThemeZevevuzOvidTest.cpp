/*
 * Checks the lucky jackpot feature: its prize table, its place among the steps after a spin, other
 * players' announcements, and the dialog that counts up a won prize. Most tests run on a rig,
 * where a table of multipliers and minimum bets is fed in through adjustTheme and a bet change
 * then redraws the panel. Time is stepped by the harness, so delays and counts are checked to
 * fractions of a second. A played game covers the skipping tap, and the last tests compare two
 * machines that share the feature.
 */
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/features/LuckyJackpot.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {
namespace {

constexpr int kZevevuzOvid = 10087;

class LuckyJackpotRules : public PlainMachineRig {
protected:
    // The table gives a multiplier for each count of 3 to 9 symbols, and the two minimum bets
    // belong to the lower and the upper group. The prizes expected below follow from these
    // numbers.
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kZevevuzOvid);
        Value reply = tools::json(R"({"theme_data": {"jackpot_mul_list": {"3": 5, "4": 10, "5": 20, "6": 50, "7": 100,
            "8": 200, "9": 500}, "min_total_bet": [300000, 1500000]}})");
        theme->adjustTheme(reply);
    }

    // Makes one bet whose lines add up to the total, then has the theme redraw its prizes. The
    // cast keeps the division from dropping a fraction when the paylines do not divide the total.
    void setTotalBet(Coins total) {
        ctl->unlockBets = {Bet::of(static_cast<double>(total) / ctl->payline)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
    }

    Ref<Node> panel() const { return theme->shakyNode->descendant("jackpot"); }
    std::string prize(int count) const { return panel()->child<Label>(fmt::format("label_{}", count))->text(); }
    // A visible tag means that its group is still locked: tag_right covers the lower group and
    // tag_left the upper one.
    bool locked(const char* tag) const { return panel()->child(tag)->isVisible(); }
};

// A prize is its multiplier times the total bet or the group's minimum, whichever is larger. At
// 299,970 three symbols still show 5 x 300,000 = 1,500,000, but locked; at 600,000 they show
// 3,000,000, while nine stay at 500 x 1,500,000 = 750,000,000. Reaching a minimum exactly unlocks
// its group.
TEST_F(LuckyJackpotRules, EachGroupPaysOnItsMinimumUntilTheBetReachesIt) {
    struct Case {
        Coins total;
        bool lowerLocked, upperLocked;
        const char* three;
        const char* nine;
    };
    for (const auto& [total, lowerLocked, upperLocked, three, nine] :
         {Case{300000, false, true, "1,500,000", "750,000,000"},
          {299970, true, true, "1,500,000", "750,000,000"},
          {600000, false, true, "3,000,000", "750,000,000"},
          {1500000, false, false, "7,500,000", "750,000,000"},
          {3000000, false, false, "15,000,000", "1,500,000,000"}}) {
        SCOPED_TRACE(total);
        setTotalBet(total);
        EXPECT_EQ(locked("tag_right"), lowerLocked);
        EXPECT_EQ(locked("tag_left"), upperLocked);
        EXPECT_EQ(prize(3), three);
        EXPECT_EQ(prize(9), nine);
        EXPECT_EQ(panel()->child<Label>("bet_right")->text(), "300,000");
    }
}

// Both boards carry the same jackpot data, so the 2 s between the waits come from the jackpot
// symbols on the board alone.
TEST_F(LuckyJackpotRules, TheSymbolStepWaitsForTheJackpotSymbols) {
    for (const auto& [board, wait] : {std::pair("j / 1 j", 2.7), {"1 / 2", 0.7}}) {
        SCOPED_TRACE(board);
        take(board, R"({"win_lines": [], "jackpot_win_data": 4})");
        ASSERT_TRUE(ctl->rets.has("jackpot_deal_show"));
        EXPECT_NEAR(runStep("jackpot_deal_show"), wait, 0.04);
    }
}

TEST_F(LuckyJackpotRules, AnAnnouncementOfThisMachinePassesFiveSecondsLater) {
    // Counts the visible tips among the siblings of the root node; one that is present but hidden
    // is left out.
    const auto shownTips = [this] {
        int shown = 0;
        for (const auto& child : theme->shakyNode->descendant("root")->parent()->children())
            if (Ref<Node>(child).as<LuckyJackpotTip>() && child->isVisible()) ++shown;
        return shown;
    };
    const Value announcement =
        tools::json(R"({"theme_id": 10087, "coins": 3000000, "cnt": 3, "player_data": [7001, 0, "Lucky Liz", ""]})");
    // Neither this announcement, which names no machine, nor the next, from another machine, may
    // ever bring a tip; either would upset the counts below.
    theme->dealThemeJpCmd(tools::json(R"({"coins": 1, "cnt": 3, "player_data": [1, 0, "Nobody", ""]})"));
    theme->dealThemeJpCmd(tools::json(R"({"theme_id": 10001, "coins": 1, "cnt": 3, "player_data": [1]})"));
    // Taking this call as 0 s, the second follows at 1 s. The tips then show from 5 to 8.5 s and
    // from 6 to 9.5 s. The checks fall at 4.9, 5.1, 6.1, 8.7 and 9.7 s and so find 0, 1, 2, 1 and
    // 0.
    theme->dealThemeJpCmd(announcement);
    game.wait(1);
    theme->dealThemeJpCmd(announcement);
    game.wait(3.9);
    EXPECT_EQ(shownTips(), 0);
    game.wait(0.2);
    EXPECT_EQ(shownTips(), 1);
    game.wait(1);
    EXPECT_EQ(shownTips(), 2) << "each announcement has its own tip";
    game.wait(2.6);
    EXPECT_EQ(shownTips(), 1) << "a tip passes in 3.5 s";
    game.wait(1);
    EXPECT_EQ(shownTips(), 0);
}

TEST_F(LuckyJackpotRules, TheDialogClosesByItselfWhateverThePrize) {
    // Opening 1.3 s, the count of three symbols over 4.5 s up to its first value above 99 %, the close 2.8 s. Each
    // value waits its whole share of the 4.5 s, in whole frames.
    const struct {
        Coins prize;
        // Whole frames are what make the times uneven: 0.1125 s is 6.75 frames at 60 a second, so
        // each value takes 7, and a prize of 40 counts for 280 frames instead of 270.
        double countFrames;
    } cases[] = {
        {40, 40 * 7},        // 40 values 0.1125 s apart
        {50, 50 * 6},        // 50 values 0.09 s apart
        {150, 135 * 2},      // 1 and 135 even steps of 1.11; the 135th shows 149
        {1'000'000, 153 * 2} // 19 Fibonacci numbers and 135 even steps; the 134th passes 990,000
    };
    for (const auto& [prize, countFrames] : cases) {
        SCOPED_TRACE(prize);
        // For 40 this gives 1.3 + 280 / 60 + 2.8, about 8.77 s; for 150 it gives 1.3 + 4.5 + 2.8 =
        // 8.6 s.
        const double whole = 1.3 + countFrames / 60 + 2.8;
        // Shared with the callback, which may still be held after this round of the loop has
        // ended.
        auto done = std::make_shared<bool>(false);
        const double start = game.elapsed();
        ASSERT_TRUE(theme->checkShowSelfJackpotDialog(prize, theme->call([done] { *done = true; })));
        // The extra second lets a slightly late close reach the closer check below, while a dialog
        // that never closes fails here.
        ASSERT_TRUE(game.tryUntil([done] { return *done; }, whole + 1))
            << "a small prize reaches its end without passing a rounded 99 %";
        EXPECT_NEAR(game.elapsed() - start, whole, 0.1);
    }
}

TEST(LuckyJackpotDialogCount, LastsBySymbolsAndStepsAtMostThirtyTimesASecond) {
    EXPECT_EQ(LuckyJackpotDialog::countSeconds(3), 4.5);
    EXPECT_EQ(LuckyJackpotDialog::countSeconds(9), 7.5);
    // A small prize counts through every whole value.
    const CountSteps small = LuckyJackpotDialog::countSteps(50, 3);
    EXPECT_EQ(small.size(), 50u);
    EXPECT_EQ(small.front(), 1);
    EXPECT_EQ(small.back(), 50);
    const CountSteps large = LuckyJackpotDialog::countSteps(9'000'000, 9);
    // At thirty a second, 7.5 s gives 225 steps; the 40 more are a margin. The last step must
    // still be the exact prize, however coarse the steps are.
    EXPECT_LE(large.size(), 30 * 7.5 + 40);
    EXPECT_EQ(large.back(), 9'000'000);
}

}
}

namespace casino {
namespace {

class LuckyJackpotGame : public tools::GameTest {};

// The first tap comes too early and must not be remembered either, as the amount is still short
// 1.5 s later. After 2.7 s skipping is allowed, but taps at heights 100 and 60 lie outside the
// middle and change nothing; the same point as at first then jumps to the full prize.
TEST_F(LuckyJackpotGame, TheCountSkipsOnlyOnceAllowedAndInTheMiddleOfTheScreen) {
    game.enter(10087);
    game.force("jackpot");
    game.spin();
    game.waitFor("coins_bg");
    // Four symbols at a total bet of 600,000: the table's 10 times the bet.
    const std::string prize = "$6,000,000";
    game.tap({400, 300});
    game.wait(1.5);
    EXPECT_NE(game.text("coins_bg/coins"), prize) << "no skip before 2.5 s";
    game.wait(1.2);
    for (const double y : {100.0, 60.0}) {
        game.tap({400, y});
        game.wait(0.1);
        EXPECT_NE(game.text("coins_bg/coins"), prize) << y;
    }
    game.tap({400, 300});
    game.wait(0.1);
    EXPECT_EQ(game.text("coins_bg/coins"), prize);
    // Once everything has played out, the balance on the screen must agree with the account,
    // although the count was cut short.
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}

namespace casino {
namespace {

constexpr int kRireVIVUvi = 10091;

class LuckyJackpotTwins : public PlainMachineRig {};

// At a total bet of 600,000 both machines show 5 x 600,000 for three symbols and keep the upper
// group locked. They differ in where the two parts of symbol 0 are anchored and in whether a wild
// plays its notice.
TEST_F(LuckyJackpotTwins, TheTwinsShareTheTableAndDifferInTheirBarAndSweep) {
    struct Case {
        int id;
        double lowerAnchor, upperAnchor;
        bool sweepsWilds;
    };
    for (const auto& [id, lower, upper, sweepsWilds] :
         {Case{10087, 17.0 / 60, 43.0 / 60, true}, {kRireVIVUvi, 0.2778, 0.7222, false}}) {
        SCOPED_TRACE(id);
        open(id);
        Value reply = tools::json(R"({"theme_data": {"jackpot_mul_list": {"3": 5, "4": 10, "5": 20, "6": 50,
            "7": 100, "8": 200, "9": 500}, "min_total_bet": [300000, 1500000]}})");
        theme->adjustTheme(reply);
        ctl->unlockBets = {Bet::of(600000.0 / ctl->payline)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
        const Ref<Node> panel = theme->descendant("jackpot");
        EXPECT_EQ(panel->child<Label>("label_3")->text(), "3,000,000");
        EXPECT_TRUE(panel->child("tag_left")->isVisible());

        // One reel, from index 1: the two parts of the tall symbol, then a wild. The tolerance of
        // 1e-4 is fine enough to tell 17 / 60, about 0.2833, from 0.2778.
        take("0_1 0_2 w", R"({"win_lines": []})");
        EXPECT_NEAR(theme->retCell({1, 1})->anthor, lower, 1e-4);
        EXPECT_NEAR(theme->retCell({1, 2})->anthor, upper, 1e-4);
        EXPECT_FALSE(theme->checkIsPlayNotify({1, 1}));
        EXPECT_EQ(theme->checkIsPlayNotify({1, 3}), sweepsWilds);
    }
}

TEST_F(LuckyJackpotTwins, EachTwinsCoinsFallFromItsOwnHeight) {
    struct Case {
        int id;
        /// Where the first coins stand on the screen as they start.
        double lowest, highest;
        double widest;
    };
    // The first model's start just above the screen; the sea's in a band from 500 to 510 across 860.
    for (const auto& [id, lowest, highest, widest] : {Case{10087, 450, 600, 800}, {kRireVIVUvi, 490, 510, 860}}) {
        SCOPED_TRACE(id);
        open(id);
        EXPECT_TRUE(theme->checkShowSelfJackpotDialog(1000, {}));
        std::vector<Ref<Node>> coins;
        // Goes down the whole tree but stops at a shower, whose direct children are the coins. It
        // is a std::function because a lambda cannot call itself by name.
        const std::function<void(Node&)> collect = [&](Node& node) {
            for (const auto& child : node.children()) {
                if (const auto shower = Ref<Node>(child).as<CoinShower>())
                    for (const auto& coin : shower->children())
                        coins.push_back(coin);
                else
                    collect(*child);
            }
        };
        game.waitUntil([&] {
            // Emptied at each poll, so the list holds just the coins of the moment the first ones
            // appear, before they have fallen far.
            coins.clear();
            collect(*quor::scene());
            return !coins.empty();
        });
        for (const Ref<Node>& coin : coins) {
            // A coin's position is relative to its shower, so it is taken through world space into
            // the scene's, where the limits are given.
            const Vec2 at = quor::scene()->toLocal(coin->parent()->toWorld(coin->position()));
            EXPECT_GE(at.y, lowest);
            EXPECT_LE(at.y, highest);
            EXPECT_GE(at.x, 0);
            EXPECT_LE(at.x, widest);
        }
        // The dialog stands on the scene, which outlives the machine here.
        for (const auto& child : quor::scene()->children())
            if (Ref<Node>(child).as<LuckyJackpotDialog>()) child->removeFromParent();
        game.wait(0.1);
    }
}

// Another player's jackpot passes over the prizes' table, not across the widgets in the corners beside it.
TEST_F(LuckyJackpotTwins, AnotherPlayersTipShowsOnlyOverThePrizesTable) {
    for (const int id : {10087, kRireVIVUvi}) {
        SCOPED_TRACE(id);
        open(id);
        const Rect table = drawnBox(*theme->descendant("jackpot"));
        // The doubled braces are literal ones for the JSON, and the single pair takes the
        // machine's id, without which the announcement would be passed over.
        theme->dealThemeJpCmd(tools::json(fmt::format(
            R"({{"theme_id": {}, "coins": 3000000, "cnt": 3, "player_data": [7001, 0, "Lucky Liz", ""]}})", id)));
        // Shown 5 s later, it leaves leftwards in its last half second.
        game.wait(5 + 3.3);
        Ref<Node> win;
        // Keeps the first tip found and takes its inner win node, the part that moves and is
        // clipped.
        theme->walk([&](Node& node) {
            if (!win && dynamic_cast<LuckyJackpotTip*>(&node)) win = node.descendant("win");
        });
        ASSERT_TRUE(win);
        const Rect box = drawnBox(*win);
        // The tip must already reach past the table's left edge. Otherwise the point tested next
        // would lie over the table and say nothing about clipping.
        ASSERT_LT(box.x, table.x);
        const double middle = box.y + box.height / 2;
        // Both points lie on the tip at half its height: one just inside its own left edge, beyond
        // the table, which must be cut off, and one just inside the table, which must still show.
        EXPECT_TRUE(win->isClippedAt({box.x + 1, middle}));
        EXPECT_FALSE(win->isClippedAt({table.x + 1, middle}));
    }
}

}
}
