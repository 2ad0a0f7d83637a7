/*
 * Checks the lobby's grid of pages and, in another edition, its ring of cards: where tiles and
 * logos stand, how drags and arrows turn them, how a tap downloads or opens a machine, and which
 * of several overlapping listeners acts on a touch. Tests set their options, hand a catalogue to
 * enterLobby(), act by taps and drags, and read the outcome from the node tree, the catalogue
 * singleton and the list of requested downloads. The hooks `waits` and `fails` hold downloads back
 * or break them, so that the states in between can be seen.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Login/SceneControl.h"
#include "LobbyFixture.h"
#include "UI/Lobby/ActivityCarousel.h"
#include "UI/Lobby/LobbyMain.h"
#include "UI/Lobby/ThemeTile.h"
#include "Utils/DownloadManager.h"
#include "Utils/Touch.h"
#include "engine/Image.h"
#include "server/Levels.h"
#include "shell/Preferences.h"

#include <map>

namespace casino {
namespace {

using testing::ElementsAre;
using tools::json;

class LobbyPagesTest : public LobbyFixture {
protected:
    // Waits for the page to come to rest, since positions read during the turn would be off.
    void turn(std::string_view arrow) {
        game.tap(arrow);
        game.wait(1);
    }
    // Counts attempts at the pack: an attempt asks for the .md5 file, and repeated requests stay
    // in the list.
    int packRequests() { return std::ranges::count(game.downloads().requested(), "theme_resource/theme10084.md5"); }
};

/// Where a logo picture draws, top and bottom, against a point: all that it draws, and its tile, told apart from an
/// ornament beyond the tile by being drawn across nearly the whole picture's width.
struct Drawn {
    // Distances in points from the given centre, counted upwards, so `top` is the larger number
    // and a negative value lies below the centre.
    double top = 0, bottom = 0;
    double tileTop = 0, tileBottom = 0;
    double middle() const { return (top + bottom) / 2; }
    double tileMiddle() const { return (tileTop + tileBottom) / 2; }
};

// Decodes the node's picture, finds the rows in which anything is drawn, and converts them to
// scene positions through the node's box. Gives nothing when the picture cannot be read or is
// empty, or when no row is wide enough to belong to a tile.
std::optional<Drawn> drawnPart(const Value& node, Vec2 cellCentre) {
    const auto image = platform::Image::decode(files().read(node["picture"].asText()).value_or(""));
    if (!image || image->empty()) return std::nullopt;
    std::optional<int> first, last, tileFirst, tileLast;
    for (int y = 0; y < image->height(); ++y) {
        std::optional<int> left, right;
        for (int x = 0; x < image->width(); ++x)
            if (image->at(x, y).a > 0) {
                // `left` keeps the first column that is not fully transparent and `right` moves on
                // to the last. Gaps between them do not matter.
                left = left.value_or(x);
                right = x;
            }
        if (!left) continue;
        first = first.value_or(y);
        last = y;
        // In a picture 200 pixels wide, a row belongs to the tile when its ends are at least 180
        // pixels apart. A narrower row is an ornament and counts for `first` and `last` alone.
        if (*right - *left + 1 < image->width() * 0.9) continue;
        tileFirst = tileFirst.value_or(y);
        tileLast = y;
    }
    if (!tileFirst) return std::nullopt;
    // The box holds x, y, width and height at 1 to 4, with y at the lower edge.
    const double bottom = node["box"][2].asDouble(), height = node["box"][4].asDouble();
    const double perPixel = height / image->height();
    // Picture rows count downwards while scene positions go up. With 300 rows on a node 150 tall a
    // row takes 0.5: row 0 begins at the upper edge, bottom + 150, and row 299 ends at `bottom`
    // itself.
    const auto topOf = [&](int row) { return bottom + height - row * perPixel - cellCentre.y; };
    const auto bottomOf = [&](int row) { return bottom + (image->height() - 1 - row) * perPixel - cellCentre.y; };
    return Drawn{topOf(*first), bottomOf(*last), topOf(*tileFirst), bottomOf(*tileLast)};
}

// Some machines' logos are moved up or down on their tiles; their pictures draw the tile the other way, so that every
// tile of a row stands level, and its download tag with it.
TEST_F(LobbyPagesTest, EveryTileOfARowStandsLevelWhateverItsLogoIsMovedBy) {
    // The unmoved logo of 10084 comes first, as the measure for the others. Eleven machines fill
    // one page and put three on the next.
    enterLobby(themes(11, R"([{"theme_id": 10084}, {"theme_id": 40026}, {"theme_id": 40043}, {"theme_id": 40045},
        {"theme_id": 40048}, {"theme_id": 40051}, {"theme_id": 40058}, {"theme_id": 40071}, {"theme_id": 30043},
        {"theme_id": 40020}, {"theme_id": 40033}])"));
    // 253 lies midway between the centres of the two rows, (326.5 + 179.5) / 2.
    const auto rowOf = [](double y) { return y > 253 ? 1 : 2; };
    std::optional<Drawn> plain;
    std::optional<double> plainTag;
    int tiles = 0;
    for (int page = 1; page <= 2; ++page) {
        for (const Value& node : game.tree()) {
            const std::string path = node["path"].asText(), picture = node["picture"].asText();
            const double x = node["box"][1].asDouble();
            // Tiles of a neighbouring page stand in the tree too, off the screen. They would be
            // measured against the wrong cell and counted twice.
            if (path.find("/theme") == std::string::npos || x < 0 || x > 800) continue;
            // The first column's picture begins at 87 and columns are 161 apart: x = 87 gives
            // column 1 and x = 248 gives column 2.
            const int column = static_cast<int>((x - 87) / 161) + 1;
            const Vec2 centre = cell(column, rowOf(node["box"][2].asDouble() + node["box"][4].asDouble() / 2));
            if (picture.ends_with("themedownload/touch.png")) {
                // The tag is measured from its cell's centre, which makes the two rows comparable.
                // The first tag found sets the measure.
                const double tag = node["box"][2].asDouble() - centre.y;
                if (!plainTag) plainTag = tag;
                EXPECT_NEAR(tag, *plainTag, 0.5) << path;
            }
            if (!picture.starts_with("theme_logo/theme") || !picture.ends_with("0.png")) continue;
            const auto drawn = drawnPart(node, centre);
            ASSERT_TRUE(drawn) << picture;
            if (!plain) plain = drawn;
            EXPECT_NEAR(drawn->tileTop, plain->tileTop, 1) << picture;
            EXPECT_NEAR(drawn->tileBottom, plain->tileBottom, 1) << picture;
            ++tiles;
        }
        turn("page_right");
    }
    // Eight tiles from the first page and three from the second. A logo that was missed or met
    // twice would show here.
    EXPECT_EQ(tiles, 11);
    EXPECT_TRUE(plainTag) << "the tiles await a download";
}

// A moved logo's picture is shown unmoved on the other screens (the loading cover, the winners' bar, the event rooms):
// what it draws stands balanced about its centre, as a plain one's does, while its tile is drawn off the centre by
// the lobby's move, the other way.
TEST_F(LobbyPagesTest, AMovedLogoDrawsBalancedWithItsTileOffCentreByTheMove) {
    // Machine id and the lobby's move in points, upwards positive. The tile must be drawn the
    // other way: for 40026, moved by -12, it stands 12 above where the plain one does.
    constexpr std::pair<int, double> kMoves[] = {{30043, 1},  {40020, -9}, {40026, -12}, {40033, -5.5}, {40043, -9},
                                                 {40045, -8}, {40048, -8}, {40051, -8},  {40058, -8},   {40071, -9}};
    enterLobby(themes(11, R"([{"theme_id": 10084}, {"theme_id": 40026}, {"theme_id": 40043}, {"theme_id": 40045},
        {"theme_id": 40048}, {"theme_id": 40051}, {"theme_id": 40058}, {"theme_id": 40071}, {"theme_id": 30043},
        {"theme_id": 40020}, {"theme_id": 40033}])"));
    std::map<int, Drawn> drawn;
    for (int page = 1; page <= 2; ++page) {
        for (const Value& node : game.tree()) {
            const std::string picture = node["picture"].asText();
            if (!picture.starts_with("theme_logo/theme") || !picture.ends_with("0.png")) continue;
            // The picture's own centre and not the cell's, so the lobby's move drops out and what
            // is left is how the picture is drawn. The x is not used.
            const Vec2 centre{0, node["box"][2].asDouble() + node["box"][4].asDouble() / 2};
            if (const auto part = drawnPart(node, centre))
                drawn[std::stoi(picture.substr(std::string_view("theme_logo/theme").size()))] = *part;
        }
        turn("page_right");
    }
    // at() throws for a missing key, so a logo that was not found has to end the test here first.
    ASSERT_TRUE(drawn.contains(10084));
    const Drawn plain = drawn.at(10084);
    for (const auto& [id, move] : kMoves) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(drawn.contains(id));
        EXPECT_NEAR(drawn.at(id).middle(), plain.middle(), 1.5) << "what it draws stands balanced";
        EXPECT_NEAR(drawn.at(id).tileMiddle() - plain.tileMiddle(), -move, 1) << "its tile stands off the centre";
    }
}

TEST_F(LobbyPagesTest, PagesTurnByDragAndArrowAndAreBuiltOnlyWhenNear) {
    enterLobby(themes(44));
    EXPECT_EQ(game.centerOf("theme701"), cell(1, 1));
    EXPECT_EQ(game.centerOf("theme708"), cell(4, 2));
    // Machine 717 is the first of page 3. It has no tile while page 1 is open, and gets one when
    // page 2 is.
    EXPECT_TRUE(catalogue().themeUIs(717).empty());

    // 35 points are too few to turn the page, and it springs back; 50 are enough.
    drag(cell(2, 1), {-35, 0});
    game.wait(1);
    EXPECT_EQ(catalogue().page, 1);
    drag(cell(2, 1), {-50, 0});
    game.wait(1);
    EXPECT_EQ(game.centerOf("theme709"), cell(1, 1));
    EXPECT_EQ(catalogue().themeUIs(717).size(), 1);
    EXPECT_FALSE(game.sees("download")) << "a drag is no tap";

    // From page 2 the first tap leads to page 1 and the second goes round to the last. 44 machines
    // are five full pages and four more, so 744 ends the upper row of page 6.
    turn("page_left");
    turn("page_left");
    EXPECT_EQ(game.centerOf("theme744"), cell(4, 1));
    EXPECT_EQ(game.centerOf("placeholder"), cell(2, 2)) << "the second and last placeholder";
    turn("page_right");
    EXPECT_EQ(catalogue().page, 1);
}

TEST_F(LobbyPagesTest, ATileDownloadsOpensAndIsFoundAgainOnItsPage) {
    Value entries = themes(12);
    // The tenth machine is the second of page 2, at column 2 of the upper row.
    entries[10].set("theme_id", kRealMachine).set("jackpot_total_coins", 1'000'000);
    enterLobby(entries);
    turn("page_right");
    EXPECT_TRUE(shows(kRealTile, "touch.png"));

    // Holds back the pack itself while its checksum file still comes, which freezes the tile in
    // the middle of a download.
    game.downloads().waits = [](const std::string& path) { return path.ends_with("theme10084.zip"); };
    game.tap(kRealTile);
    // A second tap during the download must not begin another; one request is expected below.
    game.tap(kRealTile);
    game.wait(1);
    EXPECT_TRUE(game.sees("theme10084/download"));
    EXPECT_FALSE(game.sees("theme10084/jackpot") || shows(kRealTile, "touch.png"));
    EXPECT_EQ(packRequests(), 1);

    game.downloads().waits = {};
    // The percentage is empty when no download is running for the machine.
    game.waitUntil([&] { return !catalogue().downloadPercent(kRealMachine); });
    EXPECT_TRUE(game.sees("theme10084/jackpot"));
    EXPECT_FALSE(game.sees("download") || shows(kRealTile, "touch.png"));

    game.tap(kRealTile);
    game.wait(0.1);
    EXPECT_EQ(game.scene(), "PlayScene");
    EXPECT_FALSE(LobbyControl::getInstance().ui);
    game.toLobby();
    // The lobby is built anew after the machine, and it has to open on page 2 again for the tile
    // to stand here.
    EXPECT_EQ(game.centerOf(kRealTile), cell(2, 1));
}

// The level-up dialog queues a machine that the player then taps in the lobby: the queue's turn comes mid-download.
TEST_F(LobbyPagesTest, ATileStillOpensWhenTheBackgroundQueueAsksForItsMachineToo) {
    enterLobby(themes(1, R"([{"theme_id": 10084}])"));
    game.downloads().waits = [](const std::string& path) { return path.ends_with("theme10084.zip"); };
    game.tap(kRealTile);
    game.wait(1);
    DownloadManager& queue = DownloadManager::getInstance();
    // The queue gets the same pack that the tile is already fetching. It must not send a second
    // request, and the tile must still learn that the download has ended.
    queue.addTask("theme_resource/theme10084", "theme_resource/theme10084", DownloadManager::Kind::Pack);
    queue.download();
    EXPECT_EQ(packRequests(), 1);

    game.downloads().waits = {};
    game.wait(5);
    EXPECT_FALSE(catalogue().downloadPercent(kRealMachine));
    game.tap(kRealTile);
    game.wait(0.1);
    EXPECT_EQ(game.scene(), "PlayScene");
}

// The background queue starts one download a minute; the lobby gives it the machines of the next six levels.
TEST_F(LobbyPagesTest, TheLobbyQueuesTheMachinesOfTheNextSixLevelsNearestFirst) {
    constexpr int kAtHand = 10032;
    const auto queued = [this] {
        std::vector<std::string> packs;
        // Takes the checksum requests of the made-up machines, whose ids begin with 7, in the
        // order in which they were sent.
        for (const std::string& path : game.downloads().requested())
            if (path.starts_with("theme_resource/theme7") && path.ends_with(".md5")) packs.push_back(path);
        return packs;
    };
    // Levels above the player's; 0 is the player's own.
    const int ahead[] = {0, 6, 7, 2, 1, 2, 1, 3, 8};
    Value entries = themes(9, R"([{}, {}, {}, {}, {"state": "comming soon"}, {}, {}, {"theme_id": 10032},
                                 {"theme_id": 10084}])");
    for (int index : range(1, 9))
        entries[index].set("need_level", standin::kVeteranLevel + ahead[index - 1]);
    game.patch("enter_lobby_short", Value::map({{"theme_icon_games", false}, {"theme_info", entries}}));
    game.start();
    // Installed between the start and the lobby, so that the pack is at hand when the lobby fills
    // the queue.
    game.install(fmt::format("theme_resource/theme{}", kAtHand));
    game.toLobby();
    ASSERT_EQ(User::getInstance().level, standin::kVeteranLevel);
    // One download starts per interval: four intervals suffice for the expected four, and the
    // fifth would bring out one too many.
    game.wait(5 * DownloadManager::DOWNLOAD_INTERVAL);
    EXPECT_THAT(queued(), ElementsAre("theme_resource/theme707.md5", "theme_resource/theme704.md5",
                                      "theme_resource/theme706.md5", "theme_resource/theme702.md5"))
        << "nothing beyond six levels, nothing announced";
    EXPECT_EQ(std::ranges::count(game.downloads().requested(), "theme_resource/theme10032.md5"), 1)
        << "a machine at hand is not fetched again";

    // Three levels later the next entry adds what they bring into reach, but not the machine on its way already.
    game.downloads().waits = [](const std::string& path) { return path.ends_with("theme10084.zip"); };
    catalogue().downloadTheme(kRealMachine);
    game.wait(1);
    // Three levels up, 703 is 7 - 3 = 4 ahead and comes into reach. So does 10084 with 8 - 3 = 5,
    // but its download is already held halfway and must not be started again.
    User::getInstance().level += 3;
    LobbyControl::getInstance().initScene(SCENE_NAME::PLAY);
    game.wait(1);
    game.downloads().waits = {};
    game.wait(3 * DownloadManager::DOWNLOAD_INTERVAL);
    EXPECT_THAT(queued(),
                ElementsAre("theme_resource/theme707.md5", "theme_resource/theme704.md5", "theme_resource/theme706.md5",
                            "theme_resource/theme702.md5", "theme_resource/theme703.md5"));
    EXPECT_EQ(packRequests(), 1);
    EXPECT_TRUE(LobbyThemeControl::exitResource(kRealMachine));
}

TEST_F(LobbyPagesTest, AFailingDownloadIsTriedThreeTimesAndALaterTapStartsAfresh) {
    enterLobby(themes(1, R"([{"theme_id": 10084}])"));
    game.downloads().fail("theme_resource/");
    game.tap(kRealTile);
    // Long enough for all three attempts. Afterwards the tile shows its download tag again, ready
    // for another tap.
    game.wait(20);
    EXPECT_EQ(packRequests(), 3);
    EXPECT_TRUE(shows(kRealTile, "touch.png"));

    // This tap makes the fourth request, which fails as well. The next tap comes during the pause
    // before the retry and makes the fifth at once; had the waiting retry gone on too, there would
    // be six.
    game.tap(kRealTile);
    game.wait(1);
    game.downloads().fails = {};
    game.tap(kRealTile);
    game.wait(10);
    EXPECT_EQ(packRequests(), 5) << "the tap replaces the attempt that was waiting";
    EXPECT_TRUE(LobbyThemeControl::exitResource(kRealMachine));
}

TEST_F(LobbyPagesTest, BothTilesOfANewMachineShowItsDownload) {
    // A new machine has a block at the front besides its place in the list, so one id has two
    // tiles. The tap goes to the front one, and both have to follow the download.
    enterLobby(themes(1, R"([{"theme_id": 10084, "state": "new"}])"));
    game.downloads().waits = [](const std::string&) { return true; };
    game.tap(cell(1, 1));
    ASSERT_EQ(catalogue().themeUIs(kRealMachine).size(), 2);
    for (const auto& tile : catalogue().themeUIs(kRealMachine))
        EXPECT_TRUE(tile->findDescendant("download"));
}

TEST_F(LobbyPagesTest, TheMissionsTipLeavesTheTilesDownloadTagsInView) {
    // The label lies along the bottom of its picture: 74 x 15 of 129 x 153, 6 above the bottom edge.
    const auto tagOf = [](const Value& box) {
        // The label scales with its picture: at half size, 64.5 x 76.5, it is 37 x 7.5 and lies 3
        // above the lower edge.
        const Rect picture{box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
        const double width = picture.width * 74 / 129;
        return Rect{picture.center().x - width / 2, picture.y + picture.height * 6 / 153, width,
                    picture.height * 15 / 153};
    };
    // The footer of the latest economy, whose buttons the tip is for.
    game.options.economy.reset();
    game.options.player = tools::Player::Veteran;
    game.start();
    game.install("res/dailymission");
    game.toLobby();
    game.wait(1);
    const auto tip = game.find("footerTip");
    ASSERT_TRUE(tip);
    int tags = 0;
    for (const Value& node : game.tree()) {
        if (!node["picture"].asText().ends_with("themedownload/touch.png")) continue;
        EXPECT_FALSE(tip->worldBox().intersects(tagOf(node["box"]))) << node["path"].asText();
        ++tags;
    }
    // Guards against a lobby without tags, in which nothing would have been compared.
    EXPECT_GT(tags, 0);
}

TEST_F(LobbyPagesTest, OpeningAnAbsentMachineFromAnotherOneLeadsABeginnerToItsTile) {
    // Set on the account before the login, as the level decides whether the front blocks are
    // passed over.
    game.account().setLevel(3);
    Value entries = themes(16, R"([{"theme_id": 10084}, {"state": "new"}, {"state": "new"}])");
    // The three new machines would put three blocks in front and push 716 from place 16 to 19, on
    // to a third page. For a beginner they must not count, which leaves it in the last cell of
    // page 2.
    entries[16].set("state", "new");
    enterLobby(entries);
    game.enter(kRealMachine);
    game.downloads().waits = [](const std::string&) { return true; };
    catalogue().openTheme(716);
    game.wait(2);
    EXPECT_EQ(game.centerOf("theme716"), cell(4, 2));
    EXPECT_TRUE(game.sees("theme716/download"));
}

TEST_F(LobbyPagesTest, LockedAnnouncedAndMaintainedMachinesDoNotOpen) {
    enterLobby(themes(4, R"([{"need_level": 99}, {"state": "comming soon"}, {"state": "maitenance"},
                             {"need_level": 99, "state": "featured"}])"));
    // A pack that was wrongly asked for would hang here, and its download display would stay in
    // sight for the check.
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource/"); };
    for (const char* tile : {"theme701", "theme701", "theme702", "theme703", "placeholder"})
        game.tap(tile);
    EXPECT_FALSE(game.sees("download"));
    EXPECT_EQ(game.text("theme701/lock"), "99");
    // The tap on a locked tile brings up a tip, which has gone again 2.7 seconds later.
    EXPECT_TRUE(game.sees("level_up_clipping_node"));
    game.wait(2.7);
    EXPECT_FALSE(game.sees("level_up_clipping_node"));
    EXPECT_TRUE(shows("theme702", "coming_soon_x2.png") && shows("theme703", "maitenance.png"));
    // Machine 704 asks for level 99 as 701 does, but being featured opens it.
    EXPECT_FALSE(game.sees("theme704/lock"));

    User::getInstance().exp = 0;
    // The locks follow a change of experience or edition once the pages are shown anew, so
    // resume() comes after both changes.
    catalogue().resume();
    EXPECT_TRUE(game.sees("theme704/lock")) << "being featured opens nothing to a player who has never played";
    edition().TOTAL_OPEN_TO_ALL = true;
    catalogue().resume();
    EXPECT_FALSE(game.sees("lock"));
    game.tap("theme701");
    EXPECT_FALSE(game.sees("download")) << "the pages take no touch while they fade in";
}

TEST_F(LobbyPagesTest, ATapMayStrayLessThanThirtyPoints) {
    enterLobby(themes(1));
    game.downloads().waits = [](const std::string&) { return true; };
    drag(cell(1, 1), {0, 30});
    // A stray of 10 is well within the limit, but the touch runs from 65 to 75 above the tile's
    // centre, and that must not start a download.
    drag(cell(1, 1) + Vec2{0, 65}, {0, 10});
    EXPECT_FALSE(game.sees("download"));
    drag(cell(1, 1), {0, 29});
    EXPECT_TRUE(game.sees("download"));
}

// Both flags are set at once, so the badge that shows tells which of them the art in use prefers.
constexpr const char* kBadges = R"([{"super_jackpot": 1, "special": 1, "jackpot_total_coins": 5000}])";

TEST_F(LobbyPagesTest, WithTheNewerArtTheFirstFlagsBadgeShows) {
    enterLobby(themes(1, kBadges));
    EXPECT_TRUE(shows("theme701", "super.png"));
    EXPECT_FALSE(shows("theme701", "special.png") || game.sees("theme701/jackpot"));
}

TEST_F(LobbyPagesTest, WithTheOlderArtTheLastFlagsBadgeShowsAndDownloadsSpin) {
    // The set of pictures is chosen before the lobby is built, since the tiles take their look
    // from it.
    game.options.sets = {"first_generation"};
    enterLobby(themes(1, kBadges));
    EXPECT_TRUE(shows("theme701", "special.png"));
    EXPECT_FALSE(shows("theme701", "super.png") || shows("theme701", "touch.png"));
    game.downloads().waits = [](const std::string&) { return true; };
    game.tap("theme701");
    EXPECT_EQ(game.text("theme701/download"), "0%");
}

TEST_F(LobbyPagesTest, AnEditionOfCircularTilesHasARoundPlaceholder) {
    game.options.edition = "orvane-ios";
    game.options.tablet = true;
    game.options.frameSize = tools::kTabletWindow;
    enterLobby(themes(7));
    EXPECT_TRUE(shows("placeholder", "theme_logo/2x_comming_soon.png"));
}

TEST_F(LobbyPagesTest, ASquareTilesPlaceholderIsTheSquarePicture) {
    // Seven machines leave the eighth place of the page to the placeholder.
    enterLobby(themes(7));
    // The folder is part of the name on purpose: 2x_comming_soon.png ends in comming_soon.png as
    // well, so the bare file name would match both pictures.
    EXPECT_TRUE(shows("placeholder", "theme_logo/comming_soon.png"));
    EXPECT_FALSE(shows("placeholder", "2x_comming_soon.png"));
}

TEST_F(LobbyPagesTest, ALogoThatFailedAtLoginIsFetchedByItsTile) {
    // Set before enterLobby(), which adds its own rule for the activities to the one it finds.
    game.downloads().fail("theme_logo/");
    enterLobby(themes(1, R"([{"theme_id": 10084}])"));
    EXPECT_TRUE(shows(kRealTile, "tempIcon/0.png"));
    game.downloads().fails = {};
    // The tile tries again by itself, without a tap; up to 75 seconds are allowed for it.
    game.waitUntil([&] { return shows(kRealTile, "theme10084/0.png"); }, 75);
}

TEST_F(LobbyPagesTest, TheLobbyIsInChargeAgainOnceASecondViewHasClosed) {
    enterLobby(themes(12));
    const Ref<Node> holder = quor::scene()->add<Node>();
    // The second view adds a tile of its own for machine 701. When its holder goes, that tile must
    // leave the catalogue's list, and the arrow must turn the lobby's pages again.
    catalogue().openExtraUI(*holder);
    EXPECT_EQ(catalogue().themeUIs(701).size(), 2);
    holder->removeFromParent();
    EXPECT_EQ(catalogue().themeUIs(701).size(), 1);
    turn("page_right");
    EXPECT_EQ(catalogue().page, 2);
}

// The first page may give a machine's place to an offer when it is built again. A touch that began on the machine's
// tile acts on nothing that stands there when it ends, nor does one whose tile a page turn takes from under it; only a
// fresh tap buys.
TEST_F(LobbyPagesTest, ATouchActsOnlyOnTheTileItBeganOn) {
    // Reading the events empties them, so the answer covers the time since the last call.
    const auto bought = [this] {
        const Value events = game.events();
        return std::ranges::any_of(events, [](const Value& event) { return event["function"] == "payForProduct"; });
    };
    enterLobby(themes(20));
    // Lifts the rule by which enterLobby() keeps the activities from loading; the offer on the
    // first page needs them.
    game.downloads().fails = {};
    ActivityCenterControl::getInstance().isShowActCenter();
    game.wait(3);
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource/"); };
    game.events();

    game.press(cell(1, 1));
    // Builds the pages again under the finger: the offer now stands where the pressed tile stood,
    // and the release must not buy it.
    catalogue().reloadLobbyPages();
    game.wait(1.5);
    ASSERT_TRUE(game.sees("activities/ThemePromotionActUI"));
    game.release();
    game.press(cell(2, 1));
    // Here the pages move instead, so the pressed tile is no longer under the finger when it
    // lifts.
    game.find("LobbyMain").as<LobbyMain>()->setPage(2);
    game.wait(1);
    game.release();
    EXPECT_FALSE(bought());
    EXPECT_FALSE(game.sees("download"));

    game.find("LobbyMain").as<LobbyMain>()->setPage(1);
    game.wait(1);
    game.tap(cell(1, 1));
    EXPECT_TRUE(bought()) << "the offer stands where the machine stood";
}

// A button that lets touches pass, laid over each kind of listener in the lobby: a tap acts on it and on no tile
// beneath, while what watches the touch still hears it, a layer that swallows still keeps it, and the pages still turn.
TEST_F(LobbyPagesTest, AButtonThatLetsTouchesPassKeepsTheTapFromTheTileBeneathOnly) {
    enterLobby(themes(20));
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource/"); };
    const Vec2 at = cell(2, 1);
    int buttonTaps = 0;
    // At 5000 the button lies above the test's own layer at 4000, which in turn lies above the
    // tiles.
    const auto button = quor::scene()->add<Node>({.anchor = anchors::center, .position = at, .z = 5000});
    button->setSize({60, 60});
    quor::addClickEvent(button, button->call([&] { ++buttonTaps; }), {.passThrough = true});

    // `heard` is how often the layer between the button and the tile must hear the tap. With 0 no
    // layer is laid there at all, and the button stands right over the tile.
    struct Case {
        const char* beneath;
        bool swallows;
        int heard;
    };
    for (const Case& kind :
         {Case{"a tile", false, 0}, Case{"a watcher", false, 1}, Case{"a swallowing layer", true, 1}}) {
        SCOPED_TRACE(kind.beneath);
        int heard = 0;
        Ref<Node> layer;
        if (kind.heard) {
            layer = quor::scene()->add<Node>({.z = 4000});
            layer->addTouchListener({.ended = layer->call([&] { ++heard; }), .swallows = kind.swallows});
        }
        buttonTaps = 0;
        game.tap(at);
        game.wait(1);
        EXPECT_EQ(buttonTaps, 1);
        EXPECT_EQ(heard, kind.heard);
        EXPECT_FALSE(game.sees("download")) << "the tile beneath the button stays shut";
        if (layer) layer->removeFromParent();
    }
    // The same 50 points that turn a page elsewhere, this time begun on the button.
    drag(at, {-50, 0});
    game.wait(1);
    EXPECT_EQ(game.centerOf("theme709"), cell(1, 1)) << "the pages turn under a drag that begins on the button";
}

// The tournament's side icon lets touches pass; where it stands over a tile, one tap opens the icon's page alone.
TEST_F(LobbyPagesTest, ATapOnASideIconOverATileOpensOnlyTheIcon) {
    game.options.events = {4};
    enterLobby(themes(20));
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource/"); };
    game.waitFor("EventIcon4/btn1");
    game.wait(1);
    const Ref<Node> icon = game.find("EventIcon4");
    const Vec2 from = game.find("EventIcon4/btn1")->worldBox().center(), to = cell(4, 1);
    const Node& space = *icon->parent();
    // Moves the icon so that its button's centre lies on the tile's. Both world points are
    // converted to the parent's space, because the icon's position is measured there and the
    // parent may be scaled or shifted.
    icon->setPosition(icon->position() + space.toLocal(to) - space.toLocal(from));
    game.wait(0.5);

    game.tap(to);
    game.wait(1);
    EXPECT_TRUE(game.sees("EventIntroduce4"));
    EXPECT_FALSE(game.sees("download")) << "the tile lies under the icon";
}

TEST_F(LobbyPagesTest, ActivitiesAdvanceEveryFiveSecondsUnlessHeld) {
    game.startBare();
    List<Owned<ActBasePage>> views;
    views.push(create<ActBasePage>());
    views.push(create<ActBasePage>());
    const auto pages = quor::scene()->add<ActivityCarousel>(views)->child<PageView>("activities");
    game.wait(5.1);
    // Two pages: after five seconds the second shows, and the next step leads round to the first.
    EXPECT_EQ(pages->currentPage(), 2);
    game.wait(1);
    // The touch comes about one second into the second page and lasts longer than a whole
    // interval, during which no page may turn.
    game.press({150, 150});
    game.wait(6);
    game.release();
    // The five seconds begin anew at the release: nothing has moved after 4.8, and after 4.8 + 0.4
    // = 5.2 the page has turned.
    game.wait(4.8);
    EXPECT_EQ(pages->currentPage(), 2);
    game.wait(0.4);
    EXPECT_EQ(pages->currentPage(), 1);
}

class CarouselTest : public LobbyFixture {
protected:
    // This edition shows the lobby as a ring of cards. It has to be chosen before the game starts.
    CarouselTest() { game.options.edition = "halden"; }
    double xOf(std::string_view card) { return game.centerOf(card).x; }
};

TEST_F(CarouselTest, TheRingHasNoEndsGlidesAndIsRemembered) {
    enterLobby(themes(10));
    EXPECT_NEAR(xOf("theme701"), 399, 0.01);
    // Cards stand 200 apart, and the last one lies just left of the first, which closes the ring.
    EXPECT_NEAR(xOf("theme710"), 199, 0.01);

    drag({400, 240}, {-40, 0});
    game.wait(3);
    const double rest = xOf("theme702");
    // drag() moves in two steps of 20 points, the speed with which the glide begins. Losing 5 % a
    // frame, it would near 20 / 0.05 = 400 points if it went on forever; it comes to rest after
    // 390.5. Card 702 starts from 599 and goes left by the drag and the glide.
    EXPECT_NEAR(rest, 599 - 40 - 390.5, 1) << "20 points a frame, less 5 % each frame";
    game.enter(kRealMachine);
    game.patch("enter_lobby_short", Value::map({{"theme_info", themes(10)}}));
    // The position must outlast both a visit to a machine and a restart of the game.
    game.restart();
    game.toLobby();
    EXPECT_NEAR(xOf("theme702"), rest, 0.01);
}

// The cards show the square tiles' pictures where the card's layout puts its logo, unmoved: a moved logo's picture
// draws its tile off its centre and an ornament on the other side, so that what it draws stands as a plain one's does.
TEST_F(CarouselTest, EveryCardsLogoStandsWhereTheCardPutsItAndDrawsBalanced) {
    enterLobby(themes(4, R"([{"theme_id": 10084}, {"theme_id": 40026}, {"theme_id": 40071}, {"theme_id": 30043}])"));
    std::map<std::string, std::pair<Drawn, Vec2>> drawn;
    for (const Value& node : game.tree()) {
        const std::string picture = node["picture"].asText();
        if (!picture.starts_with("theme_logo/theme") || !picture.ends_with("/0.png")) continue;
        const Vec2 centre{node["box"][1].asDouble() + node["box"][3].asDouble() / 2,
                          node["box"][2].asDouble() + node["box"][4].asDouble() / 2};
        // Kept by picture, with the logo's own centre, so that a logo met twice counts once and
        // the four expected below are four machines.
        if (const auto part = drawnPart(node, centre)) drawn[picture] = {*part, centre};
    }
    ASSERT_EQ(drawn.size(), 4);
    const auto [plain, plainCentre] = drawn.at("theme_logo/theme10084/0.png");
    for (const auto& [picture, part] : drawn) {
        EXPECT_NEAR(part.second.y, plainCentre.y, 0.5) << picture;
        EXPECT_NEAR(part.first.middle(), plain.middle(), 1) << picture;
    }
}

/// The ring has a card for every place, so a place far outside the list would build tens of thousands of them.
TEST_F(CarouselTest, AMachinesPlaceOutsideTheListIsABadReplyAndItKeepsItsPlaceInTheReply) {
    enterLobby(themes(10));
    // The measure for the checks in the loop: a bad place may not leave noticeably more nodes than
    // the same ten machines in good order.
    const int nodes = Node::liveCount();
    // A number beyond 32 bits, the largest of 32 bits, one outside the ten places by a little, and
    // a negative one. In each case 702 has to fall back to second place, where the reply lists it.
    for (std::string_view place : {"1000000000000", "2147483647", "20", "-1"}) {
        SCOPED_TRACE(place);
        // The log grows over all rounds, so the search starts at its present end; a line from an
        // earlier place would otherwise pass for this one.
        const int logged = game.log().size();
        game.patch("enter_lobby_short",
                   Value::map({{"theme_info", themes(10, fmt::format(R"([{{}}, {{"display_index": {}}}])", place))}}));
        game.restart();
        game.toLobby();
        EXPECT_THAT(catalogue().displayedIds(), ElementsAre(701, 702, 703, 704, 705, 706, 707, 708, 709, 710));
        EXPECT_NEAR(Node::liveCount(), nodes, 50);
        EXPECT_TRUE(std::any_of(game.log().begin() + logged, game.log().end(), [](const std::string& line) {
            return line.find("bad reply: display_index") != std::string::npos;
        }));
        EXPECT_NEAR(xOf("theme702"), xOf("theme701") + 200, 0.01);
    }
}

// The side icons keep their places at the right edge, where the ring shows the edge of a card: a tap on the
// tournament's icon opens its page alone, and a drag that begins on it still turns the ring.
TEST_F(CarouselTest, ATapOnASideIconOverTheEdgeCardOpensOnlyTheIcon) {
    game.options.events = {4};
    enterLobby(themes(10, R"([{}, {}, {"theme_id": 10084}])"));
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource/"); };
    game.waitFor("EventIcon4/btn1");
    game.wait(1);
    const Vec2 at = game.find("EventIcon4/btn1")->worldBox().center();
    // If the icon did not lie over the card, the tap would say nothing about which of them gets
    // it.
    ASSERT_TRUE(game.find(kRealTile)->worldBox().contains(at)) << "the icon stands over the edge card";

    game.tap(at);
    game.wait(1);
    EXPECT_TRUE(game.sees("EventIntroduce4"));
    EXPECT_FALSE(game.sees("panel_progress")) << "the card beneath the icon stays shut";
    game.tap("EventIntroduce4/close_btn");
    game.wait(1);

    const double before = xOf(kRealTile);
    drag(at, {-30, 0});
    game.wait(3);
    // The card goes further than the 30 points of the drag, as the ring glides on after the
    // release.
    EXPECT_LT(xOf(kRealTile), before - 30) << "the ring turns under a drag that begins on the icon";
    EXPECT_FALSE(game.sees("panel_progress"));
}

TEST_F(CarouselTest, OnlyAStillTouchIsATapAndWhatItLacksDoesNothing) {
    enterLobby(themes(2, R"([{"theme_id": 10084}])"), json(R"({"theme_icon_games": [
        {"game_id": 1, "game_type": "opentoyougame", "roll_list": [702], "roll_result": 1}]})"));
    EXPECT_TRUE(game.sees("theme10084/mask"));
    // In the ring a stray of 5 points is already a drag, and one of 4 is still a tap; the grid
    // allows up to 29.
    drag(game.centerOf(kRealTile), {0, 5});
    EXPECT_FALSE(game.sees("panel_progress"));
    drag(game.centerOf(kRealTile), {0, 4});
    // The tap has fetched the pack, and the mask over the card goes when it has arrived.
    game.waitUntil([&] { return !game.sees("theme10084/mask"); });

    // The roulette stands at place 1, in front of the machines. Its result is taken here, and the
    // pages are then shown anew before the machine is opened.
    catalogue().getGameResult(*catalogue().getThemeId(1).iconGame);
    catalogue().resume();
    game.tap(kRealTile);
    game.wait(0.1);
    EXPECT_EQ(game.scene(), "PlayScene");
}

}
}
