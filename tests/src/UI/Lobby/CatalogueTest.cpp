/*
 * Feeds made-up server replies to the lobby's catalogue and checks the records, their order and
 * the places they get, then the marker file by which a machine's pack is recognised and the logos
 * that a login requests. The record and marker tests call static functions without a running game.
 * The catalogue tests start a game first, because receive() hands the reply straight to the
 * handler of the catalogue singleton, and the places, counts and records are then read back from
 * that same object.
 */
#include "Controllers/Lobby/ThemeMarkers.h"
#include "LobbyFixture.h"
#include "Model/Theme/ThemeRegistry.h"
#include "harness/Link.h"
#include "painter/Content.h"
#include "server/StoreEvents.h"
#include "shell/Files.h"

#include <regex>

namespace casino {
namespace {

using testing::ElementsAre;
using tools::json;

class CatalogueTest : public LobbyFixture {
protected:
    void receive(const Value& entries, Value more = {}) {
        catalogue().oncmd("enter_lobby_short", more.set("theme_info", entries));
    }
};

TEST(ThemeRecordTest, TheCompactFormLeavesOutWhatIsNotGiven) {
    // The fields go by position: machine 45, index 3, state 9, level 12. The three values of -1
    // mean "not given", so the stars fall back to 0 and the pool and high_limit stay empty.
    const ThemeRecord sparse = ThemeRecord::from(json("[45, 3, 9, 12, -1, -1, -1]"));
    EXPECT_EQ(sparse.theme_id, 45);
    EXPECT_EQ(sparse.display_index, 3);
    EXPECT_EQ(sparse.state, THEME_TYPE_NORMAL);
    EXPECT_EQ(sparse.need_level, 12);
    EXPECT_EQ(sparse.super_stars, 0);
    EXPECT_FALSE(sparse.jackpot_total_coins || sparse.high_limit);

    const ThemeRecord full = ThemeRecord::from(json("[45, 0, 4, 1, 2, 5000000000, 1]"));
    EXPECT_EQ(full.state, THEME_TYPE_MAITENANCE);
    // Five billion does not fit in 32 bits, so this also checks that the pool is read at full
    // width.
    EXPECT_EQ(full.jackpot_total_coins, 5'000'000'000);
    EXPECT_TRUE(full.high_limit);
}

TEST(ThemeRecordTest, ADamagedPoolOrGrowthIsABadReplyAndNoPoolIsShown) {
    // Empty `coins` or `step` means that the field must be dropped. A bad step costs the step
    // alone: the pool of 5,000,000 beside it is kept.
    const struct {
        const char* fields;
        std::optional<Coins> coins;
        std::optional<double> step;
    } cases[] = {{R"({"jackpot_total_coins": -100000000000000000})", {}, {}},
                 {R"({"jackpot_total_coins": -1})", {}, {}},
                 {R"({"jackpot_total_coins": 1e300})", {}, {}},
                 {R"({"jackpot_total_coins": "x"})", {}, {}},
                 {R"({"jackpot_total_coins": 5000000, "jackpot_step": -3})", 5'000'000, {}},
                 {R"({"jackpot_total_coins": 5000000, "jackpot_step": 1e300})", 5'000'000, {}},
                 {R"({"jackpot_total_coins": 5000000, "jackpot_step": 12.5})", 5'000'000, 12.5}};
    for (const auto& [fields, coins, step] : cases) {
        const ThemeRecord record = ThemeRecord::from(json(fields).set("theme_id", 45));
        EXPECT_EQ(record.jackpot_total_coins, coins) << fields;
        EXPECT_EQ(record.jackpot_step, step) << fields;
    }
    // In the compact form -1 stands for "not given", but another negative pool, here -5, must not
    // come through either.
    EXPECT_FALSE(ThemeRecord::from(json("[45, 0, 1, 1, 0, -5, -1]")).jackpot_total_coins);
}

TEST_F(CatalogueTest, ALongListOfIconGamesBuildsNoMoreThanTheLobbyHasRoomFor) {
    game.startBare();
    Value games = Value::list();
    const Value roulette = json(R"({"game_id": 1, "game_type": "opentoyougame", "roll_result": 1})");
    Value wheel = Value::list();
    // The first roulette gets a wheel of 100,000 entries and the others two, so the number of
    // games and the length of one wheel are both put to the test.
    while (wheel.size() < 100'000)
        wheel.push(701);
    for (int index : range(1, 100'000))
        games.push(roulette.clone().set("roll_list", index == 1 ? wheel : json("[701, 702]")));
    receive(themes(2), Value::map({{"theme_icon_games", games}}));
    // The 2 machines keep their places, and of the 100,000 games 16 are let in before them.
    EXPECT_EQ(catalogue().getThemeCount(), 2 + 16);
    EXPECT_EQ(catalogue().getThemeId(1).iconGame->roll_list.size(), IconGame::kSlots);
}

TEST_F(CatalogueTest, FrontBlocksComeFirstAndAreHiddenFromBeginners) {
    game.startBare();
    receive(themes(6, R"([{"state": "new"}, {"state": "opentoyou", "left_time": 100}, {"state": "new"},
                          {"state": "featured"}, {"state": "comming soon"}, {"need_level": 99}])"),
            json(R"({"theme_icon_games": [
                {"game_id": 1, "game_type": "opentoyougame", "roll_list": [701, 702], "roll_result": 3},
                {"game_id": 2, "game_type": "opentoyougame", "roll_list": [701, 702], "roll_result": 2}]})"));
    // In front stand the new machines 703 and 701, the featured 704 and then 702, which is open
    // for a limited time. The six follow in their own order. The roulette holds the fifth place
    // but adds no machine id, so ten ids stand for eleven places.
    EXPECT_THAT(catalogue().displayedIds(), ElementsAre(703, 701, 704, 702, 701, 702, 703, 704, 705, 706));
    EXPECT_TRUE(catalogue().isNew(2) && catalogue().isOpenToAll(3) && catalogue().isOpenToYou(4));
    EXPECT_FALSE(catalogue().isNew(3) || catalogue().isOpenToAll(4));
    // Game 1 names result 3 on a wheel of two entries and is dropped; result 2 of game 2 is in
    // range.
    EXPECT_EQ(catalogue().getThemeId(5).iconGame->game_id, 2) << "the roulette without a result is dropped";
    EXPECT_THAT(catalogue().commingThemeIDS, ElementsAre(705));
    EXPECT_THAT(catalogue().unlockThemeIDS, ElementsAre(706));
    EXPECT_EQ(catalogue().getIgnoreCnt(), 0);

    User::getInstance().level = 3;
    // At level 3 the four machine blocks and the roulette are passed over, 4 + 1 = 5. Once the 100
    // seconds of 702 have run out, its block goes and 4 are left.
    EXPECT_EQ(catalogue().getIgnoreCnt(), 5);
    game.skip(150);
    catalogue().refreshLobbyThemeList();
    EXPECT_EQ(catalogue().getThemeData(702)->state, THEME_TYPE_NORMAL);
    EXPECT_EQ(catalogue().getIgnoreCnt(), 4);
    receive(themes(2));
    EXPECT_EQ(catalogue().getIgnoreCnt(), 0);
}

TEST_F(CatalogueTest, AGapInTheIndexesLosesNoMachine) {
    game.startBare();
    receive(themes(2, R"([{}, {"display_index": 3}])"));
    // Indexes count from 0 and places from 1: index 3 puts 702 at place 4, and places 2 and 3 stay
    // empty without a machine id.
    EXPECT_EQ(catalogue().getThemeCount(), 4);
    EXPECT_FALSE(catalogue().getThemeId(2).themeId);
    EXPECT_EQ(catalogue().getThemeId(4).themeId, 702);
}

TEST_F(CatalogueTest, ABeginnerSeesNoPoolOnAnOldFeaturedMachine) {
    game.startBare();
    User::getInstance().level = 5;
    // Both the state, the third field, and the id decide: 45 and 30012 share state 1 and differ in
    // the pool, while 46 keeps its pool through its state 0.
    receive(json("[[45, 0, 1, 1, 0, 900, -1], [30012, 1, 1, 1, 0, 900, -1], [46, 2, 0, 1, 0, 900, -1]]"));
    EXPECT_FALSE(catalogue().getThemeData(45)->jackpot_total_coins);
    EXPECT_TRUE(catalogue().getThemeData(30012)->jackpot_total_coins);
    EXPECT_TRUE(catalogue().getThemeData(46)->jackpot_total_coins);
}

TEST_F(CatalogueTest, EnteringAMachineTellsThePublisherWhereItStood) {
    game.options.edition = "tessaline";
    game.enter(kRealMachine);
    // A page holds eight tiles in two rows of four. Position 9 is the first of the next page and
    // gives (1,1) again; position 8, the last of a page, is reported as (0,0) and not as (4,2).
    for (const auto& [position, pos] : {std::pair{3, "(3,1)"}, {8, "(0,0)"}, {9, "(1,1)"}}) {
        Value entries = themes(9);
        entries[position].set("theme_id", kRealMachine);
        receive(entries);
        // Reading the events also empties them, so the check below sees those of this entry alone.
        game.events();
        catalogue().enterTheme(kRealMachine);
        EXPECT_THAT(game.events().toJson(), testing::HasSubstr(pos));
        game.playOut();
    }
}

TEST(ThemeMarkerTest, AFamilysOwnMarkersComeBeforeTheCommonOnes) {
    // The marker depends on the pair: machine 65 has different files in families 1 and 2, and in
    // family 4 machine 48 has one of its own while 7 falls back on flag_001.png.
    const struct {
        int family, themeId;
        std::string_view file;
        bool needsSameRoot;
    } cases[] = {
        {1, 65, "flag_001.png", true},     {2, 65, "win_notify/18.png", false},    {4, 48, "jackpot_a/1.png", false},
        {4, 7, "flag_001.png", false},     {3, 20023, "version_1.png", false},     {3, 40058, "zzz_flag02.png", true},
        {5, 90008, "flag_001.png", false}, {1, 13, "bonus/footerback.png", false}, {2, 10084, "paytable/01.png", false},
    };
    for (const auto& [family, themeId, file, needsSameRoot] : cases) {
        SCOPED_TRACE(fmt::format("machine {} in family {}", themeId, family));
        EXPECT_EQ(ThemeMarker::of(family, themeId).file, file);
        EXPECT_EQ(ThemeMarker::of(family, themeId).needsSameRoot, needsSameRoot);
    }
}

/// Without its marker a machine would be downloaded again at every tap, and never open.
TEST_F(CatalogueTest, EveryMachinesPackHasItsMarkerInEveryFamily) {
    for (int id : game.content().machineIds()) {
        for (int family : range(1, 5)) {
            const ThemeMarker marker = ThemeMarker::of(family, id);
            const auto has = [&](std::string_view file) {
                return game.content().file(fmt::format("theme_resource/theme{}/{}", id, file)).has_value();
            };
            EXPECT_TRUE(has(marker.file)) << "machine " << id << " needs the line " << marker.file << ": marker";
            // Reads as "if the marker needs the same root, the usual file must be in the pack
            // too".
            EXPECT_TRUE(!marker.needsSameRoot || has(ThemeMarker::kUsual)) << id << " needs " << ThemeMarker::kUsual;
        }
    }
}

}
}

namespace casino {
namespace {

class MachineLogoTest : public tools::GameTest {};

TEST_F(MachineLogoTest, OnlyTheLogosOfMachinesThatThisClientPlaysAreAskedForAndEachOneComes) {
    game.options.player = tools::Player::New;
    game.options.events = {standin::kQuestEvent, standin::kNewPlayerQuestEvent};
    game.toLobby();
    game.wait(5);
    const std::regex logo(R"(theme_logo/theme(\d+)/(\w*)\.png)");
    int logos = 0;
    for (const std::string& path : game.downloads().requested()) {
        std::smatch found;
        if (!std::regex_search(path, found, logo)) continue;
        ++logos;
        const int machine = std::stoi(found[1]);
        EXPECT_TRUE(THEME_LIST().launchFor(machine)) << path;
        EXPECT_TRUE(files().exists(found[0].str())) << path;
    }
    // Without this the loop would pass when no logo was requested at all.
    EXPECT_GT(logos, 8);
}

}
}
