#include "Themes_free/DavarOroz/ThemeDavarOroz.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/NumberText.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/MachinePlay.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace davar_oroz;
using tools::json;

using DavarOrozPlay = MachinePlay<ThemeDavarOroz>;

TEST_F(DavarOrozPlay, EveryFeaturePlaysOutAndPaysOnce) {
    game.enter(kThemeId);
    for (const char* episode : {"target", "classic", "bow", "jackpot", "small_jackpot", "free_spins"}) {
        SCOPED_TRACE(episode);
        game.force(episode);
        game.spin();
        game.playOut();
        EXPECT_TRUE(game.atRest());
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

// The row comes back from the entry without animation; a full row counts as an empty one.
TEST_F(DavarOrozPlay, TheEntryRestoresTheTargetRow) {
    for (const auto& [rank, shown] : {std::pair{4, 4}, {10, 0}}) {
        game.patch("enter_theme", Value::map({{"target_rank", rank}}));
        game.enter(kThemeId);
        EXPECT_EQ(machine().targetIndex, shown);
        for (int target : range(1, kTargets)) {
            EXPECT_EQ(machine().targetNode->descendant(std::to_string(target))->isVisible(), target <= shown);
            EXPECT_EQ(machine().targetNode->descendant(fmt::format("{}z", target))->isVisible(), target <= shown);
        }
        game.leave();
    }
}

// The tenth target brings the bow game, the super bonus: it takes the row and the music stopped by the tenth hit, and
// gives them back, so that the next hit starts the row again from its first target.
TEST_F(DavarOrozPlay, TheTenthTargetOpensTheBowGameAndTheRowStartsAgain) {
    game.enter(kThemeId);
    for (int hit : range(1, kTargets - 1)) {
        game.force("target");
        game.spin();
        game.playOut();
        ASSERT_EQ(machine().targetIndex, hit);
    }
    game.force("target");
    game.spin();
    game.waitFor("Button_5", 60);
    EXPECT_EQ(machine().targetIndex, kTargets);
    game.playOut();
    for (int target : range(1, kTargets)) {
        EXPECT_FALSE(machine().targetNode->descendant(std::to_string(target))->isVisible()) << target;
        EXPECT_FALSE(machine().spinLayer->findChild(fmt::format("tar_index{}", target))) << target;
    }
    EXPECT_TRUE(audio().currentMusic().ends_with("/s4.mp3")) << audio().currentMusic();

    game.force("target");
    game.spin();
    game.playOut();
    EXPECT_EQ(machine().targetIndex, 1);
    EXPECT_TRUE(machine().targetNode->descendant("1z")->isVisible());
    EXPECT_FALSE(machine().targetNode->descendant("2z")->isVisible());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The bonus waits for the diamonds of the classic symbols; the bow game only a moment.
TEST_F(DavarOrozPlay, TheBonusDelayFollowsTheClassicSymbols) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitUntil([&] { return machine().classicCnt > 0; });
    EXPECT_EQ(machine().classicCnt, 2);
    EXPECT_DOUBLE_EQ(machine().bonus_time, 0.8 * 2 + 1.2);
    EXPECT_TRUE(machine().classicHaveList[2] && machine().classicHaveList[4]);
    game.playOut();
    game.force("bow");
    game.spin();
    game.waitUntil([&] { return machine().bonus_time > 0 && machine().bonus_time < 1; });
    EXPECT_DOUBLE_EQ(machine().bonus_time, 0.5);
    game.playOut();
}

// Two diamonds have reached machines 2 and 4 when the game opens; it plays 4 after 2 and pays what the record says.
TEST_F(DavarOrozPlay, TheClassicGamePlaysTheMachinesThatHavePlays) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("start_btn", 60);
    EXPECT_EQ(machine().classicControllerList[2].awarded(), 1);
    EXPECT_EQ(machine().classicControllerList[4].awarded(), 1);
    EXPECT_EQ(machine().classicControllerList[1].awarded(), 0);
    game.wait(1.7);
    game.tap("start_btn");
    game.wait(1);
    EXPECT_TRUE(machine().classicFooter.isShown());
    game.waitFor("node_collect_jackpot", 60);
    EXPECT_EQ(machine().classicControllerList[4].played(), 1);
    game.playOut();
    EXPECT_FALSE(machine().classicFooter.isShown());
    EXPECT_TRUE(ctl().footer->node->isVisible());
    const Value paid = game.sent("collect_bonus_game_coins");
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A classic record in which no machine has a spin opens its collect page at once, and pays its amount.
TEST_F(DavarOrozPlay, AClassicGameWithoutSpinsGoesStraightToItsCollect) {
    for (const char* items : {"[[], [], [], [], []]", "[]"}) {
        game.enter(kThemeId);
        game.force(json(fmt::format(R"({{"win": 0, "bonus": {{"game_type": 1, "items": {},
            "price_list": [[], [], [], [], []], "jackpot_win_info": [], "bet": 1000, "bonus_value": 50000,
            "pays": 50000}}}})",
                                    items)));
        game.spin();
        game.waitFor("node_collect/collect_btn", 60);
        const Coins before = game.coins();
        EXPECT_FALSE(game.sees("start_btn")) << items;
        EXPECT_EQ(game.text("node_collect/coinsLabel"), "$50,000") << items;
        game.wait(95.0 / 60 + 0.1);
        game.tap("node_collect/collect_btn");
        game.playOut();
        EXPECT_EQ(game.coins(), before + 50'000) << items;
        EXPECT_EQ(game.coins(), game.account().coins()) << items;
        game.leave();
    }
}

// A classic game is stored as ended: cut off, it is paid at the next entry, without a dialog, once.
TEST_F(DavarOrozPlay, ACutOffClassicGameIsPaidOnEntry) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("start_btn", 60);
    EXPECT_TRUE(game.db(fmt::format("bonus_game_data{}", kThemeId))["end_game"]);
    game.restart();
    game.enter(kThemeId);
    EXPECT_FALSE(game.sees("start_btn"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Cut off after two picks, the board comes back with both targets and their totals, and the game pays once.
TEST_F(DavarOrozPlay, TheBowGameResumesWhereItStopped) {
    game.enter(kThemeId);
    game.force("bow");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(3.5);
    game.tap("b3/b_ba2");
    game.wait(3.8);
    game.tap("b8/b_ba2");
    game.wait(3.8);
    const Value saved = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(saved["clicked_items"].asInts(), (List<int>{3, 8}));
    EXPECT_EQ(saved["cur_win"].asInt(), 5);
    EXPECT_EQ(saved["picks_left"].asInt(), 2);
    EXPECT_FALSE(saved["end_game"]);

    game.resumeSaved(kThemeId);
    game.waitFor("b3/b_ba3", 60);
    game.wait(0.5);
    EXPECT_TRUE(game.sees("b3/b_ba3"));
    EXPECT_FALSE(game.sees("b3/b_ba2"));
    EXPECT_EQ(game.text("b3/coins"), "5");
    EXPECT_EQ(game.text("picks_left"), "2");
    game.tap("b1/b_ba2");
    game.wait(3.8);
    EXPECT_EQ(game.text("multiplier"), "X1.5");
    game.tap("b2/b_ba2");
    game.waitFor("collect_btn", 60);
    game.wait(2);
    EXPECT_EQ(game.text("label_coins"), fmt::format("8X1.5X{} = {}", FONTS::formatFull(ctl().getCurTotalBet()),
                                                    FONTS::formatFull(ctl().getCurTotalBet() * 12)));
    EXPECT_TRUE(game.db(fmt::format("bonus_game_data{}", kThemeId))["end_game"]);
    game.playOut();
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The board lies in the scene's content under the header, so that the balance stays in view while it plays.
TEST_F(DavarOrozPlay, TheBowBoardLiesUnderTheHeader) {
    game.enter(kThemeId);
    game.force("bow");
    game.spin();
    game.waitFor("Button_5", 60);
    int board = -1, header = -1, index = 0;
    for (const Value& node : game.tree()) {
        const std::string path = node["path"].asText();
        if (path.ends_with("Button_5")) board = index;
        if (path.find("Header_Node") != std::string::npos) header = index;
        ++index;
    }
    ASSERT_GE(board, 0);
    EXPECT_GT(header, board);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The sound of waited reels loops while they are waited for, and stops with the last reel.
TEST_F(DavarOrozPlay, TheSpeedUpSoundLoopsAndStopsWithTheLastReel) {
    game.enter(kThemeId);
    Theme& theme = machine();
    const auto waitSounds = [] {
        return std::ranges::count_if(audio().playingEffects(),
                                     [](const std::string& path) { return path.ends_with("/b1.mp3"); });
    };
    // Longer than the sound itself, with three reels waited for.
    for (int reel : range(3, kReels)) {
        EXPECT_EQ(theme.getReelStopDelay(reel, true, false), 1.0);
        game.wait(1.5);
        EXPECT_EQ(waitSounds(), 1) << reel;
    }
    theme.stopAllItemNotifyWithFinalCol(kReels);
    EXPECT_EQ(waitSounds(), 0);
}

// Each free-spin page sounds "s2" once.
TEST_F(DavarOrozPlay, TheFreeSpinStartSoundsOnce) {
    game.enter(kThemeId);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start", 60);
    const std::vector<std::string> effects = audio().playingEffects();
    EXPECT_EQ(std::ranges::count_if(effects, [](const std::string& path) { return path.ends_with("/s2.mp3"); }), 1);
    game.playOut();
}

// Five or more jackpot symbols frame their tier of the right display and empty its pool; fewer are paid in the win.
TEST_F(DavarOrozPlay, FiveJackpotSymbolsFrameTheirTier) {
    game.enter(kThemeId);
    game.force("jackpot");
    game.spin();
    game.waitFor("btn_collect", 60);
    const int count = machine().jackpotCnt;
    ASSERT_GE(count, 5);
    const int tier = std::min(count, 9) - 4;
    EXPECT_EQ(machine().rightPools[tier], 0);
    EXPECT_EQ(game.text("label_count"), std::to_string(count));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A record of a type that the machine has no game for opens nothing, and the spin goes on at once.
TEST_F(DavarOrozPlay, AGameTypeOutsideTheTableEndsTheSpin) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 7, "pays": 3}})"));
    game.spin();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
    EXPECT_FALSE(game.sees("node_start"));
}

// The super-bonus sign toggles the tip; a spin takes away a tip that shows in full.
TEST_F(DavarOrozPlay, TheSuperBonusTipTogglesAndASpinTakesItAway) {
    game.enter(kThemeId);
    game.wait(10);
    EXPECT_FALSE(machine().frametip);
    game.tap("tf_superbonus");
    game.wait(0.6);
    ASSERT_TRUE(machine().frametip);
    EXPECT_EQ(machine().frametip->opacity(), 255);
    game.tap("tf_superbonus");
    EXPECT_FALSE(machine().is_jackpot_show);
    game.tap("tf_superbonus");
    game.wait(0.6);
    EXPECT_TRUE(machine().is_jackpot_show);
    game.spin();
    game.wait(0.1);
    EXPECT_FALSE(machine().is_jackpot_show);
    game.playOut();
}

/// The right edge of the node's visible pictures, or its left one.
double drawnEdge(const Node& node, bool right) {
    double edge = right ? -1e9 : 1e9;
    if (dynamic_cast<const Sprite*>(&node)) edge = right ? node.worldBox().right() : node.worldBox().x;
    for (const Ref<Node>& child : node.children())
        if (child->isVisible() && child->opacity() > 0) {
            const double next = drawnEdge(*child, right);
            edge = right ? std::max(edge, next) : std::min(edge, next);
        }
    return edge;
}

// The jackpot ladder beside the last reel stands clear of the rim that their frame draws round them.
TEST_F(DavarOrozPlay, TheJackpotLadderStandsClearOfTheFramesRim) {
    constexpr double kRim = 15;
    game.enter(kThemeId);
    const ThemeDavarOroz& theme = machine();
    const double reelsRight = theme.spinLayer->toWorld({theme.getWidth(), 0}).x;
    EXPECT_GE(drawnEdge(*theme.rightNode, false), reelsRight + kRim * theme.scaleX());
}

}
}
