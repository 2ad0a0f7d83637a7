// Places the star beside the first reel and the quest's goal pad under the header, off the machine's panels.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/Star.h"
#include "Utils/Stage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>

namespace casino {

using namespace side;

namespace {

/// Between the star and the screen's edge or the first reel.
constexpr double kStarGap = 4;

/// The least share of its size at which the star's stars are still told apart, where it shrinks to keep off a panel.
constexpr double kStarLeast = 0.65;

Rect inMachine(const Theme& machine, Vec2 low, Vec2 high) {
    const Vec2 from = machine.toLocal(low), to = machine.toLocal(high);
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

Rect boxInMachine(const Theme& machine, const Node& node) {
    const Rect world = node.worldBox();
    return inMachine(machine, world.origin(), {world.right(), world.top()});
}

/// What a layout paints, without the holders that only lay it out over the whole screen: its pictures and texts.
void addPainted(const Node& node, Rect& box) {
    walkDrawnParts(node, PassesByNothing{}, [&](const Node& part) {
        const NodeInfo info = part.describe();
        const bool paints = !info.picture.empty() || (info.text && !info.text->empty());
        if (paints && part.width() > 0 && part.height() > 0) box = unite(box, part.worldBox());
    });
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

namespace {

/// Where no height of the column is free, the star moves to the machine's left edge, and shrinks where it must, into
/// what is left of the column beside what meets it from the right, as a cell's animation reaching past the first reel
/// does: as it does beside reels that start early, but no smaller than its stars are still told apart at. Where the gap
/// would take it below that, it stands a touch from what meets it and from the machine's edge, as the widgets may.
template <class Free>
void keepStarLeftOf(Theme& machine, const Rect& box, const std::vector<Rect>& taken, Free isFree) {
    Node& star = *machine.star;
    double right = box.right();
    for (const Rect& other : taken)
        if (inset(box, kTouch).intersects(other) && other.x > box.x) right = std::min(right, other.x);
    double left = machine.toWorld({kStarGap, 0}).x;
    double room = right - kStarGap - left;
    if (room < box.width * kStarLeast) {
        left = machine.toWorld({kTouch, 0}).x;
        room = right - kTouch - left;
    }
    if (room < box.width * kStarLeast || !star.parent()) return;
    const double scale = star.scaleX();
    const Vec2 at = star.position();
    star.setScale(scale * std::min(1.0, room / box.width));
    const Node& space = *star.parent();
    star.setX(star.x() + space.toLocal({left, 0}).x - space.toLocal({drawnBox(star).x, 0}).x);
    if (isFree(drawnBox(star))) return;
    star.setScale(scale);
    star.setPosition(at);
}

}

void keepStarClearOfMachinePanels(Theme& machine) {
    // A tablet's star stands in its side bar.
    if (machine.usePadBar || !machine.star || !machine.star->isVisible() || !machine.spinLayer) return;
    Node& star = *machine.star;
    const Rect box = drawnBox(star);
    if (box.width <= 0 || box.height <= 0) return;
    std::vector<Rect> taken;
    collectMachineDrawings(machine, machine, star, taken);
    addTappedTips(machine, taken);
    std::ranges::copy(footerWidgetBoxes(machine), std::back_inserter(taken));
    if (const Rect reels = shownReelsBox(machine); reels.width > 0 && reels.height > 0) taken.push_back(reels);
    // The house prize stands under it in the column, where it has found its room: all that it draws, the bar's frame
    // below its face too.
    if (const Ref<Node> prize = machine.findChild("houseprize"); prize && prize->isVisible()) {
        taken.push_back(drawnBox(*prize));
        if (const std::optional<Rect> whole = HousePrizeControl::getInstance().iconBox()) taken.push_back(*whole);
    }
    const auto isFree = [&](const Rect& spot) {
        const Rect inner = inset(spot, kTouch);
        return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    if (isFree(box)) return;
    // It sinks under what it meets, or rises over a panel's rim below it as far as the header leaves room: the nearest
    // free spot above the footer. Where none is free it keeps its place.
    const double lowest = machine.toWorld({0, kFooterHeight + kGap}).y;
    const double highest = quor::winSize().height - kHeaderHeight - kGap;
    std::optional<double> best;
    const auto tryAt = [&](double y) {
        Rect spot = box;
        spot.y = y;
        if (y < lowest || spot.top() > highest || !isFree(spot)) return;
        if (!best || std::abs(y - box.y) < std::abs(*best - box.y)) best = y;
    };
    for (const Rect& other : taken) {
        tryAt(other.y - kGap - box.height);
        tryAt(other.top() + kGap);
    }
    if (best)
        star.setY(star.y() + machine.toLocal({0, *best}).y - machine.toLocal({0, box.y}).y);
    else
        keepStarLeftOf(machine, box, taken, isFree);
}

void keepQuestPadUnderMachinePanels(Theme& machine, Node& pad) {
    // A tablet's pad folds away beside the reels instead.
    if (machine.usePadBar || !pad.isVisible()) return;
    Rect box;
    addPainted(pad, box);
    if (box.width <= 0 || box.height <= 0) return;
    std::vector<Rect> taken;
    collectMachineDrawings(machine, machine, pad, taken);
    const Rect inner = inset(box, kTouch);
    const double middle = box.y + box.height / 2;
    double sink = 0;
    for (const Rect& other : taken)
        if (inner.intersects(other) && other.y > middle) sink = std::max(sink, box.top() - other.y + kGap);
    if (sink <= 0) return;
    // What reaches further down than that stands beside the pad, not over its top; and the footer is its floor.
    if (box.y - sink < machine.toWorld({0, kFooterHeight + kGap}).y) return;
    pad.setY(pad.y() + machine.toLocal({0, box.y - sink}).y - machine.toLocal({0, box.y}).y);
}

}
