#include "CashRespinRig.h"

#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/GiantReel.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"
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

    /// Where the first chip's feedback plays on the footer, from the point half a cell below the middle of reel 3.
    Vec2 feedbackShift() {
        const Value start = board("9 10 11 / 12 / 13 / 14");
        spinInto(start, Value::list({start, start, start}), 900);
        Node& footer = *ctl().footer;
        const std::string clip = theme().getPic("spine/fankui/spine.json");
        Ref<Node> feedback;
        game.waitUntil(
            [&] {
                for (const Ref<Node>& child : footer.children())
                    if (child->describe().picture.starts_with(clip)) feedback = child;
                return bool(feedback);
            },
            40);
        const Vec2 shift = feedback->position() - pointIn(footer, *theme().spinLayer, theme().getCellPos(0, 3));
        game.playOut();
        return shift;
    }
};

class ZezurOnATablet : public ZezurTest {
protected:
    void SetUp() override {
        CashRespinRig::SetUp();
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
        game.enter(kZezur);
    }
};

// Each chip's feedback plays on the footer 15 under that point; on a tablet, also lower by the design's vertical
// margin less 25.
TEST_F(ZezurTest, EachChipsFeedbackLandsUnderTheFootersWin) {
    const Vec2 shift = feedbackShift();
    EXPECT_NEAR(shift.x, 0, 0.01);
    EXPECT_NEAR(shift.y, -15, 0.01);
}

TEST_F(ZezurOnATablet, EachChipsFeedbackLandsUnderTheFootersWin) {
    ASSERT_TRUE(quor::padScaleY());
    const Vec2 shift = feedbackShift();
    EXPECT_NEAR(shift.x, 0, 0.01);
    EXPECT_NEAR(shift.y, -15 + 25 - quor::winFixY(), 0.01);
}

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

// A touch on the bar closes an open tip by its closing frames, which take 0.45 s; a touch while they play opens it
// again, and untouched it closes itself 8 s after it opened.
TEST_F(ZezurTest, TheBarTogglesItsTip) {
    game.wait(1);
    ASSERT_TRUE(game.sees("tip")) << "an entry without free spins opens it";
    game.tap("clickArea");
    game.wait(0.3);
    EXPECT_TRUE(game.sees("tip")) << "it plays its closing frames first";
    game.wait(0.3);
    EXPECT_FALSE(game.sees("tip"));
    game.tap("clickArea");
    game.wait(1);
    game.tap("clickArea");
    game.wait(0.2);
    game.tap("clickArea");
    game.wait(7.6);
    EXPECT_TRUE(game.sees("tip")) << "opened again as it closed";
    game.wait(0.9);
    EXPECT_FALSE(game.sees("tip"));
}

// In free spins only the big symbol of the opening board is held; reels 1 and 5 hold what their respins bring. The
// big chip's amount stands 10 over its middle at three times a chip's scale, a chip's 10/3 over its own.
TEST_F(ZezurTest, FreeSpinsHoldTheBigChipFirstAndItsAmountStandsAsOnTheReel) {
    game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(2);
    game.force("lose");
    const Value chips = board("9 / 7 / 7 14 7 / 7 / 7 7 10");
    game.patch("batch_spin",
               Value::map({{"item_list", chips}, {"theme_respin", Value::list({chips})}, {"total_win", 700}}));
    game.tap("btn_start");
    const auto heldNodes = [] {
        std::vector<Ref<Node>> nodes;
        if (theme().respinLayer)
            for (const Ref<Node>& child : theme().respinLayer->children())
                if (child->name() == "held") nodes.push_back(child);
        return nodes;
    };
    game.waitUntil([&] { return !heldNodes().empty(); }, 30);
    ASSERT_EQ(heldNodes().size(), 1) << "the big chip alone";
    game.waitUntil([&] { return heldNodes().size() == 3; }, 30);
    struct Amount {
        Vec2 place;
        double scale = 0;
    };
    std::map<std::pair<int, int>, Amount> amounts;
    for (const Ref<Node>& held : heldNodes()) {
        const Ref<CashFace> face = held->findDescendant("cash").as<CashFace>();
        ASSERT_TRUE(face && face->label->isVisible());
        for (const CellPos pos : {CellPos{1, 1}, GiantReel::kCentre, CellPos{5, 3}})
            if ((held->position() - theme().getCellPos(pos)).length() < 0.5)
                amounts[{pos.col, pos.row}] = {pointIn(*held, *face, face->label->position()),
                                               face->scale() * face->label->scale()};
    }
    ASSERT_EQ(amounts.size(), 3) << "reel 1's, the big chip's and reel 5's";
    const Amount plain = amounts.at({1, 1}), big = amounts.at({3, 2});
    EXPECT_NEAR(plain.place.x, 0, 0.01);
    EXPECT_NEAR(plain.place.y, 10 / 3.0, 0.01);
    EXPECT_NEAR(big.place.x, 0, 0.01);
    EXPECT_NEAR(big.place.y, 10, 0.01);
    EXPECT_NEAR(big.scale / plain.scale, 0.24 / 0.08, 1e-6);
    game.playOut();
}

}
}
