#include "CashRespinRig.h"

#include "engine/Label.h"

namespace casino {
namespace {

class ZezurTest : public CashRespinRig {
protected:
    void SetUp() override {
        CashRespinRig::SetUp();
        game.enter(kZezur);
    }

    /// Clips of that folder anywhere on the screen.
    static int clipsOf(std::string_view name) {
        const std::string clip = theme().getPic(fmt::format("spine/{}/spine.json", name));
        int found = 0;
        Scene::current()->walk([&](const Node& node) { found += node.describe().picture.starts_with(clip); });
        return found;
    }

    static int particlesOf(std::string_view name) {
        const std::string file = theme().getPic(fmt::format("{}.plist", name));
        int found = 0;
        theme().walk([&](const Node& node) { found += node.describe().picture == file; });
        return found;
    }
};

// The counter is a number of spins, whose plural ending goes at one; the start and a reset burst twice on it.
TEST_F(ZezurTest, TheCounterWritesItsNumberAndAResetBurstsOnIt) {
    const Value start = board("9 10 11 / 12 / 13 / 14"), more = board("9 10 11 / 12 / 13 / 14 / 9");
    spinInto(start, Value::list({start, start, start, more, start, start, start}), 900);
    game.waitUntil([] { return particlesOf("particle/respin_reset1") > 0; }, 20);
    EXPECT_EQ(particlesOf("particle/respin_reset2"), 1);
    const auto shown = [this] {
        return game.text("Node_1_Copy/one") + (game.sees("Node_1_Copy/2") ? " spins" : " spin");
    };
    const auto turning = [] {
        return std::ranges::any_of(theme().spinLayer->spins, [](const auto& column) { return column->running; });
    };
    Texts counts;
    while (true) {
        game.waitUntil([&] { return turning() || !theme().isRespinning(); });
        if (!theme().isRespinning()) break;
        game.wait(0.6);
        counts.push_back(shown());
        game.waitUntil([&] { return !turning(); });
    }
    EXPECT_EQ(counts, (Texts{"3 spins", "2 spins", "1 spin", "0 spins", "2 spins", "1 spin", "0 spins"}));
    EXPECT_EQ(takePages(), Texts{"total $900"});
    game.playOut();
}

TEST_F(ZezurTest, AWildsClipIsCutToItsFrame) {
    game.force(tools::json(R"({"board": ["w 7 7 7 7", "w w w 8 8", "w 6 6 6 6"]})"));
    game.spin();
    game.waitUntil([] { return !ctl().spinning; });
    game.waitFor("wildFrame");
    EXPECT_EQ(game.find("wildFrame")->describe().kind, "clip");
    game.playOut();
}

// The collect's burst and rays come half a second in; three gleams cross it from 85 frames on, every four seconds.
TEST_F(ZezurTest, TheFreeSpinCollectIsDecorated) {
    game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(2);
    game.tap("btn_start");
    game.waitFor("node_collect/btn_collect", 60);
    EXPECT_EQ(clipsOf("fs_star") + clipsOf("fs_rays") + clipsOf("fs_sweep"), 0);
    game.wait(0.55);
    EXPECT_EQ(clipsOf("fs_star"), 1);
    EXPECT_EQ(clipsOf("fs_rays"), 1);
    EXPECT_EQ(clipsOf("fs_sweep"), 0);
    game.wait(0.95);
    EXPECT_EQ(clipsOf("fs_sweep"), 3);
    game.playOut();
}

}
}
