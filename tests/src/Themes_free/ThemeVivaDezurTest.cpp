#include "Themes_free/VivaDezur/ThemeVivaDezur.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/GrandLock.h"
#include "Themes_free/features/JackpotPools.h"
#include "Themes_free/features/StepMap.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "engine/audio/Audio.h"
#include "engine/layout/Clip.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/MachinePlay.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace viva_dezur;
using tools::json;

class VivaDezurReels : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }
};

// Six scatters before a reel slow it; the fourth reel also needs one of the first three full of them, the fifth two.
TEST_F(VivaDezurReels, TheLastReelsWaitOnlyBehindFullScatterReels) {
    for (const auto& [board, spedUp] : {std::pair("s s s / s s s / 1 2 3", "345"),
                                        {"s s 1 / s s 2 / s s 3", ""},
                                        {"s s s / 1 2 3 / 4 5 6 / s s s", ""},
                                        {"1 2 3 / s s s / s s s / s s s", "45"}}) {
        take(board);
        theme->cleanItemListCheckCache();
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp) << board;
    }
}

class VivaDezurPlay : public MachinePlay<ThemeVivaDezur> {
protected:
    static bool onMachine(Ref<Node> node) {
        for (; node; node = node->parent())
            if (node == Ref<Node>(ctl().theme)) return true;
        return false;
    }
    static bool sounds(std::string_view name) {
        const std::string file = fmt::format("/{}.mp3", name);
        return std::ranges::any_of(audio().playingEffects(),
                                   [&](const std::string& path) { return path.ends_with(file); });
    }
};

// The mini's meter is shortened from seven digits, the others from eight.
TEST_F(VivaDezurPlay, TheMiniMeterShortensFromSevenDigits) {
    game.enter(kThemeId);
    const auto& labels = machine().play.topBar.labels;
    for (const auto& [tier, shown] : {std::pair{JackpotTier::Mini, "$1.23M"},
                                      {JackpotTier::Minor, "$1,234,567"},
                                      {JackpotTier::Major, "$1,234,567"},
                                      {JackpotTier::Grand, "$1,234,567"}}) {
        labels.at(tier)->setNumber(1'234'567);
        EXPECT_EQ(labels.at(tier)->text(), shown);
    }
    labels.at(JackpotTier::Minor)->setNumber(12'345'678);
    EXPECT_EQ(labels.at(JackpotTier::Minor)->text(), "$12.35M");
}

// Until the server has sent a pool, a change of bet rolls none of the meters; the first result's pool brings all four.
TEST_F(VivaDezurPlay, TheMetersWaitForAFirstPool) {
    game.patch("enter_theme", json(R"({"theme_jackpot_pool": false})"));
    game.enter(kThemeId);
    game.wait(1);
    const auto& labels = machine().play.topBar.labels;
    std::map<JackpotTier, std::string> shown;
    for (const auto& [tier, label] : labels)
        shown[tier] = label->text();
    ctl().changeBet(3);
    game.wait(2);
    for (const auto& [tier, label] : labels)
        EXPECT_EQ(label->text(), shown[tier]) << static_cast<int>(tier);
    game.patch("batch_spin", json(R"({"theme_jackpot_pool": [2500000, 0]})"));
    game.spin();
    game.playOut();
    const Coins total = ctl().getCurTotalBet();
    const JackpotPools& pools = machine().play.topBar.pools;
    EXPECT_EQ(pools.amount(JackpotTier::Grand), total * 1000 + 2'500'000);
    EXPECT_EQ(pools.amount(JackpotTier::Mini), total * 5);
}

// The unlock plays "w_playgrand" and brings the tip up on the footer.
TEST_F(VivaDezurPlay, TheGrandUnlocksWithItsSoundAndTip) {
    game.enter(kThemeId);
    ctl().changeBet(1);
    game.wait(0.5);
    ASSERT_LT(ctl().getCurBet(), machine().play.topBar.lock.minBet);
    game.tap("Node_bar/button");
    game.wait(0.2);
    EXPECT_TRUE(sounds("w_playgrand"));
    const Ref<Node> tip = game.find("grandTip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->parent(), Ref<Node>(ctl().footer));
    EXPECT_EQ(tip->position(), (Vec2{147, 76}));
}

// On a tablet the side bar slides away as the reels start, and the grand's tip stands lower and to the right.
TEST_F(VivaDezurPlay, OnATabletTheSideBarGoesAsTheReelsSpin) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kThemeId);
    ASSERT_TRUE(machine().padBar);
    const double shown = machine().padBar->worldBox().right();
    game.spin();
    game.wait(1);
    EXPECT_GT(machine().padBar->worldBox().right(), shown);
    game.playOut();
    ctl().changeBet(1);
    game.wait(0.5);
    game.tap("Node_bar/button");
    game.wait(0.2);
    const Ref<Node> tip = game.find("grandTip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->position(), (Vec2{147 + 40, 76 + 45}));
}

// The free-spin pages stand on the machine, under its footer.
TEST_F(VivaDezurPlay, TheFreeSpinPagesStandOnTheMachine) {
    game.enter(kThemeId);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start", 60);
    EXPECT_TRUE(onMachine(game.find("btn_start")));
    int page = -1, footer = -1, index = 0;
    for (const Value& node : game.tree()) {
        const std::string path = node["path"].asText();
        if (path.ends_with("btn_start")) page = index;
        if (path.ends_with("/spin")) footer = index;
        ++index;
    }
    ASSERT_GE(page, 0);
    EXPECT_GT(footer, page);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// "collect" on the first egg: it opens half a second after the tap, the others begin to open 3 s after it, two
// celebrations follow, and the board stays until 9.2 s, after which the plain collect page pays level 1's prize once.
TEST_F(VivaDezurPlay, TheLaddersCollectFinaleKeepsItsTimes) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 2, "items": [2], "left_items": [1, 2, 1, 1, 2, 1, 2, 1, 1],
                        "price_list": ["2x", "4x", "6x", "10x", "20x", "50x", "100x"], "pays": "2x"}})"));
    game.spin();
    game.waitFor("btn_start", 60);
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(1);
    game.tap("egg_1/jindan");
    // The egg stays under its click clip for half a second, then shows its sign.
    game.wait(0.3);
    EXPECT_TRUE(game.sees("egg_1/jindan"));
    EXPECT_FALSE(game.sees("egg_1/collect"));
    game.wait(0.4);
    EXPECT_TRUE(game.sees("egg_1/collect"));
    game.wait(2.8 - 0.7);
    EXPECT_FALSE(game.sees("egg_2/jian_grey"));
    game.wait(1);
    EXPECT_TRUE(game.sees("egg_2/jian_grey"));
    EXPECT_TRUE(game.sees("egg_3/collect_grey"));
    game.wait(8.8 - 3.8);
    EXPECT_TRUE(game.sees("egg_1/collect"));
    EXPECT_FALSE(game.sees("node_collect/Panel_11/collect_btn"));
    game.wait(1.2);
    EXPECT_TRUE(game.sees("node_collect/Panel_11/collect_btn"));
    const Coins prize = game.db(fmt::format("bonus_game_data{}", kThemeId))["price_list"][1].asInt64();
    EXPECT_EQ(game.text("node_collect/Panel_11/coinsLabel"), "$" + FONTS::formatFull(prize));
    game.playOut();
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The entry's record sets the map's station and the bar; a full bar with no bonus to come, or a goal of 0, shows
// empty.
TEST_F(VivaDezurPlay, TheEntryRecordSetsTheMapAndTheBar) {
    struct Case {
        int progress, goal, rank;
        double shown;
    };
    for (const Case& c : {Case{10, 40, 5, 0.25}, {40, 40, 12, 0}, {3, 0, 2, 0}, {0, 0, 0, 0}}) {
        game.patch("enter_theme",
                   Value::map({{"theme_data",
                                Value::map({{"cur_progress", c.progress}, {"goal", c.goal}, {"rank", c.rank}})}}));
        game.enter(kThemeId);
        EXPECT_EQ(machine().map.curStep(), c.rank);
        EXPECT_DOUBLE_EQ(machine().loadingBar.shown(), c.shown) << c.progress << "/" << c.goal;
        game.leave();
    }
}

// A record of a type that the machine has no game for opens nothing, and the spin goes on at once.
TEST_F(VivaDezurPlay, AGameTypeOutsideTheTableEndsTheSpin) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 7, "pays": 3}})"));
    game.spin();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
    EXPECT_FALSE(game.sees("Button_5"));
    EXPECT_FALSE(game.sees("btn_start"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Where no bet of the player's reaches the grand, the lock's button takes the highest and then does nothing.
TEST_F(VivaDezurPlay, TheGrandButtonGoesNoHigherThanThePlayersTopBet) {
    game.enter(kThemeId);
    const Bet least = grandBetNow();
    ctl().unlockBets.removeIf([&](Bet bet) { return bet >= least; });
    ASSERT_GE(ctl().unlockBets.size(), 2);
    ctl().changeBet(1);
    game.wait(0.5);
    for (int tap = 0; tap < 2; ++tap) {
        game.tap("Node_bar/button");
        game.wait(0.5);
        EXPECT_EQ(ctl().bet, ctl().unlockBets.size()) << "tap " << tap;
        EXPECT_TRUE(game.sees("Node_bar/button"));
    }
}

// Whatever the bet was as the machine was built, the entry's bet decides how the lock looks.
TEST_F(VivaDezurPlay, TheGrandLockShowsTheEntryBetsState) {
    game.toLobby();
    User::getInstance().level = 20;
    const Bet least = grandBetNow();
    std::optional<Bet> below, above;
    for (Bet bet : User::getInstance().unlockBets) {
        if (bet < least)
            below = bet;
        else if (!above)
            above = bet;
    }
    ASSERT_TRUE(below && above);
    struct Case {
        Bet built, entered;
        bool locked;
    };
    for (const Case& each : {Case{*above, *below, true}, Case{*below, *above, false}}) {
        User::getInstance().default_bet = each.built;
        game.patch("enter_theme", Value::map({{"default_bet", each.entered.value()}}));
        game.enter(kThemeId);
        game.wait(0.5);
        const std::string trace = fmt::format("{} {}", each.built.value(), each.entered.value());
        EXPECT_EQ(ctl().getCurBet(), each.entered) << trace;
        EXPECT_EQ(game.sees("Node_bar/button"), each.locked) << trace;
        game.leave();
    }
}

// The classic footer stands in for the footer while the reels play; cut off after a spin, the game plays the spins
// left and pays its whole prize once.
TEST_F(VivaDezurPlay, TheClassicSlotResumesWithTheSpinsLeft) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(0.4 + 0.3 + 3.5 + 0.5);
    EXPECT_TRUE(game.sees("classicFooter/averageBet"));
    EXPECT_FALSE(ctl().footer->node->isVisible());
    const Value saved = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(saved["click_Index"].asInt(), 1);

    game.resumeSaved(kThemeId);
    game.waitFor("collect_btn", 60);
    const Value resumed = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(resumed["items"].size(), 2);
    EXPECT_TRUE(resumed["end_game"]);
    game.playOut();
    EXPECT_TRUE(ctl().footer->node->isVisible());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The ladder covers the bet while it runs, resumes on its level after a restart, and takes the badge away at its end.
TEST_F(VivaDezurPlay, TheLadderResumesOnItsLevelUnderTheBadge) {
    game.enter(kThemeId);
    ctl().changeBet(3);
    game.wait(0.5);
    game.force("ladder");
    game.spin();
    game.waitFor("btn_start", 60);
    EXPECT_TRUE(game.sees("averageBet"));
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(1);
    game.tap("egg_1/jindan");
    game.wait(2.5);
    const Value saved = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(saved["clicked_items"].size(), 1) << saved.toJson();

    game.resumeSaved(kThemeId);
    game.waitFor("egg_2/jindan", 60);
    game.wait(1);
    EXPECT_TRUE(game.sees("egg_1/jian"));
    for (int egg = 2; egg <= 3; ++egg) {
        game.tap(fmt::format("egg_{}/jindan", egg));
        game.wait(2.5);
    }
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    // The player's bet comes back, not the one that the machine was entered with again.
    EXPECT_EQ(ctl().bet, 3);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Each coin taken up in the respin's collect bursts on the footer's win under the middle reel, 36 above the footer.
TEST_F(VivaDezurPlay, ACollectedCoinBurstsOnTheWinUnderTheMiddleReel) {
    game.enter(kThemeId);
    game.force("respin");
    game.spin();
    Ref<Clip> burst;
    game.waitUntil(
        [&] {
            for (const Ref<Node>& child : ctl().footer->children())
                if (const Ref<Clip> clip = child.as<Clip>(); clip && clip->file().find("/fankui/") != std::string::npos)
                    burst = clip;
            return static_cast<bool>(burst);
        },
        120);
    const Vec2 reel3 = ctl().footer->toLocal(machine().spinLayer->toWorld(machine().getCellPos({3, 1})));
    EXPECT_DOUBLE_EQ(burst->y(), 36);
    EXPECT_NEAR(burst->x(), reel3.x, 0.01);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Door free spins: three doors on the middle reel, under the badge, and the player's bet back at the end.
TEST_F(VivaDezurPlay, DoorFreeSpinsCoverTheBetUntilTheyEnd) {
    game.enter(kThemeId);
    ctl().changeBet(3);
    game.wait(0.5);
    game.force("door_free_spins");
    game.spin();
    game.waitFor("node_start/btn_start", 60);
    game.wait(2);
    game.tap("node_start/btn_start");
    game.waitUntil([&] { return game.sees("averageBet"); }, 60);
    EXPECT_TRUE(game.sees("door1") && game.sees("door2") && game.sees("door3"));
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_FALSE(game.sees("door1"));
    EXPECT_FALSE(machine().inDoorFreeSpins());
    EXPECT_EQ(ctl().bet, 3);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// An entry that tells of door free spins still to play marks them, and its full bar shows empty.
TEST_F(VivaDezurPlay, AnEntryWithDoorFreeSpinsToComeMarksThem) {
    game.patch("enter_theme", json(R"({"bonus_game": {"game_type": 3},
                        "theme_data": {"cur_progress": 40, "goal": 40, "rank": 20}})"));
    game.enter(kThemeId);
    EXPECT_TRUE(machine().inDoorFreeSpins());
    EXPECT_DOUBLE_EQ(machine().loadingBar.shown(), 0);
    EXPECT_EQ(machine().map.curStep(), 20);
}

}
}
