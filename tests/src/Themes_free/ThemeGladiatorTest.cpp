/*
 * Checks three rules of one machine: how changer cells open, which reels are sped up, and what the
 * first screen may hold above its window. The first two run through tables of boards handed to
 * take; the third builds its cells one at a time on a theme of its own.
 */
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using namespace machines;

class ThemeGladiatorRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(Gladiator);
    }
};

TEST_F(ThemeGladiatorRules, ChangersOpenOnTheNamedSymbolAndTheStepWaitsForThem) {
    // handOn is how many seconds the step runs: 1.75 when the c cells open, 0.25 when there are
    // none or when the field names "x", which leaves them closed.
    struct Case {
        const char* board;
        const char* fields;
        double handOn;
        const char* thirdReel;
        const char* bottomPicture;
    };
    for (const auto& [board, fields, handOn, thirdReel, bottomPicture] :
         {Case{"1 / 2 / c c c c", R"({"win_lines": [], "theme_knight_changer": 5})", 1.75, "5 5 5 5", "i_5.png"},
          {"1 / 2 / 3 4 3 4", R"({"win_lines": [], "theme_knight_changer": 5})", 0.25, "3 4 3 4", "i_3.png"},
          {"1 / 2 / c c 3 4", R"({"win_lines": [], "theme_knight_changer": "x"})", 0.25, "c c 3 4", "i_c.png"}}) {
        SCOPED_TRACE(board);
        take(board, fields);
        EXPECT_NEAR(runStep("theme_knight_changer"), handOn, 0.04);
        EXPECT_FALSE(ctl->rets.has("theme_knight_changer"));
        EXPECT_EQ(theme->retColumn(3), reelOf(thirdReel));
        // The cell keeps its own key until the next spin.
        EXPECT_EQ(shown(3, 1, 4), symbolBoard(board)[3]);
        EXPECT_TRUE(theme->retCell({3, 1})->sprite->describe().picture.ends_with(bottomPicture));
    }
}

TEST_F(ThemeGladiatorRules, TheRunOfScatteredReelsIsSpedUpFromFourScatterCells) {
    struct Case {
        const char* board;
        const char* spedUp;
    };
    // A reel is sped up when each reel before it shows an s and these add up to four or more. With
    // 2, 2 and 1, reel 3 has four before it and reel 4 has five; a gap on reel 2 rules out the
    // rest, even with six on the board.
    for (const auto& [board, spedUp] : {Case{"s s / s s", "3"},
                                        {"s s / s s / s", "34"},
                                        {"s s s / s", "3"},
                                        {"s s / 1 / s s / s s", ""},
                                        {"s / s", ""}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
}

TEST_F(ThemeGladiatorRules, TheCellsAboveTheFirstScreenHoldNothingSpecial) {
    const auto fresh = THEME_LIST().build(Gladiator);
    SymbolList built;
    for (Symbol key : reelOf("s w c 4 s w"))
        built.push(fresh->createCellSprite(key, {.col = 2, .index = built.size() + 1, .initial = true})->key);
    const SymbolList window = reelOf("s w c 4");
    for (int row : window.indices())
        EXPECT_EQ(built[row], window[row]) << row;
    // These two were given the same s and w as cells 1 and 2, so it is the row that decides.
    for (int above : {5, 6})
        EXPECT_TRUE(built[above].isNumber() && built[above].number() >= 3) << built[above].text();
}

}
}
