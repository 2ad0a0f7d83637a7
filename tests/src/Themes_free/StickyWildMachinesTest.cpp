#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FixedWilds.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kOutlawGold = 98, kBuffalo = 40014;

/// What the five machines with wilds fixed in a step rely on: one fixing per cell, the wait of the step, and the end
/// of the round.
class StickyWildsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kOutlawGold); }

    Ref<Node> fixedLayer() const { return theme->spinLayer->findChild("fixedWilds"); }
    int fixedWilds() const { return fixedLayer() ? countNamed(*fixedLayer(), "fixedWild") : 0; }

    /// A free-spin result, and the seconds until its step hands on.
    double freeSpin(const std::string& words) {
        ctl->freewin = 0;
        take(words);
        return runStep("theme_deal_show");
    }
};

TEST_F(StickyWildsTest, AFreeSpinFixesEachNewWildOnceAndWaitsLongerForIt) {
    EXPECT_NEAR(freeSpin("7 / 7 / 7"), 0.01, 0.02);
    // The layer is there from the first free-spin result, with or without wilds.
    EXPECT_TRUE(fixedLayer());

    EXPECT_NEAR(freeSpin("w / 7 w / 7 / 7 / w w"), 0.51, 0.02);
    EXPECT_EQ(fixedWilds(), 4);
    // The server reports fixed wilds again; only the new one is fixed.
    EXPECT_NEAR(freeSpin("w / 7 w / 7 / 7 / w w"), 0.01, 0.02);
    EXPECT_NEAR(freeSpin("w / 7 w / w / 7 / w w"), 0.51, 0.02);
    EXPECT_EQ(fixedWilds(), 5);

    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    game.step();
    EXPECT_FALSE(fixedLayer());
    EXPECT_EQ(fixedWilds(), 0);
}

TEST_F(StickyWildsTest, WhateverAResultHasUnderAFixedWildShowsPlainFourTimesInFive) {
    freeSpin("w");
    ASSERT_EQ(fixedWilds(), 1);
    constexpr int kDraws = 200;
    int plain = 0;
    for (int draw = 0; draw < kDraws; ++draw)
        for (Symbol key : {Symbol(3), Symbol("s")})
            plain += dressed(key, {.col = 1, .index = 1, .free = true}).key != key ? 1 : 0;
    // A plain symbol drawn for a 3 is itself a 3 one time in ten.
    EXPECT_NEAR(plain, 2 * kDraws * 0.8 - kDraws * 0.8 / 10, kDraws * 0.15);
    EXPECT_EQ(dressed(3, {.col = 2, .index = 1, .free = true}).key, 3);
}

TEST_F(StickyWildsTest, TheSpinThatAwardsFreeSpinsFixesNothing) {
    take("w w / w / s / s / s");
    EXPECT_NEAR(runStep("theme_deal_show"), 0.01, 0.02);
    EXPECT_FALSE(fixedLayer());
}

TEST_F(StickyWildsTest, AFixedWildShowsLateAndCoversTheReelsToItsLeft) {
    ctl->freewin = 0;
    take("7 / w w / 7 / w");
    theme->defineStep("self_jackpot_item", [](Value&) {});
    ctl->rets.set("self_jackpot_item", true);
    theme->findStep("theme_deal_show")(ctl->rets);
    const Ref<Sprite> lower = fixedLayer()->findChild("fixedWild").as<Sprite>();
    ASSERT_TRUE(lower);
    game.wait(0.35);
    EXPECT_EQ(lower->opacity(), 0);
    game.wait(0.1);
    EXPECT_EQ(lower->opacity(), 255);

    std::map<int, int> orders;
    for (const auto& child : fixedLayer()->children())
        orders[child->zOrder()] += 1;
    // Column times ten less the row: reel 2 rows 1 and 2, reel 4 row 1.
    EXPECT_EQ(orders, (std::map<int, int>{{18, 1}, {19, 1}, {39, 1}}));
}

TEST_F(StickyWildsTest, ScattersRollOnlyOnTheMiddleReelsAndNeverInFreeSpins) {
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel}).key == "s"; }), "234");
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel, .free = true}).key == "s"; }), "");
    EXPECT_EQ(dressed("s", {.col = 1, .index = 1, .free = true}).key, "s");
}

TEST_F(StickyWildsTest, AJackpotWaitsTwoSecondsWithOrWithoutItsSymbols) {
    take("a / 7 / a", R"({"win_lines": [], "jackpot_win": 1000})");
    EXPECT_NEAR(runStep("jackpot_deal_show"), 2, 0.05);
    take("7 / 7 / 7", R"({"win_lines": [], "jackpot_win": 1000})");
    EXPECT_NEAR(runStep("jackpot_deal_show"), 2, 0.05);
}

// Where the buffalo differs from the outlaw: no longer wait for a pinned wild, the server's cell stays under it,
// scatters roll on the first three reels, and in free spins only on the first.
TEST_F(StickyWildsTest, TheBuffaloPinsWithoutWaitingAndLeavesTheCellsAsTheyCame) {
    open(kBuffalo);
    EXPECT_NEAR(freeSpin("w / 7 w / 7 / 7 / w w"), 0.01, 0.02);
    EXPECT_EQ(fixedWilds(), 4);
    EXPECT_NEAR(freeSpin("w / 7 w / w / 7 / w w"), 0.01, 0.02);
    EXPECT_EQ(fixedWilds(), 5);
    for (Symbol key : {Symbol(3), Symbol("w")})
        EXPECT_EQ(dressed(key, {.col = 1, .index = 1, .free = true}).key, key);
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel}).key == "s"; }), "123");
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel, .free = true}).key == "s"; }), "1");
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("w", {.col = reel}).key == "w"; }), "2345");
}

// Its frame covers the reels, but the pinned wilds and the effects lie over it.
TEST_F(StickyWildsTest, TheBuffaloFrameLiesBetweenTheReelsAndTheirEffects) {
    open(kBuffalo);
    const Ref<Node> frame = theme->spinLayer->findChild("frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->zOrder(), 3);
    EXPECT_NEAR(frame->scaleY(), 0.625 * 0.99, 1e-9);
    freeSpin("w");
    ASSERT_TRUE(fixedLayer());
    EXPECT_LT(frame->zOrder(), fixedLayer()->zOrder());
    EXPECT_LT(fixedLayer()->zOrder(), theme->animateNode().zOrder());
}

/// A machine on King Gold's art with the lights that some sticky wilds have.
class LitWilds final : public ThemeModel7 {
    void init() override { ThemeModel7::init({.id = 10084, .count = 9, .lines = 50, .grid = {.col = 5, .row = 4}}); }

    FixedWilds wilds{*this,
                     {.fixing = FixedWilds::Fixing::InStep,
                      .appear = {.fade = 0.3},
                      .reelsOverLeft = true,
                      .light = FixedWilds::Light{.picture = "i_w.png", .scale = 0.97},
                      .longerWhenFixed = 0.3,
                      .sparesWinNotify = true}};
};

class LitWildsTest : public MachineRig {
protected:
    void SetUp() override {
        build<LitWilds>([](LitWilds&) {});
    }

    std::vector<Ref<Sprite>> lights() const {
        std::vector<Ref<Sprite>> found;
        if (const Ref<Node> layer = theme->spinLayer->findChild("fixedWildLights"))
            for (const auto& child : layer->children())
                found.push_back(Ref<Node>(child).as<Sprite>());
        return found;
    }

    double freeSpin(std::string_view json) {
        ctl->freewin = 0;
        setResult(json);
        bool handedOn = false;
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep("theme_deal_show")(ctl->rets);
        return secondsUntil([&handedOn] { return handedOn; });
    }
};

TEST_F(LitWildsTest, ANewWildSetsEveryLightPulsingAgainWithItsOwn) {
    EXPECT_NEAR(freeSpin(R"({"item_list": [["w", 7, 7, 7], [7, 7, 7, 7]]})"), 0.31, 0.02);
    ASSERT_EQ(lights().size(), 1U);
    EXPECT_GT(lights()[0]->opacity(), 0);

    // A wild already fixed restarts nothing.
    EXPECT_NEAR(freeSpin(R"({"item_list": [["w", 7, 7, 7], [7, 7, 7, 7]]})"), 0.01, 0.02);
    EXPECT_GT(lights()[0]->opacity(), 0);

    freeSpin(R"({"item_list": [["w", 7, 7, 7], [7, "w", 7, 7]]})");
    ASSERT_EQ(lights().size(), 2U);
    // Both pulse from the start of their cycle, so they are alike from now on.
    game.wait(0.12);
    EXPECT_EQ(lights()[0]->opacity(), lights()[1]->opacity());

    EXPECT_FALSE(theme->checkIsPlayNotify({1, 1}));
    EXPECT_TRUE(theme->checkIsPlayNotify({1, 2}));
}

}
}
