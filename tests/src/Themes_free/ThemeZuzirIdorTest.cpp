#include "Model/Theme/PadBar.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kZuzirIdor = 10095;
constexpr double kCollectWait = 35.0 / 12 + 0.3 + 0.01;

/// Gold Monkey's twin: wilds, not scatters, go to a board of twelve, and a new group gets a show of its own.
class ZuzirIdorBoard : public PlainMachineRig {
protected:
    ZuzirIdorBoard() { open(kZuzirIdor); }

    void resumeWith(int count) {
        ctl->freewin = 0;
        ctl->theme_troy_scatter_count = count;
        theme->enterFreeSpin();
    }
    void takeCount(const std::string& words, int count) {
        take(words, fmt::format(R"({{"win_lines": [], "theme_troy_scatter_count": {}}})", count));
    }
    int onBoard(std::string_view name) {
        game.wait(2);
        return countNamed(*quor::scene()->child("bonusBoard"), name);
    }
    static void collectPictures(const Node& node, std::vector<std::string>& found) {
        for (const auto& child : node.children()) {
            if (const auto sprite = Ref<Node>(child).as<Sprite>()) found.push_back(sprite->describe().picture);
            collectPictures(*child, found);
        }
    }
    bool looksWild(Symbol symbol) const {
        return theme->pictureOf(symbol) == theme->getPic(fmt::format("i_{}_w.png", symbol.text()));
    }
};

TEST_F(ZuzirIdorBoard, AResumedCountPlacesItsHorsesAndItsWildSymbolsWithoutAShow) {
    resumeWith(7);
    EXPECT_EQ(onBoard("mark"), 7);
    EXPECT_EQ(onBoard("badge"), 2);
    EXPECT_TRUE(looksWild(0) && looksWild(1));
    EXPECT_FALSE(looksWild(2));
    EXPECT_FALSE(game.sees("turnWild"));
}

TEST_F(ZuzirIdorBoard, TwoWildsSendTwoHorsesAndTheStepWaitsForTheirRun) {
    resumeWith(1);
    takeCount("0 w / 1 / 2 s / 3 w", 3);
    ASSERT_TRUE(ctl->rets["theme_deal_show"]);
    // The third horse brings symbol 0 in as a wild, with its show.
    EXPECT_NEAR(runStep("theme_deal_show"), kCollectWait + 3.6, 0.05);
    EXPECT_EQ(onBoard("mark"), 3);
    EXPECT_TRUE(looksWild(0));
    EXPECT_FALSE(ctl->rets["theme_troy_scatter_count"]);

    takeCount("0 w / 1 / 2 / 3 w", 5);
    EXPECT_NEAR(runStep("theme_deal_show"), kCollectWait, 0.05);
    EXPECT_EQ(onBoard("mark"), 5);
}

TEST_F(ZuzirIdorBoard, ACountOverTwoThresholdsShowsOnlyTheHigherSymbolButTurnsBoth) {
    resumeWith(5);
    takeCount("w / w / w / w", 9);
    EXPECT_NEAR(runStep("theme_deal_show"), kCollectWait + 3.6, 0.05);
    // The show is over by the time the step hands on.
    EXPECT_FALSE(game.sees("turnWild"));
    EXPECT_EQ(onBoard("badge"), 3);
    EXPECT_TRUE(looksWild(1) && looksWild(2));
}

TEST_F(ZuzirIdorBoard, AFullBoardCollectsNothingAndScattersAreNotCollected) {
    resumeWith(12);
    takeCount("w / s / s / s", 12);
    EXPECT_FALSE(ctl->rets["theme_deal_show"]);
    EXPECT_EQ(onBoard("mark"), 12);
    EXPECT_TRUE(looksWild(3));

    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    game.wait(0.3);
    EXPECT_FALSE(game.sees("bonusBoard"));
    EXPECT_FALSE(looksWild(0));
    // Outside free spins the count is dropped.
    takeCount("w / w / w", 3);
    EXPECT_FALSE(ctl->rets["theme_deal_show"] || ctl->rets["theme_troy_scatter_count"]);
}

TEST_F(ZuzirIdorBoard, WildsRollByOnlyOnTheMiddleReels) {
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("w", {.col = reel}).key == "w"; }), "234");
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel, .free = true}).key == "s"; }), "");
}

TEST_F(ZuzirIdorBoard, AWinningWildPlaysTheFreeSpinFramesOnlyWhenItsCellWasDrawnAsOne) {
    // The frames that the win starts on the cell.
    const auto wildFrames = [this] {
        const std::string folder = theme->getPic("");
        std::vector<std::string> before, after;
        collectPictures(*theme->retCell({1, 1}), before);
        theme->runWildAction({1, 1}, {});
        collectPictures(*theme->retCell({1, 1}), after);
        for (const std::string& picture : after)
            if (std::ranges::find(before, picture) == before.end() && picture.starts_with(folder))
                return picture.substr(folder.size(), picture.find('/', folder.size()) - folder.size());
        return std::string();
    };
    // A wild drawn in free spins is a free-spin one; the base-game board that a series starts on is not, though the
    // series runs by the time it wins.
    dressed("w", {.col = 1, .index = 1, .free = true});
    EXPECT_EQ(wildFrames(), "wild_2");
    ctl->freewin = 0;
    dressed("w", {.col = 1, .index = 1});
    EXPECT_EQ(wildFrames(), "wild");
}

using ZuzirIdorPlay = tools::GameTest;

TEST_F(ZuzirIdorPlay, TheBoardSurvivesAKillWithItsHorses) {
    game.enter(kZuzirIdor);
    game.force("two_groups");
    game.spin();
    game.waitFor("start");
    game.wait(3);
    game.tap("start");
    game.waitFor("bonusBoard/badge");
    game.wait(1);

    game.restart();
    game.toLobby();
    game.open(kZuzirIdor);
    game.waitUntil([this] { return game.sees("bonusBoard") || game.sees("start"); });
    game.wait(3);
    if (!game.sees("bonusBoard")) game.tap("start");
    game.waitFor("bonusBoard/badge");
    EXPECT_TRUE(game.showsPicture("bonus/item1_wild.png"));

    game.playOut();
    EXPECT_FALSE(game.sees("bonusBoard"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The classic-column twins of four and three rows start their spins without the base's work: on a tablet the side bar
// stays in view, where other machines slide it away at their first spin.
class StillSideBarOnATablet : public tools::GameTest, public testing::WithParamInterface<int> {};

TEST_P(StillSideBarOnATablet, ASpinLeavesTheSideBarIn) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare({"res/padBar"});
    game.enter(GetParam());
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    ASSERT_TRUE(theme.padBar);
    ASSERT_TRUE(theme.padBar->isShowing());
    game.force("lose");
    game.spin();
    game.waitUntil([&] { return game.atRest(); }, 60);
    EXPECT_TRUE(theme.padBar->isShowing());
}

INSTANTIATE_TEST_SUITE_P(Twins, StillSideBarOnATablet, testing::Values(kZuzirIdor, 10092));

}
}
