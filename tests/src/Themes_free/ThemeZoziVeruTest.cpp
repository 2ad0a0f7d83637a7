#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Fonts.h"
#include "engine/Sprite.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kZoziVeru = 40010;
/// What a phone's footer and header cover of the screen.
constexpr double kFooterHeight = 75, kHeaderHeight = 44;

using ZoziVeruPlay = tools::GameTest;

ThemeModel7& theme() {
    return *Scene::current().as<PlayScene>()->ctl->theme.as<ThemeModel7>();
}

/// The middles of the frame picture and of the reels' window, on the screen.
std::pair<Vec2, Vec2> frameAndWindow() {
    const SpinLayer& layer = *theme().spinLayer;
    Vec2 frame{};
    for (const Ref<Node>& child : layer.children())
        if (const auto sprite = child.as<Sprite>(); sprite && sprite->describe().picture.ends_with("kuang.png"))
            frame = sprite->worldBox().center();
    const Rect low = layer.spins[1]->getRetCell(1)->worldBox();
    const Rect high = layer.spins[layer.spins.size()]->getRetCell(theme().row)->worldBox();
    return {frame, Vec2{(low.x + high.right()) / 2, (low.y + high.top()) / 2}};
}

// The tablet enlarges the machine and lifts its reels; the frame must go with them, and not hang a row lower.
TEST_F(ZoziVeruPlay, OnATabletTheFrameStaysOnTheReels) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kZoziVeru);
    const auto [frame, window] = frameAndWindow();
    const ReelColumn& reel = *theme().spinLayer->spins[1];
    const double row = reel.getRetCell(2)->worldBox().y - reel.getRetCell(1)->worldBox().y;
    EXPECT_NEAR(frame.x, window.x, 2);
    EXPECT_NEAR(frame.y, window.y, row / 4);
}

// On a phone the jackpot bar beside the reels stands whole between the footer and the header, with its mug, which shows
// the tip when touched.
TEST_F(ZoziVeruPlay, OnAPhoneTheJackpotBarStandsBetweenTheFooterAndTheHeader) {
    game.enter(kZoziVeru);
    game.wait(1);
    const Ref<Node> mug = theme().findDescendant<Node>("pijiu1");
    ASSERT_TRUE(mug);
    Rect panel{};
    for (const Ref<Node>& child : mug->parent()->children())
        if (child->worldBox().height > panel.height) panel = child->worldBox();
    const double footerTop = kFooterHeight, headerBottom = quor::winSize().height - kHeaderHeight;
    EXPECT_GE(panel.y, footerTop);
    EXPECT_GT(mug->worldBox().center().y, footerTop + mug->worldBox().height / 3);
    EXPECT_LE(panel.top(), headerBottom);
}

// Three picks are saved; after a kill the game opens on them and finishes with the server's amount.
TEST_F(ZoziVeruPlay, TheStepPickPlaysOnAfterAKill) {
    game.enter(kZoziVeru);
    game.force("bonus");
    game.spin();
    game.waitFor("Panel_1/btn");
    game.wait(3.1);
    game.tap("Panel_1/btn");
    game.wait(3);
    for (const char* box : {"node_1/close", "node_9/close", "node_17/close"})
        game.tap(box);
    game.wait(0.5);

    game.resumeSaved(kZoziVeru);
    game.waitFor("Panel_2/mul_num");
    game.wait(2.5);
    // The first saved pick was 20 coins and the second a multiplier step.
    EXPECT_EQ(game.text("Panel_2/mul_num"), "X2");
    EXPECT_EQ(game.text("Panel_2/win_cions"), "50");
    EXPECT_FALSE(game.sees("node_1/close"));

    game.playOut();
    EXPECT_FALSE(game.sees("win_cions"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The feature symbol's coins: "s1" as the symbol triggers, then the coin label in the footer, which sounds "b2" as it
// reaches its size, 0.6 + 0.5 s after the trigger.
TEST_F(ZoziVeruPlay, TheCoinLabelSoundsAsItReachesItsSize) {
    game.enter(kZoziVeru);
    game.wait(1);
    game.force("coins");
    platform::audio().takeStarted();
    game.spin();
    std::optional<double> trigger, full;
    game.waitUntil(
        [&] {
            for (const std::string& file : platform::audio().takeStarted()) {
                if (file.ends_with("/s1.mp3") && !trigger) trigger = game.elapsed();
                if (file.ends_with("/b2.mp3") && !full) full = game.elapsed();
            }
            return full.has_value();
        },
        20);
    ASSERT_TRUE(trigger && full);
    EXPECT_NEAR(*full - *trigger, 1.1, 0.05);
    const Ref<Node> footer = Scene::current().as<PlayScene>()->ctl->footer;
    bool inFooter = false;
    for (const Ref<Node>& child : footer->children())
        if (const auto label = child.as<NumberFont>()) inFooter = inFooter || label->font->text().starts_with("$");
    EXPECT_TRUE(inFooter);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

class ZoziVeruCells : public PlainMachineRig {
protected:
    void SetUp() override { open(kZoziVeru); }

    /// How often a winning plain symbol dims and comes back in its first 3.5 s, and whether its size changes.
    std::pair<int, bool> blinks(const WinShow& show) {
        take("3 3 3 / 3 3 3 / 3 3 3");
        Theme& base = *theme;
        const ItemAnimation animation = base.getItemAnimate(Symbol(3), {1, 2}, show);
        const Ref<Node> probe = theme->animateNode().add<Node>();
        if (animation.action) probe->run(animation.action);
        int dips = 0;
        bool dim = false, sized = false;
        for (int frame = 0; frame < 210; ++frame) {
            game.wait(1.0 / 60);
            if (!dim && probe->opacity() < 64) ++dips;
            dim = probe->opacity() < 64 || (dim && probe->opacity() < 192);
            sized = sized || probe->scaleX() != 1 || probe->scaleY() != 1;
        }
        return {dips, sized};
    }
};

// Plain winners blink twice when all wins show at once, and once in each step of the line cycle.
TEST_F(ZoziVeruCells, WinnersBlinkTwiceTogetherAndOnceByLine) {
    EXPECT_EQ(blinks({.allAtOnce = true}), std::make_pair(2, false));
    EXPECT_EQ(blinks({.cycling = true}), std::make_pair(1, false));
}

}
}
