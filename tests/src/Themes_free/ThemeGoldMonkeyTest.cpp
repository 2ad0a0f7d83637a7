/*
 * Checks a machine whose free spins collect marks on a board, which turns symbols wild as it
 * fills. The rig tests set a count, enter the round and hand over results, then run the
 * theme_deal_show step and look at the cells, the board and the fields left in ctl. The tests in
 * the running game restart it in the middle of a series, and measure on several screens that the
 * free-spin counter covers neither the board, the win nor the reels.
 */
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using machines::GoldMonkey;

class GoldMonkeyBoard : public PlainMachineRig {
protected:
    GoldMonkeyBoard() { open(GoldMonkey); }

    // Enters the round with marks already collected, so the count is set before enterFreeSpin is
    // called.
    void resumeWith(int count) {
        ctl->freewin = 0;
        ctl->theme_troy_scatter_count = count;
        theme->enterFreeSpin();
    }
    // The count is the total after this result, not the number of new marks: from 2, a board with
    // four s cells brings 6.
    void takeCount(const std::string& words, int count) {
        take(words, fmt::format(R"({{"win_lines": [], "theme_troy_scatter_count": {}}})", count));
    }
    int onBoard(std::string_view name) const { return countNamed(*quor::scene()->child("bonusBoard"), name); }
    // Looks at row 1 only, so a test puts the symbol it asks about first on its reel. The answer
    // lists the reels as digits, "124" for reels 1, 2 and 4.
    std::string reelsThatLookWild() const {
        return reelsWhere([this](int reel) {
            return theme->retCell({reel, 1})->sprite->describe().picture.ends_with("_w.png");
        });
    }
};

TEST_F(GoldMonkeyBoard, ACountThatCrossesTwoGroupsTurnsBothSymbols) {
    resumeWith(2);
    takeCount("0 / 1 s s / 2 s / 0 s", 6);
    const double seconds = runStep("theme_deal_show");
    EXPECT_TRUE(seconds > 2.8 && seconds < 4) << seconds;
    // Reels 1 to 4 show 0, 1, 2 and 0 on row 1: both 0 cells and the 1 have turned, the 2 has not.
    EXPECT_EQ(reelsThatLookWild(), "124");
    EXPECT_EQ(onBoard("mark"), 6);
    EXPECT_EQ(onBoard("badge"), 2);
    EXPECT_FALSE(ctl->rets["theme_troy_scatter_count"]);
}

TEST_F(GoldMonkeyBoard, AResumedBoardTakesOnlyWhatFitsAndGoesWithTheSeries) {
    // Each strip holds a single number that tells which one was chosen: free_reel reads 0 at seven
    // marks and 9 at nine.
    ctl->theme_reels = tools::json(R"({"free_reel_00": [[0]], "free_reel_09": [[9]]})");
    resumeWith(7);
    takeCount("0 / 1 / 2", 7);
    // The total has not moved from 7, so there is no step to run, yet the new cells must still
    // come out wild.
    EXPECT_FALSE(ctl->rets["theme_deal_show"] || ctl->rets["theme_troy_scatter_count"]);
    EXPECT_EQ(reelsThatLookWild(), "12");
    EXPECT_EQ(ctl->theme_reels["free_reel"][1][1], 0);

    // Three s cells land but the total rises only from 7 to 9: two of them fit.
    takeCount("5 / s / s / s", 9);
    EXPECT_LT(runStep("theme_deal_show"), 1.5) << "no cell has to turn";
    EXPECT_EQ(onBoard("mark"), 9);
    EXPECT_EQ(ctl->theme_reels["free_reel"][1][1], 9);

    theme->hideFreeSpinNode();
    game.wait(0.3);
    EXPECT_FALSE(game.sees("bonusBoard"));
    // With the series over, the same symbols are plain again and a count in the result starts no
    // step.
    takeCount("0 / 1 / 2 s", 1);
    EXPECT_EQ(reelsThatLookWild(), "");
    EXPECT_FALSE(ctl->rets["theme_deal_show"]);
}

TEST_F(GoldMonkeyBoard, SpinsWonWithNewMarksAreAddedAtOnceAndAnnouncedLater) {
    resumeWith(0);
    ctl->freespin = 2;
    take("5", R"({"win_lines": [], "theme_troy_scatter_count": 1, "free_spins": 5})");
    EXPECT_NEAR(runStep("theme_deal_show"), 2.437, 0.04);
    // The 5 spins won join the 2 left as soon as the step ends, and their field is cleared; the
    // notice follows later.
    EXPECT_EQ(ctl->freespin, 7);
    EXPECT_FALSE(ctl->rets["free_spins"] || game.sees("beituo2"));
    game.wait(1.5);
    EXPECT_TRUE(game.sees("beituo2"));
    game.wait(1.6);
    EXPECT_FALSE(game.sees("beituo2"));
}

TEST_F(GoldMonkeyBoard, LandingsChainOnlyFromTheSecondReel) {
    // With no s on reel 1, the chain starts on reel 2 and ends at the first gap: "1 / s / 1 / s"
    // gives reel 2 alone, and "1 / 1 / s / s" gives none.
    for (const auto& [result, notified, sounded] : {std::tuple("1 / s / s / s", "234", "234"),
                                                    {"1 / 1 / s / s", "", ""},
                                                    {"1 / s / 1 / s", "2", "2"},
                                                    {"s / s / 1 / s", "124", "4"},
                                                    {"s / s / s / 1 / s", "125", "3"}}) {
        SCOPED_TRACE(result);
        take(result);
        // The effect shows as a child added to the cell, so the children are counted before and
        // after the call.
        EXPECT_EQ(reelsWhere([this](int reel) {
                      const auto before = theme->retCell({reel, 1})->children().size();
                      if (ctl->specials.s.has(reel)) theme->playNotifyPro("s", {reel, 1});
                      return theme->retCell({reel, 1})->children().size() > before;
                  }),
                  notified);
        EXPECT_EQ(
            reelsWhere([this](int reel) { return ctl->specials.s.has(reel) && !theme->checkNotifyMusicState(reel); }),
            sounded);
        theme->onReelStop(5);
    }
}

using GoldMonkeyPlay = tools::GameTest;

TEST_F(GoldMonkeyPlay, TheBoardSurvivesAKillAndTheFooterComesBack) {
    game.enter(GoldMonkey);
    game.force("two_groups");
    game.spin();
    game.waitFor("start");
    game.wait(3);
    game.tap("start");
    game.waitFor("bonusBoard/badge");
    game.wait(1);

    game.restart();
    game.toLobby();
    game.open(GoldMonkey);
    // The reopened game may come back to the board or to the start dialog; either ends the wait,
    // and start is tapped only if the board is not there.
    game.waitUntil([this] { return game.sees("bonusBoard") || game.sees("start"); });
    game.wait(3);
    if (!game.sees("bonusBoard")) game.tap("start");
    game.waitFor("bonusBoard");
    EXPECT_TRUE(game.showsPicture("bonus/i_1_w.png"));
    EXPECT_FALSE(game.sees("maxBet"));

    game.playOut();
    EXPECT_TRUE(game.sees("maxBet") && game.showsPicture("footer/di1.png"));
    EXPECT_FALSE(game.sees("bonusBoard"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// In free spins the board takes the footer's left and the win its right; the counter rises between them, whole on
// the screen and clear of every cell, on a phone, a wide phone and a tablet; the reels keep between the bar and the
// header.
struct Screen {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    platform::Size frame;
    bool tablet = false;
    /// One that lays the screen out by its shape, rather than stretching the design over it.
    std::string edition{};
};

class GoldMonkeyCounter : public tools::GameTest, public testing::WithParamInterface<Screen> {
protected:
    /// The win panel as the free-spin footer art paints it: 196 x 60 about (648, 34) of 1040 x 76.
    Rect winPanel() {
        // With the art at its own size and at the origin, the panel runs from 550 to 746 across
        // and from 4 to 64 up. Sprite_1 has to be on the screen.
        const Rect art = game.find("Sprite_1")->worldBox();
        const double scaleX = art.width / 1040, scaleY = art.height / 76;
        return {art.x + (648 - 98) * scaleX, art.y + (34 - 30) * scaleY, 196 * scaleX, 60 * scaleY};
    }
    /// Where a cell shows: 114 x 110 about its middle, as the reels are drawn.
    static Rect cellArea(const Theme& theme, CellPos pos) {
        const Vec2 middle = theme.getCellPos(pos), half{114.0 / 2, 110.0 / 2};
        // Both corners are converted, rather than one corner and a fixed size, so the layer's
        // scale is part of the result.
        const Vec2 low = theme.spinLayer->toWorld(middle - half), high = theme.spinLayer->toWorld(middle + half);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_P(GoldMonkeyCounter, TheCounterStandsClearOfTheBoardTheWinAndTheReels) {
    // Set before the machine is entered, so that its layout is built for this screen.
    game.options.edition = GetParam().edition;
    game.options.frameSize = GetParam().frame;
    game.options.tablet = GetParam().tablet;
    game.enter(GoldMonkey);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    const Size screen = quor::winSize();
    constexpr double kHeader = 44, kBar = 75;
    // Row 1 is the lowest and y grows upward: the bottom row is held against the bar and the top
    // row against the header.
    EXPECT_GE(cellArea(theme, {1, 1}).y, kBar);
    EXPECT_LE(cellArea(theme, {5, 3}).top(), screen.height - kHeader);

    game.force("free_spins");
    game.spin();
    game.waitFor("start");
    game.wait(3);
    game.tap("start");
    game.waitFor("bonusBoard");
    game.wait(1);
    ASSERT_TRUE(game.showsPicture("bonus/footerback.png"));

    const Rect counter = game.find("freeSpinCounter")->worldBox();
    const Rect count = game.find("freeSpinCounter/count")->worldBox();
    const Rect board = game.find("bonusBoard")->worldBox();
    SCOPED_TRACE(fmt::format("counter {},{} {}x{}", counter.x, counter.y, counter.width, counter.height));
    // An empty label could pass the checks below without showing anything.
    EXPECT_FALSE(game.text("freeSpinCounter/count").empty());
    // The number is measured apart from its counter, since text can reach beyond the box of its
    // parent.
    for (const Rect& box : {counter, count}) {
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.right(), screen.width);
        EXPECT_LE(box.top(), screen.height);
        EXPECT_FALSE(box.intersects(board));
        EXPECT_FALSE(box.intersects(winPanel()));
        for (int reel = 1; reel <= 5; ++reel)
            for (int row = 1; row <= 3; ++row)
                EXPECT_FALSE(box.intersects(cellArea(theme, {reel, row}))) << "reel " << reel << ", row " << row;
    }
}

// The two 2340 x 1080 screens differ only in their edition, so one shape is tested under both ways
// of laying it out.
INSTANTIATE_TEST_SUITE_P(Screens, GoldMonkeyCounter,
                         testing::Values(Screen{"Phone", {1280, 720}}, Screen{"StretchedWidePhone", {2340, 1080}},
                                         Screen{"WidePhone", {2340, 1080}, false, "orvane-ios"},
                                         Screen{"Tablet", tools::kTabletWindow, true, "orvane-ios"}),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });
}
}
