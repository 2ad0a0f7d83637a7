#include "Themes_free/Voraz2/ThemeVoraz2.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ClassicSlotGame.h"
#include "Themes_free/features/StepMap.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "engine/audio/Audio.h"
#include "engine/particles/Particles.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/MachinePlay.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace voraz2;
using tools::json;

TEST(ProgressRecordRules, TheBarShowsTheServersShare) {
    struct Case {
        int progress, goal;
        double emptyShare, fraction;
    };
    // A goal of 0 has nothing to divide by: the bar shows empty, or the share that a machine names for it.
    for (const Case& c : {Case{10, 40, 0, 0.25},
                          {40, 40, 0, 1},
                          {55, 40, 0, 1},
                          {0, 0, 0, 0},
                          {7, 0, 0, 0},
                          {7, 0, 0.06, 0.06},
                          {-3, 40, 0, 0}})
        EXPECT_DOUBLE_EQ((ProgressRecord{.cur_progress = c.progress, .goal = c.goal}.fraction(c.emptyShare)),
                         c.fraction)
            << c.progress << "/" << c.goal;
}

TEST(ProgressRecordRules, AnIncompleteRecordIsNone) {
    EXPECT_FALSE(ProgressRecord::of(json(R"({"cur_progress": 3, "goal": 40})")));
    EXPECT_FALSE(ProgressRecord::of(Value()));
    const std::optional<ProgressRecord> record =
        ProgressRecord::of(json(R"({"cur_progress": 0, "goal": 0, "rank": 0})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rank, 0);
    EXPECT_FALSE(record->isFull());
}

TEST(StepMapRules, EachStepIsASpanOfTheTimeline) {
    const List<std::pair<int, int>> walks = evenWalks(20, 25, 20);
    ASSERT_EQ(walks.size(), 20);
    EXPECT_EQ(walks[1], (std::pair{0, 20}));
    EXPECT_EQ(walks[2], (std::pair{25, 45}));
    EXPECT_EQ(walks[20], (std::pair{475, 495}));
}

TEST(ClassicSlotRules, AReelRecordLandsOnItsRowsOrAboutTheLine) {
    const ClassicStop normal = getSpinDataByCol(json("[22, 25, 23, 26, 24]"));
    EXPECT_FALSE(normal.blank);
    EXPECT_EQ(normal.ids, (std::array{22, 23, 24}));
    // A first entry of 30 stops half a row lower: entries 2 and 4 lie about the pay line.
    const ClassicStop blank = getSpinDataByCol(json("[30, 23, 27, 25, 22]"));
    EXPECT_TRUE(blank.blank);
    EXPECT_EQ(blank.ids, (std::array{0, 23, 25}));
}

class Voraz2Reels : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }
};

// Six scatters before a reel wait for it; the fourth reel also needs a full reel of them, the fifth two.
TEST_F(Voraz2Reels, TheLastReelsWaitOnlyBehindFullScatterReels) {
    for (const auto& [board, spedUp] : {std::pair("s s s / s s s / 1 s 2", "345"),
                                        {"s s 1 / s s 2 / s s 3", ""},
                                        {"s s s / 1 s s / s s 2", "4"},
                                        {"s 1 2 / 3 s 4 / 5 6 s", ""}}) {
        take(board);
        theme->cleanItemListCheckCache();
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp) << board;
    }
}

// A candy that rolls by shows one of the first eight amounts, never 50 or 100 bets.
TEST_F(Voraz2Reels, ARollingCandyShowsOneOfTheFirstEightAmounts) {
    std::set<std::string> allowed;
    for (int multiple : {1, 2, 3, 4, 5, 10, 15, 20})
        allowed.insert(cashText(ctl->getCurTotalBet() * multiple));
    std::set<std::string> seen;
    for (int draw = 0; draw < 200; ++draw) {
        ReelCell& cell = dressed("j", {.col = 2});
        for (const Ref<Node>& child : cell.children())
            if (const Ref<CashFace> face = child.as<CashFace>(); face && face->isVisible())
                seen.insert(face->label->text());
    }
    EXPECT_EQ(seen, allowed);
}

// A candy's amount is drawn narrower than it is high, and a jackpot's name stands a little above the middle.
TEST_F(Voraz2Reels, ACandysFaceKeepsItsScalesAndPlaces) {
    struct Case {
        Symbol key;
        bool amount;
    };
    for (const Case& c : {Case{9, true}, {18, true}, {"j", true}, {19, false}, {21, false}}) {
        ReelCell& cell = dressed(c.key, {.col = 2});
        Ref<CashFace> face;
        for (const Ref<Node>& child : cell.children())
            if (const Ref<CashFace> found = child.as<CashFace>(); found && found->isVisible()) face = found;
        ASSERT_TRUE(face) << c.key.text();
        if (c.amount) {
            EXPECT_TRUE(face->label->isVisible());
            EXPECT_DOUBLE_EQ(face->label->scaleX(), 0.4) << c.key.text();
            EXPECT_DOUBLE_EQ(face->label->scaleY(), 0.5) << c.key.text();
        } else {
            EXPECT_TRUE(face->pic->isVisible());
            EXPECT_EQ(face->pic->position(), (Vec2{0, 4.5})) << c.key.text();
            EXPECT_DOUBLE_EQ(face->pic->scaleX(), 0.15625);
        }
    }
}

using Voraz2Play = MachinePlay<ThemeVoraz2>;

// The entry's record sets the map's step and the bar; a full bar whose bonus is over, or a goal of 0, shows empty.
TEST_F(Voraz2Play, TheEntryRecordSetsTheMapAndTheBar) {
    struct Case {
        int progress, goal, rank;
        double shown;
    };
    for (const Case& c : {Case{10, 40, 5, 0.25}, {40, 40, 12, 0}, {3, 0, 2, 0}}) {
        game.patch("enter_theme",
                   Value::map({{"theme_data",
                                Value::map({{"cur_progress", c.progress}, {"goal", c.goal}, {"rank", c.rank}})}}));
        game.enter(kThemeId);
        EXPECT_EQ(machine().map.curStep(), c.rank);
        EXPECT_DOUBLE_EQ(machine().loadingBar.shown(), c.shown) << c.progress << "/" << c.goal;
        game.leave();
    }
}

// The open map is wider than what a tablet's side bar leaves in view, so the bar slides away as it opens.
TEST_F(Voraz2Play, OnATabletTheSideBarMakesWayForTheMap) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kThemeId);
    ASSERT_TRUE(machine().padBar);
    const double out = machine().padBar->worldBox().right();
    game.tap("clickArea_map");
    game.wait(1.2);
    EXPECT_TRUE(machine().map.isShow());
    EXPECT_GT(machine().padBar->worldBox().right(), out);
}

// Below its bet the grand's meter is greyed under the lock; the unlock plays its own sound, and the meter is white.
TEST_F(Voraz2Play, TheLockedGrandIsGreyAndUnlocksWithItsSound) {
    game.enter(kThemeId);
    ctl().changeBet(1);
    game.wait(0.5);
    ASSERT_LT(ctl().getCurBet(), machine().play.topBar.lock.minBet);
    const Ref<Node> grand = machine().play.topBar.labels.at(JackpotTier::Grand);
    EXPECT_EQ(grand->color(), Color::grey(125));
    game.tap("Node_bar/button");
    game.wait(0.2);
    EXPECT_EQ(grand->color(), Color::white());
    const std::vector<std::string> effects = audio().playingEffects();
    EXPECT_TRUE(
        std::ranges::any_of(effects, [](const std::string& path) { return path.ends_with("/w_playgrand.mp3"); }));
}

// The free-spin pages stand on the machine, under its footer; the collect's win glitters and is written in full.
TEST_F(Voraz2Play, TheFreeSpinPagesStandOnTheMachine) {
    game.enter(kThemeId);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start", 60);
    const auto onMachine = [](Ref<Node> node) {
        for (; node; node = node->parent())
            if (node == Ref<Node>(ctl().theme)) return true;
        return false;
    };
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
    game.wait(2);
    game.tap("btn_start");
    game.waitFor("btn_collect", 300);
    game.wait(1.2);
    const Ref<Node> win = game.find("label_coins");
    ASSERT_TRUE(win);
    EXPECT_TRUE(
        std::ranges::any_of(win->children(), [](const Ref<Node>& child) { return bool(child.as<Particles>()); }));
    EXPECT_EQ(game.text("label_coins"), "$" + FONTS::formatFull(ctl().freewin.value_or(0)));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// In the door free spins a wild multiplier of the middle reel is a wild with its "X" label, never a cash candy.
TEST_F(Voraz2Play, AWildMultiplierOfTheDoorReelShowsAsAWild) {
    game.enter(kThemeId);
    game.force("door_free_spins");
    game.spin();
    game.waitFor("node_start/btn_start", 60);
    game.wait(2);
    game.tap("node_start/btn_start");
    std::optional<CellPos> multiplier;
    game.waitUntil(
        [&] {
            const SymbolMatrix board = ctl().getRetMatrix();
            for (int row : range(1, 3))
                if (board.has(3) && board[3].has(row) && board[3][row].isNumber() && board[3][row].number() >= 31)
                    multiplier = CellPos{3, row};
            return multiplier.has_value();
        },
        120);
    game.wait(4);
    const Ref<ReelCell> cell = machine().retCell(*multiplier);
    EXPECT_TRUE(cell->sprite->picture().name().ends_with("i_w.png")) << cell->sprite->picture().name();
    bool showsCash = false, showsMultiple = false;
    for (const Ref<Node>& child : cell->children()) {
        if (const Ref<Label> label = child.as<Label>(); label && label->isVisible())
            showsMultiple = label->text().starts_with("X");
        if (child.as<CashFace>() && child->isVisible()) showsCash = true;
    }
    EXPECT_TRUE(showsMultiple);
    EXPECT_FALSE(showsCash);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A record of a type that the machine has no game for opens nothing, and the spin goes on at once.
TEST_F(Voraz2Play, AGameTypeOutsideTheTableEndsTheSpin) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 7, "pays": 3}})"));
    game.spin();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
    EXPECT_FALSE(game.sees("node_start"));
    EXPECT_FALSE(game.sees("node_pt_start"));
}

// The classic footer takes the footer's place while the reels play, and gives it back with the prize.
TEST_F(Voraz2Play, TheClassicSlotPlaysUnderItsOwnFooter) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    EXPECT_FALSE(game.sees("classicFooter/averageBet"));
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(1.5);
    EXPECT_TRUE(game.sees("classicFooter/averageBet"));
    EXPECT_FALSE(ctl().footer->node->isVisible());
    game.playOut();
    EXPECT_FALSE(game.sees("classicFooter/averageBet"));
    EXPECT_TRUE(ctl().footer->node->isVisible());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Cut off after its first spin, the game plays only the two spins left, and pays the whole prize once.
TEST_F(Voraz2Play, TheClassicSlotResumesWithTheSpinsLeft) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.5);
    game.tap("Button_5");
    game.wait(0.4 + 0.3 + 4.5 + 0.5);
    const Value saved = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(saved["click_Index"].asInt(), 1);
    EXPECT_EQ(saved["items"].size(), 3);

    game.resumeSaved(kThemeId);
    game.waitFor("collect_btn", 60);
    const Value resumed = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(resumed["items"].size(), 2);
    EXPECT_TRUE(resumed["end_game"]);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The ladder covers the footer's bet with the badge and gives the player's bet back after its collect.
TEST_F(Voraz2Play, TheLadderCoversTheBetWhileItRuns) {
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
    for (int bear = 1; bear <= 3; ++bear) {
        game.tap(fmt::format("egg_{}/xiong", bear));
        game.wait(2);
    }
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_EQ(ctl().bet, 3);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Cut off after two climbs, the ladder comes back on level 3 with both arrows, under the badge, and pays the third
// level once. The player's bet comes back at its end, not the one that the machine was entered with again.
TEST_F(Voraz2Play, TheLadderResumesOnTheLevelAfterItsPicks) {
    game.enter(kThemeId);
    ctl().changeBet(3);
    game.wait(0.5);
    game.force("ladder");
    game.spin();
    game.waitFor("btn_start", 60);
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(1);
    for (int bear : {4, 9}) {
        game.tap(fmt::format("egg_{}/xiong", bear));
        game.wait(2);
    }
    EXPECT_EQ(game.db(fmt::format("bonus_game_data{}", kThemeId))["clicked_items"].asInts(), (List<int>{4, 9}));

    game.resumeSaved(kThemeId);
    game.waitFor("egg_4/jian", 60);
    game.wait(1);
    ASSERT_NE(ctl().bet, 3);
    EXPECT_TRUE(game.sees("egg_9/jian"));
    EXPECT_FALSE(game.sees("egg_1/jian"));
    EXPECT_TRUE(game.sees("averageBet"));
    const Coins prize = game.db(fmt::format("bonus_game_data{}", kThemeId))["price_list"][3].asInt64();
    game.tap("egg_1/xiong");
    game.waitFor("collect_btn", 60);
    EXPECT_EQ(game.text("node_pt_collect/coinsLabel"), "$" + FONTS::formatFull(prize));
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_EQ(ctl().bet, 3);
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// "collect" on the first bear: the bear stays half a second under its click clip, the others open 3 s after the
// tap, the level's label makes way for a celebration at 4.5 s and again at 6.2 s, the board goes at 9.2 s, and the
// collect page's label sparkles.
TEST_F(Voraz2Play, TheLaddersCollectFinaleKeepsItsTimes) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 2, "items": [2], "left_items": [1, 2, 1, 1, 2, 1, 2, 1, 1],
                        "price_list": ["2x", "4x", "6x", "10x", "20x", "50x", "100x"], "pays": "2x"}})"));
    game.spin();
    game.waitFor("btn_start", 60);
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(1);
    game.tap("egg_1/xiong");
    const Ref<Node> label = game.find("Panel_8/1_label");
    ASSERT_TRUE(label);
    double at = 0;
    const auto waitTill = [&](double time) {
        game.wait(time - at);
        at = time;
    };
    waitTill(0.3);
    EXPECT_TRUE(game.sees("egg_1/xiong"));
    EXPECT_FALSE(game.sees("egg_1/collect"));
    waitTill(0.7);
    EXPECT_TRUE(game.sees("egg_1/collect"));
    EXPECT_FALSE(game.sees("egg_1/xiong"));
    waitTill(2.9);
    EXPECT_FALSE(game.sees("egg_2/jian_grey"));
    waitTill(3.4);
    EXPECT_TRUE(game.sees("egg_2/jian_grey"));
    EXPECT_TRUE(game.sees("egg_3/collect_grey"));
    // The label is out for each celebration and back after it.
    for (const auto& [time, opacity] : {std::pair{4.4, 255}, {5.0, 0}, {6.15, 255}, {6.7, 0}, {7.9, 255}}) {
        waitTill(time);
        EXPECT_EQ(label->opacity(), opacity) << time;
    }
    waitTill(9.1);
    EXPECT_TRUE(game.sees("egg_1/collect"));
    EXPECT_FALSE(game.sees("node_pt_collect/collect_btn"));
    waitTill(9.6);
    EXPECT_TRUE(game.sees("node_pt_collect/collect_btn"));
    // The page opens at 9.4 s, and its label sparkles 0.9 s later.
    const Ref<Node> won = game.find("node_pt_collect/coinsLabel");
    ASSERT_TRUE(won);
    const auto sparkles = [&] {
        for (const Ref<Node>& child : won->children())
            if (child.as<Particles>()) return true;
        return false;
    };
    waitTill(10.2);
    EXPECT_FALSE(sparkles());
    waitTill(10.4);
    EXPECT_TRUE(sparkles());
    game.playOut();
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Six climbs reach the top: the others open 2 s later, the music stops at the first celebration 1 s after that,
// and the board goes 7.7 s after the top was reached, for the jackpot page under the grand title.
TEST_F(Voraz2Play, TheClimbToTheTopStopsTheMusicAtItsFinale) {
    game.enter(kThemeId);
    game.force("top_ladder");
    game.spin();
    game.waitFor("btn_start", 60);
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(1);
    for (int bear = 1; bear <= 5; ++bear) {
        game.tap(fmt::format("egg_{}/xiong", bear));
        game.wait(2);
    }
    game.tap("egg_6/xiong");
    // The top is reached as the sixth reveal ends.
    const double top = 1.5;
    game.wait(top + 1.9);
    EXPECT_FALSE(game.sees("egg_7/collect_grey"));
    EXPECT_TRUE(audio().currentMusic().ends_with("/s5.mp3")) << audio().currentMusic();
    game.wait(0.2);
    EXPECT_TRUE(game.sees("egg_7/collect_grey"));
    game.wait(0.8);
    EXPECT_TRUE(audio().currentMusic().ends_with("/s5.mp3")) << audio().currentMusic();
    game.wait(0.2);
    EXPECT_EQ(audio().currentMusic(), "");
    game.wait(7.6 - 3.1);
    EXPECT_FALSE(game.sees("node_collect_jackpot/collect_btn"));
    game.wait(0.5);
    EXPECT_TRUE(game.sees("node_collect_jackpot/collect_btn"));
    EXPECT_TRUE(game.sees("node_collect_jackpot/grand"));
    EXPECT_FALSE(game.sees("node_collect_jackpot/major"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Door free spins run under the badge and on the door strips, and end with the bet as it was.
TEST_F(Voraz2Play, DoorFreeSpinsCoverTheBetUntilTheyEnd) {
    game.enter(kThemeId);
    game.force("door_free_spins");
    game.spin();
    game.waitFor("node_start/btn_start", 60);
    game.wait(2);
    game.tap("node_start/btn_start");
    game.waitUntil([&] { return game.sees("averageBet"); }, 60);
    EXPECT_TRUE(game.sees("tb_shuzi"));
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_FALSE(game.sees("tb_shuzi"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Cut off in the midst of its respins, the cash respin plays on at the next entry and pays its total once.
TEST_F(Voraz2Play, ACutOffRespinPlaysOnAndPaysOnce) {
    game.enter(kThemeId);
    game.force("respin");
    game.spin();
    game.waitFor("tb_shuzi2", 60);
    game.wait(3);
    ASSERT_TRUE(game.db(fmt::format("respin_game_data_{}", kThemeId)));
    game.restart();
    game.enter(kThemeId);
    game.playOut();
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_TRUE(game.atRest());
}

// The candies that the respin takes up sound once a reel, on the trigger's board as on the respins' landings.
TEST_F(Voraz2Play, CandiesTakenUpInTheRespinSound) {
    game.enter(kThemeId);
    game.force("respin");
    game.spin();
    game.waitUntil([&] { return machine().isRespinning(); }, 60);
    game.waitUntil(
        [&] {
            return std::ranges::any_of(audio().playingEffects(),
                                       [](const std::string& path) { return path.ends_with("/w_lightninglink.mp3"); });
        },
        10);
}

// A full board under an unlocked grand opens the grand's page first, with what the held candies leave of the total.
TEST_F(Voraz2Play, AFullBoardPaysTheGrandFirst) {
    game.enter(kThemeId);
    // A grand of at most a billion shows in full.
    ctl().changeBet(ctl().getBetIndex(Bet::of(5000)));
    game.wait(0.5);
    const Coins total = ctl().getCurTotalBet();
    game.force("grand");
    game.spin();
    game.waitUntil([&] { return game.sees("node_collect_jackpot"); }, 120);
    EXPECT_TRUE(game.sees("node_collect_jackpot/Panel_11/grand"));
    EXPECT_FALSE(game.sees("node_collect_jackpot/Panel_11/major"));
    const Coins pool = game.received("batch_spin")["list"][1]["theme_jackpot_pool"][1].asInt64();
    EXPECT_EQ(game.text("node_collect_jackpot/Panel_11/coinsLabel"),
              "$" + FONTS::format(total * 1000 + pool, NumberStyle::Full));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
