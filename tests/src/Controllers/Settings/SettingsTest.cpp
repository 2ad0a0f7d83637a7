/*
 * Checks the settings dialog, its switches and the links and rewards behind its buttons. Most
 * tests start bare, with or without the res/newoptions pack, which decides whether the newer or
 * the older dialog opens. They then tap or drag and look at the stored preference, the knob's
 * place, the requests to the device or the messages to the server. Options such as the edition are
 * set before the start, and user fields before the dialog opens, as both shape what it shows.
 */
#include "../../plugins/SdkTest.h"
#include "Controllers/Settings/SettingControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "Utils/Screens.h"
#include "engine/Node.h"
#include "engine/audio/Audio.h"
#include "shell/Device.h"

namespace casino {
namespace {

class SettingsTest : public SdkTest {
protected:
    static SettingControl& settings() { return SettingControl::getInstance(); }
    // The empty case is caught first, because back() on an empty list is undefined.
    static std::string lastLink() { return device().requests().empty() ? "" : device().requests().back().text; }

    void open() {
        settings().showSettingDialog();
        game.wait(1);
    }

    // Moves in two halves, so the knob gets more than one move event between press and release; a
    // negative distance drags to the left.
    void drag(std::string_view knob, double distance) {
        const Vec2 from = game.centerOf(knob);
        game.press(from);
        game.move(from + Vec2{distance / 2, 0});
        game.move(from + Vec2{distance, 0});
        game.release();
    }
};

TEST_F(SettingsTest, TheOlderDialogStandsInUntilThePackHasComeAndBothShowTheSameSwitches) {
    game.startBare();
    open();
    game.tap(game.centerOf("sound_bar"));
    EXPECT_EQ(game.pref("sound"), 0);
    // The older dialog's off position is 508 and the newer one's 504, so the same stored value is
    // checked at different places.
    EXPECT_EQ(game.find("sound")->x(), 508);
    game.tap("close");
    game.wait(1);

    open();
    EXPECT_TRUE(game.sees("btn_contactus"));
    EXPECT_EQ(game.find("sound")->x(), 504);
    // Notifications were not touched, so this knob stands at the on end, 584.
    EXPECT_EQ(game.find("notification")->x(), 584);
    EXPECT_EQ(game.text("label_id"), std::to_string(100'000'000 + game.account().id()));
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_contactus"));
}

TEST_F(SettingsTest, AKnobFollowsADragTowardsItsOtherEndOnce) {
    game.startBare({"res/newoptions"});
    open();
    // The knob is on and already at its right end, so a drag to the right changes nothing.
    drag("announcement", 20);
    EXPECT_FALSE(game.pref("announcement"));
    // Twenty points are only a quarter of the way from 584 to 504, yet they switch the setting off
    // and the knob slides the rest by itself.
    drag("announcement", -20);
    EXPECT_EQ(game.pref("announcement"), 0);
    game.wait(0.4);
    EXPECT_NEAR(game.find("announcement")->x(), 504, 0.01);

    // A press on the bar that leaves it before the release is no tap and must not toggle.
    game.press(game.centerOf("sound_bar"));
    game.move({100, 100});
    game.release();
    EXPECT_FALSE(game.pref("sound"));
}

TEST_F(SettingsTest, AKnobTappedInPlaceTogglesLikeItsBar) {
    game.startBare({"res/newoptions"});
    open();
    game.tap(game.centerOf("sound"));
    EXPECT_EQ(game.pref("sound"), 0);
    game.wait(0.4);
    EXPECT_NEAR(game.find("sound")->x(), 504, 0.01);
    // The knob has moved to its other end, so its centre is looked up again.
    game.tap(game.centerOf("sound"));
    EXPECT_EQ(game.pref("sound"), 1);
}

TEST_F(SettingsTest, ALinkThatNothingCanOpenIsSaidSoOverTheDialogThatAskedForIt) {
    game.startBare({"res/newoptions"});
    open();
    quor::openLink("file:///nowhere");
    game.wait(0.1);
    EXPECT_TRUE(game.showsText("No browser can open this link here."));
    EXPECT_TRUE(game.sees("btn_contactus"));
}

TEST_F(SettingsTest, SoundStopsAndComesBackInTheLobby) {
    game.toLobby();
    settings().setSettingStatus(KEY_SOUND, false);
    EXPECT_FALSE(audio().isMusicPlaying());
    settings().setSettingStatus(KEY_SOUND, true);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SettingsTest, SwitchingNotificationsOffCancelsThePushRegistrationUntilTheyAreOnAtALogin) {
    game.toLobby();
    EXPECT_EQ(game.sent("gcm").size(), 1);
    // Off, on and off again within one session sends a single cancellation, not one for each time
    // it goes off.
    for (const bool on : {false, true, false})
        settings().setSettingStatus(KEY_NOTIFICATION, on);
    game.wait(0.1);
    EXPECT_EQ(game.sent("cancel_gcm").size(), 1);

    settings().setSettingStatus(KEY_NOTIFICATION, true);
    // The registration is looked for after a new login, not at the switch itself.
    game.restart();
    game.toLobby();
    EXPECT_EQ(game.sent("gcm").size(), 1);
}

TEST_F(SettingsTest, ContactOpensTheSupportConversation) {
    game.startBare({"res/newoptions"});
    User::getInstance().total_purchase = 14.98;
    User::getInstance().max_purchase = 10;
    User::getInstance().purchase_cnt = 2;
    open();
    game.tap("btn_contactus");
    // The three purchase fields of the user travel as one text: total 14.98, highest 10, count 2.
    EXPECT_EQ(callsOf("PluginHelpshift", "showConversation")[1][1]["total_purchase"], "{price:14.98, max:10, cnt:2}");
    EXPECT_TRUE(collected().back().ends_with(",con_us=1"));
}

TEST_F(SettingsTest, WithoutASupportKeyContactWritesAMail) {
    game.options.edition = "ios";
    game.options.config = json(R"({"HELPSHIFT_API_KEY": ""})");
    game.startBare({"res/newoptions"});
    open();
    game.tap("btn_contactus");
    // The number in the subject is the one the dialog shows as the player's ID: 100,000,000 plus
    // the account's.
    EXPECT_EQ(lastLink(), fmt::format("mailto:support@example.com?subject=Feedback%20from%20Free%20Slots%20User%20{}",
                                      100'000'000 + game.account().id()));
}

TEST_F(SettingsTest, TheOlderDialogAsksFriendsForCoins) {
    game.startBare();
    open();
    game.tap("text");
    EXPECT_EQ(lastLink(),
              "sms:?body=Help! I don't have enough coins to play the Free Slots! Could you help me, please?\n"
              "https://go.example.com/free");
}

TEST_F(SettingsTest, TheFanPanelOffersTheLikeRewardAndThenTheReminders) {
    game.startBare({"res/newoptions", "res/facebookcollectcoin"});
    edition().faceBookFan = true;
    User& user = User::getInstance();
    user.facebookFanCount = 2;
    open();
    EXPECT_EQ(game.text("drop"), "2");
    game.tap("btn_fanpage");
    // Visiting the fan page clears the count of reminders.
    EXPECT_FALSE(game.sees("drop"));
    EXPECT_EQ(lastLink(), edition().facebookfanpage);
    game.back();
    game.wait(1);

    // With the like reward not yet taken, the like button stands in place of the fan page button.
    // A balance of 1,000,000 makes the offer 200,000.
    user.isFacebookGoldGet = false;
    user.coins = 1'000'000;
    open();
    EXPECT_FALSE(game.sees("btn_fanpage"));
    EXPECT_EQ(game.text("label_coin"), "200,000");
    game.tap("btn_like");
    game.wait(1);
    EXPECT_EQ(game.pref(FACEBOOK_LIKE_CLICK), true);
    EXPECT_FALSE(game.sees("btn_like"));
}

TEST_F(SettingsTest, TheLikeRewardFollowsTheBalanceAndTheLastVisitIsKept) {
    game.startBare();
    User& user = User::getInstance();
    // A step begins exactly at its lower bound: 999,999 still gives 100,000, while 1,000,000 gives
    // 200,000.
    for (const auto& [balance, reward] : {std::pair<Coins, Coins>{999'999, 100'000},
                                          {1'000'000, 200'000},
                                          {99'999'999, 500'000},
                                          {100'000'000, 1'000'000},
                                          {1'000'000'000, 2'000'000}}) {
        user.coins = balance;
        EXPECT_EQ(settings().getFacebookLikebonus(), reward) << balance;
    }

    // Before the first visit the current time is returned, so no time seems to have passed. After
    // a visit the stored time stays put, and a skipped day shows as 86,400 seconds.
    EXPECT_EQ(settings().getPriviousTime(), unixTime());
    settings().openFacebookFanPage();
    game.skip(86'400);
    EXPECT_EQ(unixTime() - settings().getPriviousTime(), 86'400);
}

}
}
