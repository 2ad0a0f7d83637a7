/*
 * Builds the header in a simulated game, drives it by taps, method calls and passing time, and
 * checks what the screen then shows. Some tests put a header on a bare scene through the fixture;
 * others walk the whole game to the lobby or into a machine and take the header found there. Game
 * options are set before the game starts, since the start reads them. User, StoreControl and the
 * preferences are state shared with the header, so tests write to them directly and then look at
 * the labels. The waits are tuned to the animations, so a changed duration shows up here as a
 * wrong number or a missing node.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/Theme/Theme.h"
#include "UI/Header/BuySaleBtnNode.h"
#include "UI/Header/HeaderNode.h"
#include "UI/Header/HeaderNode_f2.h"
#include "UI/Header/VipTickets.h"
#include "UI/Screen.h"
#include "UI/Settings/SettingDialogBase.h"
#include "UI/Store/StoreScreen.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <vector>

namespace casino {
namespace {

using tools::json;

class HeaderTest : public tools::GameTest {
protected:
    // Needs a started game, because the header goes straight into the current scene. An earlier
    // header is removed first, so a test may call this twice and still have one. HeaderControl
    // learns of the header before it enters the lobby. The second that passes here counts towards
    // any timer the header has started.
    void show(Owned<Header> built) {
        if (header) header->removeFromParent();
        header = quor::scene()->addChild(std::move(built));
        HeaderControl::getInstance().setHeader(header);
        header->enterLobby();
        game.wait(1);
    }
    // Names the class outright instead of asking Header::make(), so the result does not hang on
    // which art is installed. The packs go in with the start, before the header is built.
    void showNewer(const HeaderLook& look = {}, const std::vector<std::string>& packs = {}) {
        game.startBare(packs);
        show(create<HeaderNode_f2>(look));
    }
    // The set has to be chosen before the start; Header::make() then picks the class to suit it.
    void showOlder() {
        game.options.sets = {"first_generation"};
        game.startBare();
        show(Header::make());
    }

    // Walks the whole tree and keeps the last bar met. Without a bar the answer is -1, which no
    // expectation here accepts.
    double barPercent() const {
        double percent = -1;
        header->walk([&](Node& node) {
            if (const auto* bar = dynamic_cast<Progress*>(&node)) percent = bar->percent();
        });
        return percent;
    }
    /// An animated change that is the latest.
    void gain(double percent, int levels, int level, List<Vec2> from = {}) {
        // The model gets its final level before the header hears of the change, and the change
        // carries the experience total of this moment. A test can therefore make a change outdated
        // by altering User's total afterwards.
        User::getInstance().level = level;
        header->setExp({.percent = percent,
                        .levelsGained = levels,
                        .level = level,
                        .exp = User::getInstance().exp,
                        .flight = ExpFlight{.from = std::move(from)}});
    }

    /// As a damaged experience total brings: at 1.3 s a level, a hundred thousand would lap for a day and a half.
    void leapManyLevels() {
        // Puts the bar at level 60 and lets that settle, so the leap starts from a known place: 60
        // + 100,000 = 100,060.
        gain(50, 0, 60);
        game.wait(3);
        gain(30, 100'000, 100'060);
    }

    // Null until show() has run. Tests that go through game.toLobby() leave it so and ask
    // quor::getHeader() instead.
    Ref<Header> header;
};

TEST_F(HeaderTest, AHeaderKeepsTheLookThatItWasBuiltWith) {
    game.startBare();
    show(Header::make());
    EXPECT_TRUE(header.as<HeaderNode_f2>());
    // Art that arrives after the header was built must not change it, even when it lays itself out
    // again for a machine and for the lobby. Only the header made afterwards takes the new look.
    game.install("res/newheader1026");
    header->enterTheme();
    header->enterLobby();
    EXPECT_FALSE(header->usingNewHeader());
    EXPECT_TRUE(game.showsPicture("header/vip.png"));

    show(Header::make());
    EXPECT_TRUE(header->usingNewHeader());
    EXPECT_TRUE(game.sees("fbNode"));
    EXPECT_FALSE(game.sees("lobby"));
    header->enterTheme();
    EXPECT_FALSE(game.sees("fbNode"));
    EXPECT_TRUE(game.sees("lobby"));
}

TEST_F(HeaderTest, OnTheWidestPhonesTheBarReachesTheScreensEdges) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {2340, 1080};
    showNewer({}, {"res/newheader1026"});
    const Image frame = engine().capture();
    const double pixelsPerUnit = frame.width() / quor::winSize().width;
    const int y = static_cast<int>(pixelsPerUnit * 3); // above the buttons; rows run from the top
    const auto columnAt = [&](double x) { return static_cast<int>(pixelsPerUnit * x); };
    // Samples the bar three units inside each end of the design area, which winFixX() sets off
    // from the window's own edge. These two colours are what the outermost columns are compared
    // with.
    const Color left = frame.at(columnAt(quor::winFixX() + 3), y),
                right = frame.at(columnAt(quor::winFixX() + quor::resSize.width - 3), y);
    // Without this a bar that was not drawn at all could pass, black matching black.
    ASSERT_GT(left.r + left.g + left.b, 60);
    for (const auto& [edge, plate] : {std::pair{0, left}, std::pair{frame.width() - 1, right}}) {
        const Color shown = frame.at(edge, y);
        EXPECT_NEAR(shown.r, plate.r, 8) << "at " << edge;
        EXPECT_NEAR(shown.g, plate.g, 8) << "at " << edge;
        EXPECT_NEAR(shown.b, plate.b, 8) << "at " << edge;
    }
}

TEST_F(HeaderTest, TheFirstGenerationGivesWayOnceTheNewerArtHasCome) {
    game.options.sets = {"first_generation"};
    game.toLobby();
    const Ref<Header> first = quor::getHeader();
    EXPECT_TRUE(first.as<HeaderNode>());
    EXPECT_FALSE(first->createScaleButton());
    // Nothing is expected of these two calls except that the older header withstands them.
    first->checkAdsReady();
    first->flyVipTicketsInLobby(3);

    game.install("res/newheader");
    game.install("res/newfooter");
    game.enter(10084);
    EXPECT_TRUE(game.showsPicture("newheader/res/buy_btn1.png"));
}

TEST_F(HeaderTest, ItsButtonsLeadToTheSettingsAndBackToTheLobby) {
    game.enter(10084);
    game.tap("lobby");
    game.wait(2);
    EXPECT_EQ(game.scene(), "LobbyScene");
    game.toLobby();
    // The header's y is its lower edge, measured up from the bottom, so this puts its top exactly
    // at the window's top.
    EXPECT_EQ(quor::getHeader()->y(), quor::winSize().height - Header::kHeight);
    game.tap("setting");
    game.wait(1);
    // The dialog has to be the last child of the scene, which is the one drawn on top.
    EXPECT_TRUE(quor::scene()->children().back().as<SettingDialogBase>());
}

TEST_F(HeaderTest, TheBalanceAndTheBuyButtonOpenOneStore) {
    game.account().record().set("logins", 0); // no offer runs on a first login
    game.account().setLevel(9);               // and none follows the store below level 10
    game.toLobby();
    const auto stores = [] {
        return std::ranges::count_if(quor::scene()->children(),
                                     [](const Ref<Node>& child) { return bool(child.as<StoreScreen>()); });
    };
    // Closes the store again and checks that it is gone, so each point starts from the same state
    // and a second store left behind by one tap would be noticed.
    const auto opensOneStore = [&](Vec2 point) {
        game.tap(point);
        game.wait(2);
        EXPECT_EQ(stores(), 1);
        EXPECT_EQ(StoreControl::getInstance().storelocation, "lobbyheader");
        game.back();
        game.wait(2);
        EXPECT_EQ(stores(), 0);
    };
    opensOneStore({220, 425});
    opensOneStore({450, 425});
    // The scale button rearranges what can be touched: 350 and 299 must now open the store, while
    // 450, which did so a moment ago, must not.
    quor::getHeader()->createScaleButton();
    opensOneStore({350, 425});
    opensOneStore({299, 425});
    game.tap(Vec2{450, 425});
    EXPECT_EQ(stores(), 0);
}

// The first argument of addCoins() is the balance before the change, the second the change: 10,000
// + 5,000,000 ends at 5,010,000. After 0.1 s the label is still on its way.
TEST_F(HeaderTest, TheBalanceCountsUpButDropsAtOnce) {
    showNewer();
    header->addCoins(10'000, 5'000'000);
    game.wait(0.1);
    EXPECT_NE(game.text("balance"), "5,010,000");
    game.wait(4);
    EXPECT_EQ(game.text("balance"), "5,010,000");

    // The loss comes while the gain is still being counted. It must show at once and also stop
    // that count, or the label would climb back to 5,010,000 during the next two seconds.
    header->addCoins(10'000, 5'000'000);
    header->addCoins(5'010'000, -10'000);
    EXPECT_EQ(game.text("balance"), "5,000,000");
    game.wait(2);
    EXPECT_EQ(game.text("balance"), "5,000,000");
    EXPECT_EQ(header->endCoins, 5'000'000);

    header->setCoins(100'000'000'000);
    // Written with its commas the number has 15 characters. The label shrinks by 12/15 = 0.8, so
    // that it takes the room of 12.
    EXPECT_DOUBLE_EQ(game.find("balance")->scale(), 12.0 / 15);
    // Sends the counter to a figure that does not come from the account; after
    // checkCleanCoinsAdd() the label has to end at the account's own coins.
    header->addCoins(0, 9'000'000);
    header->checkCleanCoinsAdd();
    game.wait(2);
    EXPECT_EQ(game.text("balance"), FONTS::formatFull(game.coins()));
}

TEST_F(HeaderTest, AWinWhileCoinsAreInTheAirStaysOnTheCounter) {
    showNewer();
    User& user = User::getInstance();
    // The account already holds the 100 that the header is about to count from 5000. The 30 won
    // meanwhile must survive the end of that count: 5000 + 100 + 30, not 5100.
    user.coins = 5100;
    header->flyCoins({.coinsBefore = 5000, .amount = 100, .noFlight = true});
    user.addCoins(30);
    game.wait(4);
    EXPECT_EQ(game.text("balance"), "5,130");
}

TEST_F(HeaderTest, CoinsMayFlyNowAndCountLater) {
    showNewer();
    header->setCoins(5000);
    // With noCredit the coins are seen flying, and the returned flight time is above 0.8 s, but
    // the counter stays at 5,000 even after they have landed.
    EXPECT_GT(header->flyCoins({.from = {400, 100}, .coinsBefore = 5000, .amount = 1, .noCredit = true}), 0.8);
    game.wait(0.5);
    EXPECT_TRUE(game.showsPicture("coin.png"));
    game.wait(5);
    EXPECT_EQ(game.text("balance"), "5,000");
    EXPECT_TRUE(files().exists("newcoins/1.png"));

    // With noFlight there is no time to report, so the result is 0, yet the credit is still
    // delayed: it is absent after 0.9 s and there after 1.4 s.
    EXPECT_EQ(header->flyCoins({.coinsBefore = 5000, .amount = 1, .noFlight = true}), 0);
    game.wait(0.9);
    EXPECT_EQ(game.text("balance"), "5,000");
    game.wait(0.5);
    EXPECT_EQ(game.text("balance"), "5,001");
}

TEST_F(HeaderTest, ALowBalanceBlinksWithoutRestarting) {
    showOlder();
    // The limit is 2000: 1999 blinks, and 2000 at the end stops it at once.
    header->setCoins(1999);
    game.wait(1.5);
    EXPECT_TRUE(game.sees("hongxian"));
    // A second low balance arrives 1.5 s into the blinking. The checks that follow, at 2.5 s and
    // 4.5 s, are timed from the first one, whose rhythm has to go on undisturbed.
    header->setCoins(5);
    game.wait(1);
    EXPECT_FALSE(game.sees("hongxian"));
    game.wait(2);
    EXPECT_TRUE(game.sees("hongxian"));
    header->setCoins(2000);
    EXPECT_FALSE(game.sees("hongxian"));
}

TEST_F(HeaderTest, TheBarPassesThroughEachGainedLevel) {
    showNewer();
    gain(40, 0, 60);
    game.wait(1);
    // From 40% at level 60 the bar has to fill up before the number moves: it is full at 0.45 s
    // with 60 still shown, reads 61 at 1.1 s, and rests at 62 with 30%.
    gain(30, 2, 62);
    game.wait(0.45);
    EXPECT_NEAR(barPercent(), 100, 0.01);
    EXPECT_EQ(game.text("level"), "60");
    game.wait(0.65);
    EXPECT_EQ(game.text("level"), "61");
    game.wait(2);
    EXPECT_EQ(game.text("level"), "62");
    EXPECT_NEAR(barPercent(), 30, 0.01);

    gain(10, 1, 63);
    game.wait(0.2);
    // A plain change comes 0.2 s into the lap to level 63. The lap may not finish with its own 10%
    // afterwards; the later 55% has to stand.
    gain(55, 0, 63);
    game.wait(3);
    EXPECT_EQ(game.text("level"), "63");
    EXPECT_NEAR(barPercent(), 55, 0.01);
}

TEST_F(HeaderTest, ALeapOfManyLevelsPassesOnlyTheLastHundred) {
    showNewer();
    leapManyLevels();
    // Of the 100,000 levels the last hundred are played, so the bar starts at 99,960 and its first
    // lap brings 99,961. A hundred laps of 1.3 s take 130 s, which the next wait just covers.
    game.wait(1.2);
    EXPECT_EQ(game.text("level"), "99961");
    game.wait(131);
    EXPECT_EQ(game.text("level"), "100060");
    EXPECT_NEAR(barPercent(), 30, 0.01);
}

TEST_F(HeaderTest, TheNewLevelBarLapsOnlyTheLastHundredOfManyLevels) {
    showNewer({.newest = true, .newLevelArt = true}, {"res/newheader1026", "res/lvup_v4"});
    leapManyLevels();
    // Leaves up to two seconds for each of a hundred laps. This look writes its percentage in a
    // label, so the end is read there and not from a Progress.
    game.wait(200);
    EXPECT_EQ(game.text("level"), "100060");
    EXPECT_EQ(header->descendant<Label>("percent")->text(), "30%");
}

TEST_F(HeaderTest, AnOvertakenChangeOnlySetsTheLevel) {
    showNewer();
    // This change has a flight to finish first. Raising the total by one makes it outdated before
    // it arrives, so it may bring level 61 but not its 90%, which would overwrite the later 5%.
    gain(90, 1, 61, {{100, 100}});
    User::getInstance().exp += 1;
    gain(5, 0, 61);
    game.wait(4);
    EXPECT_EQ(game.text("level"), "61");
    EXPECT_NEAR(barPercent(), 5, 0.01);
}

TEST_F(HeaderTest, TheNewerHeaderShortensTheExperience) {
    showNewer();
    // Thousands and above get two decimals: 12,345 is 12.345K and rounds to 12.35K. B is the
    // largest suffix, so 4e12 becomes 4000.00B, and a negative total loses its sign.
    const std::pair<double, const char*> cases[] = {
        {999, "999"}, {1000, "1.00K"}, {12'345, "12.35K"}, {2'500'000, "2.50M"}, {-4e12, "4000.00B"}};
    for (const auto& [exp, text] : cases) {
        User::getInstance().exp = exp;
        // The change itself is empty; the figure shown comes from User. The long wait lets the
        // label finish counting from the previous case.
        header->setExp({});
        game.wait(8);
        EXPECT_EQ(game.text("expTotal"), text);
    }
    // Four digits no longer fit at the usual size, so the level is drawn at 0.42.
    header->setLevel(1000);
    EXPECT_DOUBLE_EQ(game.find("level")->scale(), 0.42);
}

TEST_F(HeaderTest, TheNewLevelBarCountsALevelAtEachLap) {
    showNewer({.newest = true, .newLevelArt = true}, {"res/newheader1026", "res/lvup_v4"});
    gain(50, 0, 60);
    game.wait(3);
    // Two laps are due: the number is 61 after the first and 62 at the end, where it must also be
    // fully opaque again.
    gain(20, 2, 62);
    game.wait(1);
    EXPECT_EQ(header->descendant<Label>("level")->text(), "61");
    game.wait(6);
    EXPECT_EQ(header->descendant<Label>("percent")->text(), "20%");
    EXPECT_EQ(game.text("level"), "62");
    EXPECT_EQ(game.find("level")->opacity(), 255);
}

TEST_F(HeaderTest, ASecondTipProlongsTheFirst) {
    showNewer();
    game.tap("expPanel");
    EXPECT_TRUE(game.showsText("TO LEVEL 61"));
    game.wait(2.5);
    // Renews the time of the tip that is up without replacing its text. Counted from this call the
    // tip is still there at 2.8 s and gone at 3.2 s.
    header->showTipNode("other");
    game.wait(2.8);
    EXPECT_TRUE(game.showsText("TO LEVEL 61"));
    game.wait(0.4);
    EXPECT_FALSE(game.sees("tip"));
}

TEST_F(HeaderTest, TheFanPagePointShowsForWaitingCoinsOrAReminder) {
    game.startBare();
    // The edition's switch is set before the header is built. Even then waiting coins show no
    // point until the two packs are installed.
    edition().faceBookFan = true;
    show(Header::make());
    game.push("fb_fan_coins_available", json(R"({"fbf": 1})"));
    EXPECT_FALSE(game.sees("setting/redPoint"));
    game.install("res/facebookfan");
    game.install("res/facebookcollectcoin");

    struct Case {
        const char* reply;
        int secondsSinceVisit;
        int notification;
        int days;
        bool shown;
    };
    // A reply without fbf shows the point by itself. With fbf at 0 it depends on whole days since
    // the last visit and on the notification setting: 86,000 s is 0 days and shows nothing,
    // 302,400 s is 3.5 days, counted as 3, and does. Thirty days are capped at 10, and stay hidden
    // because notifications are off.
    for (const Case& each :
         {Case{"{}", 5, 1, 0, true}, Case{R"({"fbf": 0})", 86'000, 1, 0, false},
          Case{R"({"fbf": 0})", 302'400, 1, 3, true}, Case{R"({"fbf": 0})", 30 * 86'400, 0, 10, false}}) {
        // Moves the stored visit into the past instead of letting the time go by.
        preferences().setInt("facebookcurrenttime", unixTime() - each.secondsSinceVisit);
        preferences().setInt("notification", each.notification);
        game.push("fb_fan_coins_available", json(each.reply));
        EXPECT_EQ(User::getInstance().facebookFanCount, each.days);
        EXPECT_EQ(game.sees("setting/redPoint"), each.shown) << each.secondsSinceVisit;
    }
}

TEST_F(HeaderTest, TheBuyButtonGlowsWhileTheDailyBonusWaits) {
    showNewer();
    StoreControl::getInstance().hasDailyBonus = true;
    // Nobody tells the header about the bonus; it has to notice the flag by itself within this
    // minute.
    game.wait(60);
    const Ref<Node> glow = game.find("freeCoins");
    ASSERT_TRUE(glow);
    // A further check while the glow is up must keep the same node, not stack a second one on it.
    header->checkAdsReady();
    EXPECT_EQ(game.find("freeCoins"), glow);
    game.wait(9);

    // Once the bonus is gone the next check removes the glow at once, and the button's ordinary
    // light returns within 5.5 s.
    StoreControl::getInstance().hasDailyBonus = false;
    header->checkAdsReady();
    EXPECT_FALSE(game.sees("freeCoins"));
    game.wait(5.5);
    EXPECT_TRUE(game.showsPicture("free/light/"));
}

TEST_F(HeaderTest, OnlyAWholeTapOnTheBuyHalfBuys) {
    game.startBare();
    int bought = 0;
    const auto button = quor::scene()->add<BuySaleBtnNode>({.position = {400, 200}}, HeaderLook{}, 2,
                                                           quor::scene()->call([&] { ++bought; }));
    // Pressed on the buying half, then dragged to the other side before release: the pressed
    // picture must go back and nothing may be bought.
    game.press({350, 200});
    EXPECT_TRUE(game.showsPicture("buy_half2"));
    game.move({450, 200});
    game.release();
    EXPECT_TRUE(game.showsPicture("buy_half1"));
    // Marks the edge of the touch area: y 149 misses though x is well inside, while y 155 hits
    // even as far out as x 195.
    game.tap(Vec2{350, 149});
    EXPECT_EQ(bought, 0);
    game.tap(Vec2{195, 155});
    EXPECT_EQ(bought, 1);

    // The effect's frames reach the disk some time after the start, so playing it earlier would
    // find no pictures.
    game.waitUntil([] { return files().exists("sale_effect/1.png"); });
    button->playChangeEffect();
    game.wait(0.1);
    EXPECT_TRUE(game.showsPicture("sale_effect/"));
}

TEST_F(HeaderTest, TheLobbyButtonClosesACoveringLayerOnce) {
    showNewer();
    // The button starts disabled, and that is the state which has to come back once the layer is
    // closed, along with the usual picture.
    header->setEnableLobby(false);
    int closed = 0;
    // Gives the button to the covering layer and returns the callback that takes it back. The tap
    // has already done so when restore() runs, so this second call must not close the layer again.
    const Callback<> restore = header->pop_layer_show_lobby(header->call([&] { ++closed; }));
    EXPECT_TRUE(game.showsPicture("res/lobby1.png"));
    game.tap("lobby");
    restore();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(game.showsPicture("header/vip.png"));
    EXPECT_FALSE(header->descendant<Control>("lobby")->isTouchEnabled());
}

TEST_F(HeaderTest, TheChristmasTimerStopsAtOneSecond) {
    showNewer({.season = {.christmas = true, .christmasBoosted = true, .boostSecondsLeft = 3}},
              {"res/christmasSpecialExp"});
    // Together with the second spent in show() this makes 1.2 s, so 2 of the 3 seconds remain. The
    // display then halts at 1 and never reaches zero.
    game.wait(0.2);
    EXPECT_EQ(game.text("timer"), "00:00:02");
    game.wait(5);
    EXPECT_EQ(game.text("timer"), "00:00:01");
}

TEST_F(HeaderTest, TicketsLandOneAfterAnother) {
    game.startBare({"res/vipsystem"});
    int landed = 0;
    flyVipTickets(*quor::scene(), TicketRoute::Lobby, 3, {50, 420}, quor::scene()->call([&] { ++landed; }));
    // The callback runs once for each ticket that lands: one by 2.1 s, all three by 2.8 s.
    game.wait(2.1);
    EXPECT_EQ(landed, 1);
    game.wait(0.7);
    EXPECT_EQ(landed, 3);
    EXPECT_FALSE(game.sees("ticket"));

    landed = 0;
    // However many tickets were won, ten nodes fly, and the callback counts those ten, not the
    // 50,000.
    flyVipTickets(*quor::scene(), TicketRoute::Theme, 50'000, {50, 420}, quor::scene()->call([&] { ++landed; }));
    EXPECT_EQ(
        std::ranges::count_if(quor::scene()->children(), [](const auto& node) { return node->name() == "ticket"; }),
        10);
    game.wait(5);
    EXPECT_EQ(landed, 10);
}

// In a holiday's experience season a tap on the bar tells how far the next level is. The tip hangs from the bar, under
// the header, on a phone and on a tablet's taller screen alike.
class SeasonTipTest : public tools::GameTest, public testing::WithParamInterface<bool> {};

TEST_P(SeasonTipTest, TheTipHangsUnderTheExperienceBar) {
    // True stands for the tablet, false for a phone with the default options.
    if (GetParam()) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
    }
    game.toLobby();
    game.install("res/2hrpower");
    preferences().setInt("res_2hrpower", 1);
    ActivityCenterControl::getInstance().downloadResForAct("thanksgivingSpecialExp", {});
    game.tap("expPanel");
    game.wait(1);
    const Ref<Node> tip = game.find("tips_2"), bar = game.find("expPanel");
    ASSERT_TRUE(tip && bar);
    // World boxes have y at the bottom edge and top() above it. The tip's top may therefore not
    // rise over the bar's lower edge, nor hang more than 40 units beneath it.
    const Rect box = tip->worldBox(), under = bar->worldBox();
    EXPECT_LE(box.top(), under.y);
    EXPECT_GE(box.top(), under.y - 40) << "right under the bar";
    EXPECT_GT(box.center().x, under.x);
    EXPECT_LT(box.center().x, under.right());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SeasonTipTest, testing::Values(false, true));

// The season's tip comes among the lobby's pop-ups, and once a touch has closed it, what waits behind it comes next.
TEST_F(HeaderTest, WhatWaitsBehindTheSeasonsTipComesOnceTheTipIsClosed) {
    game.toLobby();
    game.install("res/2hrpower");
    preferences().setInt("res_2hrpower", 1);
    ActivityCenterControl::getInstance().downloadResForAct("thanksgivingSpecialExp", {});
    game.enter(10001);
    game.toLobby(); // a header with the season's badges, which queues the tip
    LobbyControl& lobby = LobbyControl::getInstance();
    lobby.showDialog(true);
    game.waitFor("tips_2", 5);

    bool behind = false;
    const Object owner;
    // Joins the queue while the tip is up. A queued dialog is handed next and has to call it, or
    // nothing after it would get its turn.
    lobby.insertLoginPopDialog(owner.call([&behind](Callback<> next) {
        behind = true;
        next();
    }));
    game.wait(1);
    EXPECT_FALSE(behind) << "the tip is still up";
    game.tap(Vec2{400, 225});
    game.wait(1);
    EXPECT_FALSE(game.sees("tips_2"));
    EXPECT_TRUE(behind);
}

// The pay-table tip is a picture that passes in five seconds: a tap where it hangs over the event icon beside the
// reels reaches the icon, as it would without the tip.
TEST_F(HeaderTest, ATapOnThePayTableTipReachesTheIconBeneathIt) {
    game.options.events = {7};
    game.toLobby();
    for (const char* pack : {"res/event/event7", "res/dailymission"})
        game.install(pack);
    game.enter(10084);
    const Ref<Node> tip = game.find("paytableTip");
    const Ref<Node> holder = game.find("EventIconVessel1");
    ASSERT_TRUE(tip && holder);
    // A touched node is often a part deep inside the icon, so the search climbs its parents until
    // it meets the holder or runs out.
    const auto inHolder = [&](Ref<Node> node) {
        for (; node; node = node->parent())
            if (node == holder) return true;
        return false;
    };
    const Rect box = tip->worldBox();
    int overIcon = 0;
    // Tries 5 × 3 = 15 points spread over the tip. At each, the nodes under the point must be the
    // same, in the same order, with the tip shown and hidden.
    for (const double across : {0.1, 0.3, 0.5, 0.7, 0.9})
        for (const double up : {0.25, 0.5, 0.75}) {
            const Vec2 point{box.x + box.width * across, box.y + box.height * up};
            const std::vector<Ref<Node>> reached = platform::engine().input().nodesAt(point);
            tip->setVisible(false);
            const std::vector<Ref<Node>> without = platform::engine().input().nodesAt(point);
            tip->setVisible(true);
            EXPECT_EQ(reached, without) << "at " << point.x << ", " << point.y;
            overIcon += std::ranges::any_of(without, inHolder);
        }
    // Guards the comparison above: if the tip hung over empty space, the lists would agree without
    // proving anything about the icon.
    EXPECT_GT(overIcon, 0) << "the tip hangs over the icon";
}

// Under the settings button stand a machine's own titles and values: the buffalo panel's title, and the mini
// jackpot's value at the bar's right end. The pay-table tip keeps them readable, its tail still under the button.
class PaytableTipRoomTest : public tools::GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(PaytableTipRoomTest, TheTipCoversNoneOfTheMachinesTextsOrTitles) {
    constexpr double kTouch = 2;
    const auto [machine, tablet] = GetParam();
    if (tablet) {
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
    }
    game.toLobby();
    game.install("res/dailymission");
    game.enter(machine);
    game.wait(1.5);
    const Ref<Node> tip = game.find("paytableTip");
    ASSERT_TRUE(tip && tip->isVisibleInTree());
    const Rect box = tip->worldBox();
    // Shrunk by two units on each side, so texts that merely touch the tip's border do not count
    // as covered.
    const Rect inner{box.x + kTouch, box.y + kTouch, box.width - 2 * kTouch, box.height - 2 * kTouch};
    const Ref<Theme> theme = quor::scene()->findDescendant<Theme>("theme");
    ASSERT_TRUE(theme);
    theme->walk([&](Node& node) {
        // A hidden or wholly transparent text cannot be covered, so it is passed over.
        if (!node.isVisibleInTree() || node.opacity() == 0) return;
        const std::optional<std::string> text = node.describe().text;
        if (text && !text->empty()) EXPECT_FALSE(inner.intersects(node.worldBox())) << "covers \"" << *text << "\"";
    });
    // The buffalo panel's title is a picture near the top of its back, the widest picture it holds.
    if (machine == 40062) {
        const Ref<Node> panel = theme->findDescendant<Node>("ProjectNode_1");
        ASSERT_TRUE(panel);
        std::vector<Rect> pictures;
        panel->walk([&](Node& node) {
            if (node.isVisibleInTree() && !node.describe().picture.empty()) pictures.push_back(node.worldBox());
        });
        ASSERT_FALSE(pictures.empty());
        // The widest picture is taken as the back itself. Titles are the narrower ones whose top
        // lies less than 60 units below the back's top, or above it.
        const Rect back = *std::ranges::max_element(pictures, {}, &Rect::width);
        int titles = 0;
        for (const Rect& part : pictures)
            if (part.width < back.width && part.top() > back.top() - 60) {
                ++titles;
                EXPECT_FALSE(inner.intersects(part)) << "covers the panel's title";
            }
        // If no picture passed as a title, the loop would have checked nothing.
        EXPECT_GT(titles, 0);
    }
    // Its tail, near its right end at its top, points up at the button.
    const Rect button = game.find("Header_Node/setting")->worldBox();
    // The tail is taken to sit 15% of the width in from the right: in a tip 200 wide, 170 from its
    // left edge. That point has to fall within the button's width.
    const double tail = box.right() - 0.15 * box.width;
    EXPECT_GE(tail, button.x);
    EXPECT_LE(tail, button.right());
    // The tip may overlap the button's lower edge by up to 6 units.
    EXPECT_LE(box.top(), button.y + 6);
}

// Runs both machines on phone and tablet, four cases in all.
INSTANTIATE_TEST_SUITE_P(Header, PaytableTipRoomTest, testing::Combine(testing::Values(40062, 40048), testing::Bool()));
}
}
