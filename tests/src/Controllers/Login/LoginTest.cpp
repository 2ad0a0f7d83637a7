/*
 * Follows the login from the first request to the lobby and back again after a lost connection, an
 * unanswered request or a change of account. The tests read the requests that the game sent, shape
 * the server's side through latency, ignored requests and altered answers, and then compare the
 * player's balance with the account's. Reading the sent requests also takes them away, so a test
 * that wants only the later ones reads once beforehand and drops the result. Records written
 * through LoginControl are checked after a restart, which keeps storage but builds the game anew.
 */
#include "Controllers/Login/LoginControl.h"

#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "Utils/DownloadManager.h"
#include "Utils/Screens.h"
#include "engine/Engine.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"
#include "server/GameServer.h"
#include "shell/Device.h"
#include "shell/PersistentSocket.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

using tools::json;

class LoginTest : public tools::GameTest {
protected:
    static LoginControl& login() { return LoginControl::getInstance(); }
    void waitForLobby() { game.waitUntil(quor::isInLobby); }
    // Returns the newest login sent since the last look; lists count from 1, so the index equal to
    // the size is the last entry. The list is kept in a variable because asking for it a second
    // time would find it empty.
    Value nextLogin() {
        Value sent;
        game.waitUntil([&] { return !(sent = game.sent("login")).empty(); });
        return sent[sent.size()];
    }
};

TEST_F(LoginTest, ANewDeviceSendsItsIdentityAndARestartItsCredential) {
    game.start();
    const Value first = nextLogin();
    EXPECT_FALSE(first.has("credential"));
    EXPECT_EQ(first["macaddr"], device().macAddress());
    EXPECT_EQ(first["is_real_login"], 1);
    for (const char* field : {"duid", "referrer", "android_id", "package", "version"})
        EXPECT_TRUE(first.has(field)) << field;

    waitForLobby();
    const Value reply = game.received("login");
    // The credential from the answer must not be left in the plain preferences.
    EXPECT_TRUE(game.pref(QUOR_LOGIN_DEFAULT_KEY).isAbsent());
    // An unacknowledged spin on record is what the next login carries as spin_ack.
    login().saveSpinIndex(json(R"({"theme_id": 10084, "spin_index": 7})"));

    game.restart();
    const Value second = nextLogin();
    EXPECT_EQ(second["credential"], reply["credential"]);
    EXPECT_FALSE(second.has("macaddr"));
    EXPECT_EQ(second["spin_ack"]["spin_index"], 7);
    waitForLobby();
    EXPECT_EQ(Value(User::getInstance().user_id), reply["user_id"]);
}

TEST_F(LoginTest, ACredentialLeftInThePreferencesMovesToProtectedStorage) {
    game.start();
    // Has to be in place before the login goes out, since that is when the old entry is read and
    // removed.
    preferences().setString(QUOR_LOGIN_DEFAULT_KEY, "from-an-older-install");
    EXPECT_EQ(nextLogin()["credential"], "from-an-older-install");
    EXPECT_FALSE(preferences().has(QUOR_LOGIN_DEFAULT_KEY));
}

TEST_F(LoginTest, TheGameComesBackWhenTheServerDoes) {
    waitForLobby();
    // Drops the first login, so that nextLogin below returns the one made after the loss.
    game.sent("login");
    game.link().offline = true;
    game.drop();
    game.waitFor("reconnect");
    game.wait(1);
    game.tap("reconnect");
    game.waitFor("loginView");

    game.link().offline = false;
    EXPECT_EQ(nextLogin()["is_real_login"], 0);
    waitForLobby();
}

TEST_F(LoginTest, ALossJustAfterTheForegroundSkipsTheDialog) {
    waitForLobby();
    game.background();
    game.foreground();
    game.wait(1);
    EXPECT_EQ(game.sent("keepalive").size(), 1);
    game.drop();
    // No tap on "reconnect" comes before this: the login screen must appear by itself within a
    // second.
    game.waitFor("loginView", 1);
    waitForLobby();
}

TEST_F(LoginTest, ASpinThatIsNeverAnsweredEndsInANewLoginThatSettlesTheBalance) {
    constexpr int kMachine = 10084;
    game.toLobby();
    game.enter(kMachine);
    const Coins kept = game.account().coins();
    // The account never hears of the spin and keeps its balance, while the game has already taken
    // the bet. Only a new login can bring the two together again.
    game.link().ignored = {"batch_spin"};
    game.spin();
    // One second before the limit nothing may show; the 2 seconds that follow end one second past
    // it, when the dialog must be there.
    game.wait(PersistentSocket::kReplyLimit - 1);
    EXPECT_LT(game.coins(), kept) << "the bet is taken while the reels turn";
    EXPECT_FALSE(game.sees("reconnect"));
    game.wait(2);
    // Has to be lifted before the later spin, which would otherwise go unanswered too.
    game.link().ignored.clear();
    game.tap("reconnect");
    game.toLobby();
    EXPECT_EQ(game.coins(), kept);

    game.enter(kMachine);
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Linking an account starts the player's records afresh; a mission collected just before is still paid when its answer
// comes after that.
TEST_F(LoginTest, AMissionCollectAnsweredAfterTheRecordsStartAfreshIsPaid) {
    using Missions = DailyMissionControl;
    // A fixed time ten whole weeks after kWeekStart. The clock is set five hours into that day and
    // the record's day is kMonday / kDay, so the stored mission belongs to the current day.
    constexpr std::int64_t kDay = 86400, kMonday = Missions::kWeekStart + 10 * Missions::kWeekSeconds;
    game.server().setNow(kMonday + 5 * 3600);
    game.account()
        .state("missions")
        .merge(json(fmt::format(R"({{"day": {}, "week": 0, "score": 0, "wk_state": 0, "step": 0, "mission_id": 1,
                                    "target_n": 10, "progress_n": 10, "state": 1}})",
                                kMonday / kDay)));
    game.toLobby();
    game.install("res/dailymission");
    const Coins before = game.account().coins();
    game.link().latency = 1;
    Missions::getInstance().collect(Missions::Reward::Mission, 0);
    game.step();
    // With a latency of 1 second the answer is still on its way at 0.9, so the records are cleared
    // between request and answer. The 3 seconds after that let it arrive.
    game.wait(0.9);
    login().cleanAllDataInstance();
    game.wait(3);
    game.link().latency = 0;
    // Without this check the comparison below would also hold if nobody had been paid.
    ASSERT_GT(game.account().coins(), before) << "the server paid the mission";
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(LoginTest, AMachineWhoseEntryIsNeverAnsweredLeadsToANewLogin) {
    constexpr int kMachine = 10084;
    game.toLobby();
    game.link().ignored = {"enter_theme"};
    game.open(kMachine);
    game.wait(PersistentSocket::kReplyLimit - 1);
    EXPECT_FALSE(game.sees("reconnect"));
    game.wait(2);
    game.link().ignored.clear();
    game.tap("reconnect");
    game.toLobby();

    // Entering the same machine again and playing a spin shows that the unanswered entry leaves
    // nothing behind that blocks it.
    game.enter(kMachine);
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(LoginTest, AReloginAtTheVeryEndOfLoadingStillEnters) {
    game.start();
    // hasInstance is asked first so that the condition does not itself create the control before
    // the start has.
    game.waitUntil([] { return LoginControl::hasInstance() && login().percent() > 99.9; });
    login().relogin();
    game.waitFor("loginView", 0.2);
    game.waitUntil(quor::isInLobby, 5);
}

TEST_F(LoginTest, ASecondLoginStartsTheBackgroundDownloadsOnlyOnce) {
    // The requested paths pile up over the whole run, so the test compares counts before and after
    // instead of expecting a fixed number.
    const auto forcedLogos = [this] {
        return std::ranges::count_if(game.downloads().requested(),
                                     [](const std::string& path) { return path.ends_with("theme10056/0.png"); });
    };
    waitForLobby();
    game.background();
    game.foreground();
    game.drop();
    game.waitFor("loginView", 1);
    waitForLobby();
    const auto before = forcedLogos();
    // One interval and a margin of 10 seconds. Had each of the two logins started its own round of
    // downloads, the count would rise by 2.
    game.wait(DownloadManager::DOWNLOAD_INTERVAL + 10);
    EXPECT_EQ(forcedLogos(), before + 1);
}

TEST_F(LoginTest, TheServerMayAskWhichAccountToUse) {
    game.reply("login", json(R"({"relogin_with_facebook_or_local_user": true, "credential": "kept", "coins": 5})"));
    game.start();
    game.waitFor("later");
    // The credential is kept although the answer names no user, so the player is not logged in yet
    // but the next request can refer to it.
    EXPECT_EQ(LoginControl::credential(), "kept");
    EXPECT_FALSE(User::getInstance().user_id);

    game.sent("login");
    game.tap("later");
    EXPECT_EQ(nextLogin()["relogin_with_local_user"], 1);
    waitForLobby();

    login().login(json(R"({"relogin_with_facebook_user": 1, "facebook_id": "55"})"));
    const Value social = nextLogin();
    // A social login must not carry the device's identity or the stored credential, which would
    // point to the local account.
    EXPECT_FALSE(social.has("credential") || social.has("macaddr"));
    EXPECT_TRUE(social.has("referrer") && social.has("duid"));
}

TEST_F(LoginTest, AnotherAccountsSpinIsNeverAcknowledged) {
    waitForLobby();
    const Value spin = json(R"({"theme_id": 10084, "spin_index": 7})");
    login().saveSpinIndex(spin);
    login().cleanAllDataInstance();
    EXPECT_TRUE(game.db(DB_KEY_SPININDEX).isAbsent());

    login().saveSpinIndex(spin);
    // The restart's login is answered for a different user, so the spin saved under the previous
    // one has to be dropped.
    game.patch("login", json(R"({"user_id": 424242})"));
    game.restart();
    waitForLobby();
    EXPECT_TRUE(game.db(DB_KEY_SPININDEX).isAbsent());
}

TEST_F(LoginTest, RecordsKeepTheirKeysAndSurviveAKill) {
    game.startBare();
    login().saveBonus(10084, json(R"({"times": 3})"));
    // Zero is a value to be stored, just as the empty list below counts as a record; only
    // something never saved, such as the bonus of 1, reads as nothing.
    login().saveRespinData(10084, 0);
    login().saveCardsUnUseList(Value::list());
    game.restart();
    // The keys are spelled out because stored records are found by them: one has an underscore
    // before the number and the other has none, and evening them out would lose existing records.
    EXPECT_EQ(game.db("bonus_game_data10084")["times"], 3);
    EXPECT_EQ(game.db("respin_game_data_10084"), 0);
    EXPECT_TRUE(login().getCardsUnUseList());
    EXPECT_FALSE(login().getBonus(1));
}

TEST_F(LoginTest, PushAndRemindersObeyTheNotificationSwitch) {
    waitForLobby();
    EXPECT_EQ(game.sent("gcm").size(), 1);
    StoreControl::getInstance().hasDailyBonus = true;
    const auto dailyReminders = [] {
        return std::ranges::count_if(device().pendingNotifications(),
                                     [](const auto& each) { return each.title.starts_with("DAILY BONUS"); });
    };
    game.background();
    EXPECT_EQ(dailyReminders(), 1);
    game.foreground();
    EXPECT_EQ(dailyReminders(), 0);

    // The earlier reads took the first "gcm" request and saw the reminder removed, so whatever is
    // found after this point would have been made with the switch off.
    preferences().setInt("notification", 0);
    game.wait(5);
    login().sendGcmIdOrDeviceTokenToServer();
    login().exitGame();
    EXPECT_TRUE(game.sent("gcm").empty());
    EXPECT_TRUE(device().pendingNotifications().empty());
    EXPECT_TRUE(engine().isQuitRequested());
}

}
}
