#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl26.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "Utils/Packs.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using tools::json;

class ChristmasEventsTest : public tools::GameTest {
protected:
    ActivityCenterControl& activities() { return ActivityCenterControl::getInstance(); }

    /// The packs of the four events with pop-ups, as a former run left them.
    void installPacks() {
        game.toLobby();
        for (const char* pack : {"res/christmasSpecialBonus", "res/christmasx3Coins", "res/christmasMaxDailyTask",
                                 "res/christmasOpentoall"})
            game.install(pack);
        for (const char* marker : {"res_christmasSpecialBonus_event15_20170828", "res_christmasSaleX3_event16_20170828",
                                   "res_christmasMaxDailyTask_event17", "res_christmasOpentoall_event19_1125X"})
            preferences().setInt(marker, 1);
    }

    void close(std::string_view dialog) {
        game.waitFor(dialog, 60);
        game.wait(0.6);
        game.back();
        game.wait(1);
    }
};

TEST_F(ChristmasEventsTest, LoginPopUpsComeByPriorityAndTwoAtMostShowInARun) {
    game.options.events = {15, 16, 17, 19};
    installPacks();
    game.restart();
    // Priorities 17, 15, 10 and 7.
    close("MaxDailyTaskDialog");
    close("ChristmasSaleX3Dialog");
    bool laterShown = false;
    for (int second = 0; second < 10; ++second) {
        laterShown = laterShown || game.sees("ChristmasOpenToAllDialog") || game.sees("ChristmasSpecialBonusDialog");
        game.wait(1);
    }
    EXPECT_FALSE(laterShown) << "the third and fourth pop-ups of the run hand on";
    EXPECT_EQ(activities().actDialogCounter, 4) << "every attempt counts";
    EXPECT_TRUE(edition().AUSTRILIA_SWITCH);
}

TEST_F(ChristmasEventsTest, TheSpecialBonusLeadsToItsSecondDialogAndThatOneToTheStore) {
    game.options.events = {15};
    installPacks();
    game.restart();
    close("ChristmasSpecialBonusDialog");
    game.waitFor("ChristmasSpecialBonusDialogTwo", 10);
    game.wait(0.6);
    game.tap("ChristmasSpecialBonusDialogTwo/Button_1");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("ChristmasSpecialBonusDialogTwo"));
    EXPECT_TRUE(game.sees("store_v2") || game.sees("cha")) << "the store takes the place of the later pop-ups";
}

TEST_F(ChristmasEventsTest, TheChallengePopsUpOnlyWhenTheRecordAsks) {
    installPacks();
    game.reply("login", json(R"({"event_list": [{"event": 17}]})"));
    game.restart();
    game.wait(8);
    EXPECT_FALSE(game.sees("MaxDailyTaskDialog"));
    activities().setActIds();
    EXPECT_TRUE(activities().actIds.contains("christmasMaxDailyTask")) << "the page is still listed";
}

}
}

namespace casino {
namespace {

class LobbyPromotionEventTest : public tools::GameTest {};

TEST_F(LobbyPromotionEventTest, ASceneThatChangesBeforeTheDialogShowsLetsTheQueueGoOn) {
    game.toLobby();
    game.install("sale/quor1_lobbyPromotion");
    int calls = 0;
    EventControl26& promotion = EventControl26::getInstance();
    promotion.popUp(EventControl::getInstance().call([&calls] { ++calls; }));
    game.enter(10084);
    game.wait(2);
    EXPECT_FALSE(game.sees("LobbyPromotionDialog"));
    EXPECT_EQ(calls, 1);

    game.leave();
    promotion.popUp(EventControl::getInstance().call([&calls] { ++calls; }));
    game.waitFor("LobbyPromotionDialog", 5);
    EXPECT_EQ(calls, 1) << "the shown dialog hands on when it closes";
}

TEST_F(LobbyPromotionEventTest, ABrandNewPlayerGetsNoPromotion) {
    game.options.player = tools::Player::New;
    game.startBare();
    User::getInstance().exp = 0;
    EventControl::getInstance().oncmd("login", tools::json(R"({"event_list": [{"event": 26}]})"));
    EXPECT_FALSE(quor::isDownloading("sale/quor1_lobbyPromotion"));
}

}
}
