/*
 * Works out which edition each build runs as and checks the settings that game code takes from it.
 * A helper reads the editions table and the build's config afresh and returns the edition without
 * touching the running game's own, which is what edition() gives. Tests of code that consults
 * edition(), such as the server choice and the test groups, assign to it first and then call that
 * code. The bare game started before each fixture test supplies the files, preferences and user
 * that the tests read or change. The pay line test at the end needs no game.
 */
#include "Edition.h"

#include "Environment.h"
#include "Model/User.h"
#include "Startup.h"
#include "Utils/ABTestTool.h"
#include "dataconfig/PayLines.h"
#include "dataconfig/ThemeInfo.h"
#include "harness/GameTest.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <filesystem>

namespace casino {
namespace {

class EditionTest : public tools::GameTest {
protected:
    void SetUp() override { game.startBare(); }

    /// The edition that a build would run as, on this device.
    static Edition of(std::string_view build, const Value& overrides = {}) {
        const Value table = readEditionsTable(files().appFolder());
        Config built = readConfig(files().appFolder(), build, overrides);
        // The config is read with its overrides first, then its package is settled against the
        // table, and only then is the edition chosen, so an overridden package takes the same path
        // as a built-in one.
        built.package = settlePackage(table, built.package);
        return chooseEdition(table, built);
    }
    static Edition atVersion(std::string_view build, const char* version) {
        return of(build, Value::map({{"version", version}}));
    }
};

TEST_F(EditionTest, EveryBuildHasItsRowAndEveryFamilyHasABuild) {
    const Value rows = readEditionsTable(files().appFolder())["Game_List"];
    // A set, since several builds may belong to one family.
    std::set<int> families;
    // The builds come from the folder itself, so a file added to res/editions is checked with no
    // change here. The file's name without its extension is the build's name.
    for (const auto& file : std::filesystem::directory_iterator(files().appFolder() + "res/editions")) {
        const std::string build = file.path().stem();
        // The package is looked up as the config gives it. Going through of() would hide a missing
        // row, because an unknown package borrows the default one.
        EXPECT_TRUE(rows.has(readConfig(files().appFolder(), build).package)) << build;
        families.insert(of(build).GAME_ID);
    }
    EXPECT_EQ(families, (std::set{1, 2, 3, 4, 5}));
    // Unlike an unknown package, an unknown build name has nothing to fall back on and throws.
    EXPECT_THROW(of("no-such-build"), Error);
}

TEST_F(EditionTest, VersionsCompareAsDecimals) {
    // As a decimal, 1.3 is 1.30 and so above 1.25; compared part by part, 3 would be below 25 and
    // an update would be offered. The offer starts below 1.25, and the update is forced at 1.04
    // but not yet at 1.05.
    const struct {
        const char* version;
        bool offered, forced;
    } cases[] = {{"1.25", false, false},
                 {"1.3", false, false},
                 {"1.24", true, false},
                 {"1.05", true, false},
                 {"1.04", true, true}};
    for (const auto& [version, offered, forced] : cases) {
        const Edition chosen = atVersion("", version);
        EXPECT_EQ(chosen.NEWGAME_VERSION_SWITCH, offered) << version;
        EXPECT_EQ(chosen.GAME_FORCE_UPDATE, forced) << version;
    }

    // The header changes for 1.1 up to and including 1.11. Read by parts, 1.09 would fall inside
    // that span, as 9 lies between 1 and 11; as a decimal it is below 1.1.
    for (const auto& [version, type] : {std::pair{"1.09", 0}, {"1.1", 1}, {"1.11", 1}, {"1.12", 0}})
        EXPECT_EQ(atVersion("orvane", version).HeaderType, type) << version;
    EXPECT_EQ(of("orvane-ios").FooterType, 1);
    // The next four checks sit on either side of a limit: the first theme appears at 1.23, and the
    // update promotion ends after 1.12.
    EXPECT_EQ(atVersion("orvane", "1.22").FIRST_THEME, 0);
    EXPECT_EQ(atVersion("orvane", "1.23").FIRST_THEME, 40020);
    EXPECT_TRUE(atVersion("orvane", "1.12").SHOW_UPDATE_PROMOTION);
    EXPECT_FALSE(atVersion("orvane", "1.13").SHOW_UPDATE_PROMOTION);
}

TEST_F(EditionTest, TheArtThatAnEditionShipsWithIsKnownBeforeTheClientRuns) {
    const Value table = readEditionsTable(files().appFolder());
    // For orvane the round tiles hang on the version, with 1.11 having them and 1.09 and 1.12 not,
    // while orvane-ios has them at 1.30 too.
    const struct {
        const char* build;
        const char* version;
        bool round, doubleLaunch, doubleFourSale;
    } cases[] = {{"", "1.11", false, false, false},         {"ios", "1.11", false, false, false},
                 {"orvane", "1.09", false, false, true},    {"orvane", "1.11", true, false, true},
                 {"orvane", "1.12", false, false, true},    {"orvane-ios", "1.11", true, false, true},
                 {"orvane-ios", "1.30", true, false, true}, {"hd", "1.11", false, true, false},
                 {"classic", "1.11", false, false, true},   {"halden", "1.11", false, false, false}};
    for (const auto& [build, version, round, doubleLaunch, doubleFourSale] : cases) {
        const Value overrides = Value::map({{"version", version}});
        // bundledArt gets the config as read, with no edition chosen. The two checks against of()
        // below keep both routes in step: a build must not ship art that its own edition then
        // doesn't use.
        const BundledArt art = bundledArt(table, readConfig(files().appFolder(), build, overrides));
        EXPECT_EQ(art.roundTiles, round) << build << version;
        EXPECT_EQ(art.doubleSizeLaunch, doubleLaunch) << build << version;
        // Game family 1 doubles the four-sale offers' stamp badge.
        EXPECT_EQ(art.doubleSizeFourSale, doubleFourSale) << build << version;
        EXPECT_EQ(of(build, overrides).LobbyThemePictureType, round ? 1 : 0) << build << version;
        EXPECT_EQ(of(build, overrides).GAME_ID == 1, doubleFourSale) << build << version;
    }
}

TEST_F(EditionTest, AnUnknownPackageBorrowsTheDefaultRowButKeepsItsOwnId) {
    // Family and name come from the borrowed row, while the purchase prefix and the store link are
    // formed with the package's own id.
    const Edition chosen = of("amazon", Value::map({{"package", "org.unknown"}}));
    EXPECT_EQ(chosen.GAME_ID, 1);
    EXPECT_EQ(chosen.GAME_NAME, "Classic Slots");
    EXPECT_EQ(chosen.PURCHASE_ITEM_PREFIX, "org.unknown.");
    EXPECT_EQ(chosen.GAME_STORE_LINK, "https://amazon-store.example.com/app?p=org.unknown");
    EXPECT_FALSE(chosen.has(EditionFlag::ReportsErrors));

    // Neither of these ids ends up in family 1 as the unknown one above does.
    EXPECT_EQ(of("", Value::map({{"package", "com.example.test.real"}})).GAME_ID, 3);
    EXPECT_EQ(of("", Value::map({{"package", ""}})).GAME_ID, 2);
}

TEST_F(EditionTest, ARowOutranksItsCompanyItsFamilyAndTheCommonValues) {
    // Four builds with four different addresses, so a value taken from the wrong level shows up as
    // a mismatch.
    EXPECT_EQ(of("partner").GAME_MAIL, "help@partner.example.com");
    EXPECT_EQ(of("marbek").GAME_MAIL, "support@marbek.example.com");
    EXPECT_EQ(of("real").GAME_MAIL, "casino-support@example.com");
    EXPECT_EQ(of("halden").GAME_MAIL, "support@example.com");

    // edition() is what the bare start chose; of() builds another edition beside it and leaves it
    // in place.
    EXPECT_FALSE(edition().faceBookFan);
    EXPECT_NE(edition().facebookgrouppage, "");
    EXPECT_NE(of("tessaline").facebookfanpage, "");
    EXPECT_EQ(of("tessaline").facebookgrouppage, "");
}

TEST_F(EditionTest, TheSecondCrossPromotionFollows36HoursAfterTheFirst) {
    preferences().setInt("CROSS_PROMOTION_EVENT", 1);
    // 36 hours are 36 x 3600 = 129,600 seconds. At exactly that age the first promotion still
    // holds; one second more brings the second.
    preferences().setInt("CROSS_PROMOTION_EVENT_TIME", unixTime() - 129'600);
    EXPECT_EQ(of("").CROSS_PROMOTION_EVENT, 1);

    preferences().setInt("CROSS_PROMOTION_EVENT_TIME", unixTime() - 129'601);
    EXPECT_EQ(of("").CROSS_PROMOTION_EVENT, 2);
    EXPECT_EQ(of("").CROSS_PROMOTION_NAME, "cross_promotion_real");
    // The stored event and time are the same for these builds, yet amazon stays with the first
    // promotion and marbek has none.
    EXPECT_EQ(of("amazon").CROSS_PROMOTION_EVENT, 1);
    EXPECT_EQ(of("marbek").CROSS_PROMOTION_EVENT, std::nullopt);
}

TEST_F(EditionTest, ChoosesTheGameServer) {
    // Chooses anew at each call, so every change below to the edition or the developer settings
    // shows in the next address.
    const auto address = [] { return fmt::format("{}:{}", chooseGameServer().host, chooseGameServer().port); };
    EXPECT_EQ(address(), "game.example.com:1237");
    // The server changes between 1.14 and 1.15 for this build.
    edition() = atVersion("amazon", "1.14");
    EXPECT_EQ(address(), "game.example.com:1237");
    edition() = atVersion("amazon", "1.15");
    EXPECT_EQ(address(), "game2.example.com:1236");

    DeveloperConfig& developer = Environment::current().developer;
    // A developer port alone replaces just the port; the host is still the edition's.
    developer.socketServerPort = 99;
    EXPECT_EQ(address(), "game2.example.com:99");
    developer.socketServerIp = "127.0.0.1";
    // Once TEST_FILE_ARR holds a value, the test server wins over both the developer's host and
    // port 99.
    developer.TEST_FILE_ARR.emplace();
    EXPECT_EQ(address(), "game-test.example.com:1236");
}

TEST_F(EditionTest, TestGroupsFollowTheUserIdAndThePackage) {
    User::getInstance().user_id = 11;
    EXPECT_TRUE(ABTestTool::NEWUSER_POPUP_UNLOCK::if_B());
    EXPECT_FALSE(ABTestTool::LEVELUP_OTA_SHOW::if_A());
    EXPECT_FALSE(ABTestTool::DELAY_ADS::ifDelayADS());

    // The id is still 11, so the edition alone turns the delay on. Changing the id to 12 below
    // turns it off again: both must fit.
    edition() = of("orvane");
    EXPECT_EQ(edition().OPEN_TO_ALL_MIN_LEVEL, 14);
    EXPECT_TRUE(ABTestTool::DELAY_ADS::ifDelayADS());
    User::getInstance().user_id = 12;
    EXPECT_FALSE(ABTestTool::DELAY_ADS::ifDelayADS());
}

TEST_F(EditionTest, OnlyTheOrvaneAppsOddIdsBelowSixteenSkipTheUnlockDialogAndNeverAtSeven) {
    struct Case {
        std::string_view build;
        int userId;
        int level;
        bool skips;
    };
    // The first case skips the dialog. The others vary the level, the id or the build: 15 is the
    // last level that skips, 16 the first that doesn't, and 7 is an exception within the range.
    for (const Case& test : {Case{"orvane", 11, 5, true}, Case{"orvane", 11, 7, false}, Case{"orvane", 11, 15, true},
                             Case{"orvane", 11, 16, false}, Case{"orvane", 12, 5, false}, Case{"", 11, 5, false}}) {
        // skipsUnlockDialog is given only the level, so the edition and the user must be in place
        // before the call.
        edition() = of(test.build);
        User::getInstance().user_id = test.userId;
        EXPECT_EQ(ABTestTool::NEWUSER_POPUP_UNLOCK::skipsUnlockDialog(test.level), test.skips)
            << test.build << " " << test.userId << " " << test.level;
    }
}

TEST_F(EditionTest, OnlyTheFirstTwoFamiliesTakePackVariants) {
    EXPECT_EQ(quor::FIX_DOWNLOAD("res/pay_wheel"), "res/pay_wheel_sp");
    EXPECT_EQ(quor::FIX_DOWNLOAD("theme_resource/theme43"), "theme_resource/theme43_sp");
    // theme430 merely starts with the name of theme43, so a match on the beginning of the path
    // would wrongly add the suffix here.
    EXPECT_EQ(quor::FIX_DOWNLOAD("theme_resource/theme430"), "theme_resource/theme430");
    edition() = of("real");
    EXPECT_EQ(quor::FIX_DOWNLOAD("res/pay_wheel"), "res/pay_wheel");
}

TEST_F(EditionTest, ARedrawnLogoIsNeverStoodInForByTheOldOne) {
    // With only the old 0.png present, the placeholder icon is expected. The logo counts as there
    // once 57_0.png exists.
    files().write(quor::resourceRoot() + "theme_logo/theme39/0.png", "old");
    EXPECT_EQ(quor::getThemeIconByID(39).path, "lobby/tempIcon/0.png");
    files().write(quor::resourceRoot() + "theme_logo/theme39/57_0.png", "new");
    EXPECT_EQ(quor::getThemeIconByID(39).path, "theme_logo/theme39/57_0.png");
}

TEST(PayLinesTest, LinesAreDistinctAndStayOnTheBoard) {
    for (const auto& [rows, count] : {std::pair{3, 99u}, {4, 50u}, {5, 100u}, {6, 100u}}) {
        const auto lines = quor::PAYTABLES(rows);
        // The set drops repeated lines, so its size is the number of different ones.
        EXPECT_EQ(std::set(lines.begin(), lines.end()).size(), count) << rows;
        // Rows count from 0, so a board of three rows allows 0, 1 and 2.
        for (const PayLineRows& line : lines)
            for (int row : line)
                EXPECT_TRUE(row >= 0 && row < rows);
    }
}

}
}
