#include "harness/Tapper.h"

#include "core/Random.h"
#include "engine/Engine.h"
#include "harness/Client.h"

#include <algorithm>

namespace tools {

using namespace platform;

namespace {

constexpr double kLookInterval = 0.4;
/// After this long with nothing new, the furniture and the bars are tried too: a guide may be pointing at them.
constexpr double kStuckAfter = 30;
/// Free spins can run this long by themselves.
constexpr double kStuckInFeatureAfter = 150;
/// A close button is tried this often before any other control gets its turn.
constexpr int kDismissHeadStart = 3;

}

Tapper::Control& Tapper::controlFor(const Ref<Node>& node) {
    std::erase_if(controls_, [](const Control& control) { return !control.node; });
    const auto known = std::ranges::find(controls_, node, &Control::node);
    return known != controls_.end() ? *known : controls_.emplace_back(Control{node});
}

void Tapper::noteFurniture() {
    for (const TapTarget& target : engine().input().tapTargets())
        controlFor(target.node).isFurniture = true;
}

void Tapper::begin(double now) {
    lastNews_ = now;
    for (Control& control : controls_)
        control = {.node = control.node, .isFurniture = control.isFurniture};
}

Tapper::Look Tapper::look() const {
    const bool inFeature = client::machineId() != 0 && !client::isMachineIdle();
    return {.leaveButton = client::leaveButton(), .spinButton = client::spinButton(), .inFeature = inFeature};
}

bool Tapper::isDue(const Control& control, double now, const Look& look) const {
    if (control.node == look.leaveButton) return false;
    const bool stuck = now - lastNews_ > (look.inFeature ? kStuckInFeatureAfter : kStuckAfter);
    if (control.node == look.spinButton) return stuck && look.inFeature;
    // Every scene listens to touches, whether or not it does anything with them.
    if (control.isFurniture || control.node == engine().runningScene() || client::isInBar(*control.node)) return stuck;
    return now - *control.since >= (client::isDismissButton(*control.node) ? dismissPatience : patience);
}

std::optional<Vec2> Tapper::next(double now) {
    if (now < nextLook_) return std::nullopt;
    nextLook_ = now + kLookInterval;

    std::optional<TapTarget> best;
    double bestRank = 0;
    // Nothing is tapped while the targets are weighed, so the screen is looked at once for them all.
    const Look screen = look();
    for (const TapTarget& target : engine().input().tapTargets()) {
        Control& control = controlFor(target.node);
        if (!control.since) control.since = lastNews_ = now;
        if (!isDue(control, now, screen)) continue;

        const double headStart = client::isDismissButton(*target.node) ? kDismissHeadStart : 0;
        const double rank = control.taps - headStart + (chance ? chance->unit() : 0);
        if (best && rank >= bestRank) continue;
        best = target;
        bestRank = rank;
    }
    if (!best) return std::nullopt;
    ++controlFor(best->node).taps;
    return best->point;
}

bool isWithinReach(const Ref<Node>& node) {
    return node && engine().input().isTapTarget(*node);
}

}
