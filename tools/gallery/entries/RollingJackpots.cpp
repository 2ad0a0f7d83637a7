// The rolling jackpot figures caught while a digit slides, where a window that reaches past its plate shows.

#include "Utils/JackpotCounters.h"
#include "engine/Engine.h"
#include "gallery/Gallery.h"

#include <map>

namespace tools {
namespace {

using casino::JackpotCounter;
using platform::engine;

/// A quarter of a tick: half of a digit's slide.
constexpr double kMidSlide = casino::JackpotRoll::kTickTime / 4;
constexpr double kFirstRolls = 8;

void collectCounters(const platform::Ref<platform::Node>& node, std::vector<platform::Ref<JackpotCounter>>& found) {
    if (const auto counter = node.as<JackpotCounter>()) found.push_back(counter);
    for (const auto& child : node->children())
        collectCounters(child, found);
}

std::map<const JackpotCounter*, std::string> shownTexts() {
    std::vector<platform::Ref<JackpotCounter>> counters;
    if (const auto scene = engine().runningScene()) collectCounters(scene, counters);
    std::map<const JackpotCounter*, std::string> texts;
    for (const auto& counter : counters)
        texts[counter.get()] = counter->text();
    return texts;
}

/// Waits for the next roll of any counter on screen and stops halfway through its slide.
void catchMidRoll(Studio& game) {
    game.wait(kFirstRolls);
    const auto before = shownTexts();
    if (before.empty()) platform::fail("no rolling jackpot figure on the screen");
    // A figure in the short form soon reaches its target; a spin raises the pools again.
    if (!game.tryUntil([&] { return shownTexts() != before; }, 2)) {
        const auto beforeSpin = shownTexts();
        game.spin();
        game.waitUntil([&] { return shownTexts() != beforeSpin; }, 10);
    }
    game.wait(kMidSlide);
}

/// The machines of the four-plate bar, and others whose jackpot figures roll.
constexpr int kRollingMachines[] = {30029, 30030, 30033, 30039, 30047, 40020, 40026, 40028, 40033,
                                    40043, 40048, 40051, 40053, 40062, 40063, 40069, 40077, 50002};

const bool registered = [] {
    for (const int id : kRollingMachines)
        GalleryEntry{fmt::format("rolling-jackpots/{}", id), {.machine = id, .wait = 0}, catchMidRoll};
    return true;
}();

}
}
