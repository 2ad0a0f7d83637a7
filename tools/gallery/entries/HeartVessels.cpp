#include "gallery/Gallery.h"
#include "harness/Tapper.h"

namespace tools {
namespace {

/// Waits, tapping through the dialogs on the way.
void waitTapping(Studio& game, std::string_view picture, double timeout) {
    constexpr double kLookInterval = 0.1;
    game.tapper().begin(game.elapsed());
    const double until = game.elapsed() + timeout;
    while (!game.showsPicture(picture)) {
        if (game.elapsed() > until) throw std::runtime_error(fmt::format("no {} within {} s", picture, timeout));
        if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
        game.wait(kLookInterval);
    }
}

/// The hearts of the free spins fill in over many spins, long after the machine's own sheet has stopped looking.
void fillVessels(Studio& game, std::string_view shot) {
    game.force("hearts");
    game.spin();
    waitTapping(game, "scatter_cupid/loop", 240);
    game.snap("cupid");
    game.waitUntil([&] { return game.showsPicture(shot); }, 30);
    game.snap("shot");
    waitTapping(game, "i_w_b.png", 900);
    game.snap("bar");
    waitTapping(game, "wild_bar/", 900);
}

const GalleryEntry vizorav{"hearts/10082", {.machine = 10082}, [](Studio& game) { fillVessels(game, "freespinfall"); }};
const GalleryEntry roze{"hearts/20060", {.machine = 20060}, [](Studio& game) { fillVessels(game, "flycoin"); }};

}
}
