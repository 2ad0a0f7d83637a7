/*
 * Checks the wild bar and the scatters of one machine by handing results to its theme and reading
 * what hangs on the animation node or which reels speed up. Boards list the cells of a reel from
 * the bottom row up, so in "4 / w w 4" the bar fills rows 1 and 2 of reel 2. A result must be
 * taken before the theme is asked about it.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel1.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kSword = 10048;

class SwordRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kSword);
    }

    /// The frames over the reels, as (position, vertical anchor).
    std::vector<std::pair<Vec2, double>> wildFrames() const {
        std::vector<std::pair<Vec2, double>> frames;
        for (const auto& child : theme->animateNode().children())
            frames.emplace_back(child->position(), child->anchor().y);
        return frames;
    }
};

// Every winning cell of a bar starts its one animation on the bar's lowest cell in the window, anchored like it.
TEST_F(SwordRules, TheBarAnimatesOnceFromItsLowestCellInTheWindow) {
    struct Case {
        const char* board;
        int winningRow;
        int animatedRow;
    };
    for (const auto& [board, winningRow, animatedRow] :
         {Case{"4 / w w 4", 2, 1}, {"4 / w w 4", 1, 1}, {"4 / 4 w w", 3, 2}, {"4 / w w w", 3, 1}}) {
        SCOPED_TRACE(fmt::format("{} row {}", board, winningRow));
        take(board);
        theme->runWildAction({2, winningRow}, {});
        const auto frames = wildFrames();
        // A count of one also shows that the frame of the round before is gone, as wildFrames
        // returns whatever hangs on the node.
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].first, theme->getCellPos({2, animatedRow}));
        EXPECT_DOUBLE_EQ(frames[0].second, theme->retCell({2, animatedRow})->anthor);
        EXPECT_EQ(theme->nextSpinInterval, 2.9);
    }
}

TEST_F(SwordRules, ScattersKeepOffTheLastTwoReelsAndOnlyReelThreeAnticipates) {
    for (int reel : {4, 5})
        EXPECT_NE(dressed("s", {.col = reel}).key, Symbol("s")) << reel;
    EXPECT_EQ(dressed("s", {.col = 3}).key, Symbol("s"));
    // Reel 3 speeds up when reels 1 and 2 both show an s; with either of them missing, even three
    // s in view are not enough.
    for (const auto& [board, spedUp] : {std::pair("s / s", "3"), {"s / 4 / s / s", ""}, {"4 / s / s / s", ""}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
}

}
}
