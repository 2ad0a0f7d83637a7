#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Utils/Screens.h"
#include "engine/Node.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "shell/PersistentSocket.h"

namespace casino {
namespace {

/// A machine whose feature draws in the column right of the reels, where the video chest stands.
struct Feature {
    int machine;
    std::string_view episode;
    /// A node of what the feature draws there, visible only while the feature plays.
    std::string_view part;
};

const Feature kFeatures[] = {
    {10082, "hearts", "fsModifyNode"}, // the heart rows
    {20060, "hearts", "fsModifyNode"},
    {10096, "free_spins", "bat"},      // the bats resting at the side
    {10066, "free_spins", "freeBack"}, // the loop on the right frame picture
    {40074, "respin", "ProjectNode_7"} // the respins' counter
};

class ChestAsideMachines : public tools::GameTest {
protected:
    void SetUp() override {
        game.options.economy = 1;
        game.toLobby();
        game.waitUntil([] { return AdsTreasureBoxControl::getInstance().isReady(); });
    }

    static bool chestShows() {
        const Ref<Node> chest = AdsTreasureBoxControl::getInstance().adsBox;
        return chest && chest->isVisibleInTree();
    }

    /// The entry makes the chest at once and places it a moment later.
    void waitForThePlacedChest() {
        game.waitUntil([] {
            const Ref<Node> chest = AdsTreasureBoxControl::getInstance().adsBox;
            return chest && chest->parent();
        });
    }

    void enter(const Feature& feature) {
        game.enter(feature.machine);
        game.wait(0.5);
        ASSERT_TRUE(chestShows()) << "the chest is dealt";
    }

    void startFeature(const Feature& feature) {
        game.force(Value(std::string(feature.episode)));
        game.spin();
        game.tapper().begin(game.elapsed());
        game.waitUntil(
            [&] {
                if (game.sees(feature.part)) return true;
                if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
                return false;
            },
            60);
    }

    /// Plays back to the spin button as `playOut` does, and looks at each pause: the chest never shows while the
    /// feature's part does, and shows again once the machine is at rest.
    void playWatching(const Feature& feature) {
        constexpr double kLook = 0.1, kSettle = 0.5, kTimeout = 600;
        game.tapper().begin(game.elapsed());
        const double end = game.elapsed() + kTimeout;
        int together = 0;
        for (double busyAt = game.elapsed(); game.elapsed() - busyAt < kSettle; game.wait(kLook)) {
            together += game.sees(feature.part) && chestShows();
            if (game.atRest()) continue;
            ASSERT_LT(game.elapsed(), end) << game.describeScreen();
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            busyAt = game.elapsed();
        }
        EXPECT_EQ(together, 0) << "looks at which the chest stood over the feature";
        EXPECT_FALSE(game.sees(feature.part));
        EXPECT_TRUE(chestShows()) << "the chest is back after the feature";
    }
};

// The chest steps out of sight for the feature and comes back as it ends.
TEST_F(ChestAsideMachines, TheChestGivesWayToTheFeatureAndComesBackAfterIt) {
    for (const Feature& feature : kFeatures) {
        SCOPED_TRACE(feature.machine);
        enter(feature);
        startFeature(feature);
        EXPECT_FALSE(chestShows());
        playWatching(feature);
        game.leave();
    }
}

// Entered again inside the feature after a restart, the machine keeps the chest out of sight from its placing until
// the feature ends.
TEST_F(ChestAsideMachines, AnEntryInsideTheFeatureKeepsTheChestAside) {
    for (const Feature& feature : kFeatures) {
        SCOPED_TRACE(feature.machine);
        enter(feature);
        startFeature(feature);
        game.restart();
        game.waitUntil([] { return AdsTreasureBoxControl::getInstance().isReady(); });
        game.open(feature.machine);
        waitForThePlacedChest();
        EXPECT_FALSE(chestShows()) << "after a restart";
        game.waitFor(feature.part, 60);
        EXPECT_FALSE(chestShows()) << "after a restart";
        playWatching(feature);
        game.leave();
    }
}

// A spin answer lost inside the free spins leads to a new login; the round resumes, and the chest stays aside.
TEST_F(ChestAsideMachines, AFreeSpinWhoseAnswerIsLostKeepsTheChestAsideAfterTheNewLogin) {
    const Feature& feature = kFeatures[2];
    enter(feature);
    startFeature(feature);
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "batch_spin"; };
    game.wait(platform::PersistentSocket::kReplyLimit + 30);
    game.link().loses = nullptr;
    game.waitUntil(quor::isInLobby, 60);
    game.waitUntil([] { return AdsTreasureBoxControl::getInstance().isReady(); });
    game.open(feature.machine);
    waitForThePlacedChest();
    EXPECT_FALSE(chestShows());
    game.waitFor(feature.part, 60);
    EXPECT_FALSE(chestShows());
    playWatching(feature);
}

}
}
