/*
 * Checks the wilds that stay pinned through free spins, the reels on which scatters and wilds may
 * show, and the hold on the third reel. The rig tests mark a free spin by setting `freewin`, take
 * a board and run the deal step by hand. The last test plays a real round through the harness and
 * restarts it halfway, to see that the pins do not come back and the win is paid once.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kRiroroRora = 40023;

/// Wilds pinned in free spins until they end, and where scatters and wilds may show.
class RiroroRoraTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kRiroroRora); }

    // Null as long as the layer does not exist, which `pins` counts as zero.
    Ref<Node> pinLayer() const { return theme->spinLayer->findChild("fixedWilds"); }
    int pins() const { return pinLayer() ? countNamed(*pinLayer(), "fixedWild") : 0; }

    // A set `freewin`, even of 0, is what marks a free spin. It stays set afterwards, so a test
    // that ends the round has to reset it.
    double freeSpin(const std::string& words) {
        ctl->freewin = 0;
        take(words);
        return runStep("theme_deal_show");
    }
};

TEST_F(RiroroRoraTest, EachNewWildIsPinnedOnceAndTheEndRemovesThemAll) {
    // `freewin` is still empty here, so the two wilds on reel 1 are not pinned.
    take("w w / s / s / s");
    EXPECT_NEAR(runStep("theme_deal_show"), 0.01, 0.02);
    EXPECT_EQ(pins(), 0) << "the spin that awards the free spins pins nothing";

    EXPECT_NEAR(freeSpin("w / 7 w / 7 / 7 / 7 7 7 w"), 0.01, 0.02);
    EXPECT_EQ(pins(), 3);
    // Three of the four wilds lie where pins already are; only the one on reel 3 is new, so 3
    // becomes 4 and not 7.
    freeSpin("w / 7 w / w / 7 / 7 7 7 w");
    EXPECT_EQ(pins(), 4);

    // The four pins are at reel and row 1/1, 2/2, 3/1 and 5/4, which gives 9, 18, 29 and 46. The
    // differing orders also show that no cell was pinned twice.
    std::map<int, int> orders;
    for (const auto& child : pinLayer()->children())
        orders[child->zOrder()] += 1;
    // Reel times ten less the row.
    EXPECT_EQ(orders, (std::map<int, int>{{9, 1}, {18, 1}, {29, 1}, {46, 1}}));

    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    // The removal is checked after one further step of the game.
    game.step();
    EXPECT_EQ(pins(), 0);
}

TEST_F(RiroroRoraTest, APinFadesInAndHidesWhileItsCellWins) {
    freeSpin("7 / w");
    const Ref<Sprite> pin = pinLayer()->findChild("fixedWild").as<Sprite>();
    ASSERT_TRUE(pin);
    EXPECT_NEAR(pin->scale(), 0.325, 1e-6);
    // 0.15 s falls in the middle of the fade, and 0.35 s in all is past its end.
    game.wait(0.15);
    EXPECT_GT(pin->opacity(), 0);
    EXPECT_LT(pin->opacity(), 255);
    game.wait(0.2);
    EXPECT_EQ(pin->opacity(), 255);

    // The pin makes way for the win animation of its cell: still hidden after 2.8 s, back by 3 s.
    theme->runWildAction({2, 1}, {.stage = WinStage::Forever});
    EXPECT_FALSE(pin->isVisible());
    game.wait(2.8);
    EXPECT_FALSE(pin->isVisible());
    game.wait(0.2);
    EXPECT_TRUE(pin->isVisible());
}

TEST_F(RiroroRoraTest, ScattersAndWildsShowOnlyWhereTheyMay) {
    // A key that may not show comes back as another one, so an unchanged key means it is allowed.
    const auto shows = [&](Symbol key, CellSlot slot) { return dressed(key, slot).key == key; };
    // The first screen: one scatter on reel 1 alone, and no wild there.
    EXPECT_EQ(reelsWhere([&](int reel) { return shows("s", {.col = reel, .initial = true}); }), "1");
    EXPECT_FALSE(shows("s", {.col = 1, .index = 2, .initial = true}));
    EXPECT_EQ(reelsWhere([&](int reel) { return shows("w", {.col = reel, .initial = true}); }), "2345");
    // Rolling by: scatters on reels 1 to 3, and on reel 1 only in free spins; wilds never on reel 1.
    EXPECT_EQ(reelsWhere([&](int reel) { return shows("s", {.col = reel}); }), "123");
    EXPECT_EQ(reelsWhere([&](int reel) { return shows("s", {.col = reel, .free = true}); }), "1");
    EXPECT_EQ(reelsWhere([&](int reel) { return shows("w", {.col = reel}); }), "2345");
    // A result shows what it says.
    EXPECT_TRUE(shows("w", {.col = 1, .index = 1}));
    EXPECT_TRUE(shows("s", {.col = 5, .index = 1}));
}

TEST_F(RiroroRoraTest, TwoScattersHoldTheThirdReelASecondUnlessStoppedFast) {
    take("s / s / 7");
    EXPECT_EQ(theme->getReelStopDelay(3, true, false), 1);
    // No delay and a delay of zero count as the same here.
    EXPECT_EQ(theme->getReelStopDelay(3, true, true).value_or(0), 0);
    EXPECT_EQ(theme->getReelStopDelay(4, false, false).value_or(0), 0);
}

/// A round on the stand-in, with a restart in its middle.
class RiroroRoraGame : public tools::GameTest {
protected:
    /// Found while nothing covers it.
    void locate() {
        // Climbs from a node known by name to the machine that holds it. `current` ends up null
        // when the node or the machine is not there yet, which the wait after a restart relies on.
        Ref<Node> node = game.find("star_back");
        while (node && !dynamic_cast<Theme*>(&*node))
            node = node->parent();
        current = node.as<Theme>();
    }
    Theme& machine() const { return *current; }
    int pins() {
        const Ref<Node> layer = machine().spinLayer->findChild("fixedWilds");
        if (!layer) return 0;
        return static_cast<int>(
            std::ranges::count_if(layer->children(), [](const auto& child) { return child->name() == "fixedWild"; }));
    }

    // Has to be found anew after a restart, because the round goes on in a newly built machine.
    Ref<Theme> current;
};

TEST_F(RiroroRoraGame, ARoundResumedInItsMiddleStartsWithoutPinsAndPaysOnce) {
    game.enter(kRiroroRora);
    locate();
    game.force("free_spins");
    game.spin();
    game.waitUntil([this] { return machine().inFreeSpins() && machine().ctl->freewin; }, 60);
    game.wait(12);
    game.restart();
    game.open(kRiroroRora);
    game.waitUntil([this] {
        locate();
        return static_cast<bool>(current);
    });
    // Spins still left prove that the round was resumed and not already over.
    EXPECT_GT(machine().ctl->freespin, 0);
    EXPECT_EQ(pins(), 0);
    game.playOut(300);
    EXPECT_EQ(pins(), 0);
    const Value state = game.state();
    // A win paid twice or lost on the client would set the two balances apart.
    EXPECT_EQ(state["coins"], state["server_coins"]);
    EXPECT_TRUE(state["errors"].empty());
}

}
}
