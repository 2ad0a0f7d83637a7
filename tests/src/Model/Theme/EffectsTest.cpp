/*
 * Plays clips, layouts, frame animations and particles on a bare scene and times how long each
 * node lives and when its end is reported. The files they play are described by recipes written to
 * a temporary folder, so the lengths expected here follow from those recipes and the options of
 * each call.
 */
#include "Model/Theme/Effects.h"

#include "Utils/Nodes.h"
#include "engine/Widgets.h"
#include "shell/TempFolder.h"
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

constexpr const char* kRecipes = R"(
pack: effects
files:
  clip.json 1: [glow 100 pulse]
  shine.csb frames=90: [glow 100 pulse]
  frames/{1..6}.png: [glow 40 pulse]
  sparks.plist: trail
)";

class EffectsTest : public MachineRig {
protected:
    void SetUp() override {
        folder.write("Effects.yaml", kRecipes);
        // Must be set before the start below, which loads the resources.
        game.options.recipeFolders = {folder.path()};
        game.startBare({"res/effects"});
        stage = Scene::current()->add<Node>();
    }

    double lifeOf(const Ref<Node>& node) {
        // The reference doesn't keep its node alive and turns empty once the node is gone.
        return secondsUntil([&] { return !node; });
    }

    TempFolder folder;
    Ref<Node> stage;
};

TEST_F(EffectsTest, AClipGoesAsItEndsOrASecondLaterAndIsReportedEvenThen) {
    int ended = 0;
    const ClipAnimation clip{
        .path = "effects/clip", .timeScale = 2, .done = stage->call([&] { ++ended; }), .doneDelay = 0.2};
    // The clip lasts one second, so at time scale 2 it is gone after 0.5. The report follows 0.2
    // later.
    EXPECT_NEAR(lifeOf(addSpineAnimation(stage, clip)), 0.5, 0.04);
    EXPECT_NEAR(secondsUntil([&] { return ended == 1; }), 0.2, 0.04);

    const Ref<Clip> lingering = addSpinAnimation(stage, clip);
    game.wait(0.7);
    // Stopping the stage's actions at 0.7 seconds leaves the clip to its later removal, one second
    // after its end at 0.5. That is 1.5 in all, so 0.8 remain.
    quor::stopAllActions(*stage);
    EXPECT_NEAR(lifeOf(lingering), 0.8, 0.04);
    EXPECT_EQ(ended, 2);
}

TEST_F(EffectsTest, AKeptClipThatLoopsIsReportedAfterEachRun) {
    int runs = 0;
    addSpineAnimation(stage,
                      {.path = "effects/clip", .keep = true, .loop = true, .done = stage->call([&] { ++runs; })});
    // Half a run past the third end, so that a frame more or less can't change the count.
    game.wait(3.5);
    EXPECT_EQ(runs, 3);
}

TEST_F(EffectsTest, AConfinedLayoutGoesWithItsStencil) {
    Owned<Node> stencil = create<Sprite>("effects/frames/1.png");
    const auto [seconds, layout] = addLayoutAnimation(
        stage, {.file = "effects/shine.csb", .lastFrame = 90, .stencil = stencil, .alphaThreshold = 0.5});
    // The test lets go of its own hold, so the stencil lives on only through the animation.
    stencil.reset();
    // 90 frames in 2.25 seconds are 40 frames a second.
    EXPECT_DOUBLE_EQ(seconds, 2.25);
    EXPECT_NEAR(lifeOf(layout), seconds, 0.04);
    EXPECT_TRUE(stage->children().empty());
}

TEST_F(EffectsTest, AnIntervalAnimationRestsOnItsLastFrameBetweenRuns) {
    const auto playing =
        addIntervalSelfFrameAnimation(stage, {.pattern = "effects/frames/%d.png", .count = 6}, 100, 100);
    const auto isOnFirstFrame = [&] { return playing.node->picture().name() == "effects/frames/1.png"; };
    // The second round shows that the animation starts again after its rest.
    for (int run = 0; run < 2; ++run) {
        game.wait(1);
        EXPECT_EQ(playing.node->picture().name(), "effects/frames/6.png");
        EXPECT_NEAR(secondsUntil(isOnFirstFrame), 0.5, 0.04);
    }
}

TEST_F(EffectsTest, SparksFollowTheirMovesAndThenDieDown) {
    flyParticleWithActionList(stage, {}, {act::moveTo(0.5, {100, 0}), act::moveTo(0.5, {100, 100})},
                              "effects/sparks.plist");
    // The two moves take 0.5 seconds each; the remaining 0.4 is the sparks fading out.
    EXPECT_NEAR(lifeOf(stage->children().front()), 1.4, 0.04);
}

}
}
