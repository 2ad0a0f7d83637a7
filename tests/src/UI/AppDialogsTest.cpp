/*
 * Drives the app's general dialogs as a player would, by taps, the back key and waits, and checks
 * what each leaves behind: device requests, callbacks, coins and visible widgets. Each test starts
 * a bare game first, because dialogs and callbacks hang on the current scene. Several tests press
 * twice or press during an animation, to show that an action happens once.
 */
#include "Edition.h"
#include "Model/User.h"
#include "UI/Dialog/ExitDialog.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Dialog/OpenOTADialog.h"
#include "UI/Dialog/UpdateVersionDialog.h"
#include "UI/Dialog/WelComeDialog.h"
#include "UI/Screen.h"
#include "UI/Settings/FCMDay3BonusCollect.h"
#include "UI/Settings/RateUsDailog.h"
#include "UI/Vip/VIPDialog.h"
#include "dataconfig/Economy.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "shell/Device.h"

namespace casino {
namespace {

class AppDialogsTest : public tools::GameTest {
protected:
    Callback<> countCalls() {
        return quor::scene()->call([this] { ++calls; });
    }

    int calls = 0;
};

TEST_F(AppDialogsTest, TheUpdateDialogOpensTheStoreOnce) {
    game.startBare();
    EXPECT_FALSE(UpdateVersionDialog::tryCreate());
    game.install("res/theme_lobbyPromotion");
    edition().updatePromotion.storeLink = "https://store.example.com/new";
    UpdateVersionDialog::tryCreate()->show();
    game.wait(0.5);

    // The point is taken before the first tap, so that the second one lands on the same spot
    // whatever the first did to the button.
    const Vec2 button = game.centerOf("btn_update");
    game.tap(button);
    game.tap(button);
    game.wait(0.6);
    // The whole list of requests is compared, so a second opening of the store would fail here.
    EXPECT_EQ(device().requests(),
              (std::vector<DeviceRequest>{{DeviceRequest::Kind::OpenUrl, "https://store.example.com/new"}}));
    EXPECT_FALSE(game.sees("btn_update"));
}

TEST_F(AppDialogsTest, TheBackKeyTogglesTheExitDialogButNotWhileItMoves) {
    game.startBare();
    const auto isUpAfterBackKey = [&](double seconds) {
        ExitDialog::getInstance().onBackSpace();
        game.wait(seconds);
        return game.sees("yes");
    };
    EXPECT_TRUE(isUpAfterBackKey(0.2));
    EXPECT_TRUE(isUpAfterBackKey(1)) << "ignored while opening";
    // This press starts the closing, and its result is left unread because the dialog is still
    // moving after 0.2 seconds. Had the next press counted, the dialog would be up again a second
    // later.
    isUpAfterBackKey(0.2);
    EXPECT_FALSE(isUpAfterBackKey(1)) << "ignored while closing";
    EXPECT_TRUE(isUpAfterBackKey(1));
}

TEST_F(AppDialogsTest, TheWelcomeLeadsToMusicAndAPointerThatBlocksNothing) {
    game.startBare();
    quor::scene()->add<Layer>()->addTapListener(countCalls());
    create<WelComeDialog>()->show();
    game.wait(0.5);
    EXPECT_EQ(game.text("coins"), FONTS::formatFull(economy().NEW_USER_DEFAULT_COINS));

    game.tap("play");
    game.tap(Vec2{400, 40});
    EXPECT_EQ(audio().currentMusic(), "audio/game0.mp3");
    // The layer below counts the taps that get through. One call means that the tap on "play" was
    // kept by the dialog, while the tap beside the pointer reached the layer.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Instruction::instance());
    Instruction::dismiss();
    EXPECT_FALSE(Instruction::instance());
}

TEST_F(AppDialogsTest, RatingLeavesTheBoxOpenAndClosingCallsBackAfterRemoval) {
    game.startBare();
    // Adds 100 if the box is still on screen when the callback runs and 1 if it is gone, so a
    // final count of 1 proves both a single call and its order.
    create<RateUsDailog>(quor::scene()->call([this] { calls += game.sees("tuo") ? 100 : 1; }))->show();
    game.wait(1);
    game.tap("yes");
    game.wait(1);
    EXPECT_EQ(device().requests().at(0).text, edition().GAME_STORE_LINK);
    EXPECT_EQ(game.pref("rateus"), 0);
    EXPECT_EQ(calls, 0);

    game.back();
    game.wait(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(AppDialogsTest, TheVipBarMeetsTheArrowAndHighLevelsShowAsTheTopTier) {
    game.startBare();
    economy().VIP_POINTS_THRESHOLD = {0, 100, 2000, 10'000, 100'000, 500'000, 2'000'000};
    const struct {
        // At level 2, 1050 points lie halfway between the thresholds 100 and 2000, but the bar
        // stands at 37.78 and not at 50, as it follows the artwork. Levels 6 and 7 both give a
        // full bar and the diamond badge.
        int level, points;
        double bar;
        const char* badge;
    } cases[] = {{2, 1050, 37.78, "silver"}, {6, 600'000, 100, "diamond"}, {7, 3'000'000, 100, "diamond"}};
    for (const auto& [level, points, bar, badge] : cases) {
        create<VIPDialog>(level, points)->show();
        game.wait(3);
        EXPECT_NEAR(game.find("bar").as<Progress>()->percent(), bar, 0.01);
        EXPECT_TRUE(game.showsPicture(fmt::format("vip/{}.png", badge)));

        game.tap("tab2");
        EXPECT_TRUE(game.sees("benefits") && game.sees("tab1"));
        EXPECT_FALSE(game.sees("currentstatus") || game.sees("tab2"));
        game.tap("cha");
        game.wait(0.3);
    }
}

TEST_F(AppDialogsTest, ADoubleTapOnTheProgrammeCallsBackOnce) {
    game.startBare({"res/openOTA"});
    // The reference is kept so that the dialog can still be asked for its parent after it has left
    // the scene.
    const auto dialog = create<OpenOTADialog>(1);
    dialog->setCallback(countCalls());
    dialog->show();
    game.wait(1.5);
    const Vec2 go = game.centerOf("Button_1");
    game.tap(go);
    game.tap(go);
    game.wait(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialog->parent());
}

TEST_F(AppDialogsTest, TheDayThreeBonusIsPaidOnceWhateverIsPressed) {
    game.startBare();
    const Coins before = User::getInstance().coins;
    create<FCMDay3BonusCollect>(Day3Bonus{.bonus = 45'000, .ratio = 5, .recv_coins = 9000, .vipLv = 2}, countCalls())
        ->show();
    game.wait(1);
    EXPECT_EQ(game.text("label_desc"), "45K COINS WILL BE ADDED TO YOUR BALANCE.");
    EXPECT_TRUE(game.sees("VIP2") && !game.sees("VIP1"));

    // Three ways out are pressed in a row with no wait between them. Together they may add 45,000
    // coins and call back once.
    const Vec2 close = game.centerOf("btn_close");
    game.tap("btn_fb");
    game.tap(close);
    game.back();
    game.wait(5);
    EXPECT_EQ(User::getInstance().coins, before + 45'000);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(game.sees("Panel_4"));
}

}
}
