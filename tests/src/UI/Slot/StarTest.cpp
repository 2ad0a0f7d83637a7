#include "UI/Slot/Star.h"

#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "src/Model/Theme/MachineRig.h"
#include "src/ThemeControls/SpinRig.h"

namespace casino {
namespace {

class StarTest : public MachineRig, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam()) game.options.sets = {"first_generation"};
        game.startBare({"theme_resource/theme10084"});
        mount(THEME_LIST().build(kArtId));
        theme->star->setData(record);
    }

    int litStars() const {
        return static_cast<int>(std::ranges::count_if(std::array{"star1", "star2", "star3"}, [this](const char* name) {
            return theme->star->descendant(name)->width() > 0;
        }));
    }

    const Value record = tools::json(R"({"max_win": 700, "theme_super_stars": [800, 5000, 2500000]})");
};

TEST_P(StarTest, AWinLightsItsStarsOneAfterAnotherUnlessTheBarIsHidden) {
    theme->star->setVisible(false);
    theme->star->setMaxWin(9000);
    EXPECT_EQ(record["max_win"], 700);

    theme->star->setVisible(true);
    theme->star->setMaxWin(5000);
    game.wait(0.6);
    EXPECT_EQ(litStars(), 1);
    game.wait(0.2);
    EXPECT_EQ(litStars(), 2);
    theme->star->setMaxWin(4000);
    EXPECT_EQ(record["max_win"], 5000);
    game.wait(3);
}

TEST_P(StarTest, TheDialogCountsAStarAsEarnedOnlyAboveItsThreshold) {
    theme->star->setMaxWin(5000);
    game.tap("star_back");
    game.wait(1);
    EXPECT_EQ(game.text("max_win"), "The Biggest win in this game: $5,000");
    EXPECT_TRUE(game.showsPicture("dialog_star1") && !game.showsPicture("dialog_star2"));
    EXPECT_TRUE(game.showsPicture("/k.png") && game.showsText("2.50") && game.showsPicture("/m.png"));
    game.tap("ok");
    EXPECT_FALSE(game.sees("max_win"));
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, StarTest, testing::Bool());

// On a phone the star stands left of the first reel: the phoenix's reels start at 71.5, so there it shrinks into the
// narrower column, while the usual reels at 115 leave it its size.
class StarBesideReelsTest : public SpinRig {
protected:
    /// Its painted bar.
    static constexpr double kStarWidth = 80;
    static constexpr double kHeaderHeight = 44;
    static constexpr double kFooterHeight = 75;
    /// Between the star and the machine's edge, and how far it may touch what it keeps off.
    static constexpr double kStarGap = 4, kTouch = 2;
};

TEST_F(StarBesideReelsTest, TheStarShrinksIntoTheColumnLeftOfReelsThatStartEarly) {
    game.startBare();
    for (const auto& [machine, shrinks] : {std::pair{10084, false}, std::pair{30030, true}}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        const Theme& theme = *ctl().theme;
        const Rect star = theme.star->findChild("star_back")->worldBox();
        EXPECT_LE(star.right(), theme.spinLayer->toWorld({}).x);
        EXPECT_GE(star.x, 0);
        EXPECT_EQ(star.width < kStarWidth - 1e-6, shrinks) << star.width;
        game.leave();
    }
}

// Where what meets it from the right, as a cell's win past the first reel does, leaves no height of the column free,
// the star moves left of it, to the machine's edge: whole where the column holds it there, as a wide phone's does.
TEST_F(StarBesideReelsTest, TheStarStandsLeftOfWhatLeavesItNoHeight) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1560, 720};
    game.startBare();
    game.enter(10084);
    game.wait(1);
    Theme& theme = *ctl().theme;
    const Ref<Node> bar = theme.star->findChild("star_back");
    const Rect star = bar->worldBox();
    const double edge = theme.toWorld({kStarGap, 0}).x;
    // From just inside the star's right end to the first reel, over all the heights that the column leaves it.
    const double from = star.right() - 3, to = theme.spinLayer->toWorld({}).x - kTouch;
    const double bottom = kFooterHeight + 10, top = quor::winSize().height - kHeaderHeight - 6;
    ASSERT_GE(from - kStarGap - edge, kStarWidth) << "the column holds the star whole";
    const Ref<Sprite> figure = theme.add<Sprite>(bar->describe().picture);
    figure->setAnchor({0, 0});
    figure->setScale((to - from) / figure->width(), (top - bottom) / figure->height());
    figure->setPosition(theme.toLocal({from, bottom}));
    keepStarClearOfMachinePanels(theme);
    const Rect after = bar->worldBox();
    EXPECT_LE(after.right(), from + kTouch);
    EXPECT_NEAR(after.width, kStarWidth, 1e-6);
    EXPECT_GE(after.x, edge - kTouch);
}

// On a tablet the star heads the side bar at one height below the header, whether the machine is enlarged by the
// usual factor or by a smaller one of its own.
TEST_F(StarBesideReelsTest, OnATabletTheStarStandsAtOneHeightWhateverTheMachinesScale) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    std::optional<double> top;
    for (const int machine : {10084, 40048}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        const Theme& theme = *ctl().theme;
        ASSERT_TRUE(theme.padBar);
        EXPECT_EQ(theme.star->parent(), theme.padBar.get());
        const double starTop = theme.star->findChild("star_back")->worldBox().top();
        EXPECT_LT(starTop, quor::winSize().height - kHeaderHeight);
        if (top) EXPECT_NEAR(starTop, *top, 0.5);
        top = starTop;
        game.leave();
    }
}

}
}
