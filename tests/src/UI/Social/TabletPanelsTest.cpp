/*
 * Checks where panels that place themselves in code end up on a tablet screen. A table pairs a
 * panel with its art pack and a function that opens it and answers the node to measure. The
 * fixture reaches the lobby, installs the pack, opens the panel and waits for its entrance, and
 * the parameterized test then compares the centre of the node's world box with the row's x and a
 * shared height. A plain test beside it opens the leaderboard with the same settings and measures
 * its dimming instead.
 */
#include "Controllers/Social/LeaderboardControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "UI/Screen.h"
#include "UI/Social/FanPageDialog.h"
#include "UI/Social/NewLeaderboardDialog.h"
#include "UI/Social/ShareDialogs.h"
#include "harness/GameTest.h"

#include <ostream>

namespace casino {
namespace {

struct Panel {
    const char* name;
    const char* pack;
    /// Shows the panel and answers the node that pops in.
    Ref<Node> (*show)(tools::Harness&);
    /// Where its middle stands across: the slide-in of a big win stops right of the screen's middle.
    double x = 400;
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its
// panel's name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Panel& panel) {
    return out << panel.name;
}

const Panel kPanels[] = {
    {"leaderboard", "res/newleaderboard",
     [](tools::Harness&) -> Ref<Node> {
         LeaderboardControl::getInstance().show();
         return LeaderboardControl::getInstance().ui->root;
     }},
    {"fan page", "res/fanpage",
     [](tools::Harness&) -> Ref<Node> {
         const Owned<FanPageDialog> dialog = create<FanPageDialog>("https://social.example.com/page");
         dialog->show();
         return dialog->root;
     }},
    {"share", "res/FaceBookShare",
     [](tools::Harness&) -> Ref<Node> {
         const Owned<FacebookShareDialog> dialog = FacebookShareDialog::tryCreate({}, "megawin");
         dialog->showAction(12'500'000);
         return dialog->root;
     }},
    {"big win share", "res/FaceBookShare",
     [](tools::Harness&) -> Ref<Node> {
         const Owned<CommonShareDialog> slide = CommonShareDialog::tryCreate({}, "BIGWIN");
         slide->showAction();
         return slide->root;
     },
     546},
    {"lucky code", "res/luckycode",
     [](tools::Harness& game) -> Ref<Node> {
         LuckyCodeControl::getInstance().showMain();
         return game.find("Panel_1");
     }},
    {"lucky code collect", "res/luckycode",
     [](tools::Harness& game) -> Ref<Node> {
         LuckyCodeControl::getInstance().showCollectLayer(quor::scene());
         return game.find("Panel_1");
     }},
};

class TabletPanels : public tools::GameTest, public testing::WithParamInterface<Panel> {
protected:
    void SetUp() override {
        game.options.edition = "orvane-ios";
        // A 4:3 frame: at 1.28 pixels a unit, 1024 x 768 becomes the 800 x 600 that the expected
        // centres are counted in.
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
        game.toLobby();
        game.install(GetParam().pack);
        root_ = GetParam().show(game);
        // Measuring earlier could catch the panel in the middle of its entrance.
        game.wait(1.5);
    }

    Ref<Node> root_;
};

// These panels place themselves in code. On the 800 x 600 tablet design the middle of a layout is the design
// area's (400, 225) lifted by the 75 units of margin, once; the big win's slide-in stops at (546, 225) likewise.
TEST_P(TabletPanels, ThePanelStandsInTheMiddleOfTheScreen) {
    ASSERT_TRUE(root_);
    const Vec2 middle = root_->worldBox().center();
    EXPECT_NEAR(middle.x, GetParam().x, 1);
    EXPECT_NEAR(middle.y, 300, 1);
}

INSTANTIATE_TEST_SUITE_P(Social, TabletPanels, testing::ValuesIn(kPanels));

using TabletLeaderboard = tools::GameTest;

TEST_F(TabletLeaderboard, ItsDimmingCoversTheWholeScreen) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.toLobby();
    game.install("res/newleaderboard");
    LeaderboardControl::getInstance().show();
    game.wait(1.5);
    const Rect dimmed = game.find("mask")->worldBox();
    // The dimming may overhang the screen, so both bounds are one-sided: lower edge at 0 or below,
    // upper edge at 600 or above.
    EXPECT_LE(dimmed.y, 0);
    EXPECT_GE(dimmed.y + dimmed.height, 600);
}

}
}
