/*
 * Puts single widgets on a bare scene, lets game time pass with game.wait and compares what they
 * then show or report with worked values. The fixture starts the game before each test, so scene
 * is ready when a test adds its widget. Callbacks append words or numbers to the shared string
 * story, so one comparison checks both which events came and in what order. Many waits end just
 * before or just after an expected moment, so a changed duration means reckoning these again.
 */
#include "UI/Screen.h"
#include "UI/common/Carousel.h"
#include "UI/common/CircleProgress.h"
#include "UI/common/LazySprite.h"
#include "UI/common/RollingLabel.h"
#include "UI/common/RoundProgress.h"
#include "UI/common/ScriptList.h"
#include "UI/common/ScriptProgressBar.h"
#include "UI/common/ShakyNode.h"
#include "UI/common/Slider.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

#include <tuple>

namespace casino {
namespace {

constexpr std::string_view kCoin = "coin.png";
// Expected positions and widths below are worked out from this, so it has to match the real width
// of the picture.
constexpr double kCoinWidth = 74;

class WidgetsTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.startBare({"res/newcoins"});
        scene = quor::scene();
    }

    /// A bar that notes its reports in `story`.
    Ref<ScriptProgressBar> addReportingBar() {
        const auto bar = scene->add<ScriptProgressBar>(kCoin);
        const auto note = [&](const char* word) { return bar->call([this, word] { story += word; }); };
        bar->setDelegate({.onStart = note("start "), .onStop = note("stop "), .onTouch100 = note("full ")});
        return bar;
    }

    Ref<Node> scene;
    std::string story;
};

TEST_F(WidgetsTest, ALoopingBarPlaysOneFillForEachHundred) {
    const auto bar = addReportingBar();
    const auto label = create<Label>();
    bar->setLoop(true);
    bar->setPercentLabel(label);
    bar->setPercent(150, true);
    game.wait(1);
    // The hundred is added to the target of 150, not to what is shown by now: 250 gives two full
    // laps and leaves 50.
    bar->addPercent(100, true);
    game.wait(0.5);
    EXPECT_EQ(label->text(), "100%");
    game.wait(5);
    EXPECT_EQ(story, "start start full full stop ");
    EXPECT_EQ(bar->getPercent(), 50);
    EXPECT_EQ(label->text(), "50%");
}

TEST_F(WidgetsTest, ALoopingBarKeepsWorkingAfterALowerRequestInMidLap) {
    const auto bar = addReportingBar();
    bar->setLoop(true);
    bar->setPercent(120, true);
    // Replaces the unfinished request: the lap to a hundred is dropped, so no "full" is noted and
    // one "stop" answers both starts.
    bar->setPercent(30, true);
    game.wait(3);
    // A lap that ends exactly on a hundred counts as full and leaves a looping bar at 0, not at
    // 100.
    bar->setPercent(100, true);
    game.wait(3);
    EXPECT_EQ(story, "start start stop start full stop ");
    EXPECT_EQ(bar->getPercent(), 0);
}

TEST_F(WidgetsTest, APlainBarStopsAtAHundredAndItsTailFollowsTheFill) {
    const auto bar = addReportingBar();
    const auto tail = create<Node>();
    bar->addTailEffect(tail);
    // Maps 0 to 100 onto the stretch from 10 to 100: 50 is drawn as 10 + 0.5 * 90 = 55 percent.
    // The tail's place is measured from the bar's middle, hence 0.55 - 0.5.
    bar->setRealPercent(10, 100);
    bar->setPercent(50);
    EXPECT_DOUBLE_EQ(tail->worldPosition().x, kCoinWidth * (0.55 - 0.5));

    story.clear();
    bar->setPercent(130, true);
    game.wait(0.85);
    EXPECT_EQ(story, "start ");
    game.wait(0.1);
    // A plain bar reports "stop" before "full", the other way round than a looping one.
    EXPECT_EQ(story, "start stop full ");
}

TEST_F(WidgetsTest, TheEndCapRidesOnTheFillWhichWrapsAboveAHundred) {
    auto cap = create<Sprite>(kCoin);
    // Keeps a handle on the cap, because the widget takes over `cap` itself by the move.
    const Ref<Node> right = cap;
    const auto bar = scene->add<RoundProgress>(Widget::newProgress(kCoin, 2), create<Sprite>(kCoin), std::move(cap));
    EXPECT_EQ(bar->width(), 4 * kCoinWidth);
    for (const auto& [asked, shown] : {std::pair{150, 50}, {200, 0}, {100, 100}}) {
        bar->setPercent(asked);
        game.wait(0.6);
        EXPECT_EQ(bar->getPercent(), shown);
        // The cap starts at 74 and has 148 to travel: asked for 150, the bar shows 50 and the cap
        // stands at 74 + 74 = 148. Exactly 100 stays 100, while 200 wraps to 0.
        EXPECT_DOUBLE_EQ(right->x(), kCoinWidth + 2 * kCoinWidth * shown / 100);
    }
}

TEST_F(WidgetsTest, ARingCreepsOnByLessThanOnePercent) {
    const auto ring = scene->add<CircleProgress>(kCoin);
    ring->setPercent(50);
    game.wait(2);
    EXPECT_NEAR(ring->getPercent(), 50.95, 1e-6);
}

TEST_F(WidgetsTest, AnOdometerBorrowsAndDropsItsLeadingZero) {
    const auto odometer = scene->add<RollingLabel>(10, 100, 0.5, 30);
    // One less than 100 borrows through both zeros and leaves 99, so the third digit has to go.
    // Tag 1 is the units digit.
    odometer->roll(0.1, 1);
    game.wait(0.5);
    EXPECT_EQ(odometer->childByTag<RollingDigit>(1)->number(), 9);
    EXPECT_EQ(odometer->childByTag<RollingDigit>(2)->number(), 9);
    EXPECT_FALSE(odometer->findChildByTag(3));
    EXPECT_EQ(odometer->child("$")->x(), -45);

    odometer->setNumber(4);
    EXPECT_FALSE(odometer->findChildByTag(2));
    EXPECT_EQ(odometer->childByTag(1)->y(), 5 * 22);
}

TEST_F(WidgetsTest, AMarqueeGoesOutSlowlyAndComesBackFast) {
    auto text = create<Node>();
    text->setSize({300, 20});
    const Ref<Node> child = text;
    scene->add<Slider>(std::move(text), 200, 10, 10);
    game.wait(12);
    // The far end of the way is 200 - 300 - 10 = -110, where the right edge of the text lies 10
    // inside the window.
    EXPECT_NEAR(child->x(), -110, 0.5);
    game.wait(1.2);
    EXPECT_NEAR(child->x(), 10, 2);
}

TEST_F(WidgetsTest, FrameAnimationsGoHoldOrLoop) {
    constexpr std::string_view kFrames = "newcoins/%d.png";
    const auto gone = Display::addSelfFrameAnimation(scene, kFrames, {}, 4, 8);
    // `once` wins over `loop`: this sprite stays on its last frame instead of starting again or
    // going away.
    const auto held = Display::addSelfFrameAnimation(scene, kFrames, {}, 4, 8, {.loop = true, .once = true});
    const auto looping = Display::addSelfFrameAnimation(scene, kFrames, {}, 4, 8, {.loop = true});
    EXPECT_EQ(gone.duration, 0.5);
    game.wait(0.7);
    EXPECT_FALSE(gone.sprite);
    EXPECT_EQ(held.sprite->picture().name(), "newcoins/4.png");
    // Four frames at 8 a second take 0.5 s. At 0.7 s the loop is 0.2 s into its second lap, and
    // 0.2 * 8 = 1.6 puts it on the second frame.
    EXPECT_EQ(looping.sprite->picture().name(), "newcoins/2.png");
    // A width pads with zeros even without a leading 0 in the pattern, counts the minus sign and
    // does not cut a longer number.
    const std::tuple<std::string_view, int, std::string_view> names[] = {
        {"wild/d%03d.png", 7, "wild/d007.png"},
        {"wild/%d.png", 12, "wild/12.png"},
        {"a%03d", 1234, "a1234"},
        {"x%2d_y", 0, "x00_y"},
        {"plain.png", 3, "plain.png"},
        {"a%03d", -7, "a-07"},
    };
    for (const auto& [pattern, frame, name] : names)
        EXPECT_EQ(Display::frameName(pattern, frame), name) << pattern;
}

TEST_F(WidgetsTest, AShakeDuringAShakeOnlyLengthensIt) {
    const auto shaky = scene->add<ShakyNode>({.position = {5, 5}});
    shaky->shaky(0.5, 4);
    game.wait(0.3);
    shaky->shaky(0.5, 4);
    game.wait(0.5);
    // The two half seconds add up, so the shake lasts to about 1 s: at 0.8 s it still runs, at 1.1
    // s the node is back in its place.
    EXPECT_NE(shaky->position(), Vec2(5, 5));
    game.wait(0.3);
    EXPECT_EQ(shaky->position(), Vec2(5, 5));
    EXPECT_EQ(shaky->scaleX(), 1);
}

TEST_F(WidgetsTest, AListBuildsOnlyTheCellsInSightAndKeepsTouchesFromBeneath) {
    scene->add<Layer>()->addTapListener(scene->call([this] { story += "beneath "; }));
    // Rows count from 1, and only three of the 50 are built at this height. A tap that passed
    // through the list would add "beneath" to the digits.
    ScriptList{.size = {200, 250}, .parent = scene, .count = 50, .freshFunc = scene->call([this](Node&, int row) {
                   story += std::to_string(row);
               })}
        .show();
    game.tap(Vec2{100, 100});
    EXPECT_EQ(story, "123");
}

TEST_F(WidgetsTest, ALazySpriteEndsWithThePictureAskedForLast) {
    // Here `story` is a switch: while it is empty, the download of 1.png is held back.
    game.downloads().waits = [this](const std::string& path) { return story.empty() && path.ends_with("/1.png"); };
    const auto head = scene->add<LazySprite>("res/longfreespin/1.png", Size{40, 40}, std::string(kCoin));
    scene->add<LazySprite>("res/longfreespin/3.png", Size{40, 40}, std::string(kCoin))->removeFromParent();
    head->setUrl("res/longfreespin/5.png");
    EXPECT_EQ(head->picture().name(), kCoin);
    game.wait(1);
    // Lets the first picture arrive after the one asked for later; it must not replace it.
    story = "the slow one arrives";
    game.wait(1);
    EXPECT_EQ(head->picture().name(), "res/longfreespin/5.png");
    EXPECT_NEAR(head->boundingBox().width, 40, 1e-9);
}

TEST_F(WidgetsTest, TheCarouselTurnsByItselfAndOnlyTheCurrentBannerListens) {
    struct Banner : CarouselPage {
        Banner(std::string& story, int index) : story(story), index(index) {}
        // Notes only the switching on, so the story lists the banners in the order in which they
        // become current.
        void setPageTouchEnabled(bool enabled) override { story += enabled ? std::to_string(index) : ""; }
        std::string& story;
        int index;
    };
    game.install("res/activityCenter");
    quorUI::initLobbySecPage(scene, {false, true, true, false, true, true},
                             scene->call([this](int index) { return create<Banner>(story, index); }));
    game.wait(16);
    // Flags count from 1: banners 2, 3 and 5 take their turns and then 2 again, although the sixth
    // flag is set too.
    EXPECT_EQ(story, "2352");
}

}
}
