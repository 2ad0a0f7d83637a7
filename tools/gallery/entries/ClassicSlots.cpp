#include "gallery/Gallery.h"

#include "Utils/Stage.h"
#include "engine/Node.h"

namespace tools {
namespace {

constexpr int kMachine = 40060;
/// The panel waits at most ten minutes between two winners.
constexpr int kLongestPause = 610;

// The ticker of made-up winners slides in only after minutes of waiting; the board of all levels, and a single
// level a flip later.
const GalleryEntry ticker{"classic/ticker", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              game.snap("1-all-levels");
                              game.wait(5.5);
                              game.snap("2-one-level");
                              const platform::Ref<platform::Node> panel =
                                  casino::quor::scene()->descendant("jackpot_price");
                              const double away = panel->x();
                              for (int second = 0; second < kLongestPause && panel->x() > away - 1; ++second)
                                  game.wait(1);
                              game.wait(1);
                              game.snap("3-winner");
                          }};

}
}
