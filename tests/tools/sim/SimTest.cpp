#include "sim/Sim.h"

#include "Controllers/Controller.h"
#include "Model/Theme/ReelCell.h"
#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Link.h"

#include <gmock/gmock.h>

namespace tools {
namespace {

using namespace casino;
using testing::HasSubstr;

/// Each check is shown to fail by planting its fault in a machine that passes without it.
class Sim : public testing::Test {
protected:
    void SetUp() override {
        if (client::builtMachines().empty()) GTEST_SKIP() << "there is no machine to play";
    }

    SimReport play() { return simulate(client::builtMachines().front(), options); }

    std::string failureWith(std::function<void(Harness&)> fault) {
        options.afterSpin = std::move(fault);
        return play().failure;
    }

    SimOptions options{.spins = 12};
};

TEST_F(Sim, PassesWithFaultsAndRepeatsItselfExactly) {
    options.faults = true;
    const SimReport first = play();
    EXPECT_EQ(first.failure, "");
    EXPECT_GT(first.faults, 0);
    EXPECT_EQ(play().toValue(), first.toValue());
}

TEST_F(Sim, FindsAnError) {
    EXPECT_THAT(failureWith([](Harness&) { engine().runningScene()->after(0.3, [] { fail("planted"); }); }),
                HasSubstr("error: planted"));
}

TEST_F(Sim, FindsAMissingResource) {
    EXPECT_THAT(failureWith([](Harness&) { engine().runningScene()->add<Sprite>("planted.png"); }),
                HasSubstr("missing: planted.png"));
}

TEST_F(Sim, FindsAStall) {
    options.stallAfter = 60;
    EXPECT_THAT(failureWith([](Harness& game) { game.link().ignored = {"batch_spin"}; }), HasSubstr("stall:"));
}

TEST_F(Sim, FindsABalanceThatIsNotTheServers) {
    EXPECT_THAT(failureWith([](Harness&) { client::giveCoins(1); }), HasSubstr("a difference of 1)"));
}

TEST_F(Sim, FindsReelsThatShowAnotherBoard) {
    options.spins = 30;
    const auto scramble = [](Harness&) {
        const Ref<Node> scene = engine().runningScene();
        scene->setUpdate(scene->call([scene](double) {
            if (!client::isMachineIdle()) return;
            scene->walk([](Node& node) {
                if (auto* cell = dynamic_cast<ReelCell*>(&node)) cell->key = 0;
            });
        }));
    };
    EXPECT_THAT(failureWith(scramble), HasSubstr("reels:"));
}

TEST_F(Sim, FindsNodesLeftBehind) {
    struct Hoard : Singleton<Hoard> {
        Owned<Node> node;
    };
    EXPECT_THAT(failureWith([](Harness&) { Hoard::getInstance().node = create<Node>(); }), HasSubstr("leak: 1 nodes"));
}

}
}
