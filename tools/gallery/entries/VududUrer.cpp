/*
 * Drives one machine, number 40079, through its card album features and pictures them. The entries
 * are constants whose lambdas receive a running game. The bonus and layout entries share a path:
 * reachBonus forces a page's bonus and spins, and playUntil keeps tapping until the screen or the
 * theme reports the wanted state. The album, store and rewards entries close the tip dialog and
 * then tap the machine's own buttons, with waits so that each picture falls on a settled moment.
 */
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "gallery/Gallery.h"
#include "harness/Client.h"
#include "harness/Tapper.h"

namespace tools {
namespace {

constexpr int kCards = 40079;

/// Taps through the series as a player would, until the condition holds.
void playUntil(Studio& game, const std::function<bool()>& condition, double timeout = 300) {
    // The condition is looked at before the clock and before each tap, so one that already holds
    // returns without a tap. With 0.1 between looks, the default limit of 300 leaves room for at
    // most about 3000 of them.
    constexpr double kLookInterval = 0.1;
    game.tapper().begin(game.elapsed());
    const double until = game.elapsed() + timeout;
    while (!condition()) {
        if (game.elapsed() > until) throw std::runtime_error("gave up waiting; " + game.describeScreen());
        // The tapper may have no point to offer; that turn then only waits, which keeps the clock
        // moving towards the limit.
        if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
        game.wait(kLookInterval);
    }
}

void closeTips(Studio& game) {
    // The tip need not be on screen, so it is tapped only when seen. The wait runs either way.
    if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
    game.wait(0.5);
}

/// A page completed at the end of free spins, up to its card bonus's start.
void reachBonus(Studio& game, int page) {
    closeTips(game);
    // The outcome is named before the spin that is to bring it: page 4 forces "page_bonus_4", and
    // the wait below ends once "node_room/color4" is seen.
    game.force(fmt::format("page_bonus_{}", page));
    game.spin();
    // No tap follows once the page's node is seen, so the button that starts the bonus is left for
    // the caller.
    playUntil(game, [&] { return game.sees(fmt::format("node_room/color{}", page)); });
}

// The card bonus of a page: its start, the board, some picks, then the special free spins that follow and their
// collect.
const GalleryEntry bonus{"cards/bonus", {.machine = kCards, .wait = 1}, [](Studio& game) {
                             reachBonus(game, 4);
                             game.wait(2.5);
                             game.snap("1-start");
                             game.tap("panel/btn_start");
                             game.wait(1.5);
                             game.snap("2-board");
                             // The picks come in two runs so that the third picture shows a board
                             // with some cards tapped and others still to go.
                             for (int card : casino::range(1, 4)) {
                                 game.tap(fmt::format("b{}/bg", card));
                                 game.wait(0.9);
                             }
                             game.wait(0.5);
                             game.snap("3-picks");
                             for (int card : casino::range(5, 10)) {
                                 game.tap(fmt::format("b{}/bg", card));
                                 game.wait(0.9);
                             }
                             game.wait(4.5);
                             game.snap("4-special-reels");
                             // Taps on through the special free spins. If their collect never
                             // shows, playUntil throws and the entry ends there.
                             playUntil(game, [&] { return game.sees("node_collect/label_coins"); });
                             game.wait(2.2);
                         }};

// Each special layout's reels, once the first spin of its series has stopped.
void pictureLayout(Studio& game, int page) {
    reachBonus(game, page);
    // The theme is looked up again at each look, so no reference to it is kept between taps.
    const auto machine = [&game] { return game.find("theme").as<casino::vudud_urer::ThemeVududUrer>(); };
    playUntil(game, [&] {
        const auto& ctl = machine()->ctl;
        // All of this must hold on the same look. Standing reels alone would also fit the moment
        // before the series begins, hence the count of at least 1 and the check that the layout
        // shown is the one asked for.
        return ctl->freewin && ctl->free_spins_cache_cnt >= 1 && machine()->shownLayout() == page &&
               !client::areReelsTurning();
    });
    game.wait(1);
}

// The number serves as page and layout alike: 1 forces "page_bonus_1", waits for
// "node_room/color1" and then for shownLayout() to be 1.
const GalleryEntry layout1{
    "cards/layout-1", {.machine = kCards, .wait = 0}, [](Studio& game) { pictureLayout(game, 1); }};
const GalleryEntry layout2{
    "cards/layout-2", {.machine = kCards, .wait = 0}, [](Studio& game) { pictureLayout(game, 2); }};
// Page 4 has no entry of this kind here; the bonus entry plays that one through.
const GalleryEntry layout3{
    "cards/layout-3", {.machine = kCards, .wait = 0}, [](Studio& game) { pictureLayout(game, 3); }};

// The album opened from the trophy, a page turned, and a card's description.
const GalleryEntry album{"cards/album", {.machine = kCards, .wait = 3}, [](Studio& game) {
                             if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
                             game.wait(0.5);
                             game.tap("cardNode/btn_jiangbei");
                             game.wait(1);
                             game.snap("1-album");
                             game.tap("card_album/btn_right");
                             game.wait(1);
                             game.snap("2-page-2");
                         }};

// The store's packs, the reveal of a bought pack, and the album that it has gone into.
const GalleryEntry store{"cards/store", {.machine = kCards, .wait = 3}, [](Studio& game) {
                             if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
                             game.wait(0.5);
                             game.tap("btn_hezi");
                             game.waitFor("storeNode1", 10);
                             game.wait(1);
                             game.snap("1-packs");
                             game.tap("storeNode1/Gift3");
                             // The reveal is caught twice: the box 1.5 after the tap on the pack,
                             // the cards another 3.5 later, at about 5.
                             game.wait(1.5);
                             game.snap("2-box");
                             game.wait(3.5);
                             game.snap("3-cards");
                             game.tap("btn_collect");
                             game.wait(1.5);
                             game.snap("4-album");
                         }};

// A set completed by a pack: its celebration on the album, then its layer.
const GalleryEntry rewards{"cards/rewards", {.machine = kCards, .wait = 3}, [](Studio& game) {
                               if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
                               game.wait(0.5);
                               // Set up before the store is opened, so that the reply is in place
                               // when Gift2 is tapped; its pack_id is 2 as well. The numbers have
                               // to agree: cards 11 to 15 are all held, 15 twice, so one duplicate
                               // pays 50000, and with 1000000 for set 5 the total is 1050000.
                               game.reply("buy_albums", json(R"({"pack_id": 2,
                                   "albums_balance": 90, "albums_gain_cards": [{"id": 13, "ty": 1}, {"id": 14, "ty": 1},
                                   {"id": 15, "ty": 0}], "albums_info": [{"id": 11, "num": 1}, {"id": 12, "num": 1},
                                   {"id": 13, "num": 1}, {"id": 14, "num": 1}, {"id": 15, "num": 2}],
                                   "albums_break_card_reward": {"break_card_num": 1, "coins": 50000},
                                   "albums_set_reward": [{"set_id": 5, "albums_set_dup_num": 1,
                                   "albums_set_dup_coins": 50000, "set_coins": 1000000,
                                   "albums_set_total_coins": 1050000}]})"));
                               game.tap("btn_hezi");
                               game.waitFor("storeNode1", 10);
                               game.tap("storeNode1/Gift2");
                               game.wait(4.5);
                               game.tap("btn_collect");
                               game.waitFor("com_dul", 10);
                               game.wait(1.6);
                               game.snap("1-duplicates");
                               // The duplicates' layer has to be collected first; the celebration
                               // and the set's layer are pictured after it.
                               game.tap("com_dul/btn_collect");
                               game.wait(4);
                               game.snap("2-set-celebration");
                               game.waitFor("com_set_dul", 10);
                               game.wait(1.6);
                               game.snap("3-set");
                           }};

}
}
