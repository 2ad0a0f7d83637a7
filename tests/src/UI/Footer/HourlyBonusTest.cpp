#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Social/LeaderboardControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "FooterFixture.h"
#include "Model/User.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Screen.h"
#include "UI/Social/FacebookCollectCoin.h"
#include "UI/Social/NewGiftDialog.h"
#include "UI/Store/StoreScreen.h"
#include "UI/common/RollingLabel.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "plugins/Facebook.h"
#include "server/Levels.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using HourlyBonusTest = FooterFixture;

TEST_F(HourlyBonusTest, ANewPlayerIsGuidedToTheBonusAndPaid) {
    game.options.player = tools::Player::New;
    game.start();
    game.waitUntil(
        [this] {
            if (game.sees("guide_wheel")) return true;
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            return false;
        },
        120);
    game.wait(1);
    EXPECT_FALSE(reaches("mission"));
    const Coins expected = game.coins() + *footer().specialBonus;
    game.tap("collect_regular");
    game.wait(9);
    expectBalance(expected);
    EXPECT_EQ(tools::client::shownCoins(), expected);
    EXPECT_TRUE(GuideControl::getInstance().isOverGuide(GuideType::LobbyFooterBonus));
    EXPECT_TRUE(StoreControl::getInstance().hasDailyBonus);
}

TEST_F(HourlyBonusTest, ABonusIsPaidOnceAndRefillsWithItsEarlyBird) {
    game.toLobby();
    const Coins base = *footer().specialBonus;
    Coins expected = game.coins() + base;
    const Vec2 button = game.centerOf("collect_regular");
    game.link().latency = 0.5;
    game.tap(button);
    game.tap(button);
    game.wait(2);
    game.link().latency = 0;
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    expectBalance(expected);
    EXPECT_TRUE(game.sees("bar_1"));
    EXPECT_FALSE(game.sees("bar_2"));
    const std::string time = game.text("allControls/time");
    EXPECT_TRUE(time.starts_with("01:00:0") || time.starts_with("00:59:5")) << time;

    // Half of the early-bird window passes in a machine.
    game.enter(10084);
    game.skip(footer().getSpecialBonusInfo().secondsLeft + 145);
    game.toLobby();
    game.tap("collect_regular");
    game.wait(1);
    const Coins claimed = game.sent("collect_special_bonus")[1]["special_early_bird_bonus"].asInt64();
    EXPECT_NEAR(claimed, base / 20, base / 200);
    expectBalance(expected + base + claimed);
}

TEST_F(HourlyBonusTest, ACollectWaitsForTheLoginOnItsWay) {
    game.toLobby();
    const Coins expected = game.coins() + *footer().specialBonus;
    game.link().latency = 1;
    // Its balance is the server's from before any collect sent after it.
    LoginControl::getInstance().login();
    game.tap("collect_regular");
    game.wait(3);
    game.link().latency = 0;
    EXPECT_TRUE(game.sent("collect_special_bonus").empty());
    if (game.sees("LobbyPromotionDialog")) game.tap("LobbyPromotionDialog/bg/btn_close");
    tapWhenReached("collect_regular");
    game.wait(3);
    expectBalance(expected);
}

TEST_F(HourlyBonusTest, ACollectThatCannotReachTheServerPaysNothing) {
    game.toLobby();
    const Coins before = game.coins();
    const Coins bonus = *footer().specialBonus;
    game.link().offline = true;
    game.drop();
    game.wait(3);
    // Under the connection's notice, as the guide or the bonus panel would collect.
    footer().collectBonus();
    game.wait(0.5);
    EXPECT_EQ(game.coins(), before);
    game.link().offline = false;
    game.wait(30);
    if (game.sees("LobbyPromotionDialog")) game.tap("LobbyPromotionDialog/bg/btn_close");
    tapWhenReached("collect_regular");
    game.wait(3);
    expectBalance(before + bonus);
}

// The server paid the collect whose answer was lost, and so did the client: the panel that a return to the lobby
// builds offers the bonus no more until the server tells its state.
TEST_F(HourlyBonusTest, ACollectWhoseAnswerWasLostIsNotOfferedAgain) {
    game.toLobby();
    const Coins expected = game.coins() + *footer().specialBonus;
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_special_bonus";
    };
    tapWhenReached("collect_regular");
    game.wait(3);
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.count("collect_special_bonus"), 1);
    game.enter(10084);
    game.toLobby();
    game.wait(1);
    game.tap("collect_regular");
    game.wait(3);
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    expectBalance(expected);

    // A new login's lobby data tells the wait.
    game.restart();
    game.toLobby();
    EXPECT_TRUE(game.sees("freecoins"));
    expectBalance(expected);
}

// A lost answer ends the connection at its limit, and so does the lobby data of the login that follows if it is lost
// too: the login after that tells the wait, and once it has passed the bonus is offered and paid again.
TEST_F(HourlyBonusTest, AnUnansweredCollectHoldsTheBonusBackOnlyUntilALoginTellsItsState) {
    game.toLobby();
    const Coins paidOnce = game.coins() + *footer().specialBonus;
    int lobbyDataToLose = 1;
    game.link().loses = [&](const Value& request, const std::vector<Value>&) {
        if (request[1] == "collect_special_bonus") return true;
        return request[1] == "enter_lobby_short" && lobbyDataToLose-- > 0;
    };
    tapWhenReached("collect_regular");
    game.wait(3);
    game.link().loses = [&](const Value& request, const std::vector<Value>&) {
        return request[1] == "enter_lobby_short" && lobbyDataToLose-- > 0;
    };
    game.waitUntil([&] { return game.link().lost.count("enter_lobby_short") == 1; }, 120);
    game.link().loses = nullptr;
    game.waitUntil([&] { return game.link().isLoggedIn() && game.received("enter_lobby_short"); }, 120);
    game.takeErrors();
    game.skip(3600);
    game.waitUntil([&] {
        for (const char* close : {"LobbyPromotionDialog/bg/btn_close", "tu/close"})
            if (reaches(close)) game.tap(close);
        return reaches("collect_regular");
    });
    EXPECT_EQ(game.account().coins(), paidOnce);
    const Coins offered = *footer().specialBonus;
    game.tap("collect_regular");
    game.wait(3);
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 2);
    // The second collect may carry an early-bird share on top.
    EXPECT_GE(game.account().coins(), paidOnce + offered);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A collect that comes again, as from a client that missed the answer, pays nothing and is told the wait.
TEST_F(HourlyBonusTest, ARepeatedCollectIsToldTheWaitAndPaysNothing) {
    game.toLobby();
    const Coins expected = game.coins() + *footer().specialBonus;
    tapWhenReached("collect_regular");
    game.wait(3);
    expectBalance(expected);
    quor::potp().request("collect_special_bonus", Value::map({{"special_early_bird_bonus", 0}}));
    game.wait(3);
    const Value reply = game.received("collect_special_bonus");
    EXPECT_GT(reply["special_bonus_next_time"].asInt64(), 3500);
    EXPECT_TRUE(game.sees("freecoins"));
    expectBalance(expected);
}

// The server's wait may outlast the longest that the panel counts down, as a clock set back would make it: the collect
// that the panel offers is refused, and its answer offers the same bonus again after a wait. What the tap paid goes
// back.
TEST_F(HourlyBonusTest, ACollectThatTheServerRefusesPaysNothing) {
    game.toLobby();
    const Coins before = game.coins();
    constexpr std::int64_t kTwelveDays = 12 * 86'400;
    game.account().state("hourly_bonus").set("ready_at", game.server().now() + kTwelveDays);
    tapWhenReached("collect_regular");
    game.wait(9);
    ASSERT_EQ(game.received("collect_special_bonus")["special_bonus_count"], 1);
    expectBalance(before);
    EXPECT_EQ(tools::client::shownCoins(), before);
    EXPECT_TRUE(game.sees("freecoins"));
    EXPECT_EQ(footer().waitingTime, 10'800);

    // Once the server's wait has passed, the bonus pays on both sides.
    game.account().state("hourly_bonus").set("ready_at", game.server().now());
    game.restart();
    game.toLobby();
    const Coins bonus = *footer().specialBonus;
    if (game.sees("LobbyPromotionDialog")) game.tap("LobbyPromotionDialog/bg/btn_close");
    tapWhenReached("collect_regular");
    game.wait(9);
    EXPECT_GE(game.account().coins(), before + bonus);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The refusal may come while the tap's coins fly to the balance. They land and then go back: the balance never shows
// less than the player had before the tap.
TEST_F(HourlyBonusTest, ARefusalThatComesWhileTheCoinsFlyTakesThemBackOnceLanded) {
    game.toLobby();
    const Coins before = game.coins();
    game.account().state("hourly_bonus").set("ready_at", game.server().now() + 12 * 86'400);
    game.waitUntil([&] { return reaches("collect_regular"); });
    game.link().latency = 0.5;
    game.tap("collect_regular");
    const auto shown = [&] {
        std::string digits = game.text("Header_Node/balance");
        std::erase(digits, ',');
        return std::stoll(digits);
    };
    Coins least = before;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        game.step();
        least = std::min<Coins>(least, shown());
    }
    game.link().latency = 0;
    EXPECT_EQ(least, before);
    EXPECT_EQ(shown(), before);
    expectBalance(before);
}

// The like bonus's answer brings the server's balance from before the hourly bonus collected after it, and above ours
// by a purchase whose answer was lost: the raise to it keeps the hourly bonus, which was paid at the tap.
TEST_F(HourlyBonusTest, ABalanceFromBeforeTheCollectKeepsTheBonusPaidAtItsTap) {
    constexpr Coins kLikeBonus = 500'000;
    constexpr Coins kLostPurchase = 3'000'000;
    game.toLobby();
    const Coins expected = game.coins() + kLikeBonus + kLostPurchase + *footer().specialBonus;
    game.account().addCoins(kLostPurchase);
    game.link().latency = 8;
    create<FacebookCollectCoin>(kLikeBonus)->show();
    game.wait(0.5);
    game.tap("buynow");
    tapWhenReached("collect_regular");
    game.wait(12);
    game.link().latency = 0;
    EXPECT_EQ(game.sent("add_coins").size(), 1);
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    expectBalance(expected);
}

// The same for the store's daily bonus, whose collect's answer brings the server's balance too.
TEST_F(HourlyBonusTest, TheDailyBonusBalanceFromBeforeTheCollectKeepsTheBonusPaidAtItsTap) {
    constexpr Coins kLostPurchase = 3'000'000;
    game.install("res/newstore");
    game.install("res/store_DailyBonus");
    game.toLobby();
    const Coins before = game.coins();
    const Coins bonus = *footer().specialBonus;
    game.account().addCoins(kLostPurchase);
    StoreControl& store = StoreControl::getInstance();
    store.hasDailyBonus = true;
    store.getStoreDialog()->show();
    game.wait(1.2);
    game.link().latency = 8;
    game.tap(game.sees("Button_coins") ? "Button_coins" : "bt_collect");
    game.wait(1);
    game.back();
    game.waitUntil([this] {
        if (reaches("LobbyPromotionDialog/bg/btn_close")) game.tap("LobbyPromotionDialog/bg/btn_close");
        return reaches("collect_regular");
    });
    game.tap("collect_regular");
    game.wait(12);
    game.link().latency = 0;
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    EXPECT_GT(game.account().coins(), before + kLostPurchase + bonus) << "the daily bonus is paid";
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The same for the gifts' collect-all, whose answer brings the server's balance too.
TEST_F(HourlyBonusTest, TheGiftsBalanceFromBeforeTheCollectKeepsTheBonusPaidAtItsTap) {
    constexpr Coins kLostPurchase = 3'000'000;
    game.toLobby();
    Facebook::getInstance().login();
    game.wait(1);
    game.account().state("gifts").table("waiting").push(
        Value::map({{"giftid", 101}, {"facebook_id", "200000000000001"}, {"type", "coin"}, {"count", 10'000}}));
    // A payer, to whom collect-all is open.
    User::getInstance().last_purchase = 1;
    GiftControl& gifts = GiftControl::getInstance();
    gifts.getGiftList(true);
    game.wait(1);
    gifts.show();
    game.wait(1);
    const Coins expected = game.coins() + gifts.getTotalCollectCoins() + kLostPurchase + *footer().specialBonus;
    game.account().addCoins(kLostPurchase);
    game.link().latency = 12;
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    game.tap("collectBtn");
    game.waitUntil([this] {
        for (const char* close : {"closeBtn", "LobbyPromotionDialog/bg/btn_close"})
            if (reaches(close)) game.tap(close);
        return reaches("collect_regular");
    });
    game.tap("collect_regular");
    game.wait(20);
    game.link().latency = 0;
    EXPECT_EQ(game.sent("collect_gift_coin").size(), 1);
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    expectBalance(expected);
}

// The like bonus's answer is lost, and the hourly bonus's collect answered after it. A balance pushed under the like
// bonus's name is the server's as it stands, with both in it: taken for the lost answer, it counted the hourly bonus
// once more.
TEST_F(HourlyBonusTest, ABalancePushedAfterALostLikeAnswerHoldsTheHourlyBonusOnce) {
    constexpr Coins kLikeBonus = 500'000;
    game.toLobby();
    const Coins expected = game.coins() + kLikeBonus + *footer().specialBonus;
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "add_coins"; };
    create<FacebookCollectCoin>(kLikeBonus)->show();
    game.wait(0.5);
    game.tap("buynow");
    game.wait(2);
    tapWhenReached("collect_regular");
    game.wait(9);
    game.link().loses = nullptr;
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.step();
    expectBalance(expected);
}

// A collect that never reached the server leaves the bonus to the next login, which offers it again.
TEST_F(HourlyBonusTest, ACollectTheServerNeverHeardIsOfferedAfterTheNextLogin) {
    game.toLobby();
    const Coins before = game.coins();
    const Coins bonus = *footer().specialBonus;
    game.link().ignored = {"collect_special_bonus"};
    tapWhenReached("collect_regular");
    game.wait(3);
    game.link().ignored.clear();
    game.restart();
    game.toLobby();
    expectBalance(before);
    if (game.sees("LobbyPromotionDialog")) game.tap("LobbyPromotionDialog/bg/btn_close");
    tapWhenReached("collect_regular");
    game.wait(3);
    expectBalance(before + bonus);
}

TEST_F(HourlyBonusTest, TheReplyChoosesThePanel) {
    struct Case {
        const char* fields;
        const char* shown;
        int lit;
        std::optional<double> wait;
    };
    const Case cases[] = {
        {R"({"special_bonus_next_time": 100})", "freecoins", 0, 102},
        {R"({"special_bonus_count": 8, "special_bonus_next_time": 99999})", "freecoins", 2, 10'800},
        {R"({"special_bonus_count": 6})", "collect_regular", 0, {}},
        {R"({"special_bonus_count": 10, "special_bonus_next_time": 5, "special_mega_bonus_next_time": 99999})",
         "megacoins", 4, 100'001},
        {R"({"special_bonus_count": 15})", "collect_mega", 5, {}},
    };
    game.toLobby();
    for (const auto& [fields, shown, lit, wait] : cases) {
        SCOPED_TRACE(fields);
        announce(fields);
        for (const std::string_view name : {"freecoins", "collect_regular", "megacoins", "collect_mega"})
            EXPECT_EQ(game.sees(name), name == shown) << name;
        for (int segment : range(1, 5))
            EXPECT_EQ(game.sees(fmt::format("bar_{}", segment)), segment <= lit) << segment;
        EXPECT_EQ(footer().waitingTime, wait);
    }
}

TEST_F(HourlyBonusTest, TheEarlyBirdMeltsInTens) {
    game.startBare();
    const auto amountAfter = [this](Coins extra, int offset, double seconds) {
        footer().oncmd("collect_special_bonus", Value::map({{"special_base_bonus", 1},
                                                            {"special_early_bird_bonus", extra},
                                                            {"early_bird_bonus_offset", offset}}));
        game.skip(seconds);
        return footer().getCurrentEarlyBirdBonus();
    };
    EXPECT_EQ(amountAfter(3000, 0, 0), 3000);
    EXPECT_EQ(amountAfter(3000, 0, 150), 1500);
    EXPECT_EQ(amountAfter(3000, 200, 50), 1500);
    EXPECT_EQ(amountAfter(3000, 0, 299.9), 0);
    EXPECT_EQ(amountAfter(3000, 300, 0), 0);
    EXPECT_EQ(amountAfter(1236, 0, 0), 1230);
    EXPECT_EQ(amountAfter(1237, 0, 0), 1240);
    // An extra that is no amount shows and pays none.
    EXPECT_EQ(amountAfter(-5000, 0, 0), 0);
    EXPECT_EQ(amountAfter(100'000'000'000'000'000, 0, 0), 0);
}

// A level-up tells the bonus's new base, and the collect that follows pays that base on both sides.
TEST_F(HourlyBonusTest, ALevelUpsNewBaseIsWhatTheNextCollectPays) {
    game.options.economy = 1;
    game.toLobby();
    ASSERT_EQ(footer().specialBonus, 200'000);
    game.enter(10069);
    // Level 75 raises the base of the second economy from 200,000 to 240,000.
    game.account().setLevel(74);
    game.account().record().set("experience", standin::levelStart(1, 75) - 1);
    game.force("lose");
    game.spin();
    game.playOut();
    ASSERT_EQ(game.account().level(), 75);
    EXPECT_EQ(footer().specialBonus, 240'000);
    game.toLobby();
    const Coins before = game.coins();
    tapWhenReached("collect_regular");
    game.wait(9);
    expectBalance(before + 240'000);
}

TEST_F(HourlyBonusTest, AnEarlierExtraIsNotClaimedAgain) {
    game.toLobby();
    announce(R"({"special_early_bird_bonus": 3000, "early_bird_bonus_offset": 0})");
    game.reply("collect_special_bonus", tools::json(R"({"special_base_bonus": 500, "special_bonus_count": 2})"));
    game.tap("collect_regular");
    game.wait(3);
    game.tap("collect_regular");
    const Value claims = game.sent("collect_special_bonus");
    EXPECT_EQ(claims[1]["special_early_bird_bonus"], 3000);
    EXPECT_EQ(claims[2]["special_early_bird_bonus"], 0);
}

TEST_F(HourlyBonusTest, ThePanelCollectsWhenReadyAndElseOpensTheStore) {
    game.toLobby();
    const Vec2 medallion{320, 60};
    game.press(medallion);
    game.move({320, 20});
    game.release();
    EXPECT_TRUE(game.sent("collect_special_bonus").empty());
    game.tap(medallion);
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    game.wait(2);
    game.tap(medallion);
    game.wait(1);
    EXPECT_FALSE(reaches("mission"));
    EXPECT_TRUE(game.sees("Button_coins"));
}

TEST_F(HourlyBonusTest, AVideoIsOfferedDuringTheWait) {
    game.toLobby();
    EXPECT_FALSE(game.sees("video"));
    announce(R"({"special_bonus_next_time": 1000})");
    game.wait(3.6);
    game.tap("video");
    EXPECT_FALSE(game.sees("video"));
    game.waitFor("video", 10);
    EXPECT_EQ(game.sent("collect_ads_reward").size(), 1);
}

TEST_F(HourlyBonusTest, TheOlderFooterRollsItsAmountAndCollectsByItsPanel) {
    game.options.sets = {"first_generation"};
    game.toLobby();
    footer().showGiftNumber(120);
    EXPECT_EQ(game.text("gifts/number"), "99");
    footer().showGiftNumber(0);
    EXPECT_FALSE(game.sees("gifts/number"));

    announce(R"({"special_early_bird_bonus": 300, "early_bird_bonus_offset": 0})");
    const auto digit = [this](int place) {
        return game.find("middlePanel/coins")->childByTag<RollingDigit>(place)->number();
    };
    game.wait(20);
    EXPECT_EQ(digit(3) * 10 + digit(2), 28);
    const Coins before = game.coins();
    game.tap("middlePanel");
    EXPECT_EQ(game.coins(), before + 10'280);
    game.wait(0.5);
    EXPECT_FALSE(game.sees("middlePanel/coins"));
    EXPECT_TRUE(game.sees("middlePanel/time"));
}

TEST_F(HourlyBonusTest, ButtonsOfClosedFeaturesExplainThemselves) {
    game.options.date = "2019-01-07 12:00:00";
    game.toLobby();
    EXPECT_EQ(game.text("season"), "2");
    // The other features are open; the leaderboard's first tap opens it as soon as its pack has come.
    game.tap("paihang");
    game.waitUntil([] { return bool(LeaderboardControl::getInstance().ui); }, 10);
    EXPECT_FALSE(game.showsPicture("common/tips_com.png"));
    game.back();
    game.wait(1);

    const ProgressHooks& download = StampControl::getInstance().funcProgress;
    EXPECT_TRUE(download.show());
    EXPECT_FALSE(download.show());
    download.update(40);
    EXPECT_EQ(game.text("percent"), "40%");
    game.enter(10084);
    EXPECT_FALSE(download.show);
}

TEST_F(HourlyBonusTest, AHolidayShowsTheShortenedWait) {
    game.install("res/christmasSpecialBonus");
    game.toLobby();
    preferences().setInt("res_christmasSpecialBonus_event15_20170828", 1);
    ActivityCenterControl::getInstance().downloadResForAct("christmasSpecialBonus");
    announce(R"({"special_bonus_next_time": 1000})");
    EXPECT_TRUE(game.showsPicture("christmasSpecialBonus/1.5hr_icon"));
    footer().oncmd("special_bonus", tools::json(R"({"sb_purchase": 1})"));
    game.wait(1.1);
    EXPECT_TRUE(game.showsPicture("christmasSpecialBonus/1hr_icon"));
}

TEST_F(HourlyBonusTest, ABoughtMegaBonusOutlastsAKillAndIsPaidOnce) {
    game.toLobby();
    const Coins before = game.coins();
    PurchaseControl::getInstance().buy({.productId = edition().PURCHASE_ITEM_PREFIX + "megabonus"});
    tapWhenReached("sandboxBuy");
    game.waitFor("liwuhe");
    game.restart();
    game.waitFor("liwuhe", 120);
    const ExtraMegaBonus bonus = *footer().extraMegaBonusData;

    tapWhenReached("box2/liwuhe");
    game.tap("box1/liwuhe");
    game.wait(3);
    for (const char* value : {"/3.png", "/6.png", "/10.png"})
        EXPECT_TRUE(game.showsPicture(value)) << value;
    EXPECT_TRUE(game.find("box2/6")->describe().picture.ends_with(fmt::format("/{}.png", bonus.multiple)));
    game.wait(2);
    EXPECT_EQ(game.text("vipFactor"), "110%");
    game.tap("tuo/collect");
    game.back();
    game.wait(3.5);
    EXPECT_EQ(game.sent("collect_extra_mega_bonus").size(), 1);
    EXPECT_FALSE(game.sees("vipFactor"));
    expectBalance(before + bonus.totalBonus);
}

// A new login between the pick and the collect brings the balance without the bonus, and the lobby that it builds
// again takes the dialog away: the server's new offer of the bonus pays it once.
TEST_F(HourlyBonusTest, AMegaBonusPickedBeforeALoginIsPaidOnce) {
    game.toLobby();
    const Coins before = game.coins();
    PurchaseControl::getInstance().buy({.productId = edition().PURCHASE_ITEM_PREFIX + "megabonus"});
    tapWhenReached("sandboxBuy");
    game.waitFor("box2/liwuhe");
    const ExtraMegaBonus bonus = *footer().extraMegaBonusData;
    tapWhenReached("box2/liwuhe");
    game.waitFor("tuo/collect");
    game.drop();
    game.waitFor("box1/liwuhe", 60);
    if (game.sees("LobbyPromotionDialog")) game.tap("LobbyPromotionDialog/bg/btn_close");
    tapWhenReached("box1/liwuhe");
    tapWhenReached("tuo/collect");
    game.wait(4);
    EXPECT_EQ(game.sent("collect_extra_mega_bonus").size(), 1);
    expectBalance(before + bonus.totalBonus);
}

// The mega bonus's boxes hold its multiple: a damaged one offers no bonus, and a sound one is offered as sent.
TEST_F(HourlyBonusTest, ADamagedMegaMultipleOffersNoBonus) {
    game.toLobby();
    const auto offer = [this](const char* multiple) {
        footer().extraMegaBonusData.reset();
        game.push("extra_mega_bonus", tools::json(fmt::format(R"({{"special_base_bonus": 1000,
            "special_early_bird_bonus": 0, "vip_level": 1, "special_mega_multiple": {}}})",
                                                              multiple)));
        game.wait(1);
        return footer().extraMegaBonusData;
    };
    for (const char* multiple : {"1000000000", "0", "-5", "\"x\"", "1e300"}) {
        EXPECT_FALSE(offer(multiple)) << multiple;
        EXPECT_FALSE(game.sees("liwuhe")) << multiple;
    }
    const std::optional<ExtraMegaBonus> sound = offer("6");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->multiple, 6);
    EXPECT_TRUE(game.sees("liwuhe"));
}

}
}
