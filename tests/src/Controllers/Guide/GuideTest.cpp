/*
 * Plays the new player's guide through the test client and checks which step comes up, what the
 * player can reach under it and when it counts as over. Some tests run the whole client from login
 * to lobby or machine. Others start it bare, put up a small screen with buttons, hand these to the
 * guide with setTypeParent and raise a step with notify. Targets are registered before the
 * message, as a step without one is skipped; the store test swaps its target later on purpose.
 */
#include "Commands.h"
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/ConnectLostDialog.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "harness/Tapper.h"

namespace casino {
namespace {

class GuideTest : public tools::GameTest {
protected:
    // The player kind has to be set before the client starts, the level after it. The stamp step
    // is tested at level 10 and the mission step at level 15.
    void start(int level = 1) {
        game.options.player = tools::Player::New;
        game.startBare();
        User::getInstance().level = level;
        // The offset and the scale make the screen's coordinates differ from the scene's, so a
        // step that borrows a button must convert its place: 200, 200 here maps to 100 + 0.5 * 200
        // = 200 and 20 + 0.5 * 200 = 120.
        screen = quor::scene()->add<Node>({.position = {100, 20}, .scale = 0.5});
    }
    /// A button that counts its taps.
    Ref<Node> addTarget(std::string_view name) {
        // The store test reads the z of 3 back, to see that a borrowed button returns to its own
        // drawing order.
        const auto button = screen->add<Button>({.position = {200, 200}, .z = 3, .name = name}, "coin.png");
        button->onClick(screen->call([this] { ++taps; }));
        return button;
    }
    static GuideControl& guide() { return GuideControl::getInstance(); }

    Ref<Node> screen;
    // Shared by all buttons of the fixture, so it tells that one was tapped but not which.
    int taps = 0;
};

TEST_F(GuideTest, ANewPlayerIsLedThroughTheLobbyToTheFirstTask) {
    game.options.player = tools::Player::New;
    game.start();
    game.waitUntil(
        [this] {
            // Looked for before any tap, so that the tapper stops at the machine step instead of
            // tapping through it.
            if (game.sees("guide_theme")) return true;
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            return false;
        },
        120);
    game.wait(1);
    // While the step is up, the lobby's other buttons are out of reach and the back key brings up
    // nothing.
    EXPECT_FALSE(tools::isWithinReach(game.find("setting")));
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("tuo")) << "the question whether to quit would lie under the shade";
    game.tap(fmt::format("guide_theme/theme{}", edition().FIRST_THEME));
    game.waitFor("guide_task");
    EXPECT_FALSE(game.sees("loading"));
    EXPECT_TRUE(guide().isOverGuide(GuideType::FirstInTheme));

    // The step is over by now, so a return to the lobby must not shade it again.
    game.toLobby();
    EXPECT_FALSE(game.sees("shade"));
}

TEST_F(GuideTest, TheTaskBarMovesTheMachineAsideWithoutLosingTheAdsChestOrCoveringTheMeter) {
    game.options.player = tools::Player::New;
    game.options.economy = 1;
    game.toLobby();
    game.waitUntil([] { return AdsTreasureBoxControl::getInstance().isReady(); });
    for (const int machine : {10001, 10034}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.waitFor("guide_task");
        game.wait(1);
        const Ref<Node> chest = AdsTreasureBoxControl::getInstance().adsBox;
        ASSERT_TRUE(chest && chest->isInScene());
        const Rect box = chest->descendant("root")->worldBox();
        const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        const Vec2 low = theme.spinLayer->toWorld({});
        // Two opposite corners taken to world space follow the reels wherever the bar has moved
        // them; their difference is the size of the reels' rectangle.
        const Vec2 high = theme.spinLayer->toWorld({theme.getWidth(), theme.getHeight()});
        // A machine that moves aside brings its last reel under the chest's place; it shows again with the room.
        EXPECT_EQ(chest->isVisibleInTree(), machine != 10001);
        if (chest->isVisibleInTree()) {
            EXPECT_GE(box.x, 0);
            EXPECT_LE(box.x + box.width, quor::winSize().width);
            EXPECT_FALSE(box.intersects({low.x, low.y, high.x - low.x, high.y - low.y})) << "the chest covers a reel";
        }
        if (machine == 10001) {
            const Rect bar = game.find("guide_task/Panel_1")->worldBox();
            EXPECT_LE(bar.x + bar.width, game.find("theme/meter/bg")->worldBox().x)
                << "the bar hides the meter's frame";
        }
        game.leave();
    }
}

// The first-spin hint, due half a second after the entry, stays away when the player has spun before it.
TEST_F(GuideTest, TheFirstSpinHintDoesNotComeOverASpinAlreadyBegun) {
    game.options.player = tools::Player::New;
    game.enter(10001);
    game.spin();
    // Long enough to pass the moment at which the hint is due.
    game.wait(1);
    EXPECT_FALSE(Instruction::instance());
    // A hint that was merely put off until the reels rest would fail here.
    game.playOut();
    EXPECT_FALSE(Instruction::instance());
}

// The first machine's pick board is painted clear of the bar, which stays over it while the player picks.
TEST_F(GuideTest, TheTaskBarLeavesThePickBoardInSight) {
    game.options.player = tools::Player::New;
    game.enter(10001);
    game.waitFor("guide_task");
    game.force("bonus");
    game.spin();
    game.waitFor("button");
    game.wait(2.2);
    game.tap("button");
    game.waitFor("bonusScene");
    game.wait(1);
    const Rect bar = game.find("guide_task/Panel_1")->worldBox();
    for (const Value& node : game.tree()) {
        const Value box = node["box"];
        // Sprites as wide as the design screen are backdrops, which may lie under the bar. In a
        // box, entries 1 to 4 are x, y, width and height.
        const bool fullWidth = box[3].asDouble() >= quor::resSize.width;
        if (!node["path"].asText().starts_with("bonusScene") || node["kind"] != "sprite" || fullWidth) continue;
        // One clear side is enough: with a bar that ends at x 100, a sprite that starts at 100
        // passes at any height, while one at 99 must end at or below the bar's lower y.
        const bool beside = box[1].asDouble() >= bar.x + bar.width || box[2].asDouble() + box[4].asDouble() <= bar.y;
        EXPECT_TRUE(beside) << node.toJson();
    }
}

/// Through the welcome dialog to the hourly bonus, in an edition that greets with it and offers no connect, so that
/// the guide's own bonus step waits for a later login.
void collectAfterTheWelcome(tools::Harness& game, std::string edition) {
    game.options.edition = std::move(edition);
    game.options.player = tools::Player::New;
    game.start();
    game.waitFor("1/play", 60);
    game.wait(1);
    game.tap("1/play");
    game.wait(1);
    ASSERT_TRUE(Instruction::instance());
    // The button can be in the tree and still be covered, so this waits until a tap would reach
    // it.
    game.waitUntil([&game] { return tools::isWithinReach(game.find("collect_regular")); });
    game.tap("collect_regular");
    game.waitUntil([] { return !Instruction::instance(); }, 2);
}

TEST_F(GuideTest, TheWelcomePointerLeadsFromTheHourlyBonusIntoTheFirstMachine) {
    collectAfterTheWelcome(game, "hd");
    // Nothing is tapped after the bonus: the client has to enter the machine by itself.
    game.waitUntil([this] { return game.scene() == "PlayScene"; }, 60);
}

TEST_F(GuideTest, TheWelcomePointerGoesWithTheBonusInAFamilyWithoutAFirstMachine) {
    collectAfterTheWelcome(game, "classic");
    game.wait(10);
    EXPECT_EQ(game.scene(), "LobbyScene");
    EXPECT_FALSE(LobbyThemeControl::getInstance().downloadPercent(0));
}

TEST_F(GuideTest, AnAccountFromAnotherDeviceIsNeitherGuidedNorHeldBack) {
    // Without the New player option, the whole guide already reads as over, so the message raises
    // nothing.
    game.startBare();
    guide().notify(GuideMsg::LevelUp);
    EXPECT_FALSE(game.sees("guide_level"));
    EXPECT_TRUE(guide().isOverGuide(GuideType::AllOver));
}

TEST_F(GuideTest, TheLevelUpTipLetsTapsThroughAndShowsOnce) {
    start();
    addTarget("collect");
    guide().notify(GuideMsg::LevelUp);
    game.wait(0.5);
    game.tap("collect");
    EXPECT_EQ(taps, 1);
    // With the half second before the tap, the tip has had about 1.8 seconds to leave by itself.
    game.wait(1.3);
    EXPECT_FALSE(game.sees("guide_level"));

    game.restart();
    guide().notify(GuideMsg::LevelUp);
    EXPECT_FALSE(game.sees("guide_level"));
    // The key ends in the account's id, so progress is kept per account and outlives the restart.
    EXPECT_EQ(game.pref(fmt::format("GuideControl_Save_Str{}", game.account().id())).asText(), "&0$&101$");
}

TEST_F(GuideTest, TheHourlyBonusFollowsTheConnectOfferAndLeadsToTheFirstMachine) {
    start();
    LobbyFooterControl& bonus = LobbyFooterControl::getInstance();
    LoginControl::getInstance().newerScreens.lobbyFooter = true;
    const auto footer = quor::scene()->addChild(LobbyFooter::make(bonus), 4);
    bonus.oncmd(ENTER_LOBBY, tools::json(R"({"special_base_bonus": 1000, "special_bonus_count": 1})"));
    footer->showEnterAnimation();
    guide().setTypeParent(GuideType::LobbyFooterBonus, footer);
    guide().setTypeParent(GuideType::FirstInTheme, addTarget("tile"));
    guide().notify(GuideMsg::EnterLobby);
    EXPECT_FALSE(game.sees("shade"));

    guide().notify(GuideMsg::CloseFbDialog);
    // The repeated message must not push the guide on: the bonus stays within reach and the tile
    // does not.
    guide().notify(GuideMsg::CloseFbDialog);
    // The long idle time shows that the step waits for its tap and does not run out.
    game.wait(10);
    EXPECT_TRUE(tools::isWithinReach(game.find("collect_regular")));
    EXPECT_FALSE(tools::isWithinReach(game.find("tile")));

    game.tap("collect_regular");
    game.waitFor("guide_theme/tile", 7.5);
    game.wait(0.1);
    EXPECT_FALSE(game.sees("guide_wheel"));
    // The step must leave the footer at the order 4 that it was added with.
    EXPECT_EQ(footer->zOrder(), 4);
    EXPECT_EQ(footer->guideParts().controls->zOrder(), 6);
}

TEST_F(GuideTest, StepsWithNothingToPointAtAreSkipped) {
    start(15);
    // No target has been registered, so each step due is marked as over instead of shading a
    // screen with nothing to tap.
    guide().notify(GuideMsg::CloseFbDialog);
    guide().notify(GuideMsg::EnterLobby);
    game.wait(1);
    EXPECT_FALSE(game.sees("shade"));
    EXPECT_TRUE(guide().isOverGuide(GuideType::FirstInTheme));
    EXPECT_TRUE(guide().isOverGuide(GuideType::AllOver));
}

TEST_F(GuideTest, TheShadeGoesWithTheScreenThatItPointsInto) {
    start();
    // Ending the bonus step by hand makes the machine step the next one due in the lobby.
    guide().overGuide(GuideType::LobbyFooterBonus);
    guide().setTypeParent(GuideType::FirstInTheme, addTarget("tile"));
    guide().notify(GuideMsg::EnterLobby);
    EXPECT_TRUE(game.sees("guide_theme/tile"));
    // The tile hangs under the guide's node now, not under its screen, so the guide itself must
    // notice that the screen has gone and take the shade away.
    screen->removeFromParent();
    game.wait(0.6);
    EXPECT_FALSE(game.sees("shade"));
}

TEST_F(GuideTest, ALostConnectionCanBeMendedUnderAStep) {
    start(10);
    guide().notify(GuideMsg::OverSpin);
    game.drop();
    game.wait(1);
    // Taken as the scene's last child, so a dialog placed before the step's nodes would not count.
    const auto dialog = quor::scene()->children().back().as<ConnectLostDialog>();
    EXPECT_TRUE(game.sees("guide_stamp"));
    EXPECT_TRUE(dialog);
}

TEST_F(GuideTest, TheStoreLendsItsBonusAndThenItsCard) {
    start();
    const Ref<Node> bonus = addTarget("bonus");
    const Rect place = bonus->worldBox();
    StoreControl::getInstance().hasDailyBonus = true;
    guide().setTypeParent(GuideType::StampMe, addTarget("card"));
    guide().setTypeParent(GuideType::DailyBonus, screen);
    guide().notify(GuideMsg::OpenStore);
    game.wait(1);
    EXPECT_FALSE(game.sees("shade"));

    // The waiting step takes up the new target and its condition without a second message.
    guide().setTypeParent(GuideType::DailyBonus, bonus, screen->call([] { return true; }));
    game.waitFor("guide_store/bonus", 1);
    // Compared with a tolerance, as the place is converted between parents while the button is
    // lent.
    EXPECT_NEAR(bonus->worldBox().x, place.x, 0.001);
    EXPECT_NEAR(bonus->worldBox().width, place.width, 0.001);
    // Clearing the flag ends the bonus step, and the card's step follows without a message.
    StoreControl::getInstance().hasDailyBonus = false;
    game.waitFor("guide_store/card", 1);
    // Exact this time: once returned, the button must stand just where it stood before.
    EXPECT_EQ(bonus->worldBox(), place);
    EXPECT_EQ(bonus->zOrder(), 3);

    EXPECT_FALSE(guide().isOverGuide(GuideType::StampMe));
    // A tap away from the card is enough to end this step.
    game.tap(Vec2{700, 50});
    EXPECT_FALSE(game.sees("shade"));
    EXPECT_TRUE(guide().isOverGuide(GuideType::StampMe));
}

TEST_F(GuideTest, TheMissionStepWaitsForItsButtonToRestAndEndsTheGuide) {
    start(15);
    const Ref<Node> button = addTarget("missions");
    // The button moves for 2 seconds, so the step may come only after that; the wait below ends
    // with the move.
    button->run(act::moveBy(2, {0, 40}));
    guide().setTypeParent(GuideType::Mission, button, screen->call([this] { return taps > 0; }));
    guide().notify(GuideMsg::EnterLobby);
    game.wait(2);
    EXPECT_FALSE(game.sees("guide_mission"));
    game.waitFor("guide_mission", 1.5);

    // Unlike the stamp step, this one outlasts a tap elsewhere: it ends once its condition holds,
    // here after the button's first tap.
    game.tap(Vec2{700, 50});
    EXPECT_FALSE(guide().isOverGuide(GuideType::AllOver));
    game.tap("missions");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->parent(), screen);
    EXPECT_TRUE(guide().isOverGuide(GuideType::AllOver));
}

TEST_F(GuideTest, AMissionStepLeftBeforeItsEndEndsTheGuideAtTheNextLobby) {
    start(15);
    // The condition never holds, so the step cannot finish before the restart.
    guide().setTypeParent(GuideType::Mission, addTarget("missions"), screen->call([] { return false; }));
    guide().notify(GuideMsg::EnterLobby);
    game.waitFor("guide_mission", 1.5);
    // The mission step counts as over as soon as it shows, while the guide as a whole stays open
    // until the next entry to the lobby.
    ASSERT_TRUE(guide().isOverGuide(GuideType::Mission));

    game.restart();
    EXPECT_FALSE(guide().isOverGuide(GuideType::AllOver));
    guide().notify(GuideMsg::EnterLobby);
    EXPECT_TRUE(guide().isOverGuide(GuideType::AllOver));
}

}
}
