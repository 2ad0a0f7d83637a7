#include "ThemeControls/ThemeControl.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kFortuneKitty = 10104;
constexpr const char* kBarStep = "theme_deal_delay";

/// In free spins a wild on reel 2, 3 or 4 turns the whole reel into a wild bar for the rest of the round.
class FortuneKittyBarsTest : public PlainMachineRig {
protected:
    void SetUp() override {
        open(kFortuneKitty);
        Value reply = tools::json(R"({"free_spins": 8})");
        theme->adjustTheme(reply);
        ctl->freewin = 0;
        theme->enterFreeSpin();
    }

    void TearDown() override {
        theme->hideFreeSpinNode();
        ctl->freewin.reset();
    }

    int wildsOn(int reel) const { return std::ranges::count(ctl->getRetMatrix()[reel], Symbol("w")); }
};

TEST_F(FortuneKittyBarsTest, AWildOnAMiddleReelLeavesOneWildThereUnderANewBar) {
    const struct {
        std::string board;
        std::string barred;
        double wait;
    } tests[] = {
        // Wilds on the outer reels make no bar.
        {"w 7 7 / 7 / 7 / 7 / 7 w", "", 0},
        // Two wilds on one reel make one bar, over one wild among plain symbols.
        {"7 / 7 / w w 7", "3", 2.5},
        // Three new bars grow together, in one wait.
        {"7 / w / w / 7 w", "234", 2.5},
    };
    for (const auto& test : tests) {
        SCOPED_TRACE(test.board);
        TearDown();
        SetUp();
        take(test.board);
        EXPECT_EQ(reelsWhere([this](int reel) { return ctl->rets[kBarStep].asInts().contains(reel); }), test.barred);
        for (int reel = 2; reel <= 4; ++reel)
            if (test.barred.find(std::to_string(reel)) != std::string::npos) {
                EXPECT_EQ(wildsOn(reel), 1) << reel;
                const SymbolMatrix shown = ctl->getRetMatrix();
                for (Symbol key : shown[reel])
                    EXPECT_TRUE(key == "w" || (key.isNumber() && key != 0)) << reel;
            }
        if (test.barred.empty()) continue;
        EXPECT_NEAR(runStep(kBarStep), test.wait, 0.05);
    }
}

TEST_F(FortuneKittyBarsTest, ABarredReelStaysABarWithoutAnotherWait) {
    take("7 / 7 / w");
    EXPECT_NEAR(runStep(kBarStep), 2.5, 0.05);
    take("7 / 7 / 7 w");
    EXPECT_EQ(wildsOn(3), 1);
    EXPECT_NEAR(runStep(kBarStep), 0, 0.05);
}

TEST_F(FortuneKittyBarsTest, OutsideFreeSpinsAWildStaysAsTheServerSentIt) {
    TearDown();
    take("7 / w w w");
    EXPECT_FALSE(ctl->rets[kBarStep]);
    EXPECT_EQ(wildsOn(2), 3);
    SetUp();
}

}
}
