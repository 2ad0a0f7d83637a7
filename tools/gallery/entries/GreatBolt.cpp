#include "engine/Engine.h"
#include "engine/Input.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kGreatBolt = 30017;

/// Taps a cover of the column whose turn it is; false while none takes a tap.
bool tapCover(Studio& game) {
    for (const platform::TapTarget& target : platform::engine().input().tapTargets())
        if (target.node->name() == "pick_cover") {
            game.tap(target.point);
            return true;
        }
    return false;
}

// The dog's strike while the reels turn: the covers of the struck columns, a pick, and the held wilds it leaves.
const GalleryEntry strike{"greatbolt/strike", {.machine = kGreatBolt, .wait = 1}, [](Studio& game) {
                              game.force("dog_strike");
                              game.spin();
                              game.wait(2.6);
                              game.snap("1-covers");
                              game.waitUntil([&game] { return tapCover(game); });
                              game.wait(0.6);
                              game.snap("2-picked");
                              game.wait(0.8);
                              while (game.tryUntil([&game] { return tapCover(game); }, 2))
                                  game.wait(0.5);
                              game.wait(1.2);
                              game.snap("3-wilds");
                          }};

}
}
