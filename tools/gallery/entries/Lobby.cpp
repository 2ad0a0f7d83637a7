/*
 * Shows the lobby with machine lists made for the pictures. enterShowcase and enterMovedLogos set
 * the player's level and patch the lobby's reply, and only then go to the lobby, because the reply
 * has to be in place before it is used. That is why their entries start from atLaunch, which stops
 * short of the lobby. showTiles and the carousel go on from the showcase, using the machine ids it
 * returns to pick tiles by position.
 */
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "UI/Lobby/ThemeTile.h"
#include "gallery/Gallery.h"
#include "harness/Link.h"
#include "server/GameServer.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

/// One machine in each state and with each badge, for a player of level 20.
constexpr const char* kShowcase = R"([
    {"super_stars": 3, "jackpot_total_coins": 123456789, "jackpot_step": 777},
    {"super_stars": 1, "super_jackpot": 1},
    {"need_level": 45, "high_limit": 1},
    {"state": "maitenance"},
    {"state": "comming soon"},
    {"progressive": 1},
    {"need_level": 120, "special": 1},
    {"state": "new"},
    {"state": "featured", "need_level": 50},
    {"state": "opentoyou", "need_level": 50, "left_time": 100000}])";

/// As much of the showcase as there are machines, with the roulette. Gives the machines.
List<int> enterShowcase(Studio& game) {
    List<int> ids = game.server().machineIds();
    const Value entries = json(kShowcase);
    // The shorter list decides: the showcase has ten entries, so 14 machines are cut to ten, while
    // six machines use just the first six entries.
    ids.resize(std::min(ids.size(), entries.size()));
    Value catalogue = Value::list();
    List<int> roulette;
    // The real id is laid over each showcase entry. The display index is one less than the list
    // index, so the entry at index 3 is displayed at 2.
    for (int index : ids.indices())
        catalogue.push(entries[index].set("theme_id", ids[index]).set("display_index", index - 1));
    // The wheel has a fixed number of slots, which may exceed the number of machines; clamped
    // keeps the lookup within the list.
    for (int slot : range(1, IconGame::kSlots))
        roulette.push(ids.clamped(slot));
    const Value offer =
        Value::map({{"game_id", 1}, {"game_type", OPENTOYOU_GAME_TYPE}, {"roll_list", roulette}, {"roll_result", 3}});

    // Level 20 is below each need_level in the showcase, which are 45, 50 and 120.
    game.account().setLevel(20);
    game.patch("enter_lobby_short",
               Value::map({{"theme_info", catalogue}, {"theme_icon_games", Value::list({offer})}}));
    game.toLobby();
    return ids;
}

// Leaves a machine's tiles in the middle of a download. The rule that holds back theme resources
// is set before the download is requested, as otherwise it could run to its end. The progress of
// 60 is then given by hand to each tile of that machine, since there can be several.
void holdDownload(Studio& game, int themeId) {
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource/"); };
    LobbyThemeControl& catalogue = LobbyThemeControl::getInstance();
    catalogue.downloadTheme(themeId);
    for (const auto& tile : catalogue.themeUIs(themeId))
        tile->refreshDownload(60);
}

void showTiles(Studio& game) {
    const List<int> ids = enterShowcase(game);
    game.snap("first-page");
    holdDownload(game, ids.clamped(2));
    // The third showcase entry needs level 45, so the tap by a player of level 20 brings up the
    // hint while the second tile shows its download.
    game.tap(fmt::format("theme{}", ids.clamped(3)));
    game.wait(0.6);
    game.snap("download-and-hint");
    game.tap("page_right");
}

/// With the first economy, as the latest never shows the front blocks.
Setting atLaunch(Setting setting = {}) {
    // Stage and economy are overwritten whatever the caller passed; its other fields are kept.
    setting.stage = Stage::Launch;
    setting.economy = 0;
    return setting;
}

const GalleryEntry veteran{"lobby/veteran", {.stage = Stage::Lobby}};
const GalleryEntry square{"lobby/square", atLaunch(), showTiles};
const GalleryEntry older{"lobby/first-generation", atLaunch({.sets = {"first_generation"}}), showTiles};
const GalleryEntry round{"lobby/round", atLaunch({.edition = "orvane", .sets = {"round_tiles"}}), showTiles};
// The wide and tablet entries need just the showcase on screen, so they use enterShowcase itself
// and ignore the ids it returns.
const GalleryEntry wide{
    "lobby/round-wide",
    atLaunch({.edition = "orvane-ios", .sets = {"round_tiles"}, .frame = platform::Size{2340, 1080}}), enterShowcase};
const GalleryEntry tablet{"lobby/round-tablet",
                          atLaunch({.edition = "orvane-ios", .sets = {"round_tiles"}, .tablet = true}), enterShowcase};

const GalleryEntry carousel{"lobby/carousel", atLaunch({.edition = "halden"}), [](Studio& game) {
                                const List<int> ids = enterShowcase(game);
                                game.snap("start");
                                holdDownload(game, ids.clamped(2));
                                game.press({780, 240});
                                // The drag covers 900 to the left in one move. The second move, of
                                // only 0.1, leaves the finger almost at rest before the release,
                                // so the row is not let go at the speed of the long move.
                                game.move({-120, 240});
                                game.move({-120.1, 240});
                                game.release();
                            }};

/// The machines whose logos the square style moves, beside a plain one: their tiles stand level with the row.
void enterMovedLogos(Studio& game) {
    constexpr int kMoved[] = {10084, 40026, 40043, 40045, 40048, 40051, 40058, 40071, 30043, 40020, 40033};
    Value catalogue = Value::list();
    // Here the index starts at 0 and is used as the display index unchanged, unlike in
    // enterShowcase. The entries give no state, badge or level.
    for (int index = 0; index < static_cast<int>(std::size(kMoved)); ++index)
        catalogue.push(Value::map({{"theme_id", kMoved[index]}, {"display_index", index}}));
    game.account().setLevel(200);
    game.patch("enter_lobby_short", Value::map({{"theme_info", catalogue}}));
    game.toLobby();
}

const GalleryEntry movedLogos{"lobby/moved-logos", atLaunch(), [](Studio& game) {
                                  enterMovedLogos(game);
                                  game.snap("first-page");
                                  game.tap("page_right");
                                  game.wait(1);
                              }};
const GalleryEntry movedLogosCarousel{"lobby/moved-logos-carousel", atLaunch({.edition = "halden"}), enterMovedLogos};

// The first tap opens the roulette from its tile, and the second starts the wheel. The picture
// falls one second into the spin, and the entry then waits for the button that appears afterwards.
const GalleryEntry roulette{"lobby/roulette", atLaunch(), [](Studio& game) {
                                enterShowcase(game);
                                game.tap("bg/start");
                                game.wait(1);
                                game.tap("start_btn");
                                game.wait(1);
                                game.snap("spinning");
                                game.waitFor("spin_btn");
                            }};

// The login's sale leads the activity centre with its two pages, SALE! and then MORE!, under the header's tips.
const GalleryEntry salePages{
    "lobby/sale-pages", {.stage = Stage::Lobby, .packs = {"res/activityCenter"}}, [](Studio& game) {
        // The preference is set before the machine is entered, so it already holds when leaving
        // the machine brings the lobby back.
        preferences().setInt("res_activityCenter", 1);
        game.enter(10084);
        game.leave();
        game.wait(2);
        game.snap("sale");
        // The first page is pictured two seconds after the return; five more seconds give the
        // second page its turn.
        game.wait(5);
    }};

}
}
