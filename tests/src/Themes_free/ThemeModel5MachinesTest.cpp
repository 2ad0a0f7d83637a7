#include "src/Themes_free/PlainMachineRig.h"

#include "ThemeControls/ThemeControl.h"

namespace casino {
namespace {

using tools::json;

enum Machine { VadavavoZezid = 30012, GoldWolf = 30022, RhinoRun = 30023, IceQueen = 30025 };

class ThemeModel5Machines : public PlainMachineRig {
protected:
    /// The result's matrix, written as `take` reads it, less the rows above `rows`.
    std::string matrixWords() const {
        std::string words;
        for (const SymbolList& reel : ctl->getRetMatrix()) {
            if (!words.empty()) words += " / ";
            for (int index : reel.indices())
                words += (index > 1 ? " " : "") + reel[index].text();
        }
        return words;
    }
};

// Ice Queen: a row holding two wilds apart turns wild between them, scatters excepted.

TEST_F(ThemeModel5Machines, IceQueenTurnsTheCellsBetweenTwoWildsOfARowWild) {
    struct Case {
        const char* board;
        double seconds;
        const char* after;
    };
    const Case cases[] = {
        // Side by side: nothing turns, and the step takes no time.
        {"w / w / 4 / 5 / 6", 0, "w 7 7 7 / w 7 7 7 / 4 7 7 7 / 5 7 7 7 / 6 7 7 7"},
        // A scatter between stays.
        {"w / 3 / s / 5 / w", 3.375, "w 7 7 7 / w 7 7 7 / s 7 7 7 / w 7 7 7 / w 7 7 7"},
        {"w / 3 / w / 5 / w", 3.375, "w 7 7 7 / w 7 7 7 / w 7 7 7 / w 7 7 7 / w 7 7 7"},
        // Two rows: the upper starts a tenth later.
        {"w 2 2 w / 3 3 3 3 / w 4 4 w / 5 5 5 5 / 6 6 6 6", 3.475, "w 2 2 w / w 3 3 w / w 4 4 w / 5 5 5 5 / 6 6 6 6"},
    };
    open(IceQueen);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.board);
        take(test.board);
        ASSERT_TRUE(ctl->rets.has("theme_deal_delay"));
        EXPECT_NEAR(runStep("theme_deal_delay"), test.seconds, 0.05);
        EXPECT_EQ(matrixWords(), test.after);
    }
    take("w / 3 / 4 / 5 / 6");
    EXPECT_FALSE(ctl->rets.has("theme_deal_delay"));
}

TEST_F(ThemeModel5Machines, IceQueenDrawsTheBarOfTheRowsSpanAndPaysAsTheServerSent) {
    open(IceQueen);
    take("w / 3 / 4 / 5 / w", R"({"win_lines": [], "total_win": 500})");
    theme->findStep("theme_deal_delay")(ctl->rets);
    game.wait(0.75);
    EXPECT_TRUE(game.showsPicture("effect_c5/"));
    EXPECT_EQ(ctl->rets["total_win"].asInt64(), 500);
}

// Rhino Run: a gold rhino on reel 2 or 4 turns its reel wild, and from the middle row both neighbours too.

TEST_F(ThemeModel5Machines, RhinoRunTurnsTheReelsThatItsGoldRhinosMarkWild) {
    struct Case {
        const char* board;
        double seconds;
        const char* after;
    };
    constexpr double kRun = 32.0 / 18;
    const Case cases[] = {
        // A scatter on a marked reel stays.
        {"s 4 5 / 6 w2 7 / 8 9 10 / 1 2 3 / 4 5 6", 1 + 0.9 + kRun, "s w w / w w w / w w w / 1 2 3 / 4 5 6"},
        // Reel 3 is marked by both, and runs once.
        {"1 2 3 / 4 w2 5 / 6 7 8 / 9 w2 10 / 1 2 3", 1 + 1.5 + kRun, "w w w / w w w / w w w / w w w / w w w"},
        {"1 2 3 / 4 5 6 / 7 8 9 / 10 1 w2 / 2 3 4", 1 + 0.3 + kRun, "1 2 3 / 4 5 6 / 7 8 9 / w w w / 2 3 4"},
        // Elsewhere it does nothing.
        {"1 2 3 / 4 5 6 / 7 w2 9 / 10 1 2 / 2 3 4", 0, "1 2 3 / 4 5 6 / 7 w2 9 / 10 1 2 / 2 3 4"},
    };
    open(RhinoRun);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.board);
        take(test.board);
        EXPECT_NEAR(runStep("theme_deal_delay"), test.seconds, 0.05);
        EXPECT_EQ(matrixWords(), test.after);
    }
}

TEST_F(ThemeModel5Machines, RhinoRunDrawsScattersOnItsRhinoReelsAsPlainSymbolsAndWaitsOnlyForReelFive) {
    open(RhinoRun);
    take("s / s / s / s / 5");
    EXPECT_EQ(theme->retCell({1, 1})->key, "s");
    EXPECT_TRUE(theme->retCell({2, 1})->key.isNumber());
    EXPECT_EQ(ctl->getRetMatrix()[2][1], "s");
    // A scatter on reel 2 drawn plain still turns wild when a rhino runs over it.
    take("1 / s w2 / 3");
    runStep("theme_deal_delay");
    EXPECT_EQ(ctl->getRetMatrix()[2][1], "w");

    take("s / 4 / s / 6 / 7");
    theme->cleanItemListCheckCache();
    EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "5");
}

}
}
