/*
 * Checks the lobby's promotion pages: the bonus they offer, the layout they load, how they react
 * to touch and where their title stands. A page is placed by hand over a cover that swallows
 * touches, and the fixture records the pause calls that it sends, so that tests can tell a tap
 * from a swipe. The last test measures the lobby's real page instead, from the boxes in the
 * scene's tree.
 */
#include "UI/Events/ActivityPages.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Model/User.h"
#include "Utils/Stage.h"
#include "engine/Touch.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

constexpr Vec2 kPageCorner{300, 90};
// The corner plus half of a page of 126 by 270, which gives (363, 225).
constexpr Vec2 kPageMiddle = kPageCorner + Vec2{63, 135};

class ActivityPagesTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.toLobby();
        ASSERT_TRUE(activities().isShowThemePromotion()) << "the login's sale has a promotion page";
    }
    static ActivityCenterControl& activities() { return ActivityCenterControl::getInstance(); }

    /// A promotion page over a layer that takes every touch, so that nothing of the lobby under it reacts.
    Ref<ThemePromotionActUI> addPage() {
        const Ref<Node> cover = quor::scene()->add<Node>({.z = 5000});
        cover->setSize({800, 450});
        cover->addTouchListener({});
        const Ref<ThemePromotionActUI> page = cover->addChild(create<ThemePromotionActUI>(1));
        page->setPosition(kPageCorner);
        // The page calls with true when a touch begins and with false when it ends.
        page->setSomeEvent(page->call([this](bool paused) { pauses.push(paused); }));
        return page;
    }
    void drag(Vec2 by) {
        game.press(kPageMiddle);
        game.move(kPageMiddle + by);
        game.release();
        game.wait(0.5);
    }

    // The pause calls in the order they came.
    List<bool> pauses;
};

TEST_F(ActivityPagesTest, APromotionRaisesItsBonusToTheNextStepOfTheLadder) {
    const Ref<ThemePromotionActUI> page = addPage();
    struct Case {
        List<double> saleRatios;
        double ratio;
    };
    // The second item reads the second sale ratio: 80 is raised to 200 and 320 to 400. Without a
    // second entry, as in {} and {60}, the ratio is 150.
    for (const Case& row : {Case{{0, 80}, 200}, Case{{0, 320}, 400}, Case{{}, 150}, Case{{60}, 150}}) {
        User::getInstance().gameSaleRatio = row.saleRatios;
        EXPECT_EQ(page->getItem(2).ratio, row.ratio) << row.saleRatios.size();
    }
}

TEST_F(ActivityPagesTest, ExtraPromotionPagesTakeTheirNumberedLayouts) {
    const std::string folder = activities().getLobbyPromotionFileName().folder;
    // Pages count on from this index: 3 - 2 = 1 takes the plain name, 4 - 2 = 2 the one with the
    // number.
    activities().themePromotionStartIndex = 2;
    EXPECT_EQ(ThemePromotionActUI::layoutFor(3), folder + "activityCenter.csb");
    EXPECT_EQ(ThemePromotionActUI::layoutFor(4), folder + "activityCenter2.csb");
}

TEST_F(ActivityPagesTest, OnlyAStillTapOnTheShownPageBuysAndEveryTouchPausesTheTurning) {
    const Ref<ThemePromotionActUI> page = addPage();
    // The result is dropped, so that the check at the end is about events sent from here on.
    game.events();

    game.tap(kPageMiddle);
    game.wait(0.5);
    EXPECT_TRUE(pauses.empty()) << "a page that is not on show takes no touch";

    page->setPageTouchEnabled(true);
    drag({40, 0});
    // Even a swipe that buys nothing pauses the turning and lets it go on again.
    EXPECT_EQ(pauses, (List<bool>{true, false}));
    EXPECT_FALSE(game.sees("sandboxBuy")) << "a swipe is no tap";

    game.tap(kPageMiddle);
    game.waitFor("sandboxBuy", 5);
    EXPECT_THAT(game.events().toJson(), testing::HasSubstr("clickChristmasPromotion"));
}

// The header's loyalty tip hangs over the top of the lobby's first column, where the sale's page stands: the page
// keeps its title below the tip.
TEST_F(ActivityPagesTest, TheSalePagesTitleStandsClearOfTheHeadersLoyaltyTip) {
    preferences().setInt("res_activityCenter", 1);
    game.install("res/activityCenter");
    game.install("res/luckycode");
    // Entering a machine and leaving it builds the lobby anew, now with the installed packs.
    game.enter(10084);
    game.leave();
    game.wait(2);
    std::optional<Rect> tip, title;
    for (const Value& node : game.tree()) {
        const Value& box = node["box"];
        // The box lists x, y, width and height, counted from 1.
        const Rect rect{box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
        if (node["picture"].asText().starts_with("luckycode/res/tips_")) tip = rect;
        if (node["path"].asText().ends_with("saleTitle") && !title) title = rect;
    }
    ASSERT_TRUE(tip && title);
    // Heights grow upwards: the tip's y is its lower edge, which the title's top must not pass.
    EXPECT_FALSE(tip->intersects(*title)) << "tip from " << tip->y << ", title up to " << title->top();
}

}
}
