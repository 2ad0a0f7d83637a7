#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kRezozadev = 30008, kPetFun = 10089;

/// The hundred-line twins whose wilds stay fixed under a light through free spins.
class FixedWildRowsTest : public PlainMachineRig, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { open(GetParam()); }

    Ref<Node> layer(std::string_view name) const { return theme->spinLayer->findChild(name); }
    int countOn(std::string_view layerName, std::string_view name) const {
        const Ref<Node> found = layer(layerName);
        return found ? countNamed(*found, name) : 0;
    }

    double freeSpin(const std::string& words) {
        ctl->freewin = 0;
        take(words);
        return runStep("theme_deal_show");
    }

    std::string pictureOf(const Ref<Node>& node) const {
        return node.as<Sprite>()->describe().picture.substr(theme->getPic("").size());
    }

    /// Every picture that lies on a node or below it, without the machine's folder.
    void collectPictures(const Node& node, std::vector<std::string>& found) const {
        for (const auto& child : node.children()) {
            if (const auto sprite = Ref<Node>(child).as<Sprite>())
                found.push_back(sprite->describe().picture.substr(theme->getPic("").size()));
            collectPictures(*child, found);
        }
    }
};

TEST_P(FixedWildRowsTest, EachNewWildIsFixedOnceWithItsLightAndTheStepWaitsForIt) {
    // A base-game result fixes nothing and only passes by.
    take("w w / 7 / w");
    EXPECT_NEAR(runStep("theme_deal_show"), 0.01, 0.02);
    EXPECT_FALSE(layer("fixedWilds"));

    EXPECT_NEAR(freeSpin("w / 7 w / 7 / 7 / w"), 0.31, 0.02);
    EXPECT_EQ(countOn("fixedWilds", "fixedWild"), 3);
    EXPECT_EQ(countOn("fixedWildLights", "fixedWildLight"), 3);
    EXPECT_NEAR(freeSpin("w / 7 w / 7 / 7 / w"), 0.01, 0.02);
    EXPECT_EQ(countOn("fixedWilds", "fixedWild"), 3);

    // Neither a fixed wild's cell nor a wild's pops up with the win.
    EXPECT_FALSE(theme->checkIsPlayNotify({1, 1}));
    EXPECT_FALSE(theme->checkIsPlayNotify({2, 2}));
    EXPECT_TRUE(theme->checkIsPlayNotify({3, 1}));

    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    game.step();
    EXPECT_FALSE(layer("fixedWilds"));
    EXPECT_FALSE(layer("fixedWildLights"));
}

TEST_P(FixedWildRowsTest, ScattersOnTheSecondAndThirdReelsSpeedUpOnlyTheFourth) {
    take("s / s / s / 7 / 7");
    EXPECT_EQ(reelsWhere([this](int reel) { return theme->getSpeedup(reel) == reel; }), "4");
    take("7 / 7 / s / s / 7");
    EXPECT_EQ(reelsWhere([this](int reel) { return theme->getSpeedup(reel) == reel; }), "");
    // What rolls by shows scatters on the middle reels only; a result shows them where the server put them.
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel}).key == "s"; }), "234");
    EXPECT_EQ(dressed("s", {.col = 1, .index = 1}).key, "s");
}

TEST_P(FixedWildRowsTest, TheHundredthLineIsMiddleBottomBottomTopTop) {
    ASSERT_EQ(theme->lines.size(), 100);
    const PayLine hundredth = theme->lines[100];
    EXPECT_EQ((std::vector<int>{hundredth[1], hundredth[2], hundredth[3], hundredth[4], hundredth[5]}),
              (std::vector<int>{1, 0, 0, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Twins, FixedWildRowsTest, testing::Values(kRezozadev, kPetFun));

/// Where the twins differ: the free-spin wild of the one with pets, fixed and winning.
class FixedWildTwinsTest : public FixedWildRowsTest {};

TEST_P(FixedWildTwinsTest, TheFreeSpinWildHasItsOwnPictureAndFramesOnlyWhereTheMachineHasThem) {
    const bool ownWild = GetParam() == kPetFun;
    freeSpin("w / 7 / 7");
    const Ref<Node> fixed = layer("fixedWilds")->findChild("fixedWild");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(pictureOf(fixed), ownWild ? "i_w_f.png" : "i_w.png");
    EXPECT_EQ(dressed("w", {.col = 3, .index = 1, .free = true}).sprite->describe().picture,
              theme->getPic(ownWild ? "i_w_f.png" : "i_w.png"));

    // A winning wild's frames play on the effect layer at its cell, over the fixed wilds, and not inside the cell
    // that the fixed wild covers.
    theme->runWildAction({3, 1}, {});
    std::vector<std::string> onEffects, inCell;
    collectPictures(theme->animateNode(), onEffects);
    collectPictures(*theme->retCell({3, 1}), inCell);
    const std::string frames = ownWild ? "wild_f/" : "wild/";
    const auto isFrame = [&](const std::string& name) { return name.starts_with(frames); };
    EXPECT_TRUE(std::ranges::any_of(onEffects, isFrame));
    EXPECT_FALSE(std::ranges::any_of(inCell, isFrame));
    EXPECT_LT(layer("fixedWilds")->zOrder(), theme->animateNode().zOrder());
    EXPECT_NEAR(theme->nextSpinInterval, 2.9, 1e-9);

    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    EXPECT_EQ(dressed("w", {.col = 3, .index = 1}).sprite->describe().picture, theme->getPic("i_w.png"));
}

INSTANTIATE_TEST_SUITE_P(Twins, FixedWildTwinsTest, testing::Values(kRezozadev, kPetFun));

}
}
