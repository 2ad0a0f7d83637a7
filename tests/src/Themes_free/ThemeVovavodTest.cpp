/*
 * Checks the machine from its plain rules up to whole bonus games. The first tests compare tables,
 * wheel angles and zone rows with fixed numbers and need no running game; a second group opens the
 * machine and drives its map, jackpot label, tip and coin bar directly. The bonus tests force a
 * server record onto a spin, tap through the game, and compare the coins shown and paid with that
 * record. The waits there are paced to the animations, so a changed duration in the machine shifts
 * the taps and checks after it.
 */
#include "Themes_free/Vovavod/ThemeVovavod.h"
#include "Controllers/Header/HeaderControl.h"
#include "Themes_free/Vovavod/GiftBoard.h"
#include "Themes_free/Vovavod/Vovavod.h"
#include "Themes_free/Vovavod/Wheels.h"
#include "UI/Header/Header.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace casino {
namespace {

using namespace vovavod;
using tools::json;

// A stage begins on the very count that was the threshold of the one before: 3 coins are stage 1
// with 4 to reach, 4 coins are already stage 2 with 7 to reach. The last stage has no next one, so
// its threshold stays 15 for 15 coins and beyond.
TEST(VovavodTables, TheCoinBarStagesFollowTheirThresholds) {
    const struct {
        int coins, stage, threshold;
    } cases[] = {{0, 1, 4},   {3, 1, 4},   {4, 2, 7},   {6, 2, 7},   {7, 3, 13},
                 {12, 3, 13}, {13, 4, 15}, {14, 4, 15}, {15, 5, 15}, {20, 5, 15}};
    for (const auto& [coins, stage, threshold] : cases) {
        EXPECT_EQ(getValueByCount(coins).stage, stage) << coins;
        EXPECT_EQ(getValueByCount(coins).threshold, threshold) << coins;
    }
}

TEST(VovavodTables, PathsPagesFillAndTexts) {
    EXPECT_EQ(getVovavodPath("scatter", "spine"), "theme_resource/theme40071/spine/scatter/spine");
    EXPECT_EQ(getVovavodPath("s1_fly", "lizi"), "theme_resource/theme40071/lizi/s1_fly.plist");
    EXPECT_EQ(getVovavodPath("i_c"), "theme_resource/theme40071/i_c.png");
    EXPECT_EQ(formatVovavodCoins(1'000'000'000), "1,000,000,000");
    EXPECT_NE(formatVovavodCoins(1'000'000'001), "1,000,000,001");
    // Five steps make a page, and step 0 counts to the first: step 37 has (37 - 1) / 5 = 7 whole
    // pages before it, so it is on page 8.
    for (const auto& [step, page] : {std::pair{0, 1}, {1, 1}, {5, 1}, {6, 2}, {7, 2}, {37, 8}, {99, 20}, {100, 20}})
        EXPECT_EQ(pageOfStep(step), page) << step;
    EXPECT_TRUE(isMilestone(4));
    EXPECT_TRUE(isMilestone(99));
    EXPECT_FALSE(isMilestone(5));
    EXPECT_DOUBLE_EQ(fillX(0), -410);
    EXPECT_DOUBLE_EQ(fillX(1.4), 516);
    EXPECT_EQ(buffVariant(1), 1);
    EXPECT_EQ(buffVariant(2), 3);
    EXPECT_EQ(buffVariant(3), 2);
    EXPECT_EQ(sectorText(999), "999");
    EXPECT_NE(sectorText(1000), "1,000");
}

TEST(VovavodTables, ThreeWheelLabelsByType) {
    const struct {
        int type;
        std::optional<std::string> text;
    } cases[] = {{1, std::nullopt}, {2, "2.5K"},  {3, "2.5K"}, {4, std::nullopt},
                 {5, "2.5KZ"},      {6, "2.5KJ"}, {7, "2.5KF"}};
    for (const auto& [type, text] : cases)
        EXPECT_EQ(threeWheelLabel(type, 2500), text) << type;
}

// Each wheel rests at five turns less the arc of the first half of its stop, whatever its start offset.
TEST(VovavodWheels, ThreeWheelsRestAtFiveTurnsLessHalfTheirStop) {
    for (const auto& [index, sectors] : {std::pair{1, 12}, {2, 10}, {3, 8}}) {
        const ThreeWheelSpec spec{.index = index};
        PrizeWheel wheel(ThreeWheelVovavod::look(spec, sectors), {});
        const double offset = ThreeWheelVovavod::startOffset(index, sectors, 2);
        wheel.setOffset(offset);
        const double sector = 360.0 / sectors;
        // The first and the last stop bound the range. With 12 sectors of 30 degrees, stop 1 gives
        // 1800 - 15 = 1785 and stop 12 gives 1800 - 345 = 1455; the start offset is taken off
        // because the turn from angle 0 includes it.
        for (int stop : {1, sectors})
            EXPECT_DOUBLE_EQ(wheel.turnFrom(0, stop) - offset, 1800 - sector * (stop - 0.5)) << index << " " << stop;
    }
    EXPECT_DOUBLE_EQ(ThreeWheelVovavod::startOffset(1, 12, 3), 360);
    EXPECT_DOUBLE_EQ(ThreeWheelVovavod::startOffset(3, 8, 3), 3 * 45 + 8);
    // Wheel 1 runs at half speed.
    EXPECT_NEAR(PrizeWheel(ThreeWheelVovavod::look({.index = 1, .timeScale = 2}, 12), {}).spinSeconds(), 18.2, 1e-9);
    EXPECT_NEAR(PrizeWheel(ThreeWheelVovavod::look({.index = 2}, 10), {}).spinSeconds(), 9.1, 1e-9);
    // The prize wheel turns by 2159 - c and creeps one degree more.
    const PrizeWheel prize(GameWheelVovavod::look(), {});
    // Stop 3 lies 97.5 degrees in, so the turn is 2159 - 97.5 = 2061.5 and the last degree brings
    // it to 2062.5.
    EXPECT_DOUBLE_EQ(prize.turnFrom(0, 3), 2160 - 97.5);
    EXPECT_DOUBLE_EQ(prize.spinSeconds(), 7);
}

TEST(VovavodBoard, ZoneScrollsAndWaitsFollowTheZoneBuff) {
    // For zones 2 to 5 the extra scroll comes three rows before the bottom, as 27 and 30 for zone
    // 5; zone 0 is the exception with 30 and 35. From row 1 there are bottom - 1 rows left, and
    // none from the bottom itself.
    const struct {
        int zone, bottom, belowAtRowOne, extraScrollRow;
    } zones[] = {{0, 35, 34, 30}, {2, 33, 32, 30}, {3, 32, 31, 29}, {4, 31, 30, 28}, {5, 30, 29, 27}};
    for (const auto& [zone, bottom, below, extra] : zones) {
        EXPECT_EQ(zoneBottom(zone), bottom) << zone;
        EXPECT_EQ(rowsBelowZone(zone, 1), below) << zone;
        EXPECT_EQ(rowsBelowZone(zone, bottom), 0) << zone;
        EXPECT_TRUE(scrollsAfter(zone, extra)) << zone;
    }
    // Each of these rows is the extra scroll of another zone: 29 belongs to zone 3, 28 to zone 4,
    // 30 to zones 0 and 2. The checks fail if the rule stops looking at the zone.
    EXPECT_FALSE(scrollsAfter(0, 29));
    EXPECT_FALSE(scrollsAfter(5, 28));
    EXPECT_FALSE(scrollsAfter(3, 30));
    for (int row : {1, 6, 11, 31})
        EXPECT_TRUE(scrollsAfter(0, row)) << row;
    // Two rows short of 35 cost two seconds more, yet row 12 waits 6 seconds and not the 25.5 that
    // a second a row would give.
    EXPECT_DOUBLE_EQ(collectDelay(35), 2.5);
    EXPECT_DOUBLE_EQ(collectDelay(33), 4.5);
    EXPECT_DOUBLE_EQ(collectDelay(12), 6);
    for (const auto& [type, seconds] : {std::pair{1, 2.3}, {2, 2.3}, {3, 1.3}, {4, 4.6}, {5, 7.0}, {6, 7.0}})
        EXPECT_DOUBLE_EQ(revealTime(type), seconds) << type;
    EXPECT_EQ(stoneText(999), "$999");
    // Thousands are cut, not rounded: 1999 shows as $1K and not as $2K.
    EXPECT_EQ(stoneText(1999), "$1K");
}

class VovavodMachine : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }
    ThemeVovavod& machine() { return dynamic_cast<ThemeVovavod&>(*theme); }
};

TEST_F(VovavodMachine, TheMapMarksReachedStagesAndAdvancesOnItsOwnTimes) {
    StageMap& map = machine().map;
    game.wait(0.3);
    map.initByStep(7);
    EXPECT_TRUE(map.stage(7)->descendant("huo")->isVisible());
    EXPECT_FALSE(map.stage(7)->descendant("x_huoba1")->isVisible());
    EXPECT_TRUE(map.stage(4)->descendant("duigou")->isVisible());
    EXPECT_FALSE(map.stage(8)->descendant("huo")->isVisible());
    EXPECT_TRUE(map.stage(8)->descendant("x_huoba1")->isVisible());

    EXPECT_FALSE(map.isMoving());
    map.toNextStep();
    EXPECT_EQ(map.curStep(), 8);
    EXPECT_EQ(map.curPage(), 2);
    EXPECT_FALSE(map.isCanTouch());
    game.wait(1.7);
    EXPECT_FALSE(map.stage(8)->descendant("x_huoba1")->isVisible());
    game.wait(6.2);
    EXPECT_TRUE(map.isCanTouch());
    EXPECT_FALSE(map.isShow());

    // The pages: none before the first nor past the last, and none while one slides.
    EXPECT_EQ(map.toPageByIndex(1), 0);
    EXPECT_EQ(map.toPrePage(), 0);
    EXPECT_EQ(map.toPageByIndex(22), 0);
    // A page turn returns the seconds of its slide, and 0 when it is refused. The second call
    // comes while the first slide of 0.6 seconds still runs, so it adds no further turn.
    EXPECT_DOUBLE_EQ(map.toNextPage(), 0.6);
    EXPECT_EQ(map.toNextPage(), 0);
    game.wait(1);
    EXPECT_EQ(map.curPage(), 2);
}

TEST_F(VovavodMachine, TheMapJackpotCountsUpAndShowsALowerAmountAtOnce) {
    MapJackpot& jackpot = machine().map.jackpotLabel;
    jackpot.rollByValue(1'000, false);
    EXPECT_EQ(jackpot.label()->text(), "$1,000");
    // The flag asks for a count-up, which is still under way after 150 seconds. The later call
    // with 500 sets it too, but that amount is lower than the one shown, so it appears at once.
    jackpot.rollByValue(2'000'000, true);
    game.wait(150);
    const std::string halfway = jackpot.label()->text();
    EXPECT_NE(halfway, "$1,000");
    EXPECT_NE(halfway, "$2,000,000");
    jackpot.rollByValue(500, true);
    EXPECT_EQ(jackpot.label()->text(), "$500");
}

// The tip that leaves by itself counts as out until it has gone, so a tap then sends it away at once.
TEST_F(VovavodMachine, TheFeatureTipLeavingByItselfStillAnswersATap) {
    // After 12 seconds no tip counts as out, so the first tap brings it out. Nine seconds after
    // that it still counts, hence the second tap dismisses it rather than opening it anew.
    game.wait(12);
    EXPECT_FALSE(machine().isJackpotShow());
    machine().clickFunc();
    EXPECT_TRUE(machine().isJackpotShow());
    game.wait(9);
    EXPECT_TRUE(machine().isJackpotShow());
    machine().clickFunc();
    EXPECT_FALSE(machine().isJackpotShow());
    game.wait(1);
    machine().clickFunc();
    EXPECT_TRUE(machine().isJackpotShow());
}

TEST_F(VovavodMachine, TheCoinBarUpgradesLowSymbolsStageByStage) {
    CoinBar& bar = machine().fsBar;
    bar.initByCount(8);
    EXPECT_EQ(bar.curIndex, 3);
    bar.freshStatusByCount(15);
    EXPECT_EQ(bar.curIndex, 5);
    bar.initByCount(3);
    EXPECT_EQ(bar.curIndex, 1);
    bar.freshStatusByCount(4);
    EXPECT_EQ(bar.curIndex, 2);
}

class VovavodBonus : public tools::GameTest {
protected:
    // The record must be forced before the spin that is to carry it. The doubled braces are
    // literal ones for fmt, and the single pair takes the bonus text as it is.
    void start(std::string_view bonus) {
        game.enter(kThemeId);
        game.force(json(fmt::format(R"({{"win": 0, "bonus": {}}})", bonus)));
        game.spin();
    }
};

// One list of sectors for each wheel, and one entry in "items" for each wheel that spins; here
// wheel 1 alone, at its first sector. That sector is worth 100 while the record pays 5000, so a
// game that added up its sectors would not pass.
constexpr std::string_view kThreeWheels = R"({"game_type": 2,
    "value_list": [[{"item_type": 3, "item_value": 100}, {"item_type": 4, "item_value": 0}, {"item_type": 2, "item_value": 300},
                    {"item_type": 5, "item_value": 1500}],
                   [{"item_type": 3, "item_value": 200}, {"item_type": 4, "item_value": 0}, {"item_type": 3, "item_value": 400},
                    {"item_type": 6, "item_value": 2500}],
                   [{"item_type": 3, "item_value": 900}, {"item_type": 4, "item_value": 0}, {"item_type": 7, "item_value": 700},
                    {"item_type": 1, "item_value": 0}]],
    "items": [1], "middle_jackpot_pool": 100000, "pays": 5000, "bonus_value": 5000})";

TEST_F(VovavodBonus, OneStopSpinsOnlyTheFirstWheelAndPaysTheRecord) {
    start(kThreeWheels);
    game.waitFor("btn_start", 30);
    EXPECT_TRUE(game.db("bonus_game_data40071")["end_game"]);
    game.wait(2);
    game.tap("btn_start");
    game.wait(7);
    game.tap("clickArea");
    game.wait(1);
    EXPECT_GT(game.find("zhuanpan_1")->rotation(), 0);
    game.wait(19);
    game.waitFor("btn_collect", 10);
    EXPECT_EQ(game.text("coins"), "$5,000");
    const std::int64_t before = game.coins();
    game.wait(1.5);
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 5000);
    EXPECT_FALSE(game.sees("clickArea"));
}

// The header's balance stays drawn above the prize wheel, whose sectors show small amounts in full.
TEST_F(VovavodBonus, ThePrizeWheelStopsOnItsSectorUnderTheHeaderAndPays) {
    start(R"({"game_type": 1, "value_list": [{"item_value": 500}, {"item_value": 2500}, {"item_value": 800},
        {"item_value": 1200}, {"item_value": 1500}, {"item_value": 999}, {"item_value": 5000}], "items": 2,
        "pays": 5000, "bonus_value": 5000})");
    game.waitFor("btn_start", 30);
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(2.5);
    EXPECT_EQ(game.text("label_6"), "999");
    EXPECT_EQ(game.text("label_2"), "2.5K");
    const Ref<Node> header = HeaderControl::getInstance().header;
    // A z order counts only among children of one parent, so the walk goes up from the wheel to
    // the ancestor that is the header's sibling. With no such ancestor it ends on null, and the
    // assertion below stops the test.
    Ref<Node> wheel = game.find("zp_zhuanpan");
    while (wheel && wheel->parent() != header->parent())
        wheel = wheel->parent();
    ASSERT_TRUE(wheel);
    EXPECT_GT(header->zOrder(), wheel->zOrder());
    game.tap("Button_1");
    game.wait(7.2);
    // Stop 2 lies 42.5 degrees in: the wheel ends at 2160 - 42.5 = 2117.5, which is 317.5 after
    // five whole turns.
    EXPECT_NEAR(std::fmod(game.find("zp_zhuanpan")->rotation(), 360), 360 - 42.5, 0.01);
    game.waitFor("btn_collect", 10);
    EXPECT_EQ(game.text("coins"), "$5,000");
    const std::int64_t before = game.coins();
    game.wait(1.1);
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 5000);
    EXPECT_FALSE(game.sees("zp_zhuanpan"));
}

// An empty list of stops ends the game at the first tap, with the collect dialog and the record's prize.
TEST_F(VovavodBonus, NoStopsOpenTheCollectAtTheFirstTap) {
    start(
        R"({"game_type": 2, "value_list": [[{"item_type": 3, "item_value": 100}], [{"item_type": 3, "item_value": 100}],
        [{"item_type": 3, "item_value": 100}]], "items": [], "middle_jackpot_pool": 1000, "pays": 700, "bonus_value": 700})");
    game.waitFor("btn_start", 30);
    game.wait(2);
    game.tap("btn_start");
    game.wait(7);
    game.tap("clickArea");
    game.waitFor("btn_collect", 5);
    EXPECT_EQ(game.text("coins"), "$700");
}

// The record is stored as ended, so a restart pays the server's coins and plays nothing again.
TEST_F(VovavodBonus, ARestartInsideTheWheelPaysWithoutAResume) {
    start(R"({"game_type": 1, "value_list": [{"item_value": 500}, {"item_value": 2500}, {"item_value": 800},
        {"item_value": 1200}, {"item_value": 1500}, {"item_value": 999}, {"item_value": 5000}], "items": 7,
        "pays": 5000, "bonus_value": 5000})");
    game.waitFor("btn_start", 30);
    EXPECT_TRUE(game.db("bonus_game_data40071")["end_game"]);
    game.restart();
    game.enter(kThemeId);
    EXPECT_FALSE(game.sees("btn_start"));
    EXPECT_EQ(game.coins(), game.account().coins());
    // Exactly one message shows that the prize was neither lost nor asked for twice across the
    // restart.
    EXPECT_EQ(game.sent("collect_bonus_game_coins").size(), 1);
}

// An ice board of `rows` empty picks, each row's other stones empty too.
std::string emptyClimb(int rows, std::int64_t prize) {
    // With 0 rows the first loop adds nothing and "items" is an empty list. "left_items" covers
    // the whole board whatever the argument, five stones a row, so with more picks than rows the
    // two lists differ in length.
    std::string items, left;
    for (int row = 1; row <= rows; ++row)
        items += std::string(row > 1 ? "," : "") + R"({"item_type": 3, "item_value": 0})";
    for (int row = 1; row <= kStoneRows; ++row)
        left += std::string(row > 1 ? "," : "") +
                fmt::format("[{0},{0},{0},{0},{0}]", R"({"item_type": 3, "item_value": 0})");
    return fmt::format(R"({{"game_type": 3, "buff_list": [0, 0, 0], "items": [{}], "left_items": [{}],
        "theme_jackpot_pool": 100000, "init_jackpot_pool": 5000, "pays": {}, "bonus_value": {}}})",
                       items, left, prize, prize);
}

// Climbs every row of the record, then collects and checks that the prize is paid and the board gone.
class VovavodIceClimb : public VovavodBonus {
protected:
    void climbAndCollect(int rows) {
        start(emptyClimb(rows, 700));
        game.waitFor("node_start", 40);
        game.wait(4.5 + 22.5);
        // The taps stop at the rows the board has, even when the record holds one pick more. Each
        // row is tapped on two stones with no wait between, though the record has a single pick
        // for it.
        for (int row = 1; row <= std::min(rows, kStoneRows); ++row) {
            for (int stone : {1, 3})
                game.tap(fmt::format("stone_panel/{}/{}/bing", row, stone));
            game.wait(3.7);
        }
        game.waitFor("btn_collect", 12);
        EXPECT_EQ(game.text("coins"), "$700");
        const std::int64_t before = game.coins();
        game.wait(1.5);
        game.tap("btn_collect");
        game.wait(6);
        EXPECT_EQ(game.coins(), before + 700);
        EXPECT_FALSE(game.sees("stone_panel"));
    }
};

// A record without picks has nothing to climb: the rows show and the collect pays.
TEST_F(VovavodIceClimb, NoPicksGoStraightToTheCollect) {
    climbAndCollect(0);
}

// A record that climbs past the top row stops at row 35 and pays.
TEST_F(VovavodIceClimb, MorePicksThanRowsStopAtTheTop) {
    climbAndCollect(kStoneRows + 1);
}

// The board is stored as ended before it shows; the climb pays the record, and the map starts again with no buffs.
TEST_F(VovavodBonus, TheIceBoardClimbsItsRowsPaysAndSendsTheMapBack) {
    game.enter(kThemeId);
    game.force("ice_board");
    game.spin();
    game.waitFor("node_start", 40);
    EXPECT_TRUE(game.db("bonus_game_data40071")["end_game"]);
    game.wait(4.5 + 22.5);
    EXPECT_EQ(game.text("label_buff2"), "X-1");
    for (int row = 1; row <= 7; ++row) {
        for (int stone : {1, 3})
            game.tap(fmt::format("stone_panel/{}/{}/bing", row, stone));
        game.wait(row == 5 ? 9 : 7.9);
    }
    EXPECT_EQ(game.text("label_tw"), "$23,500");
    EXPECT_EQ(game.text("label_buff3"), "X0");
    game.waitFor("btn_collect", 10);
    const std::int64_t before = game.coins();
    game.wait(1.5);
    game.tap("btn_collect");
    game.wait(6);
    EXPECT_EQ(game.coins(), before + 23'500);
    EXPECT_FALSE(game.sees("stone_panel"));
    EXPECT_EQ(game.find("label_select").as<platform::Label>()->text(), "X0");
    EXPECT_FALSE(game.find("stage1")->child("duigou")->isVisible());
}

// On a phone, a wide phone and a tablet, the ice board stands whole between the footer and the header.
class VovavodIceBoardPlace : public tools::GameTest, public testing::WithParamInterface<int> {};

TEST_P(VovavodIceBoardPlace, TheBoardStandsWholeBetweenTheFooterAndTheHeader) {
    // Case 0 keeps the harness's own frame, 1 is the wide phone and 2 the tablet. The options are
    // set before the entry, so that the scene is built with them.
    if (GetParam() > 0) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = GetParam() == 1 ? Size{2340, 1080} : Size{1024, 768};
        game.options.tablet = GetParam() == 2;
    }
    game.enter(kThemeId);
    game.force("ice_board");
    game.spin();
    game.waitFor("node_start", 40);
    game.wait(4.5 + 22.5);
    // The footer's bar is 75 high, the header's 44.
    const double footerTop = 75, headerBottom = quor::winSize().height - 44;
    for (const char* panel : {"stones_bg", "status_bg"}) {
        SCOPED_TRACE(panel);
        // Heights grow upward from the bottom of the window: y is the panel's lower edge, held
        // against the footer, and top() its upper edge, held against the header.
        const Rect box = game.find(panel)->worldBox();
        EXPECT_GE(box.y, footerTop);
        EXPECT_LE(box.top(), headerBottom);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneWidePhoneAndTablet, VovavodIceBoardPlace, testing::Values(0, 1, 2));
}
}
