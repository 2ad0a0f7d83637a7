#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kCards = 40079;

// The album opened from the trophy, a page turned, and a card's description.
const GalleryEntry album{"cards/album", {.machine = kCards, .wait = 3}, [](Studio& game) {
                             game.tap("btn_close");
                             game.wait(0.5);
                             game.tap("btn_jiangbei");
                             game.wait(1);
                             game.snap("1-album");
                             game.tap("btn_right");
                             game.wait(1);
                             game.snap("2-page-2");
                         }};

// The store's packs, and the reveal of a bought pack, before it goes to the album.
const GalleryEntry store{"cards/store", {.machine = kCards, .wait = 3}, [](Studio& game) {
                             game.tap("btn_close");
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
                             game.wait(1);
                             game.tap("btn_jiangbei");
                             game.wait(1);
                             game.snap("4-album");
                         }};

}
}
