/*
 * Opens panels over a bare scene, drives them with simulated taps, back keys and waits, and checks
 * who gets a touch, when a closing is reported and where the layout ends up. begin() has to run
 * before a panel is made, since it starts the scene and puts a tap listener on its layer; edition
 * and frame size are set before it. Tests then read two counters, tapsBeneath for touches that got
 * past the panels and closings for reported ends.
 */
#include "Controllers/Login/LoginControl.h"
#include "UI/Dialog/ConnectLostDialog.h"
#include "UI/Dialog/Dialog.h"
#include "UI/Dialog/LoadingDialog.h"
#include "UI/Screen.h"
#include "harness/GameTest.h"

#include <algorithm>

namespace casino {
namespace {

/// The shortest dialog there can be.
class Question final : public LayoutNode {
public:
    Question() : LayoutNode("exit/exit") {}

    int answers = 0;

private:
    void loadControls() override {
        root = control("tuo");
        onClick("yes", [this] { ++answers; });
        onClick("no", [this] { popOut(); });
        onBack([this] { popOut(); });
    }
};

class LayoutNodeTest : public tools::GameTest {
protected:
    void begin() {
        game.startBare();
        create<Scene>()->run();
        game.wait(0.5);
        Scene::current()->layer()->addTapListener(count(tapsBeneath));
    }

    Ref<Question> ask() {
        const auto question = create<Question>();
        question->event = count(closings);
        question->popIn();
        game.wait(0.5);
        return question;
    }

    Callback<> count(int& calls) {
        // The callback is made through the scene that stands now, so a scene must be running
        // first; it counts by reference.
        return quor::scene()->call([&calls] { ++calls; });
    }

    int tapsBeneath = 0;
    int closings = 0;
};

TEST_F(LayoutNodeTest, OnlyTheTopmostPanelGetsTouchesAndTheBackKey) {
    begin();
    const auto lower = ask();
    const auto upper = ask();
    game.tap(Vec2{5, 5});
    game.tap("yes");
    EXPECT_EQ(tapsBeneath, 0);
    EXPECT_EQ(lower->answers, 0);
    EXPECT_EQ(upper->answers, 1);

    game.back();
    game.wait(0.5);
    EXPECT_TRUE(lower && !upper);
}

TEST_F(LayoutNodeTest, AClosingPanelIgnoresItsButtonsAndFiresItsEventOnce) {
    begin();
    const auto question = ask();
    // Taken while the panel is still open, since the second tap goes to a place and not to a named
    // button.
    const Vec2 yes = game.centerOf("yes");
    game.tap("no");
    game.tap(yes);
    question->popOut();
    EXPECT_EQ(question->answers, 0);
    // Closing takes time: the event has not fired right after popOut(), and half a second later it
    // has fired once despite the second popOut().
    EXPECT_EQ(closings, 0);

    game.wait(0.5);
    game.tap(Vec2{5, 5});
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(tapsBeneath, 1);
}

TEST_F(LayoutNodeTest, ABlankPanelBlocksOnlyOnRequest) {
    begin();
    const auto blocker = quor::scene()->add<LayoutNode>();
    game.tap(Vec2{5, 5});
    blocker->addLayoutNodeEventListener();
    game.tap(Vec2{5, 5});
    EXPECT_EQ(tapsBeneath, 1);
}

TEST_F(LayoutNodeTest, TheDelayedCallsOfASceneEndWithIt) {
    begin();
    // The owner lives to the end of the test, so a call that stays out was dropped with the scene
    // and not with its owner.
    const Object owner;
    TimerCallFunc::getInstance().addCallFunc(owner.call([this] { ++closings; }), 0.5);
    const auto next = create<Scene>();
    next->run();
    game.wait(1);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(Scene::current(), next.get());
}

TEST_F(LayoutNodeTest, ThePlainDialogFiresOnceAndNeedsNoArt) {
    begin();
    const auto dialog = create<Dialog>("Your account is in use elsewhere.", count(closings));
    dialog->show();
    EXPECT_EQ(game.text("btn"), "OK");
    game.tap("btn");
    dialog->hide();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(game.sees("Dialog"));
}

TEST_F(LayoutNodeTest, AnOwnerShowsOneLoadingDialogAtATime) {
    begin();
    LoadingMask loading;
    loading.showLoading("first");
    loading.showLoading("second");
    game.wait(0.5);
    game.tap(Vec2{5, 5});
    EXPECT_FALSE(game.showsText("first"));
    EXPECT_TRUE(game.showsText("second"));
    EXPECT_EQ(tapsBeneath, 0);

    loading.hideLoading();
    EXPECT_FALSE(game.sees("LoadingDialog"));
}

TEST_F(LayoutNodeTest, TheConnectionLostDialogTakesTheNewerArtAndEvenItsCrossLogsInAgain) {
    begin();
    game.install("res/connectlost");
    const Ref<Node> lostScene = quor::scene();
    const auto dialog = create<ConnectLostDialog>();
    dialog->show();
    // hide() leaves this dialog standing: its picture is still there half a second later.
    dialog->hide();
    game.wait(0.5);
    EXPECT_TRUE(game.showsPicture("connectlost/lost_back.png"));
    EXPECT_EQ(game.centerOf("close"), Vec2(400 + 224, 225 + 133));

    game.tap("close");
    game.wait(0.1);
    // A Ref turns false once its node is gone, so this shows that the old scene has been given up.
    EXPECT_FALSE(lostScene);
}

TEST_F(LayoutNodeTest, APanelThatAsksForTheMaskTwiceDimsTheScreenOnce) {
    begin();
    const auto question = create<Question>();
    question->showMask(0.1, 100);
    question->popIn();
    game.wait(0.5);
    const auto children = question->children();
    EXPECT_EQ(std::ranges::count_if(children, [](const Ref<Node>& child) { return child->name() == "mask"; }), 1);
    EXPECT_EQ(question->child("mask")->opacity(), LayoutNode::kMaskOpacity);
}

TEST_F(LayoutNodeTest, OnAWideScreenTheLayoutIsCentredAndTheMaskStillCoversAll) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {2436, 1125};
    begin();
    const auto question = ask();
    // The visible width is 973.75 and the design is 800 wide, so (973.75 - 800) / 2 = 86.875 is
    // left at either side.
    EXPECT_EQ(question->node->worldPosition(), Vec2(86.875, 0));
    EXPECT_EQ(question->child("mask")->worldBox(), (Rect{0, 0, 973.75, 450}));
    EXPECT_FALSE(quor::padScaleY());
}

TEST_F(LayoutNodeTest, OnATabletTheDesignAreaGrowsTaller) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    begin();
    // A 4:3 frame makes an area 800 wide 600 tall; the layout of 450 is centred in it, (600 - 450)
    // / 2 = 75 up, and 600 / 450 gives the scale of 4/3.
    EXPECT_EQ(ask()->node->worldPosition(), Vec2(0, 75));
    EXPECT_EQ(quor::layoutCenter(), Vec2(400, 300));
    EXPECT_EQ(quor::padScaleY(), 4.0 / 3);
}

}
}
