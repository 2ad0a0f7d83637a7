/*
 * Runs the game's event reporting and inspects the calls that arrive at the plugins. One group
 * covers routing, attribution, the publisher and support; the other covers the log collector and
 * starts from a player with fixed values. Starting the game makes plugin calls of its own, so many
 * tests forget the earlier calls before they act. The Value and List results read here count from
 * 1, so [1] is the first entry.
 */
#include "Controllers/Analytics/AddLogControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "SdkTest.h"
#include "Utils/Socket.h"
#include "plugins/Adjust.h"
#include "plugins/Helpshift.h"
#include "plugins/Nuvi.h"
#include "plugins/Splunk.h"
#include "plugins/plugin_host.h"

namespace casino {
namespace {

using AnalyticsTest = SdkTest;

TEST_F(AnalyticsTest, TheRouterTrimsListedEventsAndAddsThePlayer) {
    game.startBare();
    const Value params = json(R"({"SLOT_ID": "118", "BET": 5000, "EVENT_VALUE": 5000, "other": 1, "LEVEL": -1})");
    // The router gets the same value three times, so a deep copy is needed to prove that trimming
    // and merging did not change it.
    const Value before = params.clone();
    AddLogControl& router = AddLogControl::getInstance();
    router.addLog({{LogTarget::Mixpanel, "10OUT_THEME"}, {LogTarget::Facebook, "First Spin"}}, params);
    router.addLog(LogTarget::Facebook, "Unlisted", params);
    router.addLog(LogTarget::Facebook, "App_Launch", params);

    const Value player = User::getInstance().getDefaultParameter();
    // A listed event keeps its chosen parameters, here without other and LEVEL, before the
    // player's are merged in. EVENT_VALUE also becomes the value of the event.
    const Value kept = json(R"({"SLOT_ID": "118", "BET": 5000, "EVENT_VALUE": 5000})").merge(player);
    EXPECT_EQ(appEvents("First Spin"), Value::list({Value::list({"First Spin", 5000, kept})}));
    EXPECT_EQ(appEvents("Unlisted")[1][3], params.clone().merge(player));
    // No parameter of this event is kept and its value falls back to 1.
    EXPECT_EQ(appEvents("App_Launch")[1], Value::list({"App_Launch", 1, player}));
    // This event was addressed to the other target alone.
    EXPECT_TRUE(appEvents("10OUT_THEME").empty());
    EXPECT_EQ(params, before);
}

TEST_F(AnalyticsTest, NothingIsReportedFromALocalTestServer) {
    game.startBare();
    quor::potp().setServer("192.168.1.5");
    // Makes the next access build a new instance with the local server already set. The calls are
    // forgotten after that, so the check covers the reports below and nothing from the start.
    Adjust::removeInstance();
    forgetCalls();
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "App_Launch");
    Adjust::getInstance().trackEvent("token0");
    Splunk::send(json(R"({"hh": 1})"));
    EXPECT_TRUE(sdk::plugins().calls().empty());
}

TEST_F(AnalyticsTest, AttributionKeepsThePlayersOwnParameters) {
    game.startBare();
    forgetCalls();
    // An empty token is not tracked, which is why two calls are expected and not three.
    Adjust::getInstance().trackEvent("");
    Adjust::getInstance().trackCallback("totpay", json(R"({"gameUserId": "x", "buy_price": "4.99"})"));
    // Without a user id the last event can carry only the device id.
    User::getInstance().user_id.reset();
    Adjust::getInstance().trackEvent("login0");

    const Value tracked = callsOf("PluginAdjust", "trackCallback");
    ASSERT_EQ(tracked.size(), 2);
    // The caller's gameUserId of x is overwritten by the real id, while buy_price passes through.
    EXPECT_EQ(tracked[1][2]["gameUserId"], std::to_string(game.account().id()));
    EXPECT_EQ(tracked[1][2]["buy_price"], "4.99");
    EXPECT_EQ(tracked[2][2].size(), 1);
    EXPECT_TRUE(tracked[2][2].has("gameDeviceId"));
}

TEST_F(AnalyticsTest, ThePublisherCopiesItsLogCodesToTheAttribution) {
    // The edition is an option of the start, so it has to be set before the game runs.
    game.options.edition = "tessaline";
    game.startBare();
    Nuvi& publisher = Nuvi::getInstance();
    forgetCalls();
    publisher.log("K07");
    publisher.log("K0V", "100000");
    publisher.log("K0B", json(R"({"status": "1"})"));

    EXPECT_EQ(callsOf("PluginNuvi", "log"), json(R"([["K07"]])"));
    // A plain text is sent with status 0; a map supplies the status from its own field and is
    // still passed whole.
    EXPECT_EQ(callsOf("PluginNuvi", "logParam"), json(R"([["K0V", "0", "100000"], ["K0B", "1", {"status": "1"}]])"));
    // The attribution gets a map in all three cases: a content id and type for a bare code, the
    // text under key, or the given map itself.
    EXPECT_EQ(callsOf("PluginAppsFlyer", "trackEvent"),
              json(R"([["K07", {"af_content_id": "1234567", "af_content_type": "category_a"}],
                       ["K0V", {"key": "100000"}], ["K0B", {"status": "1"}]])"));
}

TEST_F(AnalyticsTest, SupportLearnsTheTokenAtOnceAndThePlayerAfterTheLogin) {
    game.start();
    game.waitUntil([] { return User::getInstance().user_id.has_value(); });
    EXPECT_TRUE(callsOf("PluginHelpshift", "setUserIdentifier").empty());
    // The first access creates the instance and reports the player; the second must not repeat it.
    Helpshift::getInstance();
    Helpshift::getInstance();
    EXPECT_EQ(callsOf("PluginHelpshift", "setUserIdentifier").size(), 1);
    EXPECT_EQ(callsOf("PluginHelpshift", "registerDeviceToken").size(), 1);
}

class CollectorTest : public SdkTest {
protected:
    // Sets the values that open an event text, so that it can be compared exactly. The calls are
    // forgotten last, which drops those made by the start.
    void startAs(std::int64_t userId) {
        game.startBare();
        User& user = User::getInstance();
        user.user_id = userId;
        user.package_id = 12;
        user.level = 20;
        user.vip_level = 2;
        user.coins = 500'000;
        forgetCalls();
    }

    static long loginReports() {
        return std::ranges::count_if(collected(), [](const std::string& event) {
            // The commas around login=1 keep a longer number such as login=10 from matching.
            return event.find(",login=1,") != std::string::npos && event.find(",ver=") != std::string::npos;
        });
    }
};

TEST_F(CollectorTest, AnEventNamesThePlayerFirst) {
    startAs(1234567);
    Splunk::send(json(R"({"hh": 1, "p": 4.99})"));
    EXPECT_EQ(callsOf(sdk::kLogCollector, "post")[1][1], "https://logs.example.com:8088/services/collector");
    EXPECT_EQ(callsOf(sdk::kLogCollector, "post")[1][2]["Authorization"],
              "Splunk " + config().settings["CollectorEventsToken"]);
    // The id joins the user id and the package id padded to three digits: 1234567 and 12 give
    // 1234567012.
    EXPECT_EQ(collected(), List<std::string>{"id=1234567012,lv=20,vip=2,b=500000,hh=1,p=4.99"});
}

TEST_F(CollectorTest, OnlyTheFirstFamilySamples) {
    startAs(1);
    struct Case {
        int family, userId, rule, posts;
    };
    // The same user posts nothing in family 1 but twice in family 3. In family 1 the user id and
    // the limit decide: 1234561 posts twice with limit 1 and once with limit 9.
    for (const Case& row : {Case{1, 1234567, 1, 0}, {1, 1234561, 1, 2}, {1, 1234561, 9, 1}, {3, 1234567, 1, 2}}) {
        // Family and user change while the game runs, so sampling has to be decided at the time of
        // sending.
        edition().GAME_ID = row.family;
        User::getInstance().user_id = row.userId;
        forgetCalls();
        Splunk::send(Value::map({{"limit", row.rule}}));
        Splunk::send_freshQuest(json(R"({"qt_icon": 1})"));
        EXPECT_EQ(collected().size(), row.posts) << row.family << " " << row.userId << " " << row.rule;
    }
}

TEST_F(CollectorTest, TheLoadingFlowGrowsUntilThePlayerHasExperience) {
    startAs(1);
    // The loading flow is kept in the instance; a new one begins with an empty flow.
    Splunk::removeInstance();
    User::getInstance().exp = 0;
    Splunk::checkLoading(Splunk::Loading::recv_login);
    Splunk::checkLoading(Splunk::Loading::recv_enter_lobby);
    User::getInstance().exp = 1;
    Splunk::checkLoading(Splunk::Loading::dl_login_res);
    ASSERT_EQ(collected().size(), 2);
    // The steps add the letters a and b, so the second post carries flow=ab. The third step posts
    // nothing because the player has experience by then.
    EXPECT_NE(collected()[2].find(",code=b,flow=ab,login=0,"), std::string::npos) << collected()[2];
}

TEST_F(CollectorTest, TheProfileIsPostedOnce) {
    startAs(1);
    const Value profile = json(R"({"id": "55", "name": "Player", "age_range": {"min": 21}, "picture": {}})");
    Splunk::sendFbData(profile);
    Splunk::sendFbData(profile);
    // The nested age range is flattened to age_range_min, the name is put in brackets and the
    // empty picture adds nothing.
    EXPECT_EQ(collected(), List<std::string>{"id=1012,lv=20,vip=2,b=500000,fb_id=55,name=[Player],age_range_min=21"});
}

TEST_F(CollectorTest, TheLoginReportsTheDeviceAndTheScriptVersion) {
    startAs(1);
    User::getInstance().oncmd("login", json(R"({"user_id": 1, "package_id": 12})"));
    EXPECT_EQ(loginReports(), 1) << testing::PrintToString(collected());
}

TEST_F(CollectorTest, AShellThatKeepsNoPackVersionsReportsNoLogin) {
    // The configuration has to be in place before the game starts.
    game.options.config = json(R"({"apiVersion": 20161212})");
    startAs(1);
    User::getInstance().oncmd("login", json(R"({"user_id": 1, "package_id": 12})"));
    EXPECT_EQ(loginReports(), 0) << testing::PrintToString(collected());
}

TEST_F(CollectorTest, WithoutAHostNothingIsPosted) {
    game.options.config = json(R"({"CollectorHost": ""})");
    startAs(1);
    Splunk::send(json(R"({"hh": 1})"));
    // Events and error reports depend on the same host setting, so neither is posted.
    Splunk::sendErrorData("boom");
    EXPECT_TRUE(collected().empty());
}

}
}
