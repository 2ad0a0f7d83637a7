/*
 * Takes the social login through its whole course: connecting, the reward for the first link,
 * switching accounts, logging out, loading friends and sharing. The client's requests are answered
 * by a simulated network and game server, whose profile, failures and silence the tests control.
 * Checks compare both sides, for example the coins shown by the client with those in the server's
 * account. Options must be set before the first start of the game.
 */
#include "plugins/Facebook.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/User.h"
#include "SdkTest.h"
#include "Utils/Screens.h"
#include "harness/Link.h"
#include "sdk/SocialAgent.h"
#include "server/GameServer.h"
#include "shell/PersistentSocket.h"

namespace casino {
namespace {

class FacebookTest : public SdkTest {
protected:
    static Facebook& facebook() { return Facebook::getInstance(); }
    static Ref<sdk::SocialAgent> network() { return sdk::plugins().socialAgent(); }

    void connect() {
        facebook().login();
        // The login is answered over later frames, so time must pass before its effects can be
        // checked.
        game.wait(1);
    }

    void waitForNewLobby() {
        // The old lobby has to be left first; otherwise the wait for a lobby could end in the old
        // one.
        game.waitUntil([] { return !quor::isInLobby(); });
        game.toLobby();
    }

    Object owner;
};

TEST_F(FacebookTest, ConnectingLinksOnceAndPaysTheFirstTime) {
    game.toLobby();
    const Coins before = game.coins();
    connect();
    // A second login while connected is refused, so a single facebook_connect is sent.
    EXPECT_FALSE(facebook().login());
    EXPECT_EQ(game.sent("facebook_connect"),
              json(R"([{"facebook_id": "100000000000001", "facebook_name": "Sandy Box"}])"));
    EXPECT_GT(game.coins(), before);
    // The balance must match the server's, which rules out a reward that is added twice or on one
    // side alone.
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(facebook().getFriends().size(), network()->profile().playingFriends);
    EXPECT_FALSE(game.showsText("facebook account"));
}

TEST_F(FacebookTest, AConnectThatIsNeverAnsweredLeavesNoSpinnerUp) {
    game.toLobby();
    // The request goes out but gets no reply, which leaves the spinner up until the reply limit
    // runs out.
    game.link().ignored = {"facebook_connect"};
    connect();
    EXPECT_TRUE(game.showsText("facebook account"));
    game.wait(PersistentSocket::kReplyLimit);
    // Answers must flow again before the reconnect, or the second attempt would hang as well.
    game.link().ignored.clear();
    game.tap("reconnect");
    game.toLobby();
    EXPECT_FALSE(game.showsText("facebook account"));
    connect();
    EXPECT_TRUE(facebook().isLoggedIn());
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(FacebookTest, TheFirstLinkPaysInTheVipRoomToo) {
    game.options.edition = "classic";
    game.options.economy = 0;
    game.options.sets = {"header_plain"};
    game.start();
    // The packages are installed after the start but before the lobby, from which the room is
    // opened.
    game.install("res/viproom");
    game.install("res/vipsystem");
    game.toLobby();
    game.tap("Header_Node/lobby");
    game.waitUntil([&] { return game.scene() == "VIPRoomScene"; });
    const Coins before = game.coins();
    connect();
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(FacebookTest, TheLaunchScreensConnectPaysTheBalanceAtOnce) {
    game.options.player = tools::Player::New;
    game.start();
    game.waitUntil([&] { return game.sees("btn_fb"); });
    game.tap("btn_fb");
    game.waitUntil([] { return quor::isInLobby(); });
    game.wait(5);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(FacebookTest, ASocialIdOfAnotherAccountLeadsIntoThatAccount) {
    game.toLobby();
    standin::Account& other = game.server().unclaimedAccount();
    // Gives the other account the social id of the current profile, so that connecting finds an
    // owner who is not the player. The changed credential shows afterwards which account the
    // client uses.
    other.record().set("facebook_id", network()->profile().id).set("credential", "other").erase("unclaimed");
    facebook().login();
    waitForNewLobby();
    EXPECT_EQ(User::getInstance().user_id, other.id());
    EXPECT_EQ(LoginControl::credential(), "other");
}

TEST_F(FacebookTest, AGuestEditionLogsOutIntoTheDevicesAccount) {
    game.toLobby();
    connect();
    // Empties the recorded logins, so that the first one read below is the login that follows the
    // logout.
    game.sent("login");
    facebook().logout();
    waitForNewLobby();
    const Value login = game.sent("login")[1];
    EXPECT_EQ(login["relogin_with_local_user"], 1);
    // The old credential must be absent, as the server is asked for the device's own account
    // instead.
    EXPECT_FALSE(login.has("credential"));
    EXPECT_FALSE(facebook().isLoggedIn());
    EXPECT_EQ(game.pref(FACEBOOK_DEFAULT_KEY), "");
}

TEST_F(FacebookTest, OtherEditionsLogOutToTheAccountChoiceWhoseLoginDoesNotLink) {
    game.options.edition = "hd";
    game.toLobby();
    connect();
    // Drops the link made by connect, so that the last check sees only what the login at the
    // account choice sends.
    game.sent("facebook_connect");
    facebook().logout();
    game.waitUntil([] { return !quor::isInLobby(); });

    int calls = 0;
    facebook().login(owner.call([&] { ++calls; }));
    game.wait(1);
    // The callback runs exactly once although no link follows.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(game.sent("facebook_connect").empty());
}

TEST_F(FacebookTest, AProfileThatFailsLeavesThePlayerLoggedOut) {
    game.startBare();
    facebook().login();
    // The failure is switched on after the login call, so the login itself is under way and it is
    // the profile that fails.
    sdk::plugins().setMode(sdk::kSocialAgent, sdk::AgentMode::Failing);
    game.wait(1);
    EXPECT_FALSE(facebook().isLoggedIn());
    EXPECT_TRUE(game.sent("facebook_connect").empty());
    EXPECT_FALSE(game.showsText("facebook id"));
}

TEST_F(FacebookTest, FriendsComePageByPageAndOverlappingLoadsDoNotDoubleThem) {
    game.startBare();
    connect();
    network()->setProfile({.playingFriends = 120, .invitableFriends = 325});
    facebook().requestFriends();
    // The reference is taken before the pages arrive and must show the friends that are added
    // later.
    const List<FacebookFriend>& friends = facebook().getFriends();
    facebook().getFriends();
    facebook().requestInvitableFriends();
    game.step();
    // Starts a second load one frame after the first, while that one is still running. Were both
    // kept, friends would appear twice.
    facebook().requestInvitableFriends();
    game.wait(1);
    EXPECT_EQ(friends.size(), 120);
    // Loading stops at 300 although 325 could be invited.
    EXPECT_EQ(facebook().getInvitableFriends().size(), 300);
    EXPECT_EQ(friends[1].picture, "");
    EXPECT_EQ(Facebook::parser(json(R"({"picture": {"data": {"is_silhouette": false, "url": "u"}}})")).picture, "u");
}

TEST_F(FacebookTest, AShareAsksToConnectOrFallsBackToTheFeed) {
    game.startBare();
    int answers = 0;
    const auto count = owner.call([&] { ++answers; });
    facebook().shareLevelUp(7, count);
    game.wait(1);
    // Turning down the offer to connect still answers the caller, so it is not left waiting, but
    // no share dialog opens.
    game.back();
    game.wait(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(callsOf(sdk::kSocialAgent, "dialog").empty());

    connect();
    // Without the app on the device the share has to use the feed dialog.
    network()->setAppInstalled(false);
    facebook().commonWinFBKShare(WinShare::LevelBonus, 30, count);
    game.wait(1);
    // The first index picks the first recorded call, the second its first argument.
    const Value shared = callsOf(sdk::kSocialAgent, "dialog")[1][1];
    EXPECT_EQ(shared["dialog"], "feedDialog");
    EXPECT_EQ(shared["description"], "I just won 30 level bonus of 100000 coins! Click here to get your bonus now!");
    EXPECT_EQ(shared["image"], "https://share.example.com/slots_game_0002/Resources/game_level_up.jpg");
    EXPECT_EQ(shared["action_type"], "exampleslots:reach");
    EXPECT_EQ(answers, 2);
}

TEST_F(FacebookTest, AWindowsPhoneSpeaksJson) {
    // This edition goes through the same login and share calls, so the name and the dialog fields
    // must come out as plain values here too.
    game.options.edition = "windows";
    game.startBare();
    connect();
    EXPECT_EQ(facebook().getName(), "Sandy Box");
    facebook().shareTournament(3, "King Gold");
    const Value shared = callsOf(sdk::kSocialAgent, "dialog")[1][1];
    EXPECT_EQ(shared["caption"], "I just won No.3 in King Gold tournament");
    EXPECT_EQ(shared["preview_property_name"], "I won a new tournament");
}

}
}
