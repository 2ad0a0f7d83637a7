// Places the mission icon's passing hint, its tap hint and its gift box over the footer, off the machine's panels and
// help bubbles.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "engine/FixedTransforms.h"
#include "engine/widgets/Button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <ranges>

namespace casino {

using namespace side;

namespace {

/// Likewise for the mission's hints: smaller, their texts are no longer read.
constexpr std::array kHintScales{1.0, 0.9, 0.8};

/// The most the mission icon's gift box sinks to keep off a panel above the footer: the room above its label.
constexpr double kGiftSink = 10;

/// The least share of its size at which the mission icon's running bar still reads: about two thirds, as a tablet
/// without its side bar, which shows the machine larger and its meters lower, asks.
constexpr double kMissionBarLeast = 0.65;

/// Of the machine's panels, what they draw: their pictures, texts and buttons, not the holders that only give them a
/// size. A passing hint may stand over a holder's empty corner.
std::vector<Rect> drawnPanels(Theme& machine, const std::vector<Rect>& panels) {
    std::vector<Rect> drawn;
    if (panels.empty()) return drawn;
    machine.walk([&](Node& node) {
        if (staysTransparent(node)) return;
        const Rect box = node.worldBox();
        if (box.width <= 0 || box.height <= 0 ||
            std::ranges::none_of(panels, [&](const Rect& panel) { return contains(panel, box); }))
            return;
        // Describing a node costs the most of these tests, so it comes last.
        const NodeInfo info = node.describe();
        const bool draws = !info.picture.empty() || (info.text && !info.text->empty()) ||
                           dynamic_cast<const Button*>(&node) != nullptr;
        if (draws) drawn.push_back(box);
    });
    return drawn;
}

/// A column's back that runs from the footer to the header, as a pool list's is, counts as a frame's upright for the
/// widgets; but where it holds the machine's panels a passing hint keeps off it too, rather than stand against the
/// rows' frame.
std::vector<Rect> panelBacks(Theme& machine, const std::vector<Rect>& panels) {
    std::vector<Rect> backs;
    if (panels.empty()) return backs;
    const auto holdsAPanel = [&](const Rect& box) {
        return std::ranges::any_of(panels, [&](const Rect& panel) { return panel != box && contains(box, panel); });
    };
    machine.walk([&](Node& node) {
        if (!node.isVisible() || staysTransparent(node)) return;
        const Rect box = node.worldBox();
        if (box.width <= 0 || box.height <= 0 || box.width >= quor::resSize.width / 2 || !holdsAPanel(box)) return;
        // Describing a node costs the most of these tests, so it comes last.
        if (drawsItself(node) && !isSidePicture(node, machine)) backs.push_back(box);
    });
    return backs;
}

/// What a mission hint keeps off: what the machine's panels draw, its reels, and the blast node and house prize that
/// stand in the column by their own rules.
/// Whether the backs that hold the machine's panels are kept off, or passed over as a frame's uprights are.
enum class Backs { Pass, Count };

std::vector<Rect> missionHintsTaken(Theme& machine, const Node& hint, const std::vector<Rect>& others,
                                    Backs backs = Backs::Pass) {
    // A hint asks this every frame while it shows, and nothing moves while the machine's nodes are measured.
    const FixedTransforms fixed;
    std::vector<Rect> panels;
    const Ref<Node> prize = machine.findChild("houseprize");
    collectMachinePanels(machine, machine, prize ? *prize : hint, panels);
    std::vector<Rect> taken = drawnPanels(machine, panels);
    if (backs == Backs::Count) std::ranges::copy(panelBacks(machine, panels), std::back_inserter(taken));
    collectLeftEdgePanels(machine, machine, taken);
    taken.insert(taken.end(), others.begin(), others.end());
    const Rect reels = shownReelsBox(machine);
    if (reels.width > 0 && reels.height > 0) taken.push_back(reels);
    // Event icons and the cup that stand in this column for want of room right of the reels.
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            if (const Rect box = columnBox(*child); standsLeftOfReels(machine, box, reels)) taken.push_back(box);
    return taken;
}

/// Tries each size, and at each size the heights nearest the spot first, then the columns in their order.
template <class Xs, class Ys, class Free, class Scales>
bool placeHint(Node& hint, Free isFree, Xs xsFor, Ys ysFor, const Scales& scales) {
    const Vec2 at = hint.position();
    const double scale = hint.scaleX();
    const Rect spot = hint.worldBox();
    for (const double shrink : scales) {
        hint.setPosition(at);
        hint.setScale(scale * shrink);
        const Rect box = hint.worldBox();
        std::vector<double> ys = ysFor(box);
        std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - spot.y); });
        for (const double y : ys)
            for (const double x : xsFor(box))
                if (isFree(Rect{x, y, box.width, box.height})) {
                    moveBoxTo(hint, {x, y});
                    return true;
                }
    }
    hint.setPosition(at);
    hint.setScale(scale);
    return false;
}

/// The open rank panel, at the spot it slides to: a hint that comes while it stands, as a finished mission's does, or
/// one shown again after a restart, keeps off it as the panel keeps off the icon, since the machine's panels that
/// the hints walk leave the widgets beside the reels out.
void addOpenRankPanels(const Theme& machine, std::vector<Rect>& taken) {
    std::ranges::copy(openRankPanelBoxes(machine), std::back_inserter(taken));
}

/// What the passing hint keeps off: what every mission hint does, and the backs that hold the machine's panels, the
/// cells' reach, the box ladder's tower, the help bubbles and the open rank panel too.
std::vector<Rect> passingHintTaken(Theme& machine, const Node& hint, const std::vector<Rect>& others) {
    std::vector<Rect> taken = missionHintsTaken(machine, hint, others, Backs::Count);
    addOpenRankPanels(machine, taken);
    // A cell's win that reaches past the reels is a strip that holds no node of its own, which the panels' drawings
    // leave out: it counts whole.
    addAnimationReach(machine, machine, taken);
    addLadderTowers(machine, taken);
    // A help bubble that the machine shows over its panel is read whole.
    addTappedTips(machine, taken);
    return taken;
}

/// Its own height, on top of or under what stands in the column, or as low as it may sink, where a smaller form fits
/// under what stands above the icon only without the gap.
std::vector<double> passingHintHeights(const Rect& box, const std::vector<Rect>& taken, double lowest) {
    std::vector<double> heights{box.y, lowest};
    for (const Rect& other : taken) {
        heights.push_back(other.top() + kGap);
        heights.push_back(other.y - kGap - box.height);
    }
    return heights;
}

/// The footer's neighbours of the tap hint: the blast node, and the box ladder's tower, which may reach down to the
/// footer beside the icon, as it does at a wide screen's edge.
std::vector<Rect> tapHintNeighbours(const Theme& machine) {
    std::vector<Rect> others;
    if (machine.ctl && machine.ctl->footer)
        if (const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(*machine.ctl->footer);
            blast && blast->isVisible())
            others.push_back(drawnBox(*blast));
    addLadderTowers(machine, others);
    return others;
}

/// The heights under each of `taken` that reaches below the box's top, `at(foot)` for each foot.
template <class At>
std::vector<double> heightsUnder(const Rect& box, const std::vector<Rect>& taken, const At& at) {
    std::vector<double> heights;
    for (const Rect& other : taken)
        if (other.y < box.top()) heights.push_back(at(other.y));
    return heights;
}

}

bool keepMissionHintBesideReels(Theme& machine, Node& hint, const std::vector<Rect>& others, double lowest) {
    if (!machine.spinLayer || !hint.parent()) return true;
    const std::vector<Rect> taken = passingHintTaken(machine, hint, others);
    const double top = quor::winSize().height - kHeaderHeight, screenRight = quor::winSize().width;
    const auto isFree = [&](const Rect& box) {
        if (box.x < 0 || box.right() > screenRight || box.y < lowest || box.top() > top) return false;
        return !meetsAny(box, taken);
    };
    if (isFree(hint.worldBox())) return true;
    const Rect reels = reelsBox(machine);
    // Its own column, the screen's edge, or flush with the reels' frame.
    const auto xs = [&](const Rect& box) { return std::array{box.x, kTouch, reels.x - kGap - box.width}; };
    const auto ys = [&](const Rect& box) { return passingHintHeights(box, taken, lowest); };
    return placeHint(hint, isFree, xs, ys, kHintScales);
}

bool missionHintCoversTheMachine(Theme& machine, const Node& hint) {
    if (!machine.spinLayer) return false;
    const FixedTransforms fixed;
    // The star bar counts as the machine's own: a passing hint gives way to it rather than hide the bar's stars.
    std::vector<Rect> panels;
    collectMachinePanels(machine, machine, hint, panels);
    std::vector<Rect> taken = drawnPanels(machine, panels);
    collectLeftEdgePanels(machine, machine, taken);
    if (const Rect reels = shownReelsBox(machine); reels.width > 0 && reels.height > 0) taken.push_back(reels);
    addLadderTowers(machine, taken);
    addOpenRankPanels(machine, taken);
    return meetsAny(hint.worldBox(), taken);
}

bool keepMissionTapBesideReels(Theme& machine, Node& tap, double lowest) {
    if (!machine.spinLayer || !tap.parent()) return true;
    std::vector<Rect> taken = missionHintsTaken(machine, tap, tapHintNeighbours(machine));
    addOpenRankPanels(machine, taken);
    // It keeps clear at its fullest beat.
    const auto isFree = [&](const Rect& box) {
        if (box.y < lowest) return false;
        return !meetsAny(atFullBeat(box), taken);
    };
    if (isFree(tap.worldBox())) return true;
    // It stays over the icon, under what it met, a gap below it, or where a low panel leaves no gap, just touching it.
    const auto xs = [](const Rect& box) { return std::array{box.x}; };
    const auto apart = [&](const Rect& box) {
        return heightsUnder(box, taken, [&](double foot) { return foot - kGap - box.height; });
    };
    const auto touching = [&](const Rect& box) {
        // Its rim at its fullest a hair within the touch allowed.
        const double swell = box.height * (kTapBeat - 1) / 2;
        return heightsUnder(box, taken, [&](double foot) { return foot + kTouch / 2 - swell - box.height; });
    };
    return placeHint(tap, isFree, xs, apart, std::array{1.0}) || placeHint(tap, isFree, xs, touching, std::array{1.0});
}

double missionGiftSink(Theme& machine, const Rect& gift) {
    if (!machine.spinLayer || gift.width <= 0 || gift.height <= 0) return 0;
    // Its top, inset by the touch allowed, a hair below each panel that comes down onto its upper half.
    double sink = 0;
    const Rect inner = inset(gift, kTouch);
    for (const Rect& other : missionHintsTaken(machine, machine, {})) {
        const double clear = inner.top() - other.y + kTouch / 2;
        // What reaches further down is not a rim: the box stays under it.
        if (inner.intersects(other) && other.y > gift.y + gift.height / 2 && clear <= kGiftSink)
            sink = std::max(sink, clear);
    }
    return sink;
}

double missionIconShrink(Theme& machine, const Rect& icon, double foot) {
    if (!machine.spinLayer || icon.width <= 0 || icon.height <= 0 || icon.top() <= foot) return 1;
    double top = icon.top();
    const Rect inner = inset(icon, kTouch);
    std::vector<Rect> above = missionHintsTaken(machine, machine, {});
    addLadderTowers(machine, above);
    for (const Rect& other : above)
        if (inner.intersects(other) && other.y > icon.y + icon.height / 2) top = std::min(top, other.y + kTouch / 2);
    const double shrink = (top - foot) / (icon.top() - foot);
    return shrink >= kMissionBarLeast ? shrink : 1;
}

void keepMissionIconBesideReels(Theme& machine) {
    if (!machine.ctl || !machine.ctl->footer) return;
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer)) {
        icon->keepBarClear();
        icon->keepGiftClear();
        icon->keepTapHintClear();
    }
}

}
