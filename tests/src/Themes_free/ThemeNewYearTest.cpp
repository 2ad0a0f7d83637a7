#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::EndsWith;

constexpr int kNewYear = 10050;
constexpr const char* kRespin = "theme_tiger_king_extra_item_list";

class NewYearRespinTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kNewYear); }

    bool hasRespinLayer() const { return theme->shakyNode->findChild("respinLayer") != nullptr; }
};

TEST_F(NewYearRespinTest, AnEmptyListOfBoardsHandsOnAtOnce) {
    take("7", R"({"win_lines": [], "theme_tiger_king_extra_item_list": []})");
    EXPECT_NEAR(runStep(kRespin), 0.2, 0.05);
    EXPECT_FALSE(hasRespinLayer());
    EXPECT_FALSE(ctl->rets[kRespin]);
}

TEST_F(NewYearRespinTest, HeldCellsStayRaisedWhileTheOtherReelsRespinOneByOne) {
    // The first reel is held whole, so it never turns; its bottom cell, held again, gets no second tile.
    take("3 3 3 / b 5 6", R"({"win_lines": [],
        "theme_tiger_king_extra_item_list": [[[3, 3, 3], ["b", 5, 6], [1, 2, 4], [5, 6, 7], [8, 1, 2]],
                                             [[3, 3, 3], ["b", 4, 6], [1, 2, 4], [5, 6, 7], [8, 1, 2]]],
        "theme_tiger_king_win_items": [[[1, 1, 3], [1, 2, 3], [1, 3, 3], [2, 1, "b"]], [[1, 1, 3]]]})");
    const double seconds = runStep(kRespin);
    // Two boards of four reels each, at about a second and a half a reel, and the tiles lowered.
    EXPECT_GT(seconds, 2 * 4 * 1.5);
    EXPECT_EQ(ctl->rets["staticReels"], tools::json("[3, 1, 0, 0, 0]"));
    EXPECT_EQ(ctl->getRetMatrix()[2][2], 4);
    EXPECT_FALSE(hasRespinLayer());
    // Once the tiles are down, every held place shows its held symbol again.
    EXPECT_THAT(theme->retCell({2, 1})->sprite->describe().picture, EndsWith("i_b.png"));
    EXPECT_THAT(theme->retCell({1, 3})->sprite->describe().picture, EndsWith("i_3.png"));
}

TEST_F(NewYearRespinTest, NoReelSpeedsUpAndWildsKeepOffTheEvenReelsOfTheFirstScreen) {
    take("s s / s s / b");
    EXPECT_EQ(reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }), "");
    EXPECT_TRUE(dressed("w", {.col = 2, .initial = true}).key.isNumber());
    EXPECT_EQ(dressed("w", {.col = 3, .initial = true}).key, "w");
    EXPECT_EQ(dressed("s", {.col = 3, .index = 2}).zOrder(), 8);
}

}
}
