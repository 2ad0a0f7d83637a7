// Places the cup's ball in the column right of the reels, off the machine's panels, the pool box, the house prize and
// the footer's widgets.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "engine/Rest.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace casino {

using namespace side;

namespace {

/// Likewise for the cup's ball: smaller, its goal is no longer read.
constexpr std::array kCupScales{1.0, 0.9, 0.8};

/// Its least form, whose goal still reads as the house prize's small labels do: only where no larger one finds room.
constexpr std::array kCupLeastScales{0.7};

/// The reels as the least form keeps off them: flush with them, its rim touching theirs, where the larger forms keep a
/// gap.
Rect toReelsRim(const Rect& reels) {
    constexpr double kCloser = kGap - kTouch;
    return {reels.x + kCloser, reels.y, reels.width - 2 * kCloser, reels.height};
}

/// What an animation playing in a cell draws: its parts that show.
void addClipParts(const Node& node, Rect& box) {
    for (const Ref<Node>& part : node.children()) {
        if (!part->isVisible() || part->opacity() == 0) continue;
        if (part->width() > 0 && part->height() > 0) box = unite(box, part->worldBox());
        addClipParts(*part, box);
    }
}

/// What the animations that a machine plays in its cells draw, as a wild's win over its symbol at rest, within the
/// reels' window.
std::vector<Rect> cellAnimations(const Theme& machine) {
    std::vector<Rect> boxes;
    if (!machine.spinLayer) return boxes;
    const Rect window = reelsBox(machine);
    for (const Ref<ReelColumn>& column : machine.spinLayer->spins) {
        if (!column || !column->isVisibleInTree()) continue;
        for (const Ref<ReelCell>& cell : column->cells)
            if (cell && cell->isVisibleInTree())
                cell->walk([&](const Node& part) {
                    if (!isA<Clip>(part) || part.opacity() == 0) return;
                    Rect drawn;
                    addClipParts(part, drawn);
                    if (drawn.width > 0 && drawn.height > 0 && drawn.intersects(window))
                        boxes.push_back(intersection(drawn, window));
                });
    }
    return boxes;
}

/// The reels as their cells show them, with what the cells' animations draw: the ball keeps off a wild's win that
/// plays in its cell, and grows past its symbol, as off the symbol.
Rect withCellAnimations(Rect reels, const std::vector<Rect>& animations) {
    for (const Rect& box : animations)
        reels = unite(reels, box);
    return reels;
}

/// The cells' animations that the ball kept off, by machine: one that grows past them asks it to look again.
struct SeenCellAnimations {
    Ref<const Theme> machine;
    std::vector<Rect> boxes;
    /// The reels as the ball last kept off them; empty before it looked.
    Rect reels;
};

/// The reels as the ball keeps off them: their shown cells, or their window where none shows, with what the cells'
/// animations draw, found by `cellAnimations` in the same frame.
Rect cupReels(const Theme& machine, const std::vector<Rect>& animations) {
    const Rect shown = shownReelsBox(machine);
    return withCellAnimations(shown.width > 0 ? shown : reelsBox(machine), animations);
}

SeenCellAnimations& seenCellAnimationsOf(const Theme& machine) {
    static std::vector<SeenCellAnimations> seen;
    std::erase_if(seen, [](const SeenCellAnimations& one) { return !one.machine; });
    const auto found =
        std::ranges::find_if(seen, [&](const SeenCellAnimations& one) { return one.machine.get() == &machine; });
    if (found != seen.end()) return *found;
    return seen.emplace_back(SeenCellAnimations{.machine = &machine});
}

/// The machine's pictures, texts and buttons that the cup keeps off. What plays on a loop from the entry on, as
/// sparkles and particles do, is scenery that passes under it.
void collectCupPanels(const Node& node, const Theme& machine, const Node& cup, std::vector<Rect>& boxes,
                      const std::optional<Rect>& clip) {
    // The house prize, the event icons and the cups are widgets that the pass places on their own.
    const auto countsApart = [](const Node& next) {
        return next.name() == "houseprize" || dynamic_cast<const EventIconVesselInterface*>(&next) ||
               dynamic_cast<const ThemeRankIcon*>(&next);
    };
    collectPanelsThat(
        node, machine, &cup, boxes, clip,
        [&](const Node& next, const Rect& box) {
            return !passesUnderTheCup(next) && drawsItself(next) && isMachinePanel(next, box, machine);
        },
        countsApart);
}

/// The footer's widgets with the course that the footer carries them through while it stands below its place, as it
/// bounces in and as it slides away and back beside a bet chooser at entry: from where they stand now to their place.
std::vector<Rect> footerWidgetCourses(const Theme& machine) {
    std::vector<Rect> boxes = footerWidgetBoxes(machine);
    if (!machine.ctl || !machine.ctl->footer || !machine.ctl->footer->parent()) return boxes;
    const Node& footer = *machine.ctl->footer;
    if (footer.y() >= 0) return boxes;
    const double rise = footer.parent()->toWorld({0, 0}).y - footer.parent()->toWorld({0, footer.y()}).y;
    // One that moves is counted at its place already; one that waits away, where it waits.
    const double down = footer.actionCount() > 0 ? rise : 0;
    for (Rect& box : boxes)
        box = {box.x, box.y - down, box.width, box.height + rise};
    return boxes;
}

/// A help bubble laid out to slide in keeps what it draws and the whole way it comes by, so that it never passes over
/// the ball on its way to where it rests.
void addSlidingTipWays(const Theme& machine, std::vector<Rect>& boxes) {
    for (const Ref<Node>& child : machine.children()) {
        if (child->name() != "tip" || !child->isVisible() || !child.as<Layout>()) continue;
        boxes.push_back(drawnBox(*child));
        if (const Ref<Node> way = child->findChild(kTipOpeningRoom); way && way->width() > 0 && way->height() > 0)
            boxes.push_back(way->worldBox());
    }
}

/// What else stands in the cup's column: the pool box, the house prize, the footer's widgets and, on a tablet, the side
/// bar's other icons.
void addCupNeighbours(const Theme& machine, const Node& cup, std::vector<Rect>& boxes) {
    std::ranges::copy(footerWidgetCourses(machine), std::back_inserter(boxes));
    // The pool box's face is what it draws; its layout spans more.
    if (const Ref<Node> pool = machine.findDescendant<Node>("EventThemePanel0"); pool && pool->isVisibleInTree())
        if (const Ref<Node> face = pool->findDescendant<Node>("13")) boxes.push_back(face->worldBox());
    // The house prize with its bar's head, which shows at the bar's foot as the bar moves, below its rim.
    if (const Ref<Node> prize = machine.findDescendant<Node>("houseprize"); prize && prize->isVisibleInTree()) {
        const std::optional<Rect> whole = HousePrizeControl::getInstance().iconBox();
        // Its detail page and its tip open over whatever lies beside it for a while, the ball too, and close again.
        boxes.push_back(whole ? *whole : drawnBox(*prize));
    }
    // A help bubble that the machine shows at entry and on a tap, as about its jar, is read whole.
    addTappedTips(machine, boxes);
    addSlidingTipWays(machine, boxes);
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item.get() != &cup && item->isVisible() && !item.as<Button>() && item->name() != "EventThemePanel0")
                boxes.push_back(iconsBox(*item));
    std::erase_if(boxes, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
}

}

namespace {

/// A ball that finds no room at any of its forms, as beside a house prize at its usual size left of the reels, looks
/// once more with the prize in its smaller form; where it finds none even so, the prize stands as it stood.
bool giveTheCupThePrizesRoom(Theme& machine, ThemeRankIcon& ball) {
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    if (!prize.makeDoForEventWidget(machine)) return false;
    ball.setVisible(false);
    ball.crowdedOut = true;
    keepCupBesideReels(machine, ball);
    if (ball.isVisible()) return true;
    prize.standAsBeforeEventWidget();
    return false;
}

}

void keepCupBallsOffTipWay(Theme& machine, const Rect& way) {
    if (!machine.sidesStand()) return;
    std::vector<Ref<Node>> nodes = machine.children();
    if (machine.padBar) std::ranges::copy(machine.padBar->children(), std::back_inserter(nodes));
    const Rect inner = inset(way, kTouch);
    bool looked = false;
    for (const Ref<Node>& node : nodes)
        if (node.as<ThemeRankIcon>() && node->isVisible() && inner.intersects(withHeadCourse(*node, drawnBox(*node)))) {
            keepCupBesideReels(machine, *node);
            looked = true;
        }
    if (!looked) return;
    // The pool box keeps below the ball, and the event icons find their room around where it came to stand.
    if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0"))
        pool->keepClear(machine);
    keepEventIconsBesideReels(machine);
}

std::vector<Rect> noteCellAnimations(const Theme& machine) {
    std::vector<Rect> grown;
    SeenCellAnimations& seen = seenCellAnimationsOf(machine);
    const std::vector<Rect> animations = cellAnimations(machine);
    for (const Rect& box : animations) {
        if (std::ranges::any_of(seen.boxes, [&](const Rect& old) { return contains(old, box); })) continue;
        grown.push_back(box);
        seen.boxes.push_back(box);
    }
    // A machine that swaps its board, as a respin board for its base reels, may bring back wider reels than the ones
    // the ball looked beside: those are grown too. Reels that shake a few points about their place, as under a big win,
    // have not.
    if (seen.reels.width <= 0 || seen.reels.height <= 0 || !machine.spinLayer) return grown;
    constexpr double kShake = 2 * kGap;
    const Rect reach{seen.reels.x - kShake, seen.reels.y - kShake, seen.reels.width + 2 * kShake,
                     seen.reels.height + 2 * kShake};
    if (const Rect reels = cupReels(machine, animations); !contains(reach, reels)) {
        grown.push_back(reels);
        seen.reels = unite(seen.reels, reels);
    }
    return grown;
}

bool passesUnderTheCup(const Node& node) {
    // Only what plays without end is scenery; a picture that pulses a few times and rests, as a side wild does, stays.
    return node.actionCount() > 0 && !restOf(node) && !dynamic_cast<const Button*>(&node);
}

void keepCupBesideReels(Theme& machine, Node& cup) {
    auto* ball = dynamic_cast<ThemeRankIcon*>(&cup);
    // One left out for want of room looks again, as room may have come free.
    const bool leftOut = ball && ball->crowdedOut;
    if (!machine.spinLayer || !cup.parent() || (!cup.isVisible() && !leftOut)) return;
    // In a side bar that a feature has slid away, it would find a spot in the world that the bar then carries over the
    // reels: the bar brings it back to its slot, where it stood.
    const bool inBar = machine.padBar && cup.parent().get() == static_cast<const Node*>(machine.padBar.get());
    if (inBar && !machine.padBar->isShowing() && machine.padBar->actionCount() == 0) return;
    // From where it stood when it was left out, shown, so that it comes back once room has come free; one in its least
    // form grows back to the size it had.
    if (leftOut) {
        ball->crowdedOut = false;
        cup.setVisible(true);
    }
    if (ball && std::exchange(ball->leastForm, false)) cup.setScale(cup.scaleX() / kCupLeastScales.back());
    const PadBarAtItsPlace barShown(machine);
    const Rect spot = withHeadCourse(cup, drawnBox(cup));
    if (spot.width <= 0 || spot.height <= 0) return;
    std::vector<Rect> around;
    {
        const RankPanelsAside aside(machine);
        collectCupPanels(machine, machine, cup, around, clipOver(machine));
    }
    // Room that the machine keeps for a view that is hidden now, as for a panel that slides in now and then.
    addSideRooms(machine, machine, around);
    addAnimationReach(machine, machine, around);
    addCupNeighbours(machine, cup, around);
    // A frame's rim or a figure drawn after the ball would cut its meter.
    addPicturesDrawnOver(machine, cup, around);
    // The rank panel, open in its column, covers none of it where the machine leaves it room elsewhere; else it stands
    // under the panel, at the spot that the panel's own layout slides over, until the player shuts it.
    const std::vector<Rect> panel = inBar ? std::vector<Rect>{} : rankPanelColumnBoxes(machine);
    // The reels' window may reach past their cells, under the column: the cells are what the ball keeps off.
    const std::vector<Rect> animations = cellAnimations(machine);
    const Rect reels = cupReels(machine, animations);
    SeenCellAnimations& seen = seenCellAnimationsOf(machine);
    seen.boxes = animations;
    seen.reels = reels;
    const double top = quor::winSize().height - kHeaderHeight, right = quor::winSize().width;
    const Vec2 at = cup.position();
    const double scale = cup.scaleX();
    const auto findsRoom = [&](const std::vector<Rect>& taken) {
        const auto isFree = [&](const Rect& box) {
            if (box.x < reels.right() || box.right() > right || box.y < kFooterHeight || box.top() > top) return false;
            const Rect inner = inset(box, kTouch);
            return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
        };
        cup.setPosition(at);
        cup.setScale(scale);
        if (isFree(spot)) return true;
        for (const double shrink : kCupScales) {
            cup.setPosition(at);
            cup.setScale(scale * shrink);
            const Rect box = withHeadCourse(cup, drawnBox(cup));
            // Its spot's column, flush with the screen's edge, or the middle of the room right of the reels.
            const std::array xs{box.x, right - kTouch - box.width, (reels.right() + right - box.width) / 2};
            std::vector<double> ys{box.y};
            for (const Rect& other : taken) {
                ys.push_back(other.top() + kGap);
                ys.push_back(other.y - kGap - box.height);
            }
            std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - box.y); });
            for (const double y : ys)
                for (const double x : xs)
                    if (isFree({x, y, box.width, box.height})) {
                        moveBoxFrom(cup, box, {x, y});
                        return true;
                    }
        }
        // Else in the column left of the reels, or as a tab at the screen's right edge, whose shown part is the left
        // of the ball, which takes its taps; last in its least form, in either column. A side bar keeps its icons in
        // their slots.
        if (inBar) return false;
        constexpr std::array tabs{Column::Right};
        constexpr std::array<Column, 0> noTabs{};
        Rect sized;
        const auto sizeTo = [&](double shrink) {
            cup.setPosition(at);
            cup.setScale(scale * shrink);
            return sized = withHeadCourse(cup, drawnBox(cup));
        };
        const auto moveTo = [&](Vec2 corner) { moveBoxFrom(cup, sized, corner); };
        const std::vector<Rect> seen = withShownTips(machine, taken);
        const Rect rim = toReelsRim(reels);
        if (standElsewhere(reels, seen, spot.y, Column::Left, kCupScales, tabs, sizeTo, moveTo)) return true;
        const bool least = standElsewhere(rim, seen, spot.y, Column::Right, kCupLeastScales, noTabs, sizeTo, moveTo) ||
                           standElsewhere(rim, seen, spot.y, Column::Left, kCupLeastScales, noTabs, sizeTo, moveTo);
        if (least && ball) ball->leastForm = true;
        // Else beside what stands in either column, where their edges and middles left it none.
        return least || standBesideOthers(reels, seen, spot.y, Column::Right, kCupScales, sizeTo, moveTo) ||
               standBesideOthers(reels, seen, spot.y, Column::Left, kCupScales, sizeTo, moveTo);
    };
    std::vector<Rect> clearOfPanel = around;
    std::ranges::copy(panel, std::back_inserter(clearOfPanel));
    if (findsRoom(clearOfPanel) || (!panel.empty() && findsRoom(around))) return;
    cup.setPosition(at);
    cup.setScale(scale);
    if (ball && !inBar && giveTheCupThePrizesRoom(machine, *ball)) return;
    cup.setVisible(false);
    if (ball) ball->crowdedOut = true;
}

}
