#include "UI/Slot/SideWidgets.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Slot/Star.h"

#include <algorithm>

namespace casino {
namespace {

/// Between the star and the screen's edge or the first reel.
constexpr double kStarGap = 4;

Rect inMachine(const Theme& machine, Vec2 low, Vec2 high) {
    const Vec2 from = machine.toLocal(low), to = machine.toLocal(high);
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

Rect boxInMachine(const Theme& machine, const Node& node) {
    const Rect world = node.worldBox();
    return inMachine(machine, world.origin(), {world.right(), world.top()});
}

}

void keepStarBesideReels(Theme& machine) {
    // A tablet's star stands in its side bar.
    if (machine.usePadBar || !machine.star || !machine.star->isVisible() || !machine.spinLayer) return;
    Node& star = *machine.star;
    // The star's node is a point; its bar has the size.
    const Ref<Node> bar = star.findChild("star_back");
    if (!bar) return;
    const Rect reels = inMachine(machine, machine.spinLayer->toWorld({}),
                                 machine.spinLayer->toWorld({machine.getWidth(), machine.getHeight()}));
    const Rect before = boxInMachine(machine, *bar);
    const double room = reels.x - 2 * kStarGap;
    if (before.right() <= reels.x - kStarGap || !before.intersects(reels) || room <= 0) return;
    star.setScale(star.scaleX() * std::min(1.0, room / before.width));
    star.setX(star.x() + kStarGap - boxInMachine(machine, *bar).x);
}

}
