#include "../../plugins/SdkTest.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "engine/Node.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "plugins/ads/Admob.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

class AdsTest : public SdkTest {
protected:
    static ADSControl& ads() { return ADSControl::getInstance(); }

    void start() {
        game.startBare();
        ads().initUser();
    }

    /// Gives the plug-in that showed the video.
    std::string watch(ADS_REWARD_TYPE kind, bool toTheEnd = true) {
        // The network is read from the first recorded call, so calls from earlier videos have to
        // be dropped first.
        forgetCalls();
        ads().showVideo(kind, "store");
        const std::string network = sdk::plugins().calls().front().agent;
        game.wait(0.1);
        // Closing after 0.1 seconds abandons the video; otherwise 3.2 more seconds let it run to
        // its end and report its reward.
        if (!toTheEnd) game.tap("sandboxClose");
        game.wait(toTheEnd ? 3.2 : 0.1);
        return network;
    }

    /// A whole video's reward: the level's coin ratio times the economy's base.
    static Coins fullReward() {
        const int version = economy().NUMBERICAL_VALUE_VERSION;
        const double base = version == 1 ? 10'000 : version == 2 ? 21'500 : 30'000;
        return roundCoins(quor::getCoinRatio(User::getInstance().level) * base);
    }

    // Reward handlers are bound to this object, which lives as long as the test does.
    Object owner;
};

TEST_F(AdsTest, TheEditionAndTheShellChooseTheNetwork) {
    struct Case {
        const char* edition;
        int shell;
        const char* network;
        bool hasInterstitials;
    };
    // The shell's version decides within an edition: without an edition, three versions lead to
    // three networks. In the other edition the network stays the same, but the older shell has no
    // interstitials.
    for (const Case& row : {Case{"", 20181019, "PluginVungle", true},
                            {"", 20180606, "PluginAdmob", false},
                            {"", 20161212, "PluginApplovin", false},
                            {"tessaline", 20181019, "PluginNuvi", true},
                            {"tessaline", 20160724, "PluginNuvi", false}}) {
        // Each case needs its own harness, because edition and shell version are fixed when it is
        // made.
        tools::Harness phone({.edition = row.edition, .config = Value::map({{"apiVersion", row.shell}})});
        phone.startBare();
        ads().initUser();
        EXPECT_EQ(ads().isAdsReady(), row.hasInterstitials) << row.edition << row.shell;
        ads().showVideo();
        EXPECT_EQ(callsOf(row.network, "show").size(), 1) << row.edition << row.shell;
    }
}

TEST_F(AdsTest, TwoNetworksTakeTurnsOfThreeVideosAndADayStartsAfresh) {
    game.options.edition = "hd";
    start();
    for (const int video : range(1, 10))
        EXPECT_EQ(watch(ADS_REWARD_TYPE::LEVEL_UP, false), (video - 1) / 3 % 2 ? "PluginAdcolony" : "PluginApplovin")
            << video;
    // After a day the turns begin again with the first network, while the total number of videos
    // goes on counting.
    game.skip(86'400);
    ads().initUser();
    EXPECT_EQ(watch(ADS_REWARD_TYPE::LEVEL_UP, false), "PluginApplovin");
    EXPECT_EQ(ads().getVideoTimes(), 11);
}

TEST_F(AdsTest, VideosStartAtALevelAndPayByLevelAndEconomy) {
    start();
    User& user = User::getInstance();
    for (const int firstLevel : {6, 9}) {
        user.level = firstLevel - 1;
        EXPECT_FALSE(ads().isStoreVideoReady());
        user.level = firstLevel;
        EXPECT_TRUE(ads().isStoreVideoReady());
        // The flag is set after the first pass, so level 6 is the threshold without it and level 9
        // with it.
        edition().flags.insert(EditionFlag::LateVideo);
    }
    user.level = 60;
    for (const auto& [version, base] : {std::pair{0, 30'000}, {1, 10'000}, {2, 21'500}}) {
        economy().NUMBERICAL_VALUE_VERSION = version;
        EXPECT_EQ(ads().getVideoReward(), roundCoins(quor::getCoinRatio(60) * base));
    }
}

TEST_F(AdsTest, OnlyAWholeVideoPaysAndEachKindInItsOwnWay) {
    start();
    int paid = 0;
    ads().addCallFunc(plugin::Ads::RETCODE_REWARD, ADS_REWARD_TYPE::LEVEL_UP, owner.call([&] { ++paid; }));
    // An abandoned video pays nothing and leaves the handler in place for the next one. The first
    // whole video uses the handler up, so the second whole one does not raise the count to 2.
    watch(ADS_REWARD_TYPE::LEVEL_UP, false);
    EXPECT_EQ(paid, 0);
    watch(ADS_REWARD_TYPE::LEVEL_UP);
    watch(ADS_REWARD_TYPE::LEVEL_UP);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(appEvents("Store Reward Video complete")[1][3].has("COINS"));

    // A mega bonus is claimed with a request of its own, while a treasure box sends the collect
    // request with its amount, and does so only after a whole video.
    watch(ADS_REWARD_TYPE::MEGA_BONUS);
    EXPECT_EQ(game.sent("extra_mega_bonus"), json(R"([{"extra_mega_bonus": 1}])"));
    watch(ADS_REWARD_TYPE::TREASURE_BOX, false);
    EXPECT_TRUE(game.sent(COLLECT_AD_REWARD).empty());
    watch(ADS_REWARD_TYPE::TREASURE_BOX);
    EXPECT_EQ(game.sent(COLLECT_AD_REWARD),
              Value::list({Value::map({{"type", 2}, {"reward", ads().getVideoReward()}})}));

    // Only what this controller paid itself goes into the completion event.
    EXPECT_EQ(appEvents("Store Reward Video complete")[1][3]["COINS"], ads().getVideoReward());
}

TEST_F(AdsTest, AVideoPaysOnceHoweverOftenItsNetworkReportsTheReward) {
    start();
    const Coins reward = fullReward();
    watch(ADS_REWARD_TYPE::TREASURE_BOX);
    // The network's report is repeated by hand after the video has already been paid; the request
    // and the completion event must both stay single.
    ads().onVideoCallBack(plugin::Ads::RETCODE_REWARD);
    game.wait(1);
    EXPECT_EQ(game.sent(COLLECT_AD_REWARD), Value::list({Value::map({{"type", 2}, {"reward", reward}})}));
    EXPECT_EQ(appEvents("Store Reward Video complete").size(), 1);

    watch(ADS_REWARD_TYPE::MEGA_BONUS);
    ads().onVideoCallBack(plugin::Ads::RETCODE_REWARD);
    // Reading the sent requests also clears them, which is why the check after the long wait can
    // expect an empty list.
    EXPECT_EQ(game.sent("extra_mega_bonus").size(), 1);

    // A reward long after the video's own pays nothing either.
    game.wait(60);
    ads().onVideoCallBack(plugin::Ads::RETCODE_REWARD);
    EXPECT_TRUE(game.sent("extra_mega_bonus").empty());
}

TEST_F(AdsTest, AVideoWatchedWhileTheConnectionIsLostIsPaidOnceAfterTheNextLogin) {
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "without a connection" : "while the login awaits its answer");
        tools::Harness run;
        run.toLobby();
        const Coins reward = fullReward();
        const Coins before = run.coins();
        const Coins serverBefore = run.account().coins();
        // Drops any collect requests from the login, so that the later checks see the ones this
        // video causes.
        run.sent(COLLECT_AD_REWARD);

        ads().showVideo(ADS_REWARD_TYPE::TREASURE_BOX, "store");
        run.wait(0.1);
        // Two ways of being cut off: the link is down altogether, or it works but the login gets
        // no answer. In both the reward must wait for a login that succeeds.
        if (offline)
            run.link().offline = true;
        else
            run.link().ignored = {"login"};
        // The connection breaks while the video is playing, and the 3.5 seconds that follow let it
        // finish and report its reward with no one to tell.
        run.drop();
        run.wait(3.5);
        EXPECT_TRUE(run.sent(COLLECT_AD_REWARD).empty());
        EXPECT_FALSE(run.sees("ADSRewardDialog")) << "nothing is shown as paid that the server has not been told of";
        run.waitFor("reconnect");
        // Both obstacles are removed before the reconnect button is tapped, whichever of them this
        // pass used.
        run.link().offline = false;
        run.link().ignored.clear();
        run.wait(1);
        run.tap("reconnect");
        run.waitUntil(quor::isInLobby);
        run.waitFor("ADSRewardDialog");
        run.tap("Button_1");
        run.wait(3);

        EXPECT_EQ(run.sent(COLLECT_AD_REWARD), Value::list({Value::map({{"type", 2}, {"reward", reward}})}));
        // The server's account and the client's balance are checked separately: a reward could be
        // shown without being booked, or booked without being shown.
        EXPECT_EQ(run.account().coins(), serverBefore + reward);
        EXPECT_EQ(run.coins(), before + reward);
    }
}

// The server pays a reward as it handles its collect: a machine's entry asked for before then brings a balance without
// it, and the dialog pays it, before or after that balance comes; one asked for after brings it, and the dialog has
// nothing left to pay.
TEST_F(AdsTest, AVideoRewardIsPaidOnceWhicheverSideOfItsCollectAMachinesEntryWasAskedFor) {
    for (const bool entryFirst : {true, false}) {
        for (const bool collectFirst : {true, false}) {
            SCOPED_TRACE(fmt::format("the entry asked for {} the collect, the dialog collected {} its answer",
                                     entryFirst ? "before" : "after", collectFirst ? "before" : "after"));
            tools::Harness run;
            run.enter(10001);
            run.leave();
            const Coins reward = fullReward();
            const Coins serverBefore = run.account().coins();
            // With a latency of 8, an entry asked for now is still unanswered when the video ends
            // about 4 seconds later, so the two requests overlap.
            run.link().latency = 8;
            if (entryFirst) tools::client::openMachine(10001);
            run.wait(0.5);
            ads().showVideo(ADS_REWARD_TYPE::TREASURE_BOX, "store");
            run.wait(3.5);
            // The collect has to be on its way before the other order asks for its entry;
            // otherwise both orders would test the same thing.
            ASSERT_EQ(run.sent(COLLECT_AD_REWARD).size(), 1);
            if (!entryFirst) tools::client::openMachine(10001);
            // The dialog need not be there in every combination, so it is tapped only if seen:
            // here before the answers arrive, or below after the 9 seconds that outlast the
            // latency.
            if (collectFirst && run.sees("ADSRewardDialog")) run.tap("Button_1");
            run.wait(9);
            run.link().latency = 0;
            if (run.sees("ADSRewardDialog")) run.tap("Button_1");
            run.wait(3);
            EXPECT_EQ(run.account().coins(), serverBefore + reward);
            // A reward paid twice or missed on the client shows up as a difference from the
            // server's balance.
            EXPECT_EQ(run.coins(), run.account().coins());
        }
    }
}

// The reward waits on the device like any other that the server has not heard of yet: a kill in the meantime keeps it.
TEST_F(AdsTest, AVideoWatchedWithoutAConnectionIsPaidOnceAfterARestart) {
    tools::Harness run;
    run.toLobby();
    const Coins reward = fullReward();
    const Coins serverBefore = run.account().coins();
    run.sent(COLLECT_AD_REWARD);

    ads().showVideo(ADS_REWARD_TYPE::TREASURE_BOX, "store");
    run.wait(0.1);
    run.link().offline = true;
    run.drop();
    run.wait(3.5);
    EXPECT_TRUE(run.sent(COLLECT_AD_REWARD).empty());
    // The link is restored before the restart, so the first login of the new run can deliver the
    // reward kept on the device.
    run.link().offline = false;
    run.restart();
    run.waitUntil(quor::isInLobby);
    // The login's pop-ups come one after another, the reward's among them.
    ASSERT_TRUE(run.tryUntil(
        [&] {
            // A promotion may cover the reward's dialog, so it is closed whenever it appears, for
            // up to 30 seconds.
            if (run.sees("LobbyPromotionDialog")) run.tap("LobbyPromotionDialog/bg/btn_close");
            return run.sees("ADSRewardDialog");
        },
        30));
    run.tap("Button_1");
    run.wait(3);
    EXPECT_EQ(run.sent(COLLECT_AD_REWARD), Value::list({Value::map({{"type", 2}, {"reward", reward}})}));
    EXPECT_EQ(run.account().coins(), serverBefore + reward);
    EXPECT_EQ(run.coins(), run.account().coins());

    // A second restart shows that the kept reward was cleared once it was paid, and not merely
    // hidden for that run.
    run.restart();
    run.toLobby();
    run.wait(2);
    EXPECT_TRUE(run.sent(COLLECT_AD_REWARD).empty()) << "paid once";
}

// A level-up's double kept for the next login outlives the dialog that would have paid it: a kill in between leaves
// it to that login, which tells the server and shows the coins once.
TEST_F(AdsTest, ALevelUpDoubleWatchedWithoutAConnectionIsPaidOnceAfterARestart) {
    constexpr Coins kBonus = 50'000;
    tools::Harness run;
    run.toLobby();
    // The server paid that bonus and lets a video double it once.
    run.account().state("level").table("doublable").set(std::to_string(kBonus), 1);
    const Coins serverBefore = run.account().coins();
    // Stands for the level-up dialog that owns the handler. It is destroyed before the restart, so
    // the payment has to come from the amount registered along with the handler.
    auto dialog = std::make_unique<Object>();
    int paidByTheDialog = 0;
    ads().addCallFunc(plugin::Ads::RETCODE_REWARD, ADS_REWARD_TYPE::LEVEL_UP, dialog->call([&] { ++paidByTheDialog; }),
                      kBonus);

    ads().showVideo(ADS_REWARD_TYPE::LEVEL_UP, "level_up");
    run.wait(0.1);
    run.link().offline = true;
    run.drop();
    run.wait(3.5);
    EXPECT_TRUE(run.sent(LEVELUP_AD_REWARD).empty());
    dialog.reset();
    run.link().offline = false;
    run.restart();
    run.waitUntil(quor::isInLobby);
    ASSERT_TRUE(run.tryUntil(
        [&] {
            if (run.sees("LobbyPromotionDialog")) run.tap("LobbyPromotionDialog/bg/btn_close");
            return run.sees("ADSRewardDialog");
        },
        30));
    run.tap("Button_1");
    run.wait(3);
    // The request carries the bonus both as a number and as text, and the amount is the one
    // registered before the connection was lost.
    EXPECT_EQ(run.sent(LEVELUP_AD_REWARD),
              Value::list({Value::map({{"coins", kBonus}, {"coins_string", std::to_string(kBonus)}})}));
    EXPECT_EQ(paidByTheDialog, 0);
    EXPECT_EQ(run.account().coins(), serverBefore + kBonus);
    EXPECT_EQ(run.coins(), run.account().coins());

    run.restart();
    run.toLobby();
    run.wait(2);
    EXPECT_TRUE(run.sent(LEVELUP_AD_REWARD).empty()) << "paid once";
    EXPECT_FALSE(run.sees("ADSRewardDialog"));
}

TEST_F(AdsTest, AFreeRewardPaysHalfWithoutAVideo) {
    start();
    // The stored flag replaces the video: no network is shown, half of the normal reward is
    // collected at once, and the flag is used up.
    preferences().setInt("has_free_reward", 1);
    ads().showVideo(ADS_REWARD_TYPE::STORE_VIDEO, "store");
    game.wait(0.1);
    EXPECT_FALSE(game.sees("sandboxVideo"));
    EXPECT_EQ(game.sent(COLLECT_AD_REWARD)[1]["reward"], ads().getVideoReward() / 2);
    EXPECT_FALSE(ads().hasFreeReward());
}

TEST_F(AdsTest, InterstitialsSparePayersNewcomersAndTheFirstMinutes) {
    start();
    User& user = User::getInstance();
    // In the first minutes a big win brings no interstitial but leaving the game does. After 180
    // seconds the big win is allowed too, while a level-up still is not.
    EXPECT_FALSE(ads().canShowAds("bigwin"));
    EXPECT_TRUE(ads().canShowAds("exit_game"));
    game.skip(180);
    EXPECT_TRUE(ads().canShowAds("bigwin"));
    EXPECT_FALSE(ads().canShowAds("level_up"));

    ads().showAds(AdsInterstitialType::Bigwin);
    game.wait(4);
    EXPECT_TRUE(game.sent(COLLECT_AD_REWARD).empty());
    // With the 4 seconds above this makes 294 since the last interstitial, which is still too
    // soon; 10 more make 304, which is enough.
    game.skip(290);
    EXPECT_FALSE(ads().canShowAds("bigwin"));
    game.skip(10);
    EXPECT_TRUE(ads().canShowAds("bigwin"));

    user.last_purchase = 1;
    EXPECT_FALSE(ads().canShowAds("bigwin"));
    // The purchase is taken back first, so that the registration 23 hours ago is the one reason
    // left to refuse.
    user.last_purchase = 0;
    user.registerTime = unixTime() - 23 * 3600;
    EXPECT_FALSE(ads().canShowAds("bigwin"));
}

TEST_F(AdsTest, AMissingVideoIsLoggedOnceAndItsRechecksDoNotPileUp) {
    start();
    sdk::plugins().setMode("PluginVungle", sdk::AgentMode::Failing);
    EXPECT_FALSE(ads().isSDKVideoReady());
    EXPECT_FALSE(ads().isSDKVideoReady());
    EXPECT_EQ(appEvents("ads_video_unready").size(), 1);
    forgetCalls();
    // Both questions above found no video, yet the 12 seconds bring one load request: the second
    // question must not start a recheck beside the first.
    game.wait(12);
    EXPECT_EQ(callsOf("PluginVungle", "loadAds"), json(R"([["REWARD-1"]])"));
}

TEST_F(AdsTest, SeveralInterstitialUnitsAreChosenByKind) {
    game.startBare();
    for (const std::string units : {"a&b", "a"}) {
        edition().ADMOB_APP_IDS = {"app", "video", "plain", units};
        // The instance is removed after the units change, so that the next one is set up with
        // them. With "a&b" the whole string goes to init and the unit is chosen by kind; with "a"
        // the plain unit is used and nothing is shown by type.
        Admob::removeInstance();
        forgetCalls();
        Admob::getInstance().showAds(AdsInterstitialType::Close_Store);
        const bool several = units != "a";
        EXPECT_EQ(callsOf("PluginAdmob", "init")[1][3], several ? units : "plain");
        EXPECT_EQ(callsOf("PluginAdmob", "showAdsByType"), json(several ? R"([["3", "I"]])" : "[]"));
    }
}

TEST_F(AdsTest, TheTreasureBoxComesWithItsPackAndPlaysAVideoOrSaysThatThereIsNone) {
    game.options.economy = 1;
    game.toLobby();
    // The chest's pack has to be there before the machine is entered, since the test expects the
    // box in the scene right afterwards.
    game.waitUntil([] { return AdsTreasureBoxControl::getInstance().isReady(); });
    game.enter(10084);
    const Ref<Node> box = AdsTreasureBoxControl::getInstance().adsBox;
    ASSERT_TRUE(box && box->isInScene());
    const Vec2 chest = box->descendant("root")->worldPosition();

    sdk::plugins().setMode("PluginVungle", sdk::AgentMode::Failing);
    // With the network failing, the tap opens a message that btn_ok closes. The same tap then
    // plays a video once the network works again.
    game.tap(chest);
    game.wait(0.5);
    game.tap("btn_ok");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("btn_ok"));

    sdk::plugins().setMode("PluginVungle", sdk::AgentMode::Working);
    game.tap(chest);
    game.wait(3.3);
    EXPECT_EQ(game.sent(COLLECT_AD_REWARD).size(), 1);
}

TEST_F(AdsTest, TheNewestEconomyHasNoTreasureBox) {
    game.options.economy = 2;
    game.startBare();
    // Even when asked for directly, the box is not made, and its pack is not downloaded either.
    AdsTreasureBoxControl::getInstance().showAdsBox();
    EXPECT_FALSE(AdsTreasureBoxControl::getInstance().adsBox);
    EXPECT_FALSE(quor::isDownloading("res/treasurebox"));
}

TEST_F(AdsTest, BesideTheLampsTheChestLeavesTheJackpotsInSight) {
    game.options.economy = 1;
    game.toLobby();
    game.waitUntil([] { return AdsTreasureBoxControl::getInstance().isReady(); });
    game.enter(92);
    game.wait(1);
    const Ref<Node> box = AdsTreasureBoxControl::getInstance().adsBox;
    ASSERT_TRUE(box && box->isVisibleInTree());
    const Rect chest = box->descendant("root")->worldBox();
    for (const char* value : {"jackpot_1", "jackpot_2", "jackpot_3"}) {
        SCOPED_TRACE(value);
        const Rect shown = game.find(value)->worldBox();
        EXPECT_FALSE(shown.intersects(chest));
        // The jackpots must not escape the chest by sliding off the left edge of the screen.
        EXPECT_GE(shown.x, 0);
    }
}

}
}
