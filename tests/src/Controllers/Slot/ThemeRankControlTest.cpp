#include "Controllers/Slot/ThemeRankControl.h"

#include "Model/User.h"
#include "harness/Link.h"
#include "shell/PersistentSocket.h"
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

using tools::json;

class CountingControl final : public ThemeControl {
public:
    using ThemeControl::ThemeControl;
    void onEnterGame(Value) override { ++entries; }

    int entries = 0;
};

/// Takes the entry's reply as a machine does, and starts no play: the rig has no footer.
class EnteringControl final : public ThemeControl {
public:
    using ThemeControl::ThemeControl;
    void onEnterTheme(Value) override {}
};

class ThemeRankControlTest : public MachineRig {
protected:
    void SetUp() override {
        game.startBare({"theme_resource/theme10084"});
        mount(THEME_LIST().build(kArtId));
    }

    static ThemeRankControl& ranking() { return ThemeRankControl::getInstance(); }

    void enterWith(const char* leaderboard) {
        game.patch("enter_theme", Value::map({{"theme_leaderboard", json(leaderboard)}}));
        ranking().sendEnterThemeCmd(kArtId, true);
        game.wait(0.5);
    }
};

TEST_F(ThemeRankControlTest, OnlyTheReplyThatWasAskedForIsHandedOnAndOnlyOnce) {
    const auto control = create<CountingControl>(*theme);
    game.reply("enter_theme", json(R"({"theme_id": 10001})"));
    ranking().sendEnterThemeCmd(kArtId, true);
    ranking().setThemeCtl(*control);
    game.wait(0.5);
    EXPECT_EQ(game.sent("enter_theme"), json(R"([{"theme_id": 10084}])"));
    EXPECT_EQ(control->entries, 0);

    for (int copies = 0; copies < 2; ++copies) {
        game.push("enter_theme", json(R"({"theme_id": 10084})"));
        game.wait(0.1);
        EXPECT_EQ(control->entries, 1);
    }
}

TEST_F(ThemeRankControlTest, AReplyThatComesAfterThePlayerHasLeftIsDropped) {
    const auto control = create<CountingControl>(*theme);
    ranking().sendEnterThemeCmd(kArtId, true);
    ranking().setThemeCtl(*control);
    control->bExit = true;
    game.wait(0.5);
    EXPECT_EQ(control->entries, 0);
}

// The player asks for the machine twice before the first answer comes. That answer belongs to the entry that was
// left, and its balance is from before whatever the server did between: the second entry asks once it is in, and
// takes only its own answer, however much later a slower link brings it.
TEST_F(ThemeRankControlTest, ASecondEntryTakesOnlyItsOwnAnswer) {
    const auto control = create<CountingControl>(*theme);
    game.reply("enter_theme", json(R"({"theme_id": 10084, "coins": 1000000})"));
    game.reply("enter_theme", json(R"({"theme_id": 10084, "coins": 2000000})"));
    game.link().latency = 1;
    ranking().sendEnterThemeCmd(kArtId, false);
    game.wait(0.4);
    game.link().latency = 4;
    ranking().sendEnterThemeCmd(kArtId, false);
    ranking().setThemeCtl(*control);
    game.wait(0.2);
    EXPECT_EQ(game.sent("enter_theme").size(), 1) << "the second entry waits for the first answer";
    game.wait(4.2);
    EXPECT_EQ(control->entries, 0) << "the first answer is not the entry's";
    game.wait(0.4);
    EXPECT_EQ(control->entries, 1);
    EXPECT_EQ(User::getInstance().coins, 2'000'000);
    game.link().latency = 0;
}

// The first entry's answer is lost, and the player leaves and comes back every few seconds: no entry starts on an
// answer that is not its own, and the connection's limit on the first one takes the player to a new login.
TEST_F(ThemeRankControlTest, WhenAnEntrysAnswerIsLostTheConnectionsLimitEndsTheWaitHoweverOftenThePlayerComesBack) {
    const auto control = create<CountingControl>(*theme);
    bool lost = false;
    game.link().loses = [&](const Value& request, const std::vector<Value>&) {
        return request[1] == "enter_theme" && !std::exchange(lost, true);
    };
    const double askedAt = game.elapsed();
    ranking().sendEnterThemeCmd(kArtId, false);
    for (int comeBack = 0; comeBack < 6; ++comeBack) {
        game.wait(2.5);
        ranking().sendEnterThemeCmd(kArtId, false);
        ranking().setThemeCtl(*control);
    }
    game.waitFor("ConnectLostDialog", askedAt + platform::PersistentSocket::kReplyLimit + 1 - game.elapsed());
    EXPECT_EQ(control->entries, 0);
    game.link().loses = {};
}

// The machine's controller comes only after the entry's answer, whose balance is from before a prize collected while
// the entry waited: the balance taken as the machine starts keeps the prize, which the server pays after the entry.
TEST_F(ThemeRankControlTest, AnEntrysBalanceTakenAfterItsAnswerKeepsWhatWasPaidMeanwhile) {
    User& user = User::getInstance();
    game.reply("enter_theme", json(R"({"theme_id": 10084, "coins": 1000000})"));
    game.link().latency = 1;
    ranking().sendEnterThemeCmd(kArtId, false);
    game.wait(0.2);
    user.addCoins(50'000);
    user.collectPaidAhead("collect_tournament_coins", json(R"({"tournament_id": 1})"), 50'000);
    game.wait(1.2);
    game.link().latency = 0;
    const auto control = create<EnteringControl>(*theme);
    ranking().setThemeCtl(*control);
    ranking().onEnteTheme();
    EXPECT_EQ(user.coins, 1'050'000);
}

TEST_F(ThemeRankControlTest, ACompletedMissionStaysFullUntilItsScreenCloses) {
    enterWith(R"({"cups": 4, "rank": 3, "goal": 2000, "tlb_progress": 500, "bet_ext": [5000, 20000],
                  "tlb_players": [{"user_id": 1}, {"facebook_name": "Bo"}, {"facebook_name": "Me"}]})");
    EXPECT_EQ(ranking().getProgress(), 25);
    EXPECT_EQ(ranking().getRankData()[1].name, "Player1");
    List<Bet> bets{Bet::of(10'000)};
    ranking().updateUnlockBets(bets);
    EXPECT_EQ(bets, (List<Bet>{Bet::of(10'000), Bet::of(20'000)}));

    ranking().updateCupsProgress(json(R"({"tlb_completed": 1, "tlb_progress": 120, "goal": 5000})"));
    ranking().setMissionRankData(json(R"({"cups": 9, "rank": 1,
        "tlb_players": [{"facebook_name": "Me"}, {"user_id": 1}, {"facebook_name": "Bo"}]})"));
    EXPECT_EQ(ranking().getProgress(), 100);
    EXPECT_EQ(ranking().getMissionSelfData()->deltaCups, 5);
    EXPECT_TRUE(ranking().isNeedToDoLevelUpAnimation());
    EXPECT_EQ(ranking().getMissionOldData()[3].name, "Me");

    ranking().onCloseMissionUI();
    EXPECT_DOUBLE_EQ(ranking().getProgress(), 2.4);
    EXPECT_EQ(ranking().getTargetWin(), "5K");
    EXPECT_EQ(ranking().getRankData()[1].name, "Me");
}

TEST_F(ThemeRankControlTest, TheTopRankingIsAskedForUntilItHasCome) {
    enterWith(R"({"goal": 0, "tlb_progress": 5})");
    EXPECT_EQ(ranking().getProgress(), 0);
    game.reply("theme_top_leaderboard",
               json(R"({"theme_top_leaderboard": {"cups": 7, "tlb_players": [{"cups": 9}]}})"));
    EXPECT_FALSE(ranking().getTopData());
    game.wait(0.5);
    EXPECT_EQ(ranking().getTopData()->front().cups, 9);
    EXPECT_EQ(game.sent("theme_top_leaderboard").size(), 1);
}

TEST_F(ThemeRankControlTest, NumbersAreShortenedAndOnlyAnIdGoesIntoAnAddress) {
    for (const auto& [number, text] :
         {std::pair{950, "950"}, {1500, "1.5K"}, {2000, "2K"}, {25'900, "25K"}, {12'300'000, "12M"}})
        EXPECT_EQ(ThemeRankControl::getNumber(number, false), text);
    EXPECT_EQ(ThemeRankControl::getPlayerPicture("123").url, "https://graph.example.com/123/picture");
    EXPECT_EQ(ThemeRankControl::getPlayerPicture("1/../me?x=").url, "");
}

}
}
