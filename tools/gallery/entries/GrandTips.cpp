// The tip that a raise to the grand's bet brings up, on each machine that shows one.

#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "gallery/Gallery.h"

#include <fmt/core.h>

namespace tools {
namespace {

using namespace casino;

/// The machines whose grand is locked below a bet, with a tip for its unlock.
const int kGrandTipMachines[] = {40020, 40026, 40028, 40033, 40043, 40051, 40053, 40062, 40063, 40069, 40074, 40077};

/// From the lowest bet, which locks the grand, to the highest, as the max bet does.
void raiseToTheGrand(Studio& game) {
    ThemeControl& control = *Scene::current().as<PlayScene>()->ctl;
    control.changeBet(1);
    game.wait(0.5);
    control.changeBet(control.unlockBets.size());
}

const std::vector<GalleryEntry> grandTips = [] {
    std::vector<GalleryEntry> entries;
    for (int machine : kGrandTipMachines)
        entries.emplace_back(fmt::format("grand-tip/{}", machine), Setting{.machine = machine, .wait = 0.6},
                             raiseToTheGrand);
    return entries;
}();

}
}
