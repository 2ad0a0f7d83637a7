#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

constexpr int kLittleJack = 30020;
/// Rows as seen, top first: symbols 0 and 2 on the left, 3 once on the right.
constexpr std::string_view kBoard = R"(["0 4 2 5 3", "4 0 5 2 6", "5 6 7 8 4", "0 7 2 8 5"])";

class LittleJackGame : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Theme& theme() { return *ctl().theme; }

    static std::string pictureAt(CellPos pos) {
        const std::string name = theme().retCell(pos)->sprite->picture().name();
        return name.substr(name.rfind('/') + 1);
    }

    /// Forces the next result; free spins start it by themselves.
    void playWith(std::string_view outcomes, bool tapsSpin, bool tapsStart = false) {
        game.force(
            tools::json(fmt::format(R"({{"board": {}, "send": {{"theme_feature_data": {}}}}})", kBoard, outcomes)));
        if (tapsSpin) game.spin();
        if (tapsStart) game.tap("start");
        game.waitUntil([] { return ctl().rets.has("theme_deal_delay"); });
        game.waitUntil([] { return !ctl().rets.has("theme_deal_delay"); });
    }

    /// Seconds from now until the cell shows that picture.
    double untilPicture(CellPos pos, std::string_view picture) {
        const double start = game.elapsed();
        game.waitUntil([&] { return pictureAt(pos) == picture; });
        return game.elapsed() - start;
    }
};

TEST_F(LittleJackGame, InFreeSpinsTheSymbolsWhoseRollsLandOnWildChangeAtTheirTime) {
    game.enter(kLittleJack);
    game.force("free_spins");
    game.spin();
    game.waitFor("start");
    struct Case {
        std::string_view outcomes;
        /// The cells that change, with their wild, and the seconds from the step to their change.
        std::vector<std::pair<CellPos, std::string_view>> changes;
        double at;
    };
    // The change comes at 4.9 s, or at 5.7 s after a wild fourth roll with a 3 on the reels; the picture follows 0.3 s
    // later.
    for (const Case& test : {Case{R"(["wild", "none", "wild", "none"])",
                                  {{{1, 4}, "i_0w.png"}, {{3, 4}, "i_2w.png"}, {{2, 3}, "i_0w.png"}},
                                  5.2},
                             Case{R"(["none", "none", "none", "wild"])", {{{5, 4}, "i_3w.png"}}, 6.0}}) {
        SCOPED_TRACE(test.outcomes);
        // The first free spin starts with the start button, the others by themselves.
        playWith(test.outcomes, false, static_cast<bool>(game.find("start")));
        const auto& [first, wild] = test.changes.front();
        EXPECT_NEAR(untilPicture(first, wild), test.at, 0.1);
        for (const auto& [pos, picture] : test.changes)
            EXPECT_EQ(pictureAt(pos), picture);
        EXPECT_EQ(pictureAt({2, 4}), "i_4.png") << "other symbols keep their pictures";
        EXPECT_EQ(theme().retSymbol({1, 4}), 0) << "the result stays as the server sent it";
    }
}

TEST_F(LittleJackGame, OutsideFreeSpinsTheRollsStayIdleAndNothingChanges) {
    game.enter(kLittleJack);
    playWith(R"(["wild", "wild", "wild", "wild"])", true);
    game.wait(7);
    EXPECT_EQ(pictureAt({1, 4}), "i_0.png");
    EXPECT_EQ(pictureAt({5, 4}), "i_3.png");
}

}
}
