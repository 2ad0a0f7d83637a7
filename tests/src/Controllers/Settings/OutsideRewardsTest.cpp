/*
 * Checks the coins that reach a player from outside the game, through a link that opened it or a
 * bonus stored by a push message. The link tests place a parameter where the platform would leave
 * it, let DeepLinkControl ask the server and compare the requests sent. The push tests store
 * entries under a key, hand that key to FCMControl and count how often the caller is told to go
 * on. Where coins are paid, the balance on screen must end equal to the one in the server's
 * account.
 */
#include "Controllers/Settings/DeepLinkControl.h"
#include "Controllers/Settings/FCMControl.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/Screens.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "sdk/AndroidBridge.h"
#include "sdk/PluginManager.h"
#include "shell/AppKeyStore.h"
#include "shell/PersistentSocket.h"
#include "shell/Preferences.h"
#include "shell/Shell.h"

namespace casino {
namespace {

using tools::json;

class DeepLinkTest : public tools::GameTest {
protected:
    static DeepLinkControl& links() { return DeepLinkControl::getInstance(); }

    /// What the client asks the server about a link.
    Value follow(std::string_view parameter) {
        // The parameter has to be in place before checkoutReward reads it. The list returned holds
        // the requests sent since it was last read, which is why a later call can expect an empty
        // one.
        sdk::plugins().androidBridge()->setUrlParameter(parameter);
        links().checkoutReward();
        game.wait(0.5);
        return game.sent("collect_fbdl_coins");
    }
};

TEST_F(DeepLinkTest, APlainLinkIsPaidOnceARun) {
    game.startBare({"res/deeplink"});
    EXPECT_TRUE(follow("").empty());
    EXPECT_TRUE(follow("nothing").empty());
    // Only a parameter that ends in "quor" is a guide, so "quor7" is paid as a plain link.
    EXPECT_EQ(follow("quor7"), json(R"([{"fb_dl": "quor7"}])"));
    // The place is read once, before the first tap, because the button may be gone by the second.
    // A reward collected twice would lift the shown balance above the account's.
    const Vec2 collect = game.centerOf("btn_collect");
    game.tap(collect);
    game.tap(collect);
    game.wait(1);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.sees("btn_collect"));
    EXPECT_TRUE(follow("another").empty());
}

TEST_F(DeepLinkTest, ARaiseOfTheBalanceBeforeTheCollectLeavesTheLinksRewardToTheDialog) {
    game.startBare({"res/deeplink"});
    follow("gift");
    // The push carries the account's full balance, so a reward counted both here and at the
    // collect would show as a difference.
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.tap("btn_collect");
    game.wait(2);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(DeepLinkTest, ARefusalOrAnUnusableAmountShowsNoGift) {
    game.startBare({"res/deeplink"});
    // Asks for the control first, so that it exists to hear the pushes below.
    links();
    game.push("collect_fbdl_coins", json(R"({"ex": "z", "canget": 1, "coins": 5})"));
    EXPECT_FALSE(game.sees("root"));
    for (const char* reply :
         {R"({"canget": 0})", R"({"canget": 1, "coins": "lots"})", R"({"canget": 1, "coins": -5})"}) {
        game.push("collect_fbdl_coins", json(reply));
        game.wait(0.5);
        EXPECT_TRUE(game.sees("btn_gift")) << reply;
        game.back();
        game.wait(0.5);
        EXPECT_FALSE(game.sees("btn_gift")) << reply;
    }
}

TEST_F(DeepLinkTest, AGuideWaitsForTheLobbyAndRunsOnce) {
    game.startBare({"res/deeplink"});
    EXPECT_TRUE(follow("abcquor").empty());
    EXPECT_FALSE(links().parseDpGuide("initScene"));
    // The answer is set before the guide runs, since entering the lobby is what sends the request.
    game.reply("collect_fbdl_coins", json(R"({"ex": "r", "canget": 0})"));
    EXPECT_TRUE(links().parseDpGuide("enterLobby"));
    EXPECT_FALSE(links().parseDpGuide("enterLobby"));
    const Value request =
        json(R"({"quor": "True", "ex": "r", "fb_dl": "abc"})").set("coins", quor::getSingleItem(5, 150).coins);
    // This request comes from the guide: "abcquor" goes out as "abc" plus a flag, and following
    // the link again adds nothing to the list.
    EXPECT_EQ(follow("abcquor"), Value::list({request}));
}

TEST_F(DeepLinkTest, ARefusedGuideLetsTheLobbyEntryGoOn) {
    game.start();
    sdk::plugins().androidBridge()->setUrlParameter("quor");
    game.reply("collect_fbdl_coins", json(R"({"ex": "r", "canget": 0})"));
    game.toLobby();
    EXPECT_EQ(game.sent("collect_fbdl_coins").size(), 1);
    EXPECT_FALSE(User::getInstance().neverEnterLobby);
}

TEST_F(DeepLinkTest, AGuideWhoseAnswerIsLostLetsTheLobbyEntryGoOnAfterANewLogin) {
    game.start();
    sdk::plugins().androidBridge()->setUrlParameter("quor");
    game.link().ignored.insert("collect_fbdl_coins");
    game.toLobby();
    EXPECT_FALSE(audio().isMusicPlaying()) << "the entry waits for the guide's answer";
    // Outlasts the limit for a reply, so the connection gives up and logs in anew. The single
    // request counted below shows that the guide is not asked again.
    game.wait(PersistentSocket::kReplyLimit + 10);
    game.waitUntil(quor::isInLobby);
    game.wait(3);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(game.sent("collect_fbdl_coins").size(), 1);
}

TEST_F(DeepLinkTest, TheLinkThatStartsAnIosAppIsNotLost) {
    game.options.edition = "ios";
    game.startBare({"res/deeplink"});
    preferences().setString("deeplink_scheme", "gift");
    links().parseDpGuide("initScene");
    // Two checkouts after the early guide check must still give exactly one request, with the link
    // taken from the preferences.
    links().checkoutReward();
    links().checkoutReward();
    game.wait(0.1);
    EXPECT_EQ(game.sent("collect_fbdl_coins"), json(R"([{"fb_dl": "gift"}])"));
}

class PushBonusTest : public tools::GameTest {
protected:
    void deal(std::string_view stored) {
        Shell::current().appKeys().set(FCM_KEYS::Day3Bonus, stored);
        FCMControl::getInstance().dealKey(FCM_KEYS::Day3Bonus, owner.call([this] { ++continued; }));
        // The key is used up at once, whether or not its entries can be paid.
        EXPECT_FALSE(FCMControl::getInstance().isFindKey(FCM_KEYS::Day3Bonus));
    }

    Object owner;
    int continued = 0;
};

TEST_F(PushBonusTest, TheLastThreeArePaidByVipLevelBeforeTheCallerGoesOn) {
    game.startBare();
    User::getInstance().vip_level = 3;
    // Entries are joined by "&&" and only the last three count, which drops the 1. Of those, 9001
    // is not payable, so 5000 and 9000 remain; at VIP level 3 they pay twenty times as much,
    // 100,000 and 180,000.
    deal(R"({"bonus": 1}&&{"bonus": 5000}&&{"bonus": 9001}&&{"bonus": 9000})");
    for (int dialog = 0; dialog < 2; ++dialog) {
        game.wait(2);
        // The caller must still be waiting while a dialog is open; it goes on only after the
        // second one.
        EXPECT_EQ(continued, 0);
        game.tap("btn_fb");
    }
    game.wait(2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(game.sent("fcm"), json(R"([{"fcm_type": "fcm_type_day3bonus", "fcm_value": 100000},
                                         {"fcm_type": "fcm_type_day3bonus", "fcm_value": 180000}])"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PushBonusTest, WithNothingToPayTheCallerGoesOnAtOnce) {
    game.startBare();
    for (const char* stored : {"", "{oops", "[]&&7", R"({"bonus": "x"})", R"({"bonus": -5})", R"({"bonus": 9001})"}) {
        continued = 0;
        deal(stored);
        EXPECT_EQ(continued, 1) << stored;
    }
    // Gives a dialog that opens late the time to show itself.
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_fb"));
}

}
}
