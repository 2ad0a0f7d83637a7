#include "gallery/Gallery.h"

namespace tools {
namespace {

// The egg pick over the reels: the board on its first level, one climb, and the collect dialog under the header.
const GalleryEntry eggPick{"pick-bonus/zozi-veru-2-eggs", {.machine = 30047, .wait = 3}, [](Studio& game) {
                               game.force("bonus");
                               game.spin();
                               game.waitFor("egg_1/jindan", 40);
                               game.wait(1);
                               game.snap("1-board");
                               game.tap("egg_3/jindan");
                               game.wait(2);
                               game.snap("2-climb");
                               game.tap("egg_7/jindan");
                               game.wait(2);
                               game.tap("egg_1/jindan");
                               game.waitFor("btn_collect", 40);
                               game.wait(2.5);
                               game.snap("3-collect");
                           }};

}
}
