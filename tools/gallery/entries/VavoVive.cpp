// What the machine's own sheet does not reach: a wolf's reveal, the wild show of the first free spin, and the respin
// counter after a reset.

#include "gallery/Gallery.h"
#include "harness/Client.h"

namespace tools {
namespace {

constexpr int kVavoVive = 40048;

// Takes the wolf's node name both to wait for and to tap. The pause before the tap lets the wolves
// settle, and the one after it covers the reveal. Both callers must force and spin first, and both
// get shots named "pick" and "reveal".
void pickWolf(Studio& game, const char* wolf) {
    game.waitFor(wolf, 30);
    game.wait(1.2);
    game.snap("pick");
    game.tap(wolf);
    game.wait(2.6);
    game.snap("reveal");
}

// Forces an episode written out in full, with the reply to the wolf game inside it, where the
// respin entry below names a ready one. The pick has to come first: the wild show belongs to the
// free spins that follow it.
const GalleryEntry freeSpins{"vavo-vive/free-spins", {.machine = kVavoVive, .wait = 0}, [](Studio& game) {
                                 game.force(json(R"({"place": "3 s", "free_spins": 10,
                                                     "send": {"theme_free_spin_game": {"items": [10, 6]}}})"));
                                 game.spin();
                                 pickWolf(game, "honglang");
                                 game.waitFor("wildBursts", 30);
                                 game.wait(2);
                                 game.snap("wild-show");
                                 game.waitFor("wildBanner", 10);
                                 game.wait(0.7);
                                 game.snap("wild-banner");
                                 game.wait(3);
                             }};
const GalleryEntry pickedRespin{"vavo-vive/picked-respin", {.machine = kVavoVive, .wait = 0}, [](Studio& game) {
                                    game.force("pick_respin");
                                    game.spin();
                                    pickWolf(game, "zilang");
                                    game.wait(4);
                                }};

}
}
