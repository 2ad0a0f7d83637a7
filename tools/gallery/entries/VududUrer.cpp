#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kCards = 40079;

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
                               game.tap("com_dul/btn_collect");
                               game.wait(4);
                               game.snap("2-set-celebration");
                               game.waitFor("com_set_dul", 10);
                               game.wait(1.6);
                               game.snap("3-set");
                           }};

}
}
