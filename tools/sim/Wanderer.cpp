/*
 * Takes at most one random action per call: it leaves a machine, types, or picks a tap, swipe,
 * back key or absence by weight. Each action is noted in the history before the game receives it,
 * so the last note names the one under way. The choices hang on the seeded generator and the
 * game's clock, so an added or reordered draw changes the rest of a run.
 */
#include "sim/Wanderer.h"

#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Tapper.h"

#include <fmt/core.h>

namespace tools {

using namespace platform;

namespace {

/// Machines are played by the rest of the sim; this is enough to reach the store from one.
constexpr double kLongestMachineVisit = 8;
/// The share of actions that follow the last one before its animation has ended.
constexpr double kHasteRate = 0.2;
constexpr int kSwipeFrames = 8;
constexpr double kHour = 3600;

}

void Wanderer::maybeAct() {
    if (game_.elapsed() < nextAct_) return;
    // One turn in five sets no wait, so the next call may act at once.
    nextAct_ = game_.elapsed() + (random_.chance(kHasteRate) ? 0 : random_.real(0.4, 1.4));
    if (leavesMachine()) return;
    if (engine().input().keyboardOwner() && random_.chance(0.5)) return type();

    // The weights follow the order of this list and add up to 100, so 88 turns in 100 are taps.
    const List<void (Wanderer::*)()> kinds{&Wanderer::tap, &Wanderer::swipe, &Wanderer::pressBack, &Wanderer::stayAway};
    (this->*kinds[random_.weighted({88, 6, 5, 1})])();
}

bool Wanderer::leavesMachine() {
    if (client::machineId() == 0) lastOutsideMachine_ = game_.elapsed();
    // Last seen outside at 100 s, the player tries to leave from 108 s on. While the machine is
    // busy or the button is out of reach, the turn goes to another action.
    if (game_.elapsed() - lastOutsideMachine_ < kLongestMachineVisit) return false;
    if (!client::isMachineIdle() || !isWithinReach(client::leaveButton())) return false;
    history_.note("leaves the machine");
    game_.tap(client::leaveButton()->worldBox().center());
    return true;
}

void Wanderer::tap() {
    const List<TapTarget> targets(engine().input().tapTargets());
    if (targets.empty()) return;
    List<std::string> paths;
    for (const TapTarget& target : targets)
        paths.push(target.node->path());

    // The index serves both lists, so they must stay parallel.
    const int index = novelty_.choose(paths, random_);
    const Vec2 point = targets[index].point;
    history_.note(fmt::format("taps {} at {:.0f} {:.0f}", paths[index], point.x, point.y));
    game_.tap(point);
}

void Wanderer::swipe() {
    const Size screen = engine().designSize();
    const auto anywhere = [&] { return Vec2{random_.real(0, screen.width), random_.real(0, screen.height)}; };
    const Vec2 from = anywhere();
    const Vec2 to = anywhere();
    history_.note(fmt::format("swipes from {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    game_.press(from);
    for (int frame : range(1, kSwipeFrames))
        game_.move(from + (to - from) * (1.0 * frame / kSwipeFrames));
    game_.release();
}

void Wanderer::pressBack() {
    history_.note("presses the back key");
    game_.back();
}

void Wanderer::type() {
    const auto text = random_.pick<std::string>({"ann@example.com", "12345", "Zoë 🎰 {} %s", " "});
    history_.note(fmt::format("types \"{}\"", text));
    game_.type(text);
}

void Wanderer::stayAway() {
    const auto hours = random_.pick<double>({0.3, 1, 5, 25, 200});
    history_.note(fmt::format("stays away for {} hours", hours));
    game_.background();
    game_.skip(hours * kHour);
    game_.foreground();
}

}
