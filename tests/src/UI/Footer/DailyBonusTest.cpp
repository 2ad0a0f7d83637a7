#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Store/StoreControl.h"
#include "FooterFixture.h"
#include "Model/User.h"
#include "UI/Footer/DailyBonusDialog.h"
#include "Utils/ConnectLost.h"
#include "Utils/Socket.h"
#include "engine/widgets/Control.h"
#include "harness/Link.h"
#include "shell/Files.h"

namespace casino {
namespace {

class DailyBonusTest : public FooterFixture {
protected:
    DailyBonusTest() { game.options.edition = "daily-wheel"; }

    void spinWheel() {
        game.waitFor("anniu", 120);
        before = game.coins();
        bonus = game.received("enter_lobby_short")["total_bonus"].asInt64();
        game.wait(1.2);
        game.tap("anniu");
    }
    void reachSettlePage() {
        game.install("res/dailybonus_v5");
        spinWheel();
        game.waitFor("collectBtn");
        game.wait(1);
    }
    /// Cuts the connection, for a tap that comes with the cut, before its notice covers the screen.
    void cutConnection() {
        game.link().offline = true;
        game.drop();
        game.waitFor("ConnectLostDialog");
        game.find("ConnectLostDialog")->removeFromParent();
        game.sent();
    }
    /// Brings the connection back through its notice, as the player would.
    void reconnect() {
        game.link().offline = false;
        ConnectLost::getInstance().show();
        game.tap("ConnectLostDialog/root/reconnect");
    }
    void expectNothingPaid() {
        EXPECT_TRUE(game.sent("collect_daily_bonus").empty());
        EXPECT_EQ(game.coins(), before);
        EXPECT_EQ(game.account().coins(), before);
    }
    void nextDay() {
        game.skip(24 * 3600);
        game.restart();
    }

    Coins before = 0;
    Coins bonus = 0;
};

TEST_F(DailyBonusTest, EachDayPaysOnANewerWheel) {
    spinWheel();
    EXPECT_FALSE(StoreControl::getInstance().hasDailyBonus);
    tapWhenReached("ok");
    game.wait(4);
    EXPECT_FALSE(game.sees("anniu"));
    expectBalance(before + bonus);

    for (const char* streak : {"20,000", "30,000"}) {
        nextDay();
        spinWheel();
        game.waitFor("collectBtn");
        game.wait(1);
        const Vec2 button = game.centerOf("collectBtn");
        game.tap(button);
        game.tap(button);
        EXPECT_EQ(game.text("streakbonuscoins"), streak);
        game.wait(5);
        EXPECT_FALSE(game.sees("streakbonuscoins"));
        EXPECT_TRUE(files().exists("dailybonus/version_5.png"));
        expectBalance(before + bonus);
    }
    game.restart();
    game.toLobby();
    expectBalance(before + bonus);
}

// The server offers the bonus until it hears the collect, as in the answer to an hourly bonus collected while the wheel
// was on its way. That offer is the bonus on screen: no second wheel follows, and the bonus is paid once.
TEST_F(DailyBonusTest, AnOfferMadeBeforeTheCollectOpensNoSecondWheel) {
    game.install("res/dailybonus_v5");
    game.waitFor("anniu", 120);
    const Value lobby = game.received("enter_lobby_short");
    Value offer = Value::map();
    for (const char* key : {"total_bonus", "base_bonus", "level_bonus", "return_bonus", "bonus_list"})
        offer.set(key, lobby[key]);
    announce(offer.toJson());
    EXPECT_FALSE(footer().dailyBonusData);

    spinWheel();
    game.waitFor("collectBtn");
    game.wait(1);
    announce(offer.toJson());
    game.tap("collectBtn");
    game.wait(6);
    EXPECT_FALSE(game.sees("anniu"));
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    expectBalance(before + bonus);

    // Once the collect is answered, what the server offers is another day's bonus.
    announce(offer.toJson());
    EXPECT_TRUE(footer().dailyBonusData);
}

// The second day of a streak, collected days later, when the streak would have ended: the server pays what the page
// showed.
TEST_F(DailyBonusTest, ABonusCollectedDaysLaterPaysWhatItShowed) {
    reachSettlePage();
    game.tap("collectBtn");
    game.wait(5);
    nextDay();
    reachSettlePage();
    game.skip(3 * 24 * 3600);
    game.tap("collectBtn");
    EXPECT_EQ(game.text("streakbonuscoins"), "20,000");
    game.wait(5);
    expectBalance(before + bonus);
}

TEST_F(DailyBonusTest, WithoutTheConnectionNothingIsCollected) {
    reachSettlePage();
    cutConnection();
    for (const char* button : {"doubleBtn", "collectBtn"}) {
        game.tap(button);
        game.wait(0.5);
        EXPECT_FALSE(game.showsPicture("newcoins/")) << button;
        game.wait(4);
        EXPECT_TRUE(game.find("collectBtn").as<Control>()->isTouchEnabled()) << button;
        EXPECT_TRUE(game.find("doubleBtn").as<Control>()->isTouchEnabled()) << button;
        expectNothingPaid();
    }

    // The server has not paid it, and the lobby offers it again.
    reconnect();
    reachSettlePage();
    game.tap("collectBtn");
    game.wait(5);
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    expectBalance(before + bonus);
}

// The collect is not awaited: its answer lost, the bonus is paid once, and the next login offers no second wheel.
TEST_F(DailyBonusTest, ACollectWhoseAnswerWasLostIsPaidOnce) {
    reachSettlePage();
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_daily_bonus";
    };
    game.tap("collectBtn");
    game.wait(5);
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.count("collect_daily_bonus"), 1);
    expectBalance(before + bonus);

    game.restart();
    game.toLobby();
    game.wait(3);
    EXPECT_FALSE(game.sees("anniu"));
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    expectBalance(before + bonus);

    // The server pays a day's bonus once, however often it hears the collect.
    quor::potp().send("collect_daily_bonus", Value::map());
    game.wait(3);
    expectBalance(before + bonus);
}

// A collect whose answer is lost on a connection that stays up is settled by an answer asked for after it that tells
// the bonus's state, as a new login's is: the next day's bonus is offered in the same session.
TEST_F(DailyBonusTest, AfterACollectWhoseAnswerWasLostTheNextDaysBonusIsOfferedInTheSameSession) {
    reachSettlePage();
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_daily_bonus";
    };
    game.tap("collectBtn");
    game.wait(5);
    game.link().loses = nullptr;
    ASSERT_EQ(game.link().lost.count("collect_daily_bonus"), 1);
    expectBalance(before + bonus);

    // The next day's bonus comes with the answer to an hourly bonus collected after it.
    game.skip(24 * 3600);
    game.waitUntil([this] {
        for (const char* dialog : {"tu/close", "LobbyPromotionDialog/bg/btn_close"})
            if (reaches(dialog)) game.tap(dialog);
        return reaches("collect_regular");
    });
    ASSERT_FALSE(footer().dailyBonusData);
    game.tap("collect_regular");
    game.wait(3);
    EXPECT_TRUE(footer().dailyBonusData);
}

// A collect that the server never heard, on a connection that stays up, is settled by lobby data asked for after it
// that offers the same bonus again: what the tap paid goes back, and the bonus is paid once.
TEST_F(DailyBonusTest, ABonusThatLobbyDataShowsUntakenIsGivenBackAndPaidOnce) {
    reachSettlePage();
    const Coins start = before;
    game.link().ignored = {"collect_daily_bonus"};
    game.tap("collectBtn");
    game.wait(5);
    game.link().ignored.clear();
    ASSERT_EQ(game.account().coins(), start);

    game.waitUntil([this] {
        for (const char* dialog : {"tu/close", "LobbyPromotionDialog/bg/btn_close"})
            if (reaches(dialog)) game.tap(dialog);
        return reaches("collect_regular");
    });
    game.tap("collect_regular");
    game.wait(5);
    ASSERT_TRUE(footer().dailyBonusData) << "the untaken bonus is offered again";
    const Coins hourly = game.account().coins() - start;
    EXPECT_EQ(game.coins(), start + hourly) << "what the tap paid goes back";

    LobbyControl::getInstance().showDialog();
    game.waitFor("anniu", 120);
    game.wait(1.2);
    game.tap("anniu");
    game.waitFor("collectBtn");
    game.wait(1);
    game.tap("collectBtn");
    game.wait(5);
    expectBalance(start + hourly + bonus);
}

// A new login's balance lacks what the unheard collect's tap paid already: its lobby data offers the bonus again and
// takes nothing more back.
TEST_F(DailyBonusTest, AfterAReloginTheUntakenBonusIsOfferedWithoutTakingItBackTwice) {
    reachSettlePage();
    const Coins start = before;
    game.link().ignored = {"collect_daily_bonus"};
    game.tap("collectBtn");
    game.wait(5);
    game.link().ignored.clear();
    cutConnection();
    reconnect();
    reachSettlePage();
    expectBalance(start);
    game.tap("collectBtn");
    game.wait(5);
    expectBalance(start + bonus);
}

// A collect that the server never heard leaves the bonus to the next login, whose wheel pays it.
TEST_F(DailyBonusTest, ACollectTheServerNeverHeardIsOfferedAfterTheNextLogin) {
    reachSettlePage();
    const Coins start = before;
    game.link().ignored = {"collect_daily_bonus"};
    game.tap("collectBtn");
    game.wait(5);
    game.link().ignored.clear();
    EXPECT_EQ(game.account().coins(), start);

    game.restart();
    reachSettlePage();
    EXPECT_EQ(before, start);
    game.tap("collectBtn");
    game.wait(5);
    expectBalance(start + bonus);
}

TEST_F(DailyBonusTest, WithoutTheConnectionTheOlderWheelCollectsNothing) {
    spinWheel();
    game.waitUntil([&] { return reaches("ok"); });
    cutConnection();
    game.tap("ok");
    game.wait(0.5);
    EXPECT_FALSE(game.showsPicture("newcoins/"));
    game.wait(4);
    EXPECT_TRUE(game.sees("ok"));
    expectNothingPaid();

    // The packs asked for meanwhile bring the newer wheel.
    reconnect();
    spinWheel();
    game.waitFor("collectBtn");
    game.wait(1);
    game.tap("collectBtn");
    game.wait(5);
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    expectBalance(before + bonus);
}

TEST_F(DailyBonusTest, TheStreakBarFillsBeforeTheBonusCanBeCollected) {
    game.install("res/daliyBonus_2");
    game.patch("enter_lobby_short", tools::json(R"({"return_bonus": 100000})"));
    spinWheel();
    game.waitFor("dayNum");
    EXPECT_EQ(game.text("dayNum"), "7");
    const double revealed = game.elapsed();
    tapWhenReached("ok");
    EXPECT_NEAR(game.elapsed() - revealed, 158 / 60.0 + 4.9 + 1.5, 0.15);
    EXPECT_FALSE(game.sees("dayNum"));
    game.wait(4);
    EXPECT_FALSE(game.sees("DailyBonusProcess"));
}

// A day's amount that is no amount shows and pays none, and a damaged streak list is none.
TEST_F(DailyBonusTest, DamagedAmountsShowAndPayNone) {
    game.startBare();
    footer().oncmd("enter_lobby_short",
                   tools::json(R"({"total_bonus": 5000, "return_bonus": -1e17, "level_bonus": 1e300,
                                                        "bonus_list": [1e300, -1, 5]})"));
    ASSERT_TRUE(footer().dailyBonusData);
    EXPECT_EQ(footer().dailyBonusData->dailyBonus, 5000);
    EXPECT_EQ(footer().dailyBonusData->returnBonus, 0);
    EXPECT_EQ(footer().dailyBonusData->levelBonus, 0);
    EXPECT_TRUE(footer().dailyBonusData->bonuslist.empty());
}

TEST_F(DailyBonusTest, AVideoDoublesIt) {
    reachSettlePage();
    game.tap("doubleBtn");
    game.wait(9);
    EXPECT_FALSE(game.sees("streakbonuscoins"));
    expectBalance(before + 2 * bonus);
}

// The page pays the plain bonus and the video's share some time after their collects went: both are paid ahead of a
// machine's entry asked for before those collects, whose balance comes without them.
TEST_F(DailyBonusTest, AVideosDoubleIsPaidAheadOfAnEntryAskedForBeforeItsCollects) {
    reachSettlePage();
    const std::uint64_t entry = quor::potp().lastRequest();
    game.tap("doubleBtn");
    game.wait(9);
    expectBalance(before + 2 * bonus);
    User& user = User::getInstance();
    EXPECT_EQ(user.withPaidAhead(before, entry), before + 2 * bonus);
    EXPECT_EQ(user.withPaidAhead(before + 2 * bonus, entry + 1), before + 2 * bonus);
}

TEST_F(DailyBonusTest, AVideoWithoutItsRewardLeavesThePlainBonus) {
    reachSettlePage();
    game.tap("doubleBtn");
    tapWhenReached("sandboxClose");
    tapWhenReached("collectBtn");
    game.wait(4);
    EXPECT_FALSE(game.sees("streakbonuscoins"));
    EXPECT_EQ(game.sent("collect_daily_bonus").size(), 1);
    expectBalance(before + bonus);
}

// A reward that comes after the page has gone, as one held back while the connection was lost, still doubles it.
TEST_F(DailyBonusTest, AVideoRewardAfterThePageHasGoneStillDoublesIt) {
    reachSettlePage();
    game.tap("doubleBtn");
    tapWhenReached("sandboxClose");
    tapWhenReached("collectBtn");
    game.wait(6);
    EXPECT_FALSE(game.sees("streakbonuscoins"));
    expectBalance(before + bonus);

    ADSControl::getInstance().doAddedFunc(plugin::Ads::RETCODE_REWARD, ADS_REWARD_TYPE::DAILY_BONUS);
    game.wait(2);
    expectBalance(before + 2 * bonus);
}

TEST_F(DailyBonusTest, TheWheelStopsOnTheAmountOrTheNextLowerOne) {
    game.startBare({"res/dailybonus_v5"});
    const auto wheelFor = [](Coins amount, List<Coins> segments = {}) {
        return DailyBonusDialog::make(DailyBonusDialog::Look::Wheel, footer(),
                                      {.baseBonus = amount, .bonuslist = segments});
    };
    EXPECT_EQ(wheelFor(110'000)->getDestinedAngle(), 180);
    EXPECT_EQ(wheelFor(5)->getDestinedAngle(), 30);

    wheelFor(100'000)->show();
    game.wait(1.2);
    game.tap("anniu");
    game.wait(9.5);
    EXPECT_NEAR(game.find("zhuanpan/zhuanpan")->rotation(), 1980, 0.01);

    const auto twins = wheelFor(2, {9, 2, 3, 9, 5, 6, 7, 8, 9, 2, 1, 1});
    const double first = twins->getDestinedAngle();
    game.skip(1);
    EXPECT_EQ(first + twins->getDestinedAngle(), 30 + 270);
    for (int cover : range(1, 11))
        EXPECT_EQ(twins->control(fmt::format("gai_{}", cover))->isVisible(), cover == 3 || cover == 8) << cover;
}

TEST_F(DailyBonusTest, WithoutThePayWheelTheFifthBonusIsAPlainOne) {
    setCollected(4);
    game.toLobby();
    const Coins expected = game.coins() + *footer().specialBonus;
    game.tap("collect_mega");
    game.wait(1);
    expectBalance(expected);
}

}
}
