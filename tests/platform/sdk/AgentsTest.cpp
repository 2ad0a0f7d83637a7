/*
 * Drives the plugin manager's agents on a stage whose frames the tests advance themselves. Agents
 * answer through the fixture's listener, which appends each code to a list and overwrites one
 * message. codes() steps a frame and empties the list, so an expectation covers what has arrived
 * since the previous codes() call, while json() sees only the latest message. restartAs destroys
 * the manager and builds a new one on the same profile, so tests fetch their agents again after
 * it; what still holds then must have come from the profile.
 */
#include "platform/sdk/SdkFixture.h"
#include "sdk/AdAgent.h"
#include "sdk/AndroidBridge.h"
#include "sdk/LogCollector.h"
#include "sdk/SocialAgent.h"
#include "sdk/VideoOverlay.h"
#include "shell/Preferences.h"

namespace platform::sdk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using PluginManagerTest = SdkFixture;

TEST_F(PluginManagerTest, AgentsExistOnlyWhereTheyShould) {
    EXPECT_EQ(plugins().loadPlugin("PluginAdjust"), plugins().loadPlugin("PluginAdjust"));
    EXPECT_FALSE(plugins().loadPlugin("PluginUnheardOf"));
    // Absent makes a known name answer like an unknown one, even though the agent was loaded a
    // moment before.
    plugins().setMode("PluginAdjust", AgentMode::Absent);
    EXPECT_FALSE(plugins().loadPlugin("PluginAdjust"));
    EXPECT_TRUE(plugins().androidBridge());
    EXPECT_FALSE(plugins().windowsSocial());

    // The platform decides which accessors answer: the bridge is there before the switch and gone
    // after it, the Windows social agent the reverse.
    restartAs(TargetPlatform::WindowsPhone);
    EXPECT_FALSE(plugins().androidBridge());
    EXPECT_FALSE(plugins().socialAgent());
    EXPECT_TRUE(plugins().windowsSocial());
}

TEST_F(PluginManagerTest, CallsAreRecordedAsTheyWereMade) {
    Value parameters = Value::map({{"level", 5}});
    plugins().loadPlugin("PluginAppsFlyer")->invoke("trackEvent", "af_login", parameters);
    // Changing the value after the call must not reach the record, which still says level 5 below.
    parameters.set("level", 6);
    plugins().logCollector()->post("https://logs.invalid/", Value::map(), "{}");
    step(2);

    // Taking the calls also empties the record, which the last check relies on.
    const auto calls = plugins().takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    // Comparing text pins the order of the keys as well as their values.
    EXPECT_EQ(calls[0].toValue().toJson(),
              R"({"agent":"PluginAppsFlyer","arguments":["af_login",{"level":5}],"function":"trackEvent"})");
    EXPECT_EQ(calls[1].function, "post");
    EXPECT_THAT(plugins().calls(), IsEmpty());
}

TEST_F(PluginManagerTest, AFailedBridgeCallDiffersFromAnEmptyAnswer) {
    const auto bridge = plugins().androidBridge();
    EXPECT_EQ(bridge->getUrlParameter(), "");
    EXPECT_EQ(bridge->isAppInstalled("chat"), false);
    // The bridge was fetched before the mode changes, so the new mode must take effect on a
    // reference already handed out. An empty string and false are answers; nullopt means there was
    // none.
    plugins().setMode(kAndroidBridge, AgentMode::Failing);
    EXPECT_EQ(bridge->getUrlParameter(), std::nullopt);
    EXPECT_EQ(bridge->isAppInstalled("chat"), std::nullopt);
}

TEST_F(PluginManagerTest, TheSupportDeskShowsWhatWouldOpenAndRecordsTheCall) {
    const auto support = load("PluginHelpshift");
    support->invoke("showConversation", Value::map({{"cnt", 2}}));
    EXPECT_TRUE(sees("sandboxSupport"));
    tapNode("sandboxClose");
    EXPECT_FALSE(sees("sandboxSupport"));
    support->invoke("showFAQs", Value::map());
    EXPECT_TRUE(sees("sandboxSupport"));
    // Index 0 is the first call since the start: loading the agent and setting its callback leave
    // no record ahead of it.
    EXPECT_EQ(plugins().takeCalls()[0].function, "showConversation");
}

using AdTest = SdkFixture;

TEST_F(AdTest, OnlyARewardedVideoThatRanToItsEndRewards) {
    const auto ads = load("PluginApplovin");
    ads->invoke("show");
    EXPECT_THAT(codes(), ElementsAre(AdAgent::Show));
    // No second ad is ready while one is playing.
    EXPECT_FALSE(ads->invokeBool("isReady"));
    wait(kVideoSeconds);
    // The reward comes before the ad hides, and both only once the full length has passed.
    EXPECT_THAT(codes(), ElementsAre(AdAgent::Reward, AdAgent::Hide));

    ads->invoke("show");
    tapNode("sandboxClose");
    // Waiting out the full length after an early close shows that no reward arrives late.
    wait(kVideoSeconds);
    EXPECT_THAT(codes(), ElementsAre(AdAgent::Show, AdAgent::Hide));

    // showAds plays the kind without a reward, so running to its end gives Hide alone.
    ads->invoke("showAds");
    wait(kVideoSeconds + 0.1);
    EXPECT_THAT(codes(), ElementsAre(AdAgent::Show, AdAgent::Hide));
    EXPECT_FALSE(sees("sandboxVideo"));
    EXPECT_TRUE(ads->invokeBool("isReady"));
}

TEST_F(AdTest, ThePlacementDecidesWhereOneCallShowsBothKinds) {
    // Vungle takes its plain placements joined by an ampersand, so "plain" has to be found inside
    // "plain&other"; Adcolony takes each placement as its own argument.
    load("PluginVungle")->invoke("init", "app", "package", "plain&other", "video");
    load("PluginAdcolony")->invoke("configAdcolony", "app", "plain", "video");
    for (const char* network : {"PluginVungle", "PluginAdcolony"}) {
        for (const char* placement : {"plain", "video"}) {
            plugins().loadPlugin(network)->invoke("show", placement);
            wait(kVideoSeconds + 0.1);
        }
        // The first two codes belong to "plain" and the last three to "video". They are emptied
        // for each network, so the second starts from nothing.
        EXPECT_THAT(codes(), ElementsAre(AdAgent::Show, AdAgent::Hide, AdAgent::Show, AdAgent::Reward, AdAgent::Hide));
    }
}

TEST_F(AdTest, AFailingNetworkHasNoAd) {
    const auto ads = load("PluginAdmob");
    plugins().setMode("PluginAdmob", AgentMode::Failing);
    EXPECT_FALSE(ads->invokeBool("isAdsReady"));
    ads->invoke("show");
    // A failing network reports one Failed, with no Show before it and no Hide after.
    EXPECT_THAT(codes(), ElementsAre(AdAgent::Failed));
}

class SocialTest : public SdkFixture {
protected:
    // Steps a frame before reading, because the answer arrives through the listener. The code that
    // comes with it stays in the list until the next codes().
    Value request(std::string_view path, const Value& parameters) {
        social->api(path, 0, parameters, listener());
        step();
        return json();
    }

    // Set after the base constructor has made the manager. A restart does not renew it, so tests
    // that restart ask the new manager instead.
    Ref<SocialAgent> social = plugins().socialAgent();
};

TEST_F(SocialTest, TheSessionLastsUntilLogoutAlsoAcrossARestart) {
    EXPECT_FALSE(request("me", {}).has("id"));
    social->login("email", listener());
    // Failed belongs to the request made before the login, whose code had not been collected yet.
    EXPECT_THAT(codes(), ElementsAre(SocialAgent::Failed, SocialAgent::Success));
    EXPECT_EQ(request("me", Value::map({{"fields", "id,age_range"}})),
              Value::map({{"id", social->getUserID()}, {"age_range", Value::map({{"min", 21}})}}));

    restartAs(TargetPlatform::WindowsPhone);
    const auto windows = plugins().windowsSocial();
    // Nobody logs in on this platform: the session comes from the profile. The Windows agent takes
    // the whole request as one JSON text.
    windows->api(R"({"path": "me", "method": 0})", listener());
    step();
    EXPECT_EQ(json()["name"], windows->profile().name);
    windows->logout();
    EXPECT_FALSE(windows->isLoggedIn());
}

TEST_F(SocialTest, AProfileKeepsThePersonOfTheCircleThatLoggedInThereWithTheOthersAsFriends) {
    social->setPerson(2);
    social->login("user_friends", {});
    EXPECT_EQ(request("me", {}), Value::map({{"id", "200000000000001"}, {"name", "Grace Dale"}}));
    const Value friends = request("me/friends", Value::map({{"limit", "50"}}))["data"];
    ASSERT_EQ(friends.size(), 6);
    // Value lists count from 1. The profile's own person comes first, and the next id ends in 2
    // because the one ending in 1 is the person logged in.
    EXPECT_EQ(friends[1]["id"], "100000000000001");
    EXPECT_EQ(friends[1]["first_name"], "Sandy");
    EXPECT_EQ(friends[1]["last_name"], "Box");
    EXPECT_EQ(friends[2]["id"], "200000000000002");

    restartAs(TargetPlatform::Android);
    const auto again = plugins().socialAgent();
    EXPECT_EQ(again->getUserID(), "200000000000001");
    // The person was chosen before the restart only, so the profile must remember it through a
    // logout too.
    again->logout();
    again->login("user_friends", {});
    EXPECT_EQ(again->getUserID(), "200000000000001");
}

TEST_F(SocialTest, TheProfilesOwnPersonSeesTheCircleAsBefore) {
    social->login("user_friends", {});
    EXPECT_EQ(social->getUserID(), "100000000000001");
    const Value friends = request("me/friends", Value::map({{"limit", "50"}}))["data"];
    ASSERT_EQ(friends.size(), 6);
    EXPECT_EQ(friends[1]["id"], "200000000000001");
    EXPECT_EQ(friends[6]["id"], "200000000000006");

    // A session kept before persons were is the profile's own, whoever a later start would choose.
    preferences().remove("sandbox.social.person");
    restartAs(TargetPlatform::Android);
    plugins().socialAgent()->setPerson(3);
    EXPECT_EQ(plugins().socialAgent()->getUserID(), "100000000000001");
}

TEST_F(SocialTest, AFailedLoginAlsoReachesTheUserPlugin) {
    plugins().setMode(kSocialAgent, AgentMode::Failing);
    plugins().userPlugin()->setCallback(listener());
    social->login("email", listener());
    // The user plugin hears LoginFailed first, then the caller's own callback gets Failed; both
    // share one listener here, which shows the order.
    EXPECT_THAT(codes(), ElementsAre(SocialAgent::LoginFailed, SocialAgent::Failed));
    EXPECT_FALSE(social->isLoggedIn());
}

TEST_F(SocialTest, FriendsComeInPagesAndARequestDialogNamesItsReceivers) {
    social->setProfile({.playingFriends = 120, .invitableFriends = 30});
    social->login("user_friends", {});
    // With 120 friends an offset of 100 leaves 20, fewer than the limit of 50.
    EXPECT_EQ(request("me/friends", Value::map({{"limit", "50"}, {"offset", "100"}}))["data"].size(), 20);
    EXPECT_THAT(request("me/invitable_friends", Value::map({{"limit", 25}}))["paging"]["next"].asText(),
                testing::EndsWith("after=25"));
    // Of 30 invitable friends, 25 were on the first page, so 5 remain and no link to a further
    // page is given.
    const Value lastPage = request("me/invitable_friends", Value::map({{"limit", 25}, {"after", "25"}}));
    EXPECT_EQ(lastPage["data"].size(), 5);
    EXPECT_FALSE(lastPage.has("paging"));

    social->dialog(Value::map({{"dialog", "inviteByID"}, {"to", "11,22"}}), listener());
    step();
    EXPECT_THAT(message, HasSubstr("[11,22]"));
}

}
}
