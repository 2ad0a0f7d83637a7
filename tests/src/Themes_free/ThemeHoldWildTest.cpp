#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/HoldWild/HoldWildMachine.h"
#include "Themes_free/HoldWild/ThemeDazevurOdid.h"
#include "Themes_free/HoldWild/ThemeRiveduduVevuDevu.h"
#include "Themes_free/HoldWild/ThemeVeruvUrezo.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Label.h"
#include "harness/GameTest.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using hold_wild::ScatterRun;
using tools::json;

constexpr int kFlowers = 40042, kLanterns = 40045, kGorilla = 40072;

SymbolMatrix boardWithScattersOn(std::initializer_list<int> reels) {
    SymbolMatrix board = SymbolMatrix::filled(6, SymbolList::filled(4, 3));
    for (int reel : reels)
        board[reel][2] = "s1";
    return board;
}

// The run counts the reels from the first that each show a scatter; from two on, the reels after the first up to
// the one after the run wait, and never a seventh.
TEST(HoldWildRules, TheScatterRunWaitsForTheReelsAfterItsFirst) {
    const struct {
        std::initializer_list<int> scatters;
        int link_to;
        List<int> waited;
    } cases[] = {{{1, 2, 4}, 2, {2, 3}}, {{1}, 1, {}},        {{2, 3, 4, 5, 6}, 0, {}},
                 {{1, 3}, 1, {}},        {{1, 2}, 2, {2, 3}}, {{1, 2, 3, 4, 5, 6}, 6, {2, 3, 4, 5, 6}}};
    for (const auto& [scatters, link_to, waited] : cases) {
        const ScatterRun run = hold_wild::scatterRunOf(boardWithScattersOn(scatters));
        EXPECT_EQ(run.link_to, link_to);
        EXPECT_EQ(run.waitedReels(6), waited);
    }
    SymbolMatrix mixed = boardWithScattersOn({1});
    mixed[2][4] = "s3";
    mixed[3][1] = "s2";
    EXPECT_EQ(hold_wild::scatterRunOf(mixed).link_to, 3);
}

// The lantern twin's coins show three tenths of the line bet, the gorilla's the line bet itself; both short above 100.
TEST(HoldWildRules, CoinLabelsShowTheirShareOfTheLineBet) {
    EXPECT_EQ(hold_wild::coinLabelText(Bet::of(50), 0.3), "$15");
    EXPECT_EQ(hold_wild::coinLabelText(Bet::of(1000), 0.3), "$300");
    EXPECT_EQ(hold_wild::coinLabelText(Bet::of(100), 1), "$100");
    EXPECT_EQ(hold_wild::coinLabelText(Bet::of(20000), 1), "$20K");
}

TEST(HoldWildRules, MoneyRulesShortenAboveTheirOwnBounds) {
    EXPECT_EQ(veruv_urezo::poolText(100'000'000), "100,000,000");
    EXPECT_EQ(veruv_urezo::poolText(250'000'000), "250M");
    EXPECT_EQ(rivedudu_vevu_devu::coinText(10'000'000), "10,000,000");
    EXPECT_EQ(rivedudu_vevu_devu::coinText(42'500'000), "42.5M");
    EXPECT_EQ(dazevur_odid::moneyText(2'500'000), "2,500,000");
}

// Three flowers and a bar at 0.7: the girl walks for 1.15 s to 492.
TEST(HoldWildRules, TheGirlWalksLongerWithMoreFlowers) {
    EXPECT_DOUBLE_EQ(veruv_urezo::moveTime(3), 1.15);
    EXPECT_DOUBLE_EQ(veruv_urezo::moveTime(0), 0.7);
    EXPECT_DOUBLE_EQ(veruv_urezo::girlX(0.7), 492);
    EXPECT_DOUBLE_EQ(veruv_urezo::girlX(0), 100);
    EXPECT_DOUBLE_EQ(veruv_urezo::girlX(1), 660);
}

// Scatters on reels 1, 1 and 2 with three values: the two numbers of reel 1 fly together at 3.2 s, reel 2's at 4 s.
TEST(HoldWildRules, TheNumbersOfOneReelFlyTogether) {
    EXPECT_NEAR(dazevur_odid::numberFlightAt(3, 1, 1), 3.2, 1e-9);
    EXPECT_NEAR(dazevur_odid::numberFlightAt(3, 2, 1), 3.2, 1e-9);
    EXPECT_NEAR(dazevur_odid::numberFlightAt(3, 3, 2), 4.0, 1e-9);
}

class HoldWildPlay : public tools::GameTest {
protected:
    /// Spins the flower machine into this board, up to its start dialog.
    void openFlowerBoard(std::string_view board) {
        game.enter(kFlowers);
        game.force(json(fmt::format(R"({{"win": 0, "bonus": {}}})", board)));
        game.spin();
        game.waitFor("btn_start", 30);
        game.wait(2);
    }
    /// Starts the board and climbs lines 1 and 2 by their second and fourth flowers.
    void climbTwoLines() {
        game.tap("btn_start");
        game.wait(4);
        game.tap("gift_2");
        game.wait(5);
        game.tap("gift_9");
        game.wait(5);
    }
    /// Restarts, and plays on the saved board once its lines stand again.
    void resumeFlowerBoard() {
        game.restart();
        game.open(kFlowers);
        game.waitFor("saved", 30);
        game.tap("play");
        game.waitFor("total_label", 30);
        game.wait(4);
    }
    /// Taps a rising lantern, if one is well within reach.
    void catchRisingLantern() {
        if (!game.sees("bg_btn")) return;
        const Vec2 at = game.centerOf("bg_btn");
        if (at.y > 40 && at.y < 400) game.tap(at);
    }
    int lanternStep() { return game.db("bonus_game_data40045")["clicked_index"].asInt(); }
    Node& holdLayer() { return *game.find("theme").as<Theme>()->spinLayer->child("hold_layer"); }
    int heldCount() {
        int count = 0;
        for (const Ref<Node>& child : holdLayer().children())
            if (child->tag() != Node::kNoTag) ++count;
        return count;
    }
};

// The listed scatters turn wild on the start, stay through the series, and go with its collect. The flower machine
// reads the result as it comes; its twins read a held cell as a wild.
TEST_F(HoldWildPlay, ListedScattersAreHeldUntilTheSeriesEnds) {
    for (const int machine : {kFlowers, kGorilla}) {
        game.enter(machine);
        game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s2 . . .", ". . . . . .", ". . . . . ."],
                            "free_spins": 2, "win": 0})"));
        game.spin();
        game.waitFor("btn_start", 30);
        game.wait(2);
        EXPECT_EQ(heldCount(), 0) << machine;
        game.tap("btn_start");
        game.wait(3);
        EXPECT_EQ(heldCount(), 2) << machine;
        game.wait(4);
        EXPECT_EQ(heldCount(), 2) << machine;
        game.waitUntil([&] { return game.sees("btn_collect"); }, 120);
        game.wait(1);
        EXPECT_EQ(heldCount(), 0) << machine;
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

// A restart in the middle of the series: the entry puts the held wilds back at once, on their cells, and the series
// plays on with them.
TEST_F(HoldWildPlay, AnEntryInTheMiddleOfTheSeriesPutsTheHeldWildsBack) {
    game.enter(kGorilla);
    game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s2 . . .", ". . . . . .", ". . . . . ."],
                        "free_spins": 3, "win": 0})"));
    game.spin();
    game.waitFor("btn_start", 30);
    game.wait(2);
    game.tap("btn_start");
    game.wait(3);
    game.restart();
    game.open(kGorilla);
    game.waitUntil([&] {
        return game.sees("theme") && game.find("theme").as<Theme>()->ctl &&
               game.find("theme").as<Theme>()->ctl->freespin > 0;
    });
    EXPECT_EQ(heldCount(), 2);
    for (const Ref<Node>& held : holdLayer().children())
        EXPECT_EQ(held->tag() % 10, 3);
    game.playOut();
    EXPECT_EQ(heldCount(), 0);
    EXPECT_EQ(game.coins(), game.account().coins());
}

constexpr std::string_view kBoard = R"({"chosen_idx": 0, "bet": 1000, "theme_jackpot_pool": 200000,
    "items": [{"item_type": 2, "value": 5}, {"item_type": 3, "value": 0}, {"item_type": 2, "value": 10},
        {"item_type": 1, "value": 20}],
    "left_items": [{"item_type": 1, "value": 10}, {"item_type": 2, "value": 5}, {"item_type": 3, "value": 0},
        {"item_type": 1, "value": 30}, {"item_type": 1, "value": 10}, {"item_type": 2, "value": 5},
        {"item_type": 3, "value": 0}, {"item_type": 1, "value": 30}, {"item_type": 1, "value": 15},
        {"item_type": 2, "value": 5}, {"item_type": 3, "value": 0}, {"item_type": 1, "value": 40},
        {"item_type": 2, "value": 5}, {"item_type": 1, "value": 50}, {"item_type": 2, "value": 10}],
    "pays": 3500, "bonus_value": 3500})";

// After a restart in the middle of line 3, lines 1 and 2 are as they were with their total, and the game pays once.
TEST_F(HoldWildPlay, TheFlowerBoardResumesAtTheLineItStoppedOn) {
    openFlowerBoard(kBoard);
    climbTwoLines();
    EXPECT_EQ(game.db("bonus_game_data40042")["clicked_lines"], json("[2, 9]"));
    EXPECT_EQ(game.text("total_label"), "500");

    resumeFlowerBoard();
    EXPECT_EQ(game.text("total_label"), "500");
    game.tap("gift_12");
    game.wait(5);
    game.tap("gift_16");
    game.waitFor("btn_collect", 30);
    EXPECT_TRUE(game.db("bonus_game_data40042")["end_game"]);
    EXPECT_EQ(game.text("total_label"), "3,500");
    game.wait(2);
    game.tap("btn_collect");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// While the board shows, the back key does nothing: the player stays on the board in the machine.
TEST_F(HoldWildPlay, TheBackKeyDoesNotLeaveTheFlowerBoard) {
    openFlowerBoard(kBoard);
    game.back();
    game.wait(1);
    EXPECT_EQ(game.scene(), "PlayScene");
    game.tap("btn_start");
    game.wait(4);
    game.back();
    game.wait(3);
    EXPECT_EQ(game.scene(), "PlayScene");
    EXPECT_TRUE(game.sees("gift_2"));
}

// Style 2 climbs four lines to the pool; the server closes the list with a big arrow that is no pick.
constexpr std::string_view kTopBoard = R"({"chosen_idx": 1, "bet": 1000, "theme_jackpot_pool": 200000,
    "items": [{"item_type": 2, "value": 5}, {"item_type": 3, "value": 0}, {"item_type": 3, "value": 0},
        {"item_type": 3, "value": 0}, {"item_type": 3, "value": 0}],
    "left_items": [{"item_type": 1, "value": 10}, {"item_type": 2, "value": 5}, {"item_type": 3, "value": 0},
        {"item_type": 1, "value": 30}, {"item_type": 1, "value": 10}, {"item_type": 2, "value": 5},
        {"item_type": 3, "value": 0}, {"item_type": 1, "value": 30}, {"item_type": 1, "value": 15},
        {"item_type": 2, "value": 5}, {"item_type": 1, "value": 40}, {"item_type": 2, "value": 5},
        {"item_type": 1, "value": 50}],
    "pays": 200500, "bonus_value": 200500})";

// Only a fresh result loses its closing big arrow: a restart keeps the stored list, so the fourth line still wins the
// pool.
TEST_F(HoldWildPlay, TheFlowerBoardKeepsItsTrimmedListAcrossARestart) {
    openFlowerBoard(kTopBoard);
    climbTwoLines();
    EXPECT_EQ(game.db("bonus_game_data40042")["items"].size(), 4);

    resumeFlowerBoard();
    EXPECT_EQ(game.db("bonus_game_data40042")["items"].size(), 4);
    game.tap("gift_12");
    game.wait(5);
    EXPECT_FALSE(game.db("bonus_game_data40042")["end_game"]);
    game.tap("gift_16");
    game.waitFor("btn_collect", 30);
    EXPECT_TRUE(game.db("bonus_game_data40042")["end_game"]);
    EXPECT_TRUE(game.sees("01_Copy_Copy"));
    EXPECT_FALSE(game.sees("01_Copy"));
    game.wait(2);
    game.tap("btn_collect");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The entry tip stays eight seconds, so it lies on the bar it explains, between its coin and the pool, and leaves every
// cell free, on a phone and on a tablet; a pool in full up to ten million still shows beside it.
TEST_F(HoldWildPlay, TheGorillaEntryTipLiesOnItsBarClearOfTheReelsAndThePool) {
    for (const bool tablet : {false, true}) {
        if (tablet) {
            game.options.edition = "orvane-ios";
            game.options.frameSize = {1024, 768};
            game.options.tablet = true;
            game.restart();
        }
        game.enter(kGorilla);
        game.find("theme").as<rivedudu_vevu_devu::ThemeRiveduduVevuDevu>()->toNum(9'999'999, 0, false);
        game.wait(1);
        const Rect tip = game.find("frametip")->worldBox();
        const Rect bar = game.find("loading_bar")->worldBox();
        EXPECT_TRUE(tip.contains(bar.center() - Vec2{bar.width / 4, 0})) << tablet;
        EXPECT_EQ(game.text("jackpot_counts"), "$9,999,999");
        EXPECT_FALSE(tip.intersects(game.find("jackpot_counts")->worldBox())) << tablet;
        const ThemeControl& control = *Scene::current().as<PlayScene>()->ctl;
        for (int col = 1; col <= 6; ++col)
            for (int row = 1; row <= 4; ++row)
                EXPECT_FALSE(tip.intersects(control.theme->retCell({col, row})->worldBox())) << col << row << tablet;
        game.wait(5);
        EXPECT_TRUE(game.sees("frametip")) << tablet;
        game.wait(4);
        EXPECT_FALSE(game.sees("frametip")) << tablet;
    }
}

// The running multiplier is 1 and the picks' steps, whatever their sign; a resumed game opens the same boxes again.
TEST_F(HoldWildPlay, TheBoxPickResumesWithItsPicksAndPaysTheServersMultiple) {
    game.enter(kGorilla);
    game.force(json(R"({"win": 0, "bonus": {"bonus_value": 1000, "items": [2, -1, 3, 4], "multiple": 9,
                        "left_items": [1, 2, 5, -2, 1, 3], "pays": 9000}})"));
    game.spin();
    game.waitFor("box_1", 30);
    game.wait(1);
    for (const char* box : {"box_4/close", "box_7/close", "box_2/close"}) {
        game.tap(box);
        game.wait(1);
    }
    EXPECT_EQ(game.db("bonus_game_data40072")["clickBoxs"], json("[4, 7, 2]"));
    EXPECT_EQ(game.text("endNum"), "X7");

    game.restart();
    game.open(kGorilla);
    game.waitFor("saved", 30);
    game.tap("play");
    game.waitFor("endNum", 30);
    game.wait(1);
    EXPECT_EQ(game.text("endNum"), "X7");
    EXPECT_EQ(game.text("box_7/num"), "X1");
    EXPECT_TRUE(game.sees("box_7/keep"));
    game.tap("box_9/close");
    game.waitFor("btn", 30);
    game.wait(1);
    EXPECT_EQ(game.text("endNum"), "X11");
    EXPECT_EQ(game.text("bonus"), "X9");
    EXPECT_EQ(game.text("total"), "9,000");
    game.tap("btn");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Two scatters on reel 1 and one on reel 2 award 5, 3 and 2: each number starts at its cell, moved into the scene by
// (138.75, 72.5); those of reel 1 reach the panel together, and that of reel 2 0.8 s later.
TEST_F(HoldWildPlay, TheLanternScattersAwardTheirSpinsReelByReel) {
    game.enter(kLanterns);
    game.force(json(R"({"board": ["s1 . . . . .", "s1 s2 . . . .", "3 3 . . . .", "3 3 . . . ."],
                        "free_spins": 10, "win": 0})"));
    game.patch("batch_spin", json(R"({"free_spin_data": [5, 3, 2]})"));
    game.spin();
    auto& machine = *game.find("theme").as<dazevur_odid::ThemeDazevurOdid>();
    std::optional<Vec2> firstNumber;
    List<int> counts{0};
    List<double> times;
    game.waitUntil(
        [&] {
            if (!firstNumber)
                for (const Ref<Node>& child : machine.children())
                    if (const Ref<Label> label = child.as<Label>(); label && label->text() == "5")
                        firstNumber = label->position();
            if (machine.panelCount() != counts.back()) {
                counts.push(machine.panelCount());
                times.push(game.elapsed());
            }
            return game.sees("btn_start");
        },
        30);
    ASSERT_GE(counts.size(), 3);
    EXPECT_EQ(counts[counts.size() - 1], 8);
    EXPECT_EQ(counts.back(), 10);
    EXPECT_LT(times[times.size() - 1] - times[1], 0.05);
    EXPECT_NEAR(times.back() - times[times.size() - 1], 0.8, 0.05);
    ASSERT_TRUE(firstNumber);
    const Vec2 top = machine.getCellPos({1, 4}) + Vec2{138.75, 72.5};
    EXPECT_NEAR(firstNumber->x, top.x, 0.01);
    EXPECT_NEAR(firstNumber->y, top.y, 0.01);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A restart after two of four lanterns resumes the rising lanterns with two picks left and the total kept; the
// multipliers add up over the rounds.
TEST_F(HoldWildPlay, TheLanternPickResumesInTheMiddleOfARound) {
    game.enter(kLanterns);
    game.force(json(R"({"win": 0, "bonus": {"chosen_idx": 0, "theme_jackpot_pool": 2500000,
                        "items": [[2, 3, 1, 4], [5, 2, 2]], "bonus_value": 47500000, "pays": 47500000}})"));
    game.spin();
    game.waitFor("Button_1", 30);
    game.wait(2);
    game.tap("Button_1");
    game.wait(1);
    game.tap("btn_1");
    game.wait(1);
    EXPECT_EQ(game.db("bonus_game_data40045")["clicked_index"].asInt(), 17);
    bool firstCaught = false;
    for (int tries = 0; tries < 400 && game.db("bonus_game_data40045")["clicked_index"].asInt() != 12; ++tries) {
        game.wait(0.25);
        catchRisingLantern();
        // The total takes the first multiplier only when its label arrives there.
        if (!firstCaught && game.db("bonus_game_data40045")["clicked_index"].asInt() == 11) {
            firstCaught = true;
            EXPECT_EQ(game.text("total_win"), "X0");
            game.wait(1.2);
            EXPECT_EQ(game.text("total_win"), "X2");
        }
    }
    ASSERT_EQ(game.db("bonus_game_data40045")["clicked_index"].asInt(), 12);
    EXPECT_EQ(game.db("bonus_game_data40045")["total_multiple"].asInt(), 5);

    game.restart();
    game.open(kLanterns);
    game.waitFor("saved", 30);
    game.tap("play");
    game.waitFor("picks_left", 30);
    EXPECT_EQ(game.text("picks_left"), "2");
    EXPECT_EQ(game.text("total_win"), "X5");
    game.playOut();
    EXPECT_TRUE(game.db("bonus_game_data40045")["end_game"]);
    EXPECT_EQ(game.db("bonus_game_data40045")["total_multiple"].asInt(), 19);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A restart after the lion of a round that is not the last resumes at the start lanterns of the next round.
TEST_F(HoldWildPlay, TheLanternPickResumesAfterALionAtTheNextRound) {
    game.enter(kLanterns);
    game.force(json(R"({"win": 0, "bonus": {"chosen_idx": 0, "theme_jackpot_pool": 1000000,
                        "items": [[2, 3, 1], [5, 2, 2]], "bonus_value": 15000000, "pays": 15000000}})"));
    game.spin();
    game.waitFor("Button_1", 30);
    game.wait(2);
    game.tap("Button_1");
    game.wait(1);
    game.tap("btn_2");
    for (int tries = 0; tries < 400 && lanternStep() != 13; ++tries) {
        game.wait(0.25);
        catchRisingLantern();
    }
    ASSERT_EQ(lanternStep(), 13);
    game.waitFor("lion_1", 10);
    game.wait(1);
    game.tap("lion_1");
    EXPECT_EQ(lanternStep(), 16);
    EXPECT_FALSE(game.db("bonus_game_data40045")["end_game"]);

    game.restart();
    game.open(kLanterns);
    game.waitFor("saved", 30);
    game.tap("play");
    game.waitFor("btn_1", 30);
    EXPECT_FALSE(game.sees("lion_1"));
    game.wait(1);
    game.tap("btn_3");
    EXPECT_EQ(lanternStep(), 27);
    game.playOut();
    EXPECT_TRUE(game.db("bonus_game_data40045")["end_game"]);
    EXPECT_EQ(game.db("bonus_game_data40045")["total_multiple"].asInt(), 15);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The pool's longest figures below ten trillion stand whole inside its box, a margin from its edges, at whatever size
// the box shows: six characters before "M", the widest suffix, and seven before "B", which alone passes 999.99.
void expectLongestPoolFiguresWhole(EventThemePanel0& panel, double fullWidth) {
    constexpr double kMargin = 3;
    const struct {
        Coins pool;
        const char* digits;
    } longest[] = {{999'990'000, "999.99"}, {9'999'990'000'000, "9999.99"}};
    const Rect box = panel.descendant("13")->worldBox();
    const double margin = kMargin * box.width / fullWidth;
    for (const auto& [pool, digits] : longest) {
        SCOPED_TRACE(digits);
        panel.refreshPool(pool);
        EXPECT_EQ(panel.descendant<Label>("pool")->text(), digits);
        for (const char* part : {"pool", "unit"}) {
            const Rect shown = panel.descendant(part)->worldBox();
            EXPECT_GE(shown.x, box.x + margin) << part;
            EXPECT_LE(shown.right(), box.right() - margin) << part;
            EXPECT_GE(shown.y, box.y + margin) << part;
            EXPECT_LE(shown.top(), box.top() - margin) << part;
        }
    }
}

// The pool's box keeps its place, but where the last reel reaches under it on a phone (the gorilla's six reels, the
// polar bears' five) it stands right of that reel, smaller, with its foot where it was. A machine whose reels end
// before the box keeps it as it was.
TEST_F(HoldWildPlay, ThePoolBoxStandsRightOfTheLastReelOnAPhone) {
    constexpr int kPolarBears = 40071, kAztec = 10002;
    constexpr Vec2 kPlace{723, 95 - 20};
    constexpr double kBoxWidth = 94, kBoxHeight = 82;
    game.options.events = {0};
    for (const int machine : {kGorilla, kPolarBears, kAztec}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        const Ref<Node> panel = game.find("EventThemePanel0");
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->position(), kPlace);
        const Rect box = panel->descendant("13")->worldBox();
        EXPECT_DOUBLE_EQ(box.y, kPlace.y);
        if (machine == kAztec) {
            EXPECT_DOUBLE_EQ(box.width, kBoxWidth);
            EXPECT_DOUBLE_EQ(box.height, kBoxHeight);
            expectLongestPoolFiguresWhole(*panel.as<EventThemePanel0>(), kBoxWidth);
            game.leave();
            continue;
        }
        const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        const double reelsRight = theme.spinLayer->toWorld({theme.getWidth(), 0}).x;
        if (machine == kGorilla) EXPECT_DOUBLE_EQ(reelsRight, 400 + 3 * 109.5);
        EXPECT_GT(box.x, reelsRight);
        EXPECT_LT(box.right(), 800);
        EXPECT_GT(box.width, kBoxWidth * 0.7);
        for (int row = 1; row <= theme.row; ++row)
            EXPECT_FALSE(box.intersects(theme.retCell({theme.col, row})->worldBox())) << row;
        expectLongestPoolFiguresWhole(*panel.as<EventThemePanel0>(), kBoxWidth);
        game.leave();
    }
}

// On a tablet the side bar takes the box at its full size.
TEST_F(HoldWildPlay, OnATabletThePoolBoxStandsWholeInTheSideBar) {
    game.options.events = {0};
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kGorilla);
    game.wait(1);
    const Ref<Node> panel = game.find("EventThemePanel0");
    const Rect box = panel->descendant("13")->worldBox(), bar = game.find("padBar")->worldBox();
    EXPECT_DOUBLE_EQ(box.width, 94 * 0.8);
    EXPECT_TRUE(bar.contains(box.origin()) && bar.contains({box.right(), box.top()}));
    expectLongestPoolFiguresWhole(*panel.as<EventThemePanel0>(), 94);
}
}
}
