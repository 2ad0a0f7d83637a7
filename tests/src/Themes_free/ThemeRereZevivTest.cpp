#include "ThemeControls/ThemeControl.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kRereZeviv = 10072;
constexpr const char* kMeterStep = "theme_deal_show";

/// The JACK meter beside the reels, which climbs with each bonus symbol on the third reel.
class JackMeterTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kRereZeviv); }

    void enterWith(int count) {
        Value reply = tools::json(fmt::format(R"({{"theme_data": {{"theme_jacks_bonus": {}}}}})", count));
        theme->adjustTheme(reply);
    }

    /// A result with the server's count and, when given, a bonus symbol on that row of the third reel.
    void spinTo(int count, std::optional<int> bonusRow) {
        std::string third = "7 7 7 7";
        if (bonusRow) third[2 * (*bonusRow - 1)] = 'b';
        take("7 / 7 / " + third, fmt::format(R"({{"win_lines": [], "theme_jacks_bonus": {}}})", count));
    }

    Ref<Node> meter() const { return theme->shakyNode->findChild("jackMeter"); }
    Vec2 jack() const { return meter()->child("bg")->child("jack")->position(); }
};

TEST_F(JackMeterTest, TheEntryCountPlacesTheJack) {
    const struct {
        int count;
        Vec2 at;
    } tests[] = {{0, {36.5, 44.5}}, {3, {59.5, 142.5}}, {5, {49.5, 198.5}}};
    for (const auto& test : tests) {
        SCOPED_TRACE(test.count);
        enterWith(test.count);
        ASSERT_TRUE(meter());
        EXPECT_EQ(meter()->position(), (Vec2{3, 75}));
        EXPECT_EQ(jack(), test.at);
    }
}

TEST_F(JackMeterTest, ABonusSymbolOnTheThirdReelHopsTheJackAndHoldsThePipeline) {
    const struct {
        int shown, count;
        Vec2 after;
        double wait;
    } tests[] = {
        // One more than shown: the JACK hops up.
        {2, 3, {59.5, 142.5}, 2.5},
        // The server is further on: the JACK stays where it stood, and the count follows the server.
        {1, 3, {75.5, 85.5}, 2.5},
        // The fifth JACK: it hops to the top, and the bonus follows soon.
        {4, 5, {49.5, 198.5}, 0.2},
    };
    for (const auto& test : tests) {
        SCOPED_TRACE(test.count);
        enterWith(test.shown);
        spinTo(test.count, 2);
        ASSERT_TRUE(ctl->rets[kMeterStep]);
        const Vec2 before = jack();
        theme->onReelStop(3);
        game.wait(1.5);
        // The particle is still on its way.
        EXPECT_EQ(jack(), before);
        game.wait(1);
        EXPECT_EQ(jack(), test.after);
        EXPECT_NEAR(runStep(kMeterStep), test.wait, 0.05);
    }
}

TEST_F(JackMeterTest, ASpinWithoutABonusSymbolOnTheThirdReelNeitherFliesNorWaits) {
    enterWith(2);
    spinTo(2, std::nullopt);
    EXPECT_FALSE(ctl->rets[kMeterStep]);
    theme->onReelStop(3);
    game.wait(3);
    EXPECT_EQ(jack(), (Vec2{37.5, 111.5}));
}

TEST_F(JackMeterTest, AResultWithoutTheCountLeavesTheMeterAlone) {
    enterWith(2);
    spinTo(3, 2);
    theme->onReelStop(3);
    game.wait(3);
    // The next result says nothing of the meter, and its third reel holds no bonus symbol.
    take("7 / 7 / 7 7 7 7");
    theme->onReelStop(3);
    game.wait(0.5);
    EXPECT_TRUE(theme->retCell({3, 2})->sprite->isVisible());
    game.wait(2.5);
    EXPECT_EQ(jack(), (Vec2{59.5, 142.5}));
    EXPECT_FALSE(ctl->rets[kMeterStep]);
}

TEST_F(JackMeterTest, WithoutACountOnEntryThereIsNoMeter) {
    Value reply = tools::json("{}");
    theme->adjustTheme(reply);
    EXPECT_FALSE(meter());
    spinTo(1, 2);
    EXPECT_FALSE(ctl->rets[kMeterStep]);
}

}
}
