/*
 * Checks one machine from its tables up to whole bonus rounds. Plain tests cover keys, wheel
 * angles and gift decks; rig tests cover the road, its map and the layering of the frame; harness
 * tests play the gift board, the small wheel and the respin board. The rounds force a server
 * result, spin, tap through the pages and compare the coins shown with the record. Several restart
 * halfway, since a bonus must resume from its record and be paid exactly once. The stage on the
 * road also decides whether a board's grand is locked.
 */
#include "Themes_free/RivozoVuRa/ThemeRivozoVuRa.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/RivozoVuRa/RespinTheme.h"
#include "Themes_free/RivozoVuRa/RivozoVuRa.h"
#include "Themes_free/RivozoVuRa/Wheels.h"
#include "Themes_free/features/GiftBoard.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace casino {
namespace {

using namespace rivozo_vu_ra;
using tools::json;

constexpr int kRivozo = 40058;

// Two scales meet between 13 and 14: key 9 is worth 1 and 13 is worth 5, while 14 is worth 10 and
// 23 is worth 100. From 24 on a key carries a tier and a multiple of 0.
TEST(RivozoVuRaTables, RespinKeysAreValuesUpTo23AndJackpotsFrom24) {
    const struct {
        int key, multiple;
        std::optional<rivozo_vu_ra::JackpotTier> tier;
    } cases[] = {{9, 1, {}},
                 {13, 5, {}},
                 {14, 10, {}},
                 {23, 100, {}},
                 {24, 0, rivozo_vu_ra::JackpotTier::Mini},
                 {25, 0, rivozo_vu_ra::JackpotTier::Minor},
                 {26, 0, rivozo_vu_ra::JackpotTier::Major}};
    for (const auto& [key, multiple, tier] : cases) {
        const std::optional<RespinWorth> worth = respinSymbolValue(key);
        ASSERT_TRUE(worth) << key;
        EXPECT_EQ(worth->multiple, multiple) << key;
        EXPECT_EQ(worth->tier, tier) << key;
    }
    // The keys just outside the range yield nothing at all, not a worth of zero.
    EXPECT_FALSE(respinSymbolValue(8));
    EXPECT_FALSE(respinSymbolValue(27));
}

// The second argument chooses the shape of the path: "spine" gives a folder with a file of that
// name, "lizi" a `.plist`, and none a `.png` straight in the pack.
TEST(RivozoVuRaTables, PathsStayInTheMachinesOwnPackAndBonusCoinsShortenPastABillion) {
    EXPECT_EQ(themeResPath("scatter", "spine"), "theme_resource/theme40058/spine/scatter/spine");
    EXPECT_EQ(themeResPath("shoe", "lizi"), "theme_resource/theme40058/lizi/shoe.plist");
    EXPECT_EQ(themeResPath("i_v"), "theme_resource/theme40058/i_v.png");
    // Exactly a billion is still written out; one coin more is shortened.
    EXPECT_EQ(formatBonusCoins(1'000'000'000), "1,000,000,000");
    EXPECT_NE(formatBonusCoins(1'000'000'001), "1,000,000,001");
}

// The big wheel rests six turns and half a sector on, less a sector for each step of the index; the small one turns
// forward from where it stands to its sector's rest angle.
TEST(RivozoVuRaTables, RollingBoardCellsDrawMostlyBlanksAndOnlyKeysAbove8Hold) {
    // The pairs sit on the edges of the bands: 500 still draws the blank 8 and 501 the first key
    // that holds, 554 still draws 24 and 555 draws 25.
    const std::pair<int, int> draws[] = {{1, 8},    {500, 8},  {501, 9},  {504, 9},  {505, 10}, {517, 13},
                                         {535, 19}, {544, 23}, {545, 24}, {554, 24}, {555, 25}, {561, 26}};
    for (const auto& [draw, key] : draws)
        EXPECT_EQ(drawFillKey(draw), key) << draw;
    // Neither the blank nor the bare symbol "j" carries a worth, so both come back empty.
    EXPECT_FALSE(parseJackpotKey(8));
    EXPECT_FALSE(parseJackpotKey("j"));
    const auto mini = parseJackpotKey(24);
    ASSERT_TRUE(mini);
    EXPECT_EQ(mini->first, Symbol("j"));
    EXPECT_EQ(mini->second.tier, JackpotTier::Mini);
    EXPECT_EQ(parseJackpotKey(23)->second.multiple, 100);
}

TEST(RivozoVuRaWheels, EachWheelTurnsForwardToTheRestAngleOfItsStop) {
    const PrizeWheel big(FreeGameWheelOz::look(), {});
    // Six turns are 2160 degrees and half a sector is 12, so index 0 rests at 2172. Each further
    // index takes off 24: 2148 for 1, and 2172 - 14 * 24 = 1836 for 14.
    const struct {
        int index;
        double turn;
    } stops[] = {{0, 2172}, {1, 2148}, {14, 1836}};
    // The index counts from 0, but `turnFrom` takes stops from 1, hence the added one.
    for (const auto& [index, turn] : stops)
        EXPECT_DOUBLE_EQ(big.turnFrom(0, index + 1), turn) << index;
    EXPECT_DOUBLE_EQ(std::fmod(big.turnFrom(0, 2), 360), 348);
    EXPECT_DOUBLE_EQ(std::fmod(big.turnFrom(0, 15), 360), 36);
}

TEST(RivozoVuRaGifts, EntriesPayTheirValueTimesTheBetOverTenAndTheClosingMarkGoes) {
    // 5 * 1000 / 10 = 500.
    EXPECT_DOUBLE_EQ(giftCoins({.kind = GiftKind::SmallArrow, .value = 5}, 1000), 500);
    EXPECT_EQ(giftKindOf(1), GiftKind::Hat);
    EXPECT_EQ(giftKindOf(2), GiftKind::SmallArrow);
    EXPECT_EQ(giftKindOf(3), GiftKind::BigArrow);

    Value record = json(R"({"items": [{"item_type": 2, "value": 5}, {"item_type": 2, "value": 1},
        {"item_type": 3, "value": 0}, {"item_type": 3, "value": 0}, {"item_type": 2, "value": 3},
        {"item_type": 3, "value": 0}]})");
    // The list of six ends on a big arrow, which goes. The second call finds a small arrow last
    // and takes nothing; the two big arrows further up stay in both cases.
    dropClosingMark(record);
    EXPECT_EQ(record["items"].size(), 5);
    // A real big arrow on the last line would be taken for the mark only when it is last.
    dropClosingMark(record);
    EXPECT_EQ(record["items"].size(), 5);

    // Picks come from `items` and the gifts nobody chose from `left_items`. Each list keeps its
    // own place, so the two kinds of call may be mixed in any order.
    GiftDeck deck(json(R"({"items": [{"item_type": 2, "value": 5}, {"item_type": 1, "value": 9}],
        "left_items": [{"item_type": 1, "value": 7}, {"item_type": 3, "value": 0}]})"));
    EXPECT_EQ(deck.nextOther().value, 7);
    EXPECT_EQ(deck.nextPick().kind, GiftKind::SmallArrow);
    EXPECT_EQ(deck.nextPick().kind, GiftKind::Hat);
    EXPECT_EQ(deck.nextOther().kind, GiftKind::BigArrow);
}

class RivozoVuRaRoad : public PlainMachineRig {
protected:
    void SetUp() override { open(kRivozo); }
    // The cast to a reference throws if another machine was opened, so a wrong setup cannot go
    // unnoticed.
    ThemeRivozoVuRa& machine() { return dynamic_cast<ThemeRivozoVuRa&>(*theme); }
};

TEST_F(RivozoVuRaRoad, AWalkToTheGoalArrivesAndAnyShorterOneStops) {
    RoadWalker& girl = machine().girl;
    // Half the road is 310 frames. 310 / 60 * 4 is about 20.67 s, and the delay of 1 s makes
    // 21.67.
    EXPECT_NEAR(girl.walk(0.5, 1), 1 + 310 / 60.0 * 4, 1e-9);
    // The frame reads 310 as soon as the walk is ordered, so it tells where the girl is going, not
    // where she is drawn at the moment.
    EXPECT_EQ(girl.currentFrame(), 310);
    // 30 s outlasts the whole walk, so this shows that she stays at a stop short of the goal.
    game.wait(30);
    EXPECT_EQ(girl.currentFrame(), 310);
    girl.walk(1, 0);
    game.wait(30);
    // At the city the girl starts again from the beginning.
    EXPECT_EQ(girl.currentFrame(), 0);
}

TEST_F(RivozoVuRaRoad, TheFrameLiesOverTheColumnsSoItsStageHidesTheCellsOutsideTheWindow) {
    const Ref<SpinLayer> reels = theme->spinLayer;
    // Both backdrops hang under one frame node, so whichever is visible gets the same place in the
    // order.
    const Ref<Node> backdrop = reels->descendant("bg"), freeBackdrop = reels->descendant("fsBg");
    const Ref<Node> frame = backdrop->parent();
    EXPECT_EQ(freeBackdrop->parent(), frame);
    EXPECT_EQ(frame->parent(), reels);
    // Above the cells, so that the frame covers those outside the window, but below the
    // animations, which it must not hide.
    EXPECT_GT(frame->zOrder(), reels->node->zOrder());
    EXPECT_LT(frame->zOrder(), reels->animateNode->zOrder());
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_FALSE(freeBackdrop->isVisible());
}

TEST_F(RivozoVuRaRoad, TheMapShowsTheStagesReachedAndClearsOnAFullRefreshToZero) {
    ProgressMap& map = machine().map;
    const Ref<Layout> layout = map.layout();
    // Stage 7 is the current one and carries the dot. Stages behind it have their star or
    // particle, while 8 and 10, still ahead, show nothing.
    map.freshLevel(7, true);
    EXPECT_TRUE(layout->descendant("node7")->child("dot")->isVisible());
    EXPECT_TRUE(layout->descendant("node3")->findChild("star"));
    EXPECT_TRUE(layout->descendant("node5")->findChild("particle"));
    EXPECT_FALSE(layout->descendant("node8")->child("dot")->isVisible());
    EXPECT_FALSE(layout->descendant("node10")->findChild("particle"));
    // The rank shown is left alone, also by a full refresh.
    layout->descendant("node7")->child("dot")->setVisible(false);
    // The dot was hidden by hand, so it would turn visible again if the same level were drawn a
    // second time.
    map.freshLevel(7, true);
    EXPECT_FALSE(layout->descendant("node7")->child("dot")->isVisible());

    // Level 0 is the start over: marks set for earlier stages have to be removed, not just left
    // without new ones.
    map.freshLevel(0, true);
    for (int stage : {1, 3, 7})
        EXPECT_FALSE(layout->descendant(fmt::format("node{}", stage))->findChild("star")) << stage;
    EXPECT_FALSE(layout->descendant("node5")->findChild("particle"));
    EXPECT_EQ(map.toNextLevel(20), 10);
    EXPECT_EQ(map.toNextLevel(3), 8);
}

TEST_F(RivozoVuRaRoad, TheMapClosesBySixtySecondsAfterItOpensAndAtOnceForASpin) {
    // `isShow` is true while the map is closed and false while it is open. The first `toggle`
    // opens it; it is still open at 59 s and has closed by itself at 61 s.
    ProgressMap& map = machine().map;
    EXPECT_TRUE(map.isShow());
    map.toggle();
    EXPECT_FALSE(map.isShow());
    game.wait(59);
    EXPECT_FALSE(map.isShow());
    game.wait(2);
    EXPECT_TRUE(map.isShow());
    map.toggle();
    // Closes an open map without waiting for the timer.
    map.closeForSpin();
    EXPECT_TRUE(map.isShow());
}

class RivozoVuRaTablet : public tools::GameTest {};

// The map is raised by the screen's offset as the frame is, and no more, so that a tablet shows it over the reels.
TEST_F(RivozoVuRaTablet, TheMapStandsWhereTheFrameDoes) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kRivozo);
    const auto machine = game.find("theme").as<ThemeRivozoVuRa>();
    const Ref<Node> frame = machine->spinLayer->descendant("bg")->parent();
    // Without an offset the two would agree even if only one of them were raised.
    EXPECT_GT(quor::winFixY(), 0);
    EXPECT_NEAR(machine->map.layout()->toWorld({}).y, frame->toWorld({}).y, 1e-6);
}

class RivozoVuRaBonus : public tools::GameTest {
protected:
    // The result is forced before the spin that fetches it. Its own win is 0, so the coins of a
    // round come from the bonus alone.
    void start(std::string_view bonus) {
        game.enter(kRivozo);
        game.force(json(fmt::format(R"({{"win": 0, "bonus": {}}})", bonus)));
        game.spin();
    }
};

// Gifts pay their value times the bet over ten: 5 gives 500, the big arrow nothing and 20 gives
// 2000, together the 2500 in `pays`. `items` holds the picks in the order they are made,
// `left_items` fills the jars left closed.
constexpr std::string_view kGifts = R"({"game_type": 2, "chosen_idx": 0, "bet": 1000, "theme_jackpot_pool": 500000,
    "items": [{"item_type": 2, "value": 5}, {"item_type": 3, "value": 0}, {"item_type": 1, "value": 20}],
    "left_items": [{"item_type": 1, "value": 10}, {"item_type": 2, "value": 5}, {"item_type": 3, "value": 0},
        {"item_type": 1, "value": 30}, {"item_type": 1, "value": 10}, {"item_type": 2, "value": 5},
        {"item_type": 3, "value": 0}, {"item_type": 1, "value": 30}, {"item_type": 1, "value": 15},
        {"item_type": 2, "value": 5}, {"item_type": 3, "value": 0}, {"item_type": 1, "value": 40},
        {"item_type": 2, "value": 5}, {"item_type": 3, "value": 0}, {"item_type": 1, "value": 50},
        {"item_type": 2, "value": 10}],
    "pays": 2500, "bonus_value": 2500})";

// The map that an advance opens stays under the gift board, so the two must stand alike for the board's frame to cover
// the map's: on a tablet, whose fit moves and shrinks the machine, the open map undoes that.
TEST_F(RivozoVuRaTablet, TheOpenMapStandsWhereTheGiftBoardDoes) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kRivozo);
    game.force(json(fmt::format(R"({{"win": 0, "bonus": {}}})", kGifts)));
    game.spin();
    game.waitFor("btn_start", 30);
    game.wait(2);
    game.tap("btn_start");
    game.wait(1);
    const auto machine = game.find("theme").as<ThemeRivozoVuRa>();
    const Ref<Node> map = machine->map.layout(), board = game.find("node_game_1")->parent();
    // The world length of one unit along x, which is the scale a node is drawn at.
    const auto unit = [](const Node& node) { return node.toWorld({1, 0}).x - node.toWorld({}).x; };
    // If the machine were not scaled against the scene, the open map would have nothing to undo
    // and the checks below would prove nothing.
    ASSERT_NE(unit(*machine), unit(*quor::scene()));
    EXPECT_NEAR(map->toWorld({}).x, board->toWorld({}).x, 1e-6);
    EXPECT_NEAR(map->toWorld({}).y, board->toWorld({}).y, 1e-6);
    EXPECT_NEAR(unit(*map), unit(*board), 1e-9);
}

TEST_F(RivozoVuRaBonus, TheGiftBoardResumesLineByLineWithTheSameContents) {
    start(kGifts);
    game.waitFor("btn_start", 30);
    game.wait(2);
    game.tap("btn_start");
    game.wait(3);
    // What lies under a gift depends on the order of the taps, not on its number: the first tap
    // yields the first entry of `items`, worth 500.
    game.tap("gift_3");
    game.wait(5);
    // The tapped gift is stored at once, which is what lets the board come back after the restart.
    EXPECT_EQ(game.db("bonus_game_data40058")["clicked_lines"], json("[3]"));
    EXPECT_EQ(game.text("label_total"), "500");

    game.restart();
    game.open(kRivozo);
    game.waitFor("saved", 30);
    game.tap("play");
    game.waitFor("label_total", 30);
    game.wait(3);
    // The pick comes back with its coins; line 2 is the one that opens.
    EXPECT_EQ(game.text("label_total"), "500");
    // The second entry is the big arrow, which pays nothing and leads on to the next line, where
    // `gift_12` gives the 2000 that end the game.
    game.tap("gift_8");
    game.wait(5);
    game.tap("gift_12");
    game.waitFor("btn_collect", 30);
    EXPECT_TRUE(game.db("bonus_game_data40058")["end_game"]);
    EXPECT_EQ(game.text("label_total"), "2,500");
    // Read after the game has ended but before the collect, so the 2500 are seen to arrive with
    // the tap on the button.
    const std::int64_t before = game.coins();
    game.wait(2);
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 2500);
    EXPECT_FALSE(game.sees("gift_1"));
}

// A list that ends on the spin-again sector would leave the wheel waiting for ever: the next press closes it.
TEST_F(RivozoVuRaBonus, ASmallWheelWhoseStopsRunOutClosesAndPaysTheRecord) {
    // The stops count from 1 and the values are hundredths: stop 4 is the 100, shown as X1, and
    // with a bet of 1000 it pays 1000. The seventh value, 50, reads X0.5.
    start(R"({"game_type": 1, "value_list": [200, 150, 300, 100, 500, 250, 50], "items": [4], "bet": 1000,
        "pays": 1000, "bonus_value": 1000})");
    game.waitFor("Button_1", 30);
    game.wait(3);
    EXPECT_EQ(game.text("lable_7"), "X0.5");
    game.tap("Button_1");
    game.wait(10);
    EXPECT_EQ(game.text("coins"), "X1");
    // The list held a single stop, so this press turns nothing and leads to the total.
    game.tap("Button_1");
    game.waitFor("btn_collect", 30);
    game.wait(2.5);
    EXPECT_EQ(game.text("lable1"), "1X1K = 1K");
    const std::int64_t before = game.coins();
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 1000);
    EXPECT_FALSE(game.sees("Button_1"));
}

class RivozoVuRaBoard : public tools::GameTest {
protected:
    // Both helpers start from the current scene each time, so they also hold after a restart has
    // replaced it.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static ThemeModel7& machine() { return *ctl().theme.as<ThemeModel7>(); }

    /// Taps each jackpot's page until the total's comes.
    void collectJackpots() {
        // Any number of jackpot pages may come, also none. A page that is still standing is simply
        // tapped again, and the loop ends on the button of the total.
        while (!game.sees("btn_collect")) {
            if (game.sees("btn_jackpot")) game.tap("btn_jackpot");
            game.waitUntil([&] { return game.sees("btn_jackpot") || game.sees("btn_collect"); }, 90);
        }
        // Gives the total's page time to settle before the caller taps its button.
        game.wait(2);
    }
};

// The board's top bar is raised by the screen's offset once, so that on a tablet it stands below the header.
TEST_F(RivozoVuRaBoard, OnATabletTheTopBarStandsBelowTheHeader) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kRivozo);
    game.force("cash_board");
    game.spin();
    game.waitFor("btn_start", 30);
    // The comparison says something only if the screen really has an offset to apply.
    ASSERT_GT(quor::winFixY(), 0);
    // The top edge of the bar may touch the lower edge of the header's sprite but not pass it.
    EXPECT_LE(game.find("topBar")->worldBox().top(), game.find("Header_Node/Sprite_1")->worldBox().y);
}

TEST_F(RivozoVuRaBoard, TheBoardWaitsForItsStartCoversTheBetAndPaysItsPrizeAsTheBonus) {
    game.enter(kRivozo);
    // Taken before the spin, because the board covers the bet with an average one until it is
    // over.
    const Coins bet = ctl().getCurTotalBet();
    game.force("cash_board");
    game.spin();
    game.waitFor("btn_start", 30);
    EXPECT_TRUE(game.sees("averageBet"));
    EXPECT_EQ(game.pref("THEME_RIVOZOVURA_BET").asInt(), ctl().bet);
    // The button works only once its face has opened.
    game.tap("btn_start");
    game.wait(4);
    // The button is still there 4 s after the first tap, so that tap came too early and was
    // ignored; the second one starts the respins.
    EXPECT_EQ(machine().respinState, RESPIN_STATE::PLAY);
    EXPECT_FALSE(machine().respinCount < 2);
    EXPECT_TRUE(game.sees("btn_start"));
    game.tap("btn_start");
    game.waitUntil([&] { return machine().respinState == RESPIN_STATE::RESET || !game.sees("btn_start"); }, 10);
    EXPECT_EQ(game.text("label_rs"), "3");

    collectJackpots();
    // Lists count from 1, so this is the first result of the reply.
    const Value bonus = game.received("batch_spin")["list"][1]["bonus_game"];
    EXPECT_EQ(game.text("label_collect"), "$" + amountText(bonus["bonus_value"].asInt64(), 10'000'000));
    const Coins before = game.coins();
    game.tap("btn_collect");
    game.wait(5);
    const Value collects = game.sent("collect_bonus_game_coins");
    // The count comes first, both because the prize may be claimed only once and because the entry
    // is indexed below.
    ASSERT_EQ(collects.size(), 1);
    EXPECT_EQ(collects[1]["bonus_game_id"], bonus["bonus_game_id"]);
    EXPECT_EQ(collects[1]["bonus_game_coins"], bonus["bonus_value"]);
    EXPECT_EQ(game.coins(), before + bonus["bonus_value"].asInt64());
    // The coins on screen and those of the account must agree, or the prize was added on one side
    // only.
    EXPECT_EQ(game.account().coins(), game.coins());
    // The player's own bet and reels are back.
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_FALSE(game.sees("respinTheme"));
    EXPECT_EQ(ctl().getCurTotalBet(), bet);
    // The board's own layout is gone and the machine has its five rows again.
    EXPECT_EQ(machine().row, 5);
}

TEST_F(RivozoVuRaBoard, ABoardCutOffByAKillIsPlayedOnFromItsRecordAndPaidOnce) {
    game.enter(kRivozo);
    // Both are read before the spin, as the sum at the end starts from them.
    const Coins before = game.coins(), bet = ctl().getCurTotalBet();
    game.force("cash_board");
    game.spin();
    game.waitFor("btn_start", 30);
    game.wait(1);
    game.tap("btn_start");
    // Stops in the middle of the respins, when part of the board is already played.
    game.waitUntil([&] { return machine().respinCount == 1; }, 60);
    // Kept before the restart, so that what is paid later can be compared with what was first
    // promised.
    const Value bonus = game.received("batch_spin")["list"][1]["bonus_game"];
    const Coins won = game.received("batch_spin")["list"][1]["total_win"].asInt64();

    game.restart();
    game.open(kRivozo);
    game.waitUntil([&] { return machine().isRespinning(); }, 30);
    EXPECT_TRUE(game.sees("respinTheme"));
    collectJackpots();
    game.tap("btn_collect");
    game.wait(5);
    EXPECT_EQ(game.sent("collect_bonus_game_coins")[1]["bonus_game_id"], bonus["bonus_game_id"]);
    // The whole account of the round: the bet once off, the spin's own win and the bonus once on.
    // A second payment after the restart would show here.
    EXPECT_EQ(game.coins(), before - bet + won + bonus["bonus_value"].asInt64());
    EXPECT_EQ(game.account().coins(), game.coins());

    // Nothing is owed any more: the next entry plays nothing again.
    game.restart();
    game.enter(kRivozo);
    EXPECT_FALSE(game.sees("respinTheme"));
    EXPECT_EQ(game.account().coins(), game.coins());
}

// A board resumed after a restart in its start or its respins plays its own music, and the base game's does not start
// over it. One cut off in its collect shows its total under the base game's music, since its respins are over.
TEST_F(RivozoVuRaBoard, AResumedBoardPlaysItsOwnMusicAlone) {
    enum class Stage { StartFace, Respins, Collect };
    for (const Stage stage : {Stage::StartFace, Stage::Respins, Stage::Collect}) {
        SCOPED_TRACE(static_cast<int>(stage));
        game.enter(kRivozo);
        game.force("cash_board");
        game.spin();
        game.waitFor("btn_start", 30);
        // The first stage restarts with the start button still untouched; the other two go into
        // the respins first.
        if (stage != Stage::StartFace) {
            game.wait(1);
            game.tap("btn_start");
            game.waitUntil([&] { return machine().respinCount == 1; }, 60);
        }
        if (stage == Stage::Collect)
            game.waitUntil([&] { return game.sees("btn_jackpot") || game.sees("btn_collect"); }, 120);

        game.restart();
        game.open(kRivozo);
        // A board cut off in its collect may come back straight at its total, without respinning,
        // so either sign will do.
        game.waitUntil([&] { return machine().isRespinning() || game.sees("btn_collect"); }, 30);
        // Leaves time for a second piece of music to start, if one wrongly would.
        game.wait(4);
        const std::string own = machine().getPic("audio/s6.mp3"), base = machine().getPic("audio/s4.mp3");
        EXPECT_EQ(audio().currentMusic(), stage == Stage::Collect ? base : own);
        // The board is played to its end in each round, so that no unpaid bonus is resumed when
        // the next stage enters.
        collectJackpots();
        game.tap("btn_collect");
        game.wait(5);
        game.leave();
    }
}

TEST_F(RivozoVuRaBoard, AFullBoardFromTheLastStageCollectsTheGrandFirstAndClearsTheMap) {
    // Set before the machine is entered. One stage below the last, so the advance of this spin
    // reaches 20.
    game.account().state("machines").table("40058").table("road").set("rank", 19);
    game.enter(kRivozo);
    game.force("cash_board_full");
    game.spin();
    game.waitFor("btn_start", 40);
    // `btn_grand` is the lock over the grand, and from the last stage it must not be there.
    EXPECT_FALSE(game.sees("btn_grand"));
    game.wait(1);
    game.tap("btn_start");
    game.waitFor("btn_jackpot", 150);
    const auto& rivozo = dynamic_cast<ThemeRivozoVuRa&>(machine());
    EXPECT_EQ(rivozo.map.level(), 20);
    // What the held symbols leave of the prize is the grand's.
    const Value bonus = game.received("batch_spin")["list"][1]["bonus_game"];
    // The board is full with 15 symbols. If the prize were 900 and they held 600, the grand's page
    // would have to show 300.
    Coins held = 0;
    for (const HeldSymbol& symbol : rivozo.anotherTheme.held())
        held += symbol.coin;
    EXPECT_EQ(rivozo.anotherTheme.held().size(), 15);
    EXPECT_TRUE(game.sees("title_grand"));
    EXPECT_EQ(game.text("label_jackpot"), "$" + amountText(bonus["bonus_value"].asInt64() - held, 10'000'000));
    collectJackpots();
    game.tap("btn_collect");
    game.wait(5);
    // The map goes back to the start only once the bonus is collected; before that it stood at 20.
    EXPECT_EQ(rivozo.map.level(), 0);
    EXPECT_EQ(game.account().coins(), game.coins());
}

// The grand lock does not keep a full board's grand back: what the prize leaves over the held coins is paid as the
// grand from any stage, so that the footer reaches the prize.
TEST_F(RivozoVuRaBoard, AFullBoardFromAnotherStageStillCollectsWhatIsLeftAsTheGrand) {
    game.account().state("machines").table("40058").table("road").set("rank", 19);
    // Changes the reply on its way to the client: a frame carries its command in field 1 and its
    // data in field 2. Only results with a bonus get the lower rank, so the client believes the
    // board came from stage 7.
    game.link().tamper = [](const Value& frame) {
        if (frame[1] != "batch_spin") return;
        for (const Value& result : frame[2]["list"])
            if (result["bonus_game"]) result["theme_data"].set("rank", 7);
    };
    game.enter(kRivozo);
    game.force("cash_board_full");
    game.spin();
    game.waitFor("btn_start", 40);
    // Taken off once the board is there, so that later replies pass unchanged.
    game.link().tamper = nullptr;
    const auto& rivozo = dynamic_cast<ThemeRivozoVuRa&>(machine());
    // Confirms that the changed rank took effect; otherwise this would repeat the case of the last
    // stage.
    ASSERT_FALSE(rivozo.isResetMap);
    EXPECT_TRUE(game.sees("btn_grand"));
    game.wait(1);
    game.tap("btn_start");
    game.waitFor("btn_jackpot", 150);
    const Value bonus = game.received("batch_spin")["list"][1]["bonus_game"];
    Coins held = 0;
    for (const HeldSymbol& symbol : rivozo.anotherTheme.held())
        held += symbol.coin;
    ASSERT_EQ(rivozo.anotherTheme.held().size(), 15);
    // Something has to be left over, or there would be no grand to show.
    ASSERT_GT(bonus["bonus_value"].asInt64(), held);
    EXPECT_TRUE(game.sees("title_grand"));
    EXPECT_EQ(game.text("label_jackpot"), "$" + amountText(bonus["bonus_value"].asInt64() - held, 10'000'000));
    collectJackpots();
    game.tap("btn_collect");
    game.wait(5);
    EXPECT_EQ(game.account().coins(), game.coins());
}

// The last stage's mark belongs to the bonus that came from it, not to a board that comes later.
TEST_F(RivozoVuRaBoard, AWheelFromTheLastStageLeavesTheNextBoardsGrandLocked) {
    game.account().state("machines").table("40058").table("road").set("rank", 19);
    game.enter(kRivozo);
    // The advance from 19 reaches the last stage with a wheel instead of a board, so the mark is
    // set by a bonus that has no grand to unlock.
    game.force("small_wheel_once");
    game.spin();
    game.waitFor("Button_1", 30);
    game.wait(3);
    game.tap("Button_1");
    game.waitFor("btn_collect", 30);
    game.wait(2.5);
    game.tap("btn_collect");
    game.wait(4);

    game.force("cash_board");
    game.spin();
    game.waitFor("btn_start", 40);
    const auto& rivozo = dynamic_cast<ThemeRivozoVuRa&>(machine());
    // The wheel's collect took the map back to 0 and the board's own advance makes it 1, so the
    // lock must be shown again.
    EXPECT_EQ(rivozo.map.level(), 1);
    EXPECT_FALSE(rivozo.isResetMap);
    EXPECT_TRUE(game.sees("btn_grand"));
}

}
}
