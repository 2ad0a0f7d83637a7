#include "Themes_free/features/FieldPick.h"
#include "engine/Node.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

constexpr int kFarm = 40004, kFarmII = 40006;

TEST(FieldPickRules, APumpkinWinsTheNumbersOfItsRow) {
    struct Case {
        List<FieldPull> pulls;
        Coins total;
    };
    const List<Coins> row = {2, 0, 3, -1, 1, 5};
    for (const Case& c : {Case{{{.pickNum = 4, .leftItem = row, .col = 1}}, 4},
                          {{{.pickNum = 0, .leftItem = row, .col = 2}}, 0},
                          {{{.pickNum = -1, .leftItem = row, .col = 3}}, 11},
                          {{{.pickNum = 4, .leftItem = row}, {.pickNum = -1, .leftItem = row}, {.pickNum = 0}}, 15}})
        EXPECT_EQ(fieldTotal(c.pulls), c.total);
    EXPECT_EQ(fieldValueOf(-1), FieldValue::Pumpkin);
    EXPECT_EQ(fieldValueOf(0), FieldValue::Mole);
    EXPECT_EQ(fieldValueOf(1), FieldValue::Bets);
}

TEST(FieldPickRules, TheWinLineMultipliesTheTotalByTheBet) {
    EXPECT_EQ(fieldWinString(12, 250), "12 x 250.00 = 3.00K");
    EXPECT_EQ(fieldWinString(3, 5'000), "3 x 5.00K = 15.00K");
}

using FieldPickPlay = tools::GameTest;

std::string cell(int row, int col) {
    return fmt::format("row_{}_root/item_{}/item_node/area", row, col);
}

void pull(tools::Harness& game, int row, int col) {
    game.tap(cell(row, col));
    game.wait(1.5);
}

// Two pulls are saved; after a kill the field opens at once, with both rows revealed and the third row next.
TEST_F(FieldPickPlay, AResumedFieldShowsItsPulledRows) {
    game.enter(kFarm);
    game.force("bonus");
    game.spin();
    game.waitFor("bg/Button_2");
    game.wait(0.6);
    game.tap("bg/Button_2");
    game.wait(1.5);
    pull(game, 1, 3);
    EXPECT_EQ(game.text("bg/label_win"), "4");
    pull(game, 2, 5);

    game.resumeSaved(kFarm);
    game.waitFor(cell(3, 1));
    game.wait(1);
    EXPECT_FALSE(game.sees("bg/Button_2"));
    EXPECT_EQ(game.text("bg/label_win"), "4");
    EXPECT_TRUE(game.sees("row_1_root/item_3/item_node/label_value"));
    EXPECT_TRUE(game.sees("row_2_root/item_5/bad_node"));
    // The mole's own cell is drawn in full colour; the other cells of its row are dimmed.
    const Ref<Node> mole = game.find("row_2_root/item_5/bad_node");
    EXPECT_EQ(mole->color().r, 255);
    EXPECT_NE(game.find("row_2_root/item_1/item_node")->color().r, 255);

    // A pulled row takes no more pulls; the third does.
    game.tap(cell(2, 1));
    game.wait(1.5);
    EXPECT_EQ(game.text("bg/label_win"), "4");
    pull(game, 3, 2);
    EXPECT_EQ(game.text("bg/label_win"), "15");
    pull(game, 4, 6);
    game.waitFor("bg/btn_collect", 10);
    EXPECT_TRUE(game.text("bg/label_win_string").starts_with("17 x ")) << game.text("bg/label_win_string");
    game.playOut();
    EXPECT_FALSE(game.sees(cell(1, 1)));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A resumed pumpkin shows its marker raised once, in full colour, however often the field is drawn again.
TEST_F(FieldPickPlay, AResumedPumpkinKeepsItsMarkerInPlace) {
    game.enter(kFarmII);
    game.force("bonus");
    game.spin();
    game.waitFor("bg/Button_2");
    game.wait(0.6);
    game.tap("bg/Button_2");
    game.wait(1.5);
    pull(game, 1, 4);

    game.resumeSaved(kFarmII);
    game.waitFor(cell(2, 1));
    game.wait(1);
    const std::string marker = "row_1_root/item_4/gold_node";
    ASSERT_TRUE(game.sees(marker));
    EXPECT_EQ(game.find(marker + "/pic_gold")->color().r, 255);
    const Vec2 shown = game.find(marker)->position();
    pull(game, 2, 1);
    pull(game, 3, 2);
    EXPECT_EQ(game.find(marker)->position(), shown);
    EXPECT_EQ(game.text("bg/label_win"), "14");
}

// A game of one pull ends on it: the rows below stay dimmed and closed, and nothing is won for the mole.
TEST_F(FieldPickPlay, AShortGameLeavesTheOtherRowsClosed) {
    game.enter(kFarmII);
    game.force("short_bonus");
    game.spin();
    game.waitFor("bg/Button_2");
    game.wait(0.6);
    game.tap("bg/Button_2");
    game.wait(1.5);
    pull(game, 1, 2);
    game.wait(2);
    EXPECT_TRUE(game.sees("row_1_root/item_1/item_node/label_value"));
    EXPECT_FALSE(game.sees("row_2_root/item_1/item_node/label_value"));
    EXPECT_NE(game.find("row_2_root/item_1/item_node")->color().r, 255);
    game.waitFor("bg/btn_collect", 10);
    EXPECT_EQ(game.text("bg/label_win_coins"), "0");
    // The collect dialog fades out with the field, rather than staying whole until the game goes.
    game.wait(0.6);
    const Ref<Node> dialog = game.find("bg/label_win_coins");
    game.tap("bg/btn_collect");
    game.waitUntil([&] { return !dialog || dialog->displayedOpacity() < 255; }, 10);
    EXPECT_TRUE(dialog);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
