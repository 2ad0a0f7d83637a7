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
#include "UI/Events/EventScreens4.h"
#include "UI/Header/HeaderNode_f2.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "UI/common/NodeAtRest.h"
#include "UI/common/ShakyNodeAtRest.h"
#include "Utils/Stage.h"
#include "engine/FixedTransforms.h"
#include "engine/Image.h"
#include "engine/Rest.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"
#include "shell/Files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>
#include <span>

namespace casino {
namespace {

/// Between the star and the screen's edge or the first reel.
constexpr double kStarGap = 4;
/// The least share of its size at which the star's stars are still told apart, where it shrinks to keep off a panel.
constexpr double kStarLeast = 0.8;
/// What a machine's footer and header cover of its height, and the room kept between neighbours.
constexpr double kFooterHeight = 75, kHeaderHeight = 44, kGap = 4;
/// A widget's rim may just touch a neighbour's.
constexpr double kTouch = 2;
/// The sizes, against its own, at which the blast node may stand in a narrow column: below these its bar and button
/// grow too small to read and tap.
constexpr std::array kBlastScales{1.0, 0.9, 0.8};
/// Likewise for the event icons: smaller, their timers and badges are no longer read.
constexpr std::array kIconScales{1.0, 0.9, 0.8};
/// The event icons' smaller form, where no column leaves room at those sizes: the badge still shows and takes taps,
/// which open its dialog with the timers in full.
constexpr std::array kIconSmallerScales{0.7, 0.6, 0.5};
/// Likewise for the cup's ball: smaller, its goal is no longer read.
constexpr std::array kCupScales{1.0, 0.9, 0.8};
/// Likewise for the mission's hints: smaller, their texts are no longer read.
constexpr std::array kHintScales{1.0, 0.9, 0.8};
/// How much of a widget shows where it stands as a tab at the screen's edge, the rest past it: enough to be seen and
/// tapped.
constexpr double kTabShown = 24;
/// Likewise for the rank panel: smaller, its counts and ranks are no longer read.
constexpr std::array kRankPanelScales{1.0, 0.9, 0.8};
/// The pass that the widgets' changes ask for, once in a frame however many ask.
constexpr int kLookAgainTag = 0x51de;
/// The most the mission icon's gift box sinks to keep off a panel above the footer: the room above its label.
constexpr double kGiftSink = 10;
/// The least share of its size at which the mission icon's running bar still reads.
constexpr double kMissionBarLeast = 0.7;
/// The most the mission icon's tap hint swells as it beats.
constexpr double kTapBeat = 1.09;
/// Taller than this share of the design's height, a picture is scenery: the side pictures, a frame's uprights.
constexpr double kSceneryHeight = 0.8;

bool isSidePicture(const Node& node, const Theme& machine) {
    if (&node == machine.left.get() || &node == machine.right.get()) return true;
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (!sprite) return false;
    const std::string& picture = sprite->picture().name();
    return picture.ends_with("back_left.png") || picture.ends_with("back_right.png");
}

/// A node that no one will see: transparent, and not fading in, as a respin's counter does before it shows.
bool staysTransparent(const Node& node) {
    return node.opacity() == 0 && node.actionCount() == 0;
}

Rect inMachine(const Theme& machine, Vec2 low, Vec2 high) {
    const Vec2 from = machine.toLocal(low), to = machine.toLocal(high);
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

Rect boxInMachine(const Theme& machine, const Node& node) {
    const Rect world = node.worldBox();
    return inMachine(machine, world.origin(), {world.right(), world.top()});
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    const double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

/// What a node cuts off its children, in the world, within `clip`: a box that clips, as a map's pages slide in one.
std::optional<Rect> clipWithin(const Node& node, const std::optional<Rect>& clip) {
    const std::optional<Rect> area = node.clipArea();
    if (!area) return clip;
    const Vec2 low = node.toWorld(area->origin()), high = node.toWorld({area->right(), area->top()});
    const Rect world{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y)};
    return clip ? intersection(world, *clip) : world;
}

/// What the node's ancestors and the node itself cut off its children.
std::optional<Rect> clipOver(const Node& node) {
    std::vector<const Node*> line;
    for (const Node* up = &node; up; up = up->parent().get())
        line.push_back(up);
    std::optional<Rect> clip;
    for (const Node* up : std::ranges::reverse_view(line))
        clip = clipWithin(*up, clip);
    return clip;
}

/// What a node covers as it turns, or as what holds it turns, as a wheel that spins on a loop does: the square about
/// the turning node's pivot that the node's corners sweep at any angle. A still node covers its box.
Rect sweptBox(const Node& node) {
    const Rect box = node.worldBox();
    // A wheel's picture stands on the wheel or on its hub; the machine that holds it does not turn.
    constexpr int kHubDepth = 3;
    const Node* spinner = &node;
    for (int depth = 0; spinner && (spinner->rotation() == 0 || spinner->actionCount() == 0); ++depth)
        spinner = depth < kHubDepth && !dynamic_cast<const Theme*>(spinner) ? spinner->parent().get() : nullptr;
    if (!spinner) return box;
    const Vec2 pivot =
        spinner->toWorld({spinner->anchor().x * spinner->width(), spinner->anchor().y * spinner->height()});
    double reach = 0;
    for (const Vec2 corner :
         {Vec2{0, 0}, Vec2{node.width(), 0}, Vec2{0, node.height()}, Vec2{node.width(), node.height()}}) {
        const Vec2 at = node.toWorld(corner);
        reach = std::max(reach, std::hypot(at.x - pivot.x, at.y - pivot.y));
    }
    return {pivot.x - reach, pivot.y - reach, 2 * reach, 2 * reach};
}

/// What shows of a node's box: a clip shows only its own part of what it holds.
Rect shownPart(const Node& node, const std::optional<Rect>& clip) {
    return clip ? intersection(sweptBox(node), *clip) : sweptBox(node);
}

/// While the widgets beside the reels find their room, the tablet's side bar stands at its shown place: sliding away or
/// hidden after a spin, it comes back with its icons where the player slides it in.
class PadBarAtItsPlace {
public:
    explicit PadBarAtItsPlace(const Theme& machine) : bar_(machine.padBar) {
        if (!bar_) return;
        was_ = bar_->x();
        bar_->setX(bar_->shownX());
    }
    PadBarAtItsPlace(const PadBarAtItsPlace&) = delete;
    PadBarAtItsPlace& operator=(const PadBarAtItsPlace&) = delete;
    ~PadBarAtItsPlace() {
        if (bar_) bar_->setX(was_);
    }

private:
    Ref<PadBar> bar_;
    double was_ = 0;
};

/// What a node draws that stays: its visible parts that have a size. A light adds to what is under it and hides
/// nothing, and an animation passes.
void addDrawn(const Node& node, Rect& box, std::string_view skipped = {}) {
    for (const Ref<Node>& child : node.children()) {
        if ((!skipped.empty() && child->name() == skipped) || !child->isVisible() || child->opacity() == 0 ||
            child->blend() == Blend::Additive || dynamic_cast<const Clip*>(child.get()))
            continue;
        if (child->width() > 0 && child->height() > 0) box = unite(box, child->worldBox());
        addDrawn(*child, box);
    }
}

/// What a layout paints, without the holders that only lay it out over the whole screen: its pictures and texts.
void addPainted(const Node& node, Rect& box) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child->opacity() == 0 || child->blend() == Blend::Additive ||
            dynamic_cast<const Clip*>(child.get()))
            continue;
        const NodeInfo info = child->describe();
        const bool paints = !info.picture.empty() || (info.text && !info.text->empty());
        if (paints && child->width() > 0 && child->height() > 0) box = unite(box, child->worldBox());
        addPainted(*child, box);
    }
}

Rect inset(const Rect& box, double by) {
    return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by};
}

/// The footer holds them in its layout.
template <class T>
Ref<T> findInFooter(const Node& node) {
    for (const Ref<Node>& child : node.children()) {
        if (Ref<T> found = child.as<T>()) return found;
        if (Ref<T> below = findInFooter<T>(*child)) return below;
    }
    return {};
}

/// What a holder's icons draw, each whole: they take turns, so one may be faded out at the moment; and a face that
/// turns, with the reach of its sides as it turns.
Rect iconsBox(const Node& holder) {
    Rect box;
    for (const Ref<Node>& icon : holder.children()) {
        if (!icon->isVisible()) continue;
        Rect drawn;
        addDrawn(*icon, drawn);
        if (dynamic_cast<const EventLobbyIcon4*>(icon.get()) && drawn.width > 0 && drawn.height > 0) {
            const double reach = EventLobbyIcon4::turnReach(drawn.width);
            drawn = {drawn.x, drawn.y - reach, drawn.width, drawn.height + 2 * reach};
        }
        if (drawn.width > 0 && drawn.height > 0) box = unite(box, drawn);
    }
    return box;
}

/// The cup's ball with its bar's head anywhere on its course: the head climbs as the bar fills, and a new goal empties
/// the bar, where the head reaches past the ball's foot. A neighbour placed beside the ball keeps clear of it at every
/// fill.
Rect withHeadCourse(const Node& node, const Rect& box) {
    const auto* cup = dynamic_cast<const ThemeRankIcon*>(&node);
    if (!cup || box.width <= 0 || box.height <= 0) return box;
    const Rect course = cup->headCourse();
    return course.width > 0 && course.height > 0 ? unite(box, course) : box;
}

/// What a holder draws as its neighbours count it: the cup's ball with its head's whole course.
Rect columnBox(const Node& holder) {
    return withHeadCourse(holder, iconsBox(holder));
}

/// Moves a holder within the machine so that its icons' box starts at `corner`, in the world.
void moveIconsTo(Node& holder, Vec2 corner) {
    const Rect box = iconsBox(holder);
    const Node& space = *holder.parent();
    const Vec2 from = space.toLocal(box.origin()), to = space.toLocal(corner);
    holder.setPosition(holder.position() + (to - from));
}

/// Moves the node within its parent so that `box`, which it has in the world now, starts at `corner`.
void moveBoxFrom(Node& node, const Rect& box, Vec2 corner) {
    const Node& space = *node.parent();
    const Vec2 from = space.toLocal(box.origin()), to = space.toLocal(corner);
    node.setPosition(node.position() + (to - from));
}

/// Moves the node within its parent so that its drawn box starts at `corner`, in the world.
void moveDrawnTo(Node& node, Vec2 corner) {
    moveBoxFrom(node, drawnBox(node), corner);
}

/// Whether what plays on a loop from the entry on, as a glow over the side pictures does, counts as a panel or passes
/// under the widget as its backdrop does.
enum class Loops { Count, PassUnder };

/// The pictures and texts that the reels' own layer holds beside its cells: a frame's rim, a meter on it. A wide screen
/// shows the machine wider than its design, so what reaches past the design's edge there still stands on the screen;
/// only what spans half the screen or nearly its height is scenery.
void collectReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                        const std::optional<Rect>& clip, Loops loops) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get()) continue;
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip" || dynamic_cast<const Clip*>(&next))
            continue;
        const bool passes = loops == Loops::PassUnder && passesUnderTheCup(next);
        if (next.width() > 0 && next.height() > 0 && !passes) {
            const Rect box = shownPart(next, clip);
            if (box.width > 0 && box.height > 0 && !isMachineScenery(next, machine, box)) boxes.push_back(box);
        }
        collectReelsPanels(next, machine, boxes, clipWithin(next, clip), loops);
    }
}

void collectReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes, Loops loops = Loops::Count) {
    collectReelsPanels(node, machine, boxes, clipOver(node), loops);
}

Rect drawnParts(Node& node);
Rect reelsBox(const Theme& machine);

/// The band that the tournament's rank panel, open right of the reels, takes at its spot and slides through from the
/// screen's right edge: nothing else stands there.
std::optional<Rect> rankPanelLane(const Theme& machine) {
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
        if (!panel || !panel->isOpen()) continue;
        const Vec2 at = panel->position();
        panel->setPosition(panel->openSpot());
        const Rect box = drawnParts(*panel);
        panel->setPosition(at);
        if (box.width <= 0 || box.height <= 0 || box.x < reelsBox(machine).right()) return std::nullopt;
        return Rect{box.x, box.y, quor::winSize().width - box.x, box.height};
    }
    return std::nullopt;
}

/// Where the tournament's rank panel stands open: its box at its spot, on the screen, and the lane through which it
/// slides there from the screen's right edge. The widgets of its column keep off both, so that it covers none of them.
std::vector<Rect> rankPanelColumnBoxes(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
        if (!panel || !panel->isOpen()) continue;
        const Vec2 at = panel->position();
        panel->setPosition(panel->openSpot());
        Rect box = drawnParts(*panel);
        panel->setPosition(at);
        box.width = std::min(box.right(), quor::winSize().width) - box.x;
        if (box.width > 0 && box.height > 0) boxes.push_back(box);
    }
    if (const std::optional<Rect> lane = rankPanelLane(machine)) boxes.push_back(*lane);
    return boxes;
}

enum class Column { Right, Left };

/// While the widgets of its column measure the machine's panels, the tournament's rank panel stands aside: they count
/// it by its spot and the lane it slides through, which they may give up to it.
class RankPanelsAside {
public:
    explicit RankPanelsAside(const Theme& machine) {
        for (const Ref<Node>& child : machine.children())
            if (child.as<EventDataPanel>() && child->isVisible()) {
                child->setVisible(false);
                panels_.push_back(child);
            }
    }
    RankPanelsAside(const RankPanelsAside&) = delete;
    RankPanelsAside& operator=(const RankPanelsAside&) = delete;
    ~RankPanelsAside() {
        for (const Ref<Node>& panel : panels_)
            if (panel) panel->setVisible(true);
    }

private:
    std::vector<Ref<Node>> panels_;
};

Rect shownReelsBox(const Theme& machine);

/// The machine's tap zones beside the reels, buttons that draw nothing, as a frame's: a widget over one takes its taps.
void addTapZones(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (!next.isVisible() || child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>() ||
            child.as<EventDataPanel>() || next.name() == "houseprize" ||
            &next == static_cast<const Node*>(machine.padBar.get()))
            continue;
        if (child.as<Button>() && next.width() > 0 && next.height() > 0) boxes.push_back(next.worldBox());
        addTapZones(next, machine, boxes);
    }
}

/// Whether a widget's box stands in the column left of the reels' shown cells, whose window may start further left.
bool standsLeftOfReels(const Theme& machine, const Rect& box) {
    const Rect shown = shownReelsBox(machine);
    return box.width > 0 && box.x + box.width / 2 < (shown.width > 0 ? shown : reelsBox(machine)).x;
}

/// What the header's tip about the pay table draws, where it hangs under the header's right end at a first entry;
/// also while it gives way to the house prize's page, after which it shows again.
std::optional<Rect> paytableTipBox() {
    const Ref<Node> scene = quor::scene();
    const Ref<Node> tip = scene ? scene->findDescendant<Node>(HeaderNode_f2::kPaytableTip) : Ref<Node>();
    if (!tip) return std::nullopt;
    const Rect drawn = drawnBox(*tip);
    const Rect box = drawn.width > 0 && drawn.height > 0 ? drawn : tip->worldBox();
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    return box;
}

/// What the machine's tips draw that show now, passing ones too, the mission's hint above its icon, the house prize
/// and the header's tip about the pay table: a widget that takes another column or a tab comes to stand where it would
/// otherwise never meet them.
std::vector<Rect> withShownTips(const Theme& machine, std::vector<Rect> boxes) {
    for (const Ref<Node>& child : machine.children()) {
        if (child->name() != "tip" || !child->isVisible() || staysTransparent(*child)) continue;
        const Rect drawn = drawnBox(*child);
        boxes.push_back(drawn.width > 0 && drawn.height > 0 ? drawn : child->worldBox());
    }
    if (machine.ctl && machine.ctl->footer)
        if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer);
            icon && icon->isVisibleInTree())
            if (const Ref<Node> hint = icon->findChild<Node>("hint"); hint && hint->isVisible())
                boxes.push_back(hint->worldBox());
    // The house prize's face, which a wide screen draws larger than its scenery's share of the band.
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().faceBox()) boxes.push_back(*prize);
    // The header's tip hangs over the right-hand column's top, where a tab at the screen's edge would stand under it.
    if (const std::optional<Rect> tip = paytableTipBox()) boxes.push_back(*tip);
    return boxes;
}

/// Whether a widget keeps off the header's passing tip wherever it stands, or stands under it where the tip alone
/// leaves it no room.
enum class HeaderTip { KeepOff, GivesWayLast };

/// Where a widget that finds no room in its own column may stand instead: in the `other` column, where given, at each
/// of `scales`; else as a tab at the screen's edge on the `tabs` sides, at the smallest of them, where only `kTabShown`
/// of it shows and the rest lies past the edge. Its heights nearest `nearY` first. `sizeTo` sets a share of the
/// widget's size and gives its box in the world; `moveTo` moves that box's corner to a point in the world.
template <class SizeTo, class MoveTo>
bool standElsewhere(const Rect& reels, const std::vector<Rect>& taken, double nearY, std::optional<Column> other,
                    std::span<const double> scales, std::span<const Column> tabs, const SizeTo& sizeTo,
                    const MoveTo& moveTo, HeaderTip headerTip = HeaderTip::GivesWayLast) {
    const double width = quor::winSize().width, top = quor::winSize().height - kHeaderHeight;
    const auto clear = [&](const Rect& box) {
        if (box.x < 0 || box.right() > width || box.y < kFooterHeight || box.top() > top) return false;
        const Rect inner = inset(box, kTouch);
        return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    const auto inColumn = [&](const Rect& box, Column column) {
        return column == Column::Left ? box.right() <= reels.x : box.x >= reels.right();
    };
    const auto heights = [&](double height) {
        std::vector<double> ys{nearY, kFooterHeight + kGap, top - kGap - height};
        for (const Rect& box : taken) {
            ys.push_back(box.top() + kGap);
            ys.push_back(box.y - kGap - height);
        }
        std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - nearY); });
        return ys;
    };
    for (const double scale : other ? scales : std::span<const double>{}) {
        const Rect box = sizeTo(scale);
        // Flush with the screen's edge, flush with the reels, or the middle of the room between.
        const std::array xs =
            other == Column::Left
                ? std::array{kTouch, reels.x - kGap - box.width, (reels.x - box.width) / 2}
                : std::array{width - kTouch - box.width, reels.right() + kGap, (reels.right() + width - box.width) / 2};
        for (const double y : heights(box.height))
            for (const double x : xs)
                if (const Rect at{x, y, box.width, box.height}; inColumn(at, *other) && clear(at)) {
                    moveTo(Vec2{x, y});
                    return true;
                }
    }
    const Rect box = sizeTo(scales.back());
    for (const Column side : tabs) {
        const double shownX = side == Column::Right ? width - kTabShown : 0;
        for (const double y : heights(box.height))
            if (const Rect shown{shownX, y, kTabShown, box.height}; inColumn(shown, side) && clear(shown)) {
                moveTo(Vec2{side == Column::Right ? shownX : kTabShown - box.width, y});
                return true;
            }
    }
    // The header's tip passes in a few seconds: where it alone leaves no room, the widget stands under it rather than
    // hide.
    const std::optional<Rect> tip = paytableTipBox();
    const auto isTip = [&](const Rect& box) {
        return tip && box.x == tip->x && box.y == tip->y && box.width == tip->width && box.height == tip->height;
    };
    if (headerTip == HeaderTip::KeepOff || std::ranges::none_of(taken, isTip)) return false;
    std::vector<Rect> withoutTip = taken;
    std::erase_if(withoutTip, isTip);
    return standElsewhere(reels, withoutTip, nearY, other, scales, tabs, sizeTo, moveTo);
}

/// What stands in the column right of the reels besides the machine's own panels: the event icons' holders, the cup,
/// the tournament's rank panel while open, with its lane, and, on a tablet, the side bar's icons.
std::vector<Rect> rightColumnWidgets(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Ref<Node>& child : machine.children()) {
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            boxes.push_back(iconsBox(*child));
        if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>(); panel && panel->isOpen())
            boxes.push_back(drawnParts(*panel));
    }
    if (const std::optional<Rect> lane = rankPanelLane(machine)) boxes.push_back(*lane);
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item->isVisible()) boxes.push_back(iconsBox(*item));
    std::erase_if(boxes, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    return boxes;
}

/// Where the box ladder's tower fills the column left of the reels, the blast node stands in the one right of them, in
/// the room that the cup, which such machines hide, leaves between the event icons: the spot's height first, then
/// nearest it, at a size it can still be read at.
template <class Free>
bool placeRightOfReels(const Theme& machine, Node& blast, const Rect& reels, std::vector<Rect> taken,
                       const Free& isFree) {
    const double screenRight = quor::winSize().width;
    const std::vector<Rect> widgets = rightColumnWidgets(machine);
    taken.insert(taken.end(), widgets.begin(), widgets.end());
    const Vec2 at = blast.position();
    const double scale = blast.scaleX();
    const double spotY = drawnBox(blast).y;
    for (const double shrink : kBlastScales) {
        blast.setPosition(at);
        blast.setScale(scale * shrink);
        const Rect box = drawnBox(blast);
        const std::array xs{(reels.right() + screenRight - box.width) / 2, reels.right() + kGap,
                            screenRight - kTouch - box.width};
        std::vector<double> ys{spotY};
        for (const Rect& other : taken) {
            ys.push_back(other.top() + kGap);
            ys.push_back(other.y - kGap - box.height);
        }
        std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - spotY); });
        for (const double y : ys)
            for (const double x : xs) {
                const Rect candidate{x, y, box.width, box.height};
                if (isFree(candidate) && std::ranges::none_of(taken, [&](const Rect& other) {
                        return inset(candidate, kTouch).intersects(other);
                    })) {
                    moveDrawnTo(blast, {x, y});
                    return true;
                }
            }
    }
    return false;
}

/// Moves the node within its parent so that its box starts at `corner`, in the world.
void moveBoxTo(Node& node, Vec2 corner) {
    const Node& space = *node.parent();
    const Vec2 from = space.toLocal(node.worldBox().origin()), to = space.toLocal(corner);
    node.setPosition(node.position() + (to - from));
}

Rect reelsBox(const Theme& machine) {
    const Vec2 low = machine.spinLayer->toWorld({}),
               high = machine.spinLayer->toWorld({machine.getWidth(), machine.getHeight()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Where the reels show: their shown cells, within their window. A machine's frame may leave room beside the cells
/// within the window, where a passing hint may stand.
Rect shownReelsBox(const Theme& machine) {
    const Rect window = reelsBox(machine);
    Rect shown;
    for (const Ref<ReelColumn>& column : machine.spinLayer->spins) {
        if (!column || !column->isVisibleInTree()) continue;
        for (const Ref<ReelCell>& cell : column->cells) {
            if (!cell || !cell->isVisibleInTree()) continue;
            const Rect box = unite(cell->worldBox(), drawnBox(*cell));
            if (box.width > 0 && box.height > 0 && box.intersects(window))
                shown = unite(shown, intersection(box, window));
        }
    }
    return shown;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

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

bool drawsItself(const Node& node);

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
        if (!node.isVisible() || staysTransparent(node) || !drawsItself(node) || isSidePicture(node, machine)) return;
        const Rect box = node.worldBox();
        if (box.width > 0 && box.height > 0 && box.width < quor::resSize.width / 2 && holdsAPanel(box))
            backs.push_back(box);
    });
    return backs;
}

/// A panel at the column's foot, as a collect meter's frame is, may start a hair left of the design's edge: it still
/// stands over the footer's icon. Only what lies mostly on the screen counts, not a sliver of a blank upright.
void collectLeftEdgePanels(const Node& node, const Theme& machine, const Node* own, std::vector<Rect>& boxes,
                           const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        const bool cells = machine.spinLayer &&
                           (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get());
        if (&next == own || cells || &next == static_cast<const Node*>(machine.padBar.get())) continue;
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip") continue;
        const Rect box = shownPart(next, clip);
        const double from = machine.toLocal(box.origin()).x, to = machine.toLocal({box.right(), box.y}).x;
        const bool leftEdge = from < 0 && from >= -kTouch && to > 2 * kTouch;
        const bool panelSized = box.width < quor::resSize.width / 2 &&
                                box.height <= quor::resSize.height * kSceneryHeight * machine.scaleY();
        if (leftEdge && panelSized && box.width > 0 && box.height > 0 && drawsItself(next) &&
            !isSidePicture(next, machine))
            boxes.push_back(box);
        collectLeftEdgePanels(next, machine, own, boxes, clipWithin(next, clip));
    }
}

void collectLeftEdgePanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    collectLeftEdgePanels(node, machine, nullptr, boxes, clipOver(node));
}

}

void collectLeftEdgePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes) {
    collectLeftEdgePanels(node, machine, &own, boxes, clipOver(node));
}

namespace {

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
    if (const Rect reels = shownReelsBox(machine); reels.width > 0 && reels.height > 0) taken.push_back(reels);
    // Event icons and the cup that stand in this column for want of room right of the reels.
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            if (const Rect box = columnBox(*child); standsLeftOfReels(machine, box)) taken.push_back(box);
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

/// Whether a node with a size is one of the machine's panels rather than its scenery; `edgeRoom` lets it end that
/// much past the design's screen and still count.
bool isMachinePanel(const Node& next, const Rect& box, const Theme& machine, double edgeRoom) {
    const double from = machine.toLocal(box.origin()).x, to = machine.toLocal({box.right(), box.y}).x - edgeRoom;
    // A frame's upright stands from the footer to the header, as a round's backdrop over the column does, which may
    // start a gap above the footer's rim and reach under the header; its side pictures are scenery wherever they stand.
    const double screenTop = quor::winSize().height;
    const bool upright = box.y <= kFooterHeight + 2 * kGap && box.top() >= screenTop - kHeaderHeight - kGap;
    const bool scenery = from < 0 || to > quor::resSize.width || to - from >= quor::resSize.width / 2 || box.y < 0 ||
                         box.top() > screenTop || fillsMachinesHeight(machine, box) || upright ||
                         isSidePicture(next, machine);
    return !scenery && box.width > 0 && box.height > 0;
}

bool isMachinePanel(const Node& next, const Rect& box, const Theme& machine) {
    return isMachinePanel(next, box, machine, 0);
}

/// Pictures and texts draw themselves, and buttons are tapped; other nodes with a size only hold them. A light adds to
/// what is under it and hides nothing.
bool drawsItself(const Node& node) {
    if (node.blend() == Blend::Additive) return false;
    const NodeInfo info = node.describe();
    return (info.text && !info.text->empty()) || !info.picture.empty() || dynamic_cast<const Button*>(&node);
}

void collectPanels(const Node& node, const Theme& machine, const Node& own, bool onlyDrawn, std::vector<Rect>& boxes,
                   const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        const bool cells = machine.spinLayer &&
                           (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get());
        if (&next == &own || cells || &next == static_cast<const Node*>(machine.padBar.get())) continue;
        // A transparent node that is fading in, as the cup's ball does at entry, is about to show.
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip") continue;
        // Holders without a size of their own are looked into; the rest are pictures, texts and panels.
        if (next.width() > 0 && next.height() > 0 && (!onlyDrawn || drawsItself(next)))
            if (const Rect box = shownPart(next, clip); isMachinePanel(next, box, machine)) boxes.push_back(box);
        collectPanels(next, machine, own, onlyDrawn, boxes, clipWithin(next, clip));
    }
}

/// The machine's pictures, texts and buttons that the cup keeps off. What plays on a loop from the entry on, as
/// sparkles and particles do, is scenery that passes under it.
void collectCupPanels(const Node& node, const Theme& machine, const Node& cup, std::vector<Rect>& boxes,
                      const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        const bool cells = machine.spinLayer &&
                           (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get());
        if (&next == &cup || cells || &next == static_cast<const Node*>(machine.padBar.get())) continue;
        // A panel that is fading in, as a respin's counter does, is about to show.
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip" || next.name() == "houseprize")
            continue;
        if (child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) continue;
        if (!passesUnderTheCup(next) && next.width() > 0 && next.height() > 0 && drawsItself(next))
            if (const Rect box = shownPart(next, clip); isMachinePanel(next, box, machine)) boxes.push_back(box);
        collectCupPanels(next, machine, cup, boxes, clipWithin(next, clip));
    }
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
        boxes.push_back(whole ? unite(drawnBox(*prize), *whole) : drawnBox(*prize));
    }
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item.get() != &cup && item->isVisible() && !item.as<Button>() && item->name() != "EventThemePanel0")
                boxes.push_back(iconsBox(*item));
    std::erase_if(boxes, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
}

/// The ways that the machine's help bubbles take as they drop or slide in, kept as hidden children of their own.
std::vector<Rect> tipOpeningRooms(const Theme& machine) {
    std::vector<Rect> rooms;
    for (const Ref<Node>& child : machine.children()) {
        if (child->name() != "tip" || !child->isVisible()) continue;
        if (const Ref<Node> room = child->findChild(kTipOpeningRoom); room && room->width() > 0 && room->height() > 0)
            rooms.push_back(room->worldBox());
    }
    return rooms;
}

/// A help bubble that the machine shows at entry and again on a tap of its panel: what stands beside the reels keeps
/// off its room, so that a player who taps reads it whole.
void addTappedTips(const Theme& machine, std::vector<Rect>& boxes) {
    for (const Ref<Node>& child : machine.children())
        if (child->name() == "tip" && child->isVisible() && child.as<Sprite>()) {
            // Its text may reach a little past the bubble's rim.
            Rect box = child->worldBox();
            addDrawn(*child, box);
            boxes.push_back(box);
        }
}

/// A panel that ends on the design's right edge, as a jackpot meter beside the last reel may, can reach a hair past it
/// once the machine is scaled for a tablet: it still stands on the screen, where the event icons stand.
void collectEdgePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes,
                       const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        const bool cells = machine.spinLayer &&
                           (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get());
        if (&next == &own || cells || &next == static_cast<const Node*>(machine.padBar.get())) continue;
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip") continue;
        if (next.width() > 0 && next.height() > 0)
            if (const Rect box = shownPart(next, clip);
                !isMachinePanel(next, box, machine) && isMachinePanel(next, box, machine, kTouch))
                boxes.push_back(box);
        collectEdgePanels(next, machine, own, boxes, clipWithin(next, clip));
    }
}

}

bool fillsMachinesHeight(const Theme& machine, const Rect& box) {
    return box.height > quor::resSize.height * kSceneryHeight * machine.scaleY();
}

bool passesUnderTheCup(const Node& node) {
    // Only what plays without end is scenery; a picture that pulses a few times and rests, as a side wild does, stays.
    return node.actionCount() > 0 && !restOf(node) && !dynamic_cast<const Button*>(&node);
}

bool isMachineScenery(const Node& node, const Theme& machine, const Rect& box) {
    return box.width >= quor::winSize().width / 2 || fillsMachinesHeight(machine, box) || isSidePicture(node, machine);
}

namespace {

/// What the reels' animation layer shows at rest: a cell's win or a wild's glow drawn larger than its cell, past the
/// reels' edge, or a picture the machine lays beside them. It comes back every spin, so the widgets keep off it as they
/// keep off the cells. What takes itself away as it ends passes, and so does a celebration over the whole machine.
void collectAnimationReach(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                           const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (const std::optional<NodeRest> rest = restOf(next); rest && (rest->removed || !rest->visible)) continue;
        if (!next.isVisible() || staysTransparent(next)) continue;
        const NodeInfo info = next.describe();
        if ((info.text && !info.text->empty()) || !info.picture.empty()) {
            const Rect drawn = drawnBox(next);
            const Rect box = clip ? intersection(drawn, *clip) : drawn;
            if (box.width > 0 && box.height > 0 && !isMachineScenery(next, machine, box)) boxes.push_back(box);
        }
        collectAnimationReach(next, machine, boxes, clipWithin(next, clip));
    }
}

/// The views that machines keep room for, while they last.
std::vector<std::pair<Ref<const Theme>, Ref<Node>>>& sideRooms() {
    static std::vector<std::pair<Ref<const Theme>, Ref<Node>>> rooms;
    std::erase_if(rooms, [](const auto& room) { return !room.first || !room.second; });
    return rooms;
}

/// The machine's rooms that it keeps for a view hidden now, measured shown, at its width's scale where it is squeezed
/// flat as it turns; not where what holds it is hidden.
void addSideRooms(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    if (&node != static_cast<const Node*>(&machine)) return;
    for (const auto& [owner, room] : sideRooms()) {
        if (owner.get() != &machine || !room->parent() || !room->parent()->isVisibleInTree()) continue;
        const bool shown = room->isVisible();
        const double scaleY = room->scaleY();
        room->setVisible(true);
        room->setScaleY(room->scaleX());
        Rect box = room->width() > 0 && room->height() > 0 ? room->worldBox() : Rect{};
        addDrawn(*room, box);
        room->setScaleY(scaleY);
        room->setVisible(shown);
        if (isMachinePanel(*room, box, machine)) boxes.push_back(box);
    }
}

}

namespace {

/// How often the reels' animation layer is looked at for a reach past the reels that it has not shown before.
constexpr double kReachWatchSeconds = 0.1;

/// The steps at which a clip's animation is sampled for how far it reaches: enough to catch a pulse at its height.
constexpr double kClipSampleSeconds = 1.0 / 30;
/// The most samples of one animation, so that a long one costs no more than a few seconds of it.
constexpr int kMostClipSamples = 240;

/// A clip played apart, off the screen, to learn what its animation covers from start to end.
class ClipProbe final : public Clip {
public:
    explicit ClipProbe(std::string_view file) : Clip(file) {}
    void advance(double seconds) { onStep(seconds); }
};

/// Below this alpha a pixel shows nothing.
constexpr int kClearAlpha = 8;

/// The share of a picture's width and height, from its left and its foot, that its pixels that show cover: a glow's
/// clear margins reach nowhere. Nothing for a file that does not decode or a sheet's frame.
std::optional<Rect> shownShare(const std::string& name) {
    static std::map<std::string, std::optional<Rect>, std::less<>> known;
    if (name.empty() || name.front() == '#') return std::nullopt;
    if (const auto found = known.find(name); found != known.end()) return found->second;
    std::optional<Rect> share;
    if (const std::optional<std::string> bytes = files().read(name))
        if (const std::optional<Image> image = Image::decode(*bytes); image && !image->empty()) {
            int left = image->width(), right = -1, top = image->height(), bottom = -1;
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    if (image->at(x, y).a > kClearAlpha) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            const double width = image->width(), height = image->height();
            // Rows run down from the top, as the world's y runs up.
            share = right < 0 ? Rect{}
                              : Rect{left / width, (height - 1 - bottom) / height, (right + 1 - left) / width,
                                     (bottom + 1 - top) / height};
        }
    known.emplace(name, share);
    return share;
}

/// What a picture or text shows of its box, in the world.
Rect shownBox(const Node& node) {
    const NodeInfo info = node.describe();
    if (info.picture.empty() || (info.text && !info.text->empty())) return node.worldBox();
    std::optional<Rect> share = shownShare(info.picture);
    if (!share) return node.worldBox();
    if (share->width <= 0 || share->height <= 0) return {};
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (sprite->isFlippedX()) share->x = 1 - share->right();
        if (sprite->isFlippedY()) share->y = 1 - share->top();
    }
    const Rect local = node.localBox();
    return node.toWorldTransform().apply(Rect{local.x + share->x * local.width, local.y + share->y * local.height,
                                              share->width * local.width, share->height * local.height});
}

void addPartsShown(const Node& node, Rect& box) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child->opacity() == 0 || child->blend() == Blend::Additive) continue;
        if (!child->describe().picture.empty() && child->width() > 0 && child->height() > 0)
            if (const Rect shown = shownBox(*child); shown.width > 0 && shown.height > 0) box = unite(box, shown);
        addPartsShown(*child, box);
    }
}

/// What a clip's animation covers at any of its frames, in the clip's own space; none for an unknown one.
std::optional<Rect> clipReach(const Clip& clip) {
    const std::string animation = clip.animation();
    if (animation.empty() || !clip.hasAnimation(animation)) return std::nullopt;
    static std::map<std::string, Rect, std::less<>> known;
    const std::string key = clip.file() + "#" + animation;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    const Owned<ClipProbe> probe = create<ClipProbe>(clip.file());
    probe->play(animation);
    Rect box;
    const int samples = std::min(kMostClipSamples, static_cast<int>(clip.duration(animation) / kClipSampleSeconds) + 1);
    for (int sample = 0; sample <= samples; ++sample) {
        addPartsShown(*probe, box);
        probe->advance(kClipSampleSeconds);
    }
    known.emplace(key, box);
    return box;
}

/// What the animation layer's pictures and texts cover where they come to rest, in the world. A light adds to what is
/// under it and hides nothing; what takes itself away passes, and so does a celebration over the whole machine.
void collectShownReach(Node& node, const Theme& machine, std::vector<Rect>& boxes, const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        Node& next = *child;
        const std::optional<NodeRest> rest = restOf(next);
        if (rest && (rest->removed || !rest->visible)) continue;
        const NodeAtRest still(next, rest);
        if (!next.isVisible() || next.opacity() == 0 || next.blend() == Blend::Additive) continue;
        const NodeInfo info = next.describe();
        const bool layout = dynamic_cast<const Layout*>(&next) != nullptr;
        // A clip's parts grow and move as it plays: it counts at the most that its animation covers.
        if (const auto* figure = dynamic_cast<const Clip*>(&next))
            if (const std::optional<Rect> reach = clipReach(*figure); reach && reach->width > 0 && reach->height > 0) {
                const Rect world = next.toWorldTransform().apply(*reach);
                const Rect box = clip ? intersection(world, *clip) : world;
                if (box.width > 0 && box.height > 0 && !isMachineScenery(next, machine, box)) boxes.push_back(box);
            }
        if (((info.text && !info.text->empty()) || (!layout && !info.picture.empty())) && next.width() > 0 &&
            next.height() > 0) {
            const Rect shown = shownBox(next);
            const Rect box = clip ? intersection(shown, *clip) : shown;
            if (box.width > 0 && box.height > 0 && !isMachineScenery(next, machine, box)) boxes.push_back(box);
        }
        collectShownReach(next, machine, boxes, clipWithin(next, clip));
    }
}

/// The reach past the reels that a machine's cells' animations have shown while it stands, in its reels' space: the
/// widgets keep off it from then on, so that they stand still as wins cycle and come back.
struct SeenReach {
    Ref<const Theme> machine;
    std::vector<Rect> boxes;
};

std::vector<SeenReach>& seenReaches() {
    static std::vector<SeenReach> reaches;
    std::erase_if(reaches, [](const SeenReach& seen) { return !seen.machine; });
    return reaches;
}

SeenReach& seenReachOf(const Theme& machine) {
    std::vector<SeenReach>& reaches = seenReaches();
    const auto found =
        std::ranges::find_if(reaches, [&](const SeenReach& seen) { return seen.machine.get() == &machine; });
    if (found != reaches.end()) return *found;
    return reaches.emplace_back(SeenReach{.machine = &machine});
}

Rect toSpace(const Node& space, const Rect& world) {
    const Vec2 low = space.toLocal(world.origin()), high = space.toLocal({world.right(), world.top()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

Rect toWorldFrom(const Node& space, const Rect& local) {
    const Vec2 low = space.toWorld(local.origin()), high = space.toWorld({local.right(), local.top()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

/// The parts of `box` beside the reels, in the columns where the widgets stand: what reaches over the header or the
/// footer within the reels' width stands under those.
std::vector<Rect> besideReels(const Rect& reels, const Rect& box) {
    std::vector<Rect> parts;
    if (box.x < reels.x) parts.push_back({box.x, box.y, std::min(box.right(), reels.x) - box.x, box.height});
    if (box.right() > reels.right()) {
        const double from = std::max(box.x, reels.right());
        parts.push_back({from, box.y, box.right() - from, box.height});
    }
    return parts;
}

/// Whether `box` plays at the cell of `held`: its middle stands within half a cell of the other's.
bool atCellOf(const Theme& machine, const Rect& held, const Rect& box) {
    const double across = std::abs(held.x + held.width / 2 - (box.x + box.width / 2));
    const double up = std::abs(held.y + held.height / 2 - (box.y + box.height / 2));
    return across < machine.getColWidth() / 2 && up < machine.getColHeight() / 2;
}

/// What the layer shows now past the reels' left and right edges, in the layer's space.
std::vector<Rect> shownReach(const Theme& machine) {
    std::vector<Rect> reach;
    if (!machine.spinLayer || !machine.spinLayer->animateNode) return reach;
    Node& layer = *machine.spinLayer->animateNode;
    if (!layer.isVisibleInTree()) return reach;
    std::vector<Rect> shown;
    collectShownReach(layer, machine, shown, clipOver(layer));
    const Rect reels = reelsBox(machine);
    for (const Rect& box : shown)
        // A hair past the edge meets no widget that stands off the reels.
        for (const Rect& part : besideReels(reels, box))
            if (part.width > kTouch && part.height > 0) reach.push_back(toSpace(layer, part));
    return reach;
}

/// Keeps what the layer shows now past the reels' edge: a picture that grows as it plays widens the box kept for its
/// cell. Gives the boxes that grew or came, in the world.
std::vector<Rect> noteShownReach(const Theme& machine) {
    std::vector<Rect> added;
    std::vector<Rect>& seen = seenReachOf(machine).boxes;
    for (const Rect& local : shownReach(machine)) {
        const auto held = std::ranges::find_if(seen, [&](const Rect& old) { return atCellOf(machine, old, local); });
        if (held != seen.end() && contains(*held, local)) continue;
        const Rect grown = held != seen.end() ? unite(*held, local) : local;
        if (held != seen.end())
            *held = grown;
        else
            seen.push_back(grown);
        added.push_back(toWorldFrom(*machine.spinLayer->animateNode, grown));
    }
    return added;
}

}

void addAnimationReach(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    if (&node != static_cast<const Node*>(&machine) || !machine.spinLayer || !machine.spinLayer->animateNode) return;
    const Node& layer = *machine.spinLayer->animateNode;
    if (layer.isVisibleInTree()) collectAnimationReach(layer, machine, boxes, clipOver(layer));
    // What the cells' animations reach past the reels, now and before, comes back as they play again.
    for (const Rect& local : shownReach(machine))
        boxes.push_back(toWorldFrom(layer, local));
    for (const Rect& local : seenReachOf(machine).boxes)
        boxes.push_back(toWorldFrom(layer, local));
}

void keepSideRoom(const Theme& machine, Node& view) {
    sideRooms().emplace_back(&machine, &view);
}

void collectMachinePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes) {
    collectPanels(node, machine, own, false, boxes, clipOver(node));
    addSideRooms(node, machine, boxes);
    addAnimationReach(node, machine, boxes);
}

void collectMachineDrawings(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes) {
    collectPanels(node, machine, own, true, boxes, clipOver(node));
    addSideRooms(node, machine, boxes);
    addAnimationReach(node, machine, boxes);
}

void collectReelsPanelsPastTheDesign(const Theme& machine, std::vector<Rect>& boxes) {
    if (!machine.spinLayer) return;
    std::vector<Rect> layer;
    collectReelsPanels(*machine.spinLayer, machine, layer);
    const double screenRight = quor::winSize().width;
    for (const Rect& box : layer) {
        const double from = machine.toLocal(box.origin()).x, to = machine.toLocal({box.right(), box.y}).x;
        const bool past = from < 0 || to > quor::resSize.width;
        if (past && box.x >= 0 && box.right() <= screenRight) boxes.push_back(box);
    }
}

Rect drawnBox(const Node& node) {
    Rect box;
    addDrawn(node, box);
    return box;
}

std::vector<Rect> footerWidgetBoxes(const Theme& machine) {
    std::vector<Rect> boxes;
    if (!machine.ctl || !machine.ctl->footer) return boxes;
    const Node& footer = *machine.ctl->footer;
    if (const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(footer); blast && blast->isVisible())
        boxes.push_back(drawnBox(*blast));
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(footer); icon && icon->isVisibleInTree()) {
        Rect box;
        addDrawn(*icon, box, "hint");
        boxes.push_back(box);
    }
    std::erase_if(boxes, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    // The footer bounces as the machine comes in, a few points below its place: they count where it comes to rest.
    if (footer.y() < 0 && footer.actionCount() > 0 && footer.parent()) {
        const double rise = footer.parent()->toWorld({0, 0}).y - footer.parent()->toWorld({0, footer.y()}).y;
        for (Rect& box : boxes)
            box.y += rise;
    }
    return boxes;
}

std::vector<Rect> openRankPanelBoxes(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
        if (!panel || !panel->isOpen() || !panel->isVisible()) continue;
        const Vec2 at = panel->position();
        panel->setPosition(panel->openSpot());
        const Rect box = drawnParts(*panel);
        panel->setPosition(at);
        if (box.width > 0 && box.height > 0) boxes.push_back(box);
    }
    return boxes;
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

/// Where no height of the column is free, the star shrinks into what is left of it beside what meets it from the
/// right, as a cell's animation reaching past the first reel does, at the screen's edge: as it does beside reels that
/// start early, but no smaller than its stars are still told apart at.
template <class Free>
void keepStarLeftOf(Theme& machine, const Rect& box, const std::vector<Rect>& taken, Free isFree) {
    Node& star = *machine.star;
    double right = box.right();
    for (const Rect& other : taken)
        if (inset(box, kTouch).intersects(other) && other.x > box.x) right = std::min(right, other.x);
    const double left = machine.toWorld({kStarGap, 0}).x;
    const double room = right - kStarGap - left;
    if (room >= box.width || room < box.width * kStarLeast || !star.parent()) return;
    const double scale = star.scaleX();
    const Vec2 at = star.position();
    star.setScale(scale * room / box.width);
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

namespace {

/// The blast node's own rules, without its smaller form.
void placeBlastNode(Theme& machine);

}

void keepBlastNodeBesideReels(Theme& machine) {
    placeBlastNode(machine);
    // Left out, it takes its smaller form at once; the one pass of all the widgets gives it that form only once the
    // house prize and the star have found their room.
    keepBlastNodeInSmallerForm(machine);
}

namespace {

void placeBlastNodeAround(Theme& machine, BlastThemeNode& blast, bool again, Loops loops);
Ref<Node> blastTipAtHome(BlastThemeNode& blast);

/// Of the machine's panels in `taken`, those that a picture playing on a loop draws whole, as a round's backdrop that
/// comes alive beside the reels, pass under the blast node.
void passOverLoops(Theme& machine, std::vector<Rect>& taken) {
    std::vector<Rect> loops;
    machine.walk([&](Node& node) {
        if (node.isVisibleInTree() && passesUnderTheCup(node) && node.width() > 0 && node.height() > 0)
            loops.push_back(sweptBox(node));
    });
    const auto same = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
               std::abs(a.height - b.height) < 1;
    };
    std::erase_if(taken, [&](const Rect& box) {
        return std::ranges::any_of(loops, [&](const Rect& loop) { return same(box, loop); });
    });
}

void placeBlastNode(Theme& machine) {
    if (!machine.spinLayer || !machine.ctl || !machine.ctl->footer) return;
    const PadBarAtItsPlace barShown(machine);
    const Ref<BlastThemeNode> found = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!found || (!found->isVisible() && !found->leftOut)) return;
    // One left out for want of room looks again, as room may have come free; the house prize stands by then.
    const bool again = found->leftOut;
    placeBlastNodeAround(machine, *found, again, Loops::Count);
}

void placeBlastNodeAround(Theme& machine, BlastThemeNode& blast, bool again, Loops loops) {
    // From the footer's own spot each time, shown, so that the node comes back there once what it met has gone.
    if (!blast.home) blast.home = BlastThemeNode::Home{blast.position(), blast.scaleX()};
    blast.setPosition(blast.home->position);
    blast.setScale(blast.home->scale);
    blastTipAtHome(blast);
    blast.setVisible(true);
    blast.leftOut = false;
    const Rect spot = drawnBox(blast);
    if (spot.width <= 0 || spot.height <= 0) return;
    // The house prize finds its own room after this node has found its.
    const Ref<Node> prize = machine.findChild("houseprize");
    std::vector<Rect> taken;
    collectMachinePanels(machine, machine, prize ? *prize : blast, taken);
    if (loops == Loops::PassUnder) passOverLoops(machine, taken);
    collectReelsPanels(*machine.spinLayer, machine, taken, loops);
    // All that the prize draws, its button below the face and its bar's head too.
    if (again)
        for (const std::optional<Rect>& prizeBox :
             {HousePrizeControl::getInstance().faceBox(), HousePrizeControl::getInstance().iconBox()})
            if (prizeBox) taken.push_back(*prizeBox);
    // A tower counts whole, its ribbon and the gifts that it will hold included.
    bool towered = false;
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) {
            const Rect tower = drawnBox(*child);
            taken.push_back({tower.x - kGap, tower.y - kGap, tower.width + 2 * kGap, tower.height + 2 * kGap});
            towered = true;
        }
    // The mission icon stands in the footer below it; its passing hint finds its own room.
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer);
        icon && icon->isVisibleInTree()) {
        Rect box;
        addDrawn(*icon, box, "hint");
        if (box.width > 0 && box.height > 0) taken.push_back(box);
    }
    // Event icons and the cup that the column right of the reels left no room stand in this one.
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            if (const Rect box = columnBox(*child); box.width > 0 && standsLeftOfReels(machine, box))
                taken.push_back(box);
    const Vec2 low = machine.spinLayer->toWorld({}),
               high = machine.spinLayer->toWorld({machine.getWidth(), machine.getHeight()});
    const Rect reels{low.x, low.y, high.x - low.x, high.y - low.y};
    const double top = quor::winSize().height - kHeaderHeight, screenRight = quor::winSize().width;
    const auto isFree = [&](const Rect& box) {
        if (box.x < 0 || box.right() > screenRight || box.y < std::min(spot.y, kFooterHeight) || box.top() > top)
            return false;
        const Rect inner = inset(box, kTouch);
        return !inner.intersects(reels) &&
               std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    // Beside the event icons, it keeps off the lane through which the rank panel slides to its spot; where the column
    // leaves no other room it stays.
    const std::optional<Rect> lane = towered && spot.x >= reels.right() ? rankPanelLane(machine) : std::nullopt;
    const bool inLane = lane && inset(spot, kTouch).intersects(*lane);
    if (isFree(spot) && !inLane) return;

    const Vec2 at = blast.position();
    const double scale = blast.scaleX();
    if (inLane) {
        if (!placeRightOfReels(machine, blast, reels, taken, isFree)) {
            blast.setPosition(at);
            blast.setScale(scale);
        }
        return;
    }
    for (const double shrink : kBlastScales) {
        blast.setPosition(at);
        blast.setScale(scale * shrink);
        const Rect box = drawnBox(blast);
        // Its own spot's column, the screen's left edge, or flush with the reels' frame.
        const std::array xs{box.x, kTouch, reels.x - kGap - box.width};
        // Its spot's height, or on top of a panel of the column: the footer's icons stand below it.
        std::vector<double> ys{box.y};
        for (const Rect& other : taken)
            if (other.top() + kGap > box.y) ys.push_back(other.top() + kGap);
        std::ranges::sort(ys);
        for (const double y : ys)
            for (const double x : xs)
                if (isFree({x, y, box.width, box.height})) return moveDrawnTo(blast, {x, y});
    }
    if (towered && placeRightOfReels(machine, blast, reels, taken, isFree)) return;
    blast.setPosition(at);
    blast.setScale(scale);
    blast.setVisible(false);
    blast.leftOut = true;
}

}

void keepBlastNodeOffRankPanelsLane(Theme& machine) {
    if (!machine.spinLayer || !machine.ctl || !machine.ctl->footer) return;
    const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!blast || !blast->isVisible()) return;
    const std::optional<Rect> lane = rankPanelLane(machine);
    const Rect box = drawnBox(*blast);
    if (lane && box.x >= reelsBox(machine).right() && inset(box, kTouch).intersects(*lane))
        keepBlastNodeBesideReels(machine);
}

namespace {

/// Whether the blast node's tab keeps off the event icons and the cup where they stand, or takes its room first, as it
/// comes before them, and they find theirs around it.
enum class EventWidgets { KeepOff, GiveWay };

/// Whether the blast node's tab keeps off the lane through which the rank panel slides to its spot, or stands in it
/// beside the panel, which then fades in and out where its way is not clear.
enum class RankLane { KeepOff, StandIn };

/// What stands right of the reels that gives no way to the blast node: the rank panel while open, with its lane, and
/// the side bar's icons.
std::vector<Rect> fixedRightColumnWidgets(const Theme& machine, RankLane lane) {
    std::vector<Rect> boxes = lane == RankLane::KeepOff ? rankPanelColumnBoxes(machine) : openRankPanelBoxes(machine);
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item->isVisible()) boxes.push_back(iconsBox(*item));
    std::erase_if(boxes, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    return boxes;
}

/// The sizes at which the blast node's tip beside its tab still reads, as shares of its size at home.
constexpr std::array kTipScales{1.0, 0.85};

/// The blast node's tip, as it stands within the node at home; nothing where the node has none.
Ref<Node> blastTipAtHome(BlastThemeNode& blast) {
    Ref<Node> tip = blast.findControl("tips");
    if (!tip) return nullptr;
    if (!blast.tipHome)
        blast.tipHome = BlastThemeNode::Home{tip->position(), tip->scaleX()};
    else {
        tip->setPosition(blast.tipHome->position);
        tip->setScale(blast.tipHome->scale);
    }
    tip->setVisible(true);
    return tip;
}

/// What the tip draws, shown or not: it fades in and out over the node's life.
Rect tipBox(const Node& tip) {
    Rect box = tip.width() > 0 && tip.height() > 0 ? tip.worldBox() : Rect{};
    addDrawn(tip, box);
    return box;
}

/// A tab holds most of the node past the screen's edge, and its tip with it: the tip stands whole beside the tab's
/// shown strip instead, at the size it has with the node at home or a little smaller, level with the strip or just
/// above or below it, on the screen and clear of the reels and `taken`. Where it finds no such room it stays out of
/// sight rather than show a cut strip of its text.
void standBlastTipBesideTab(BlastThemeNode& blast, const Rect& reels, const std::vector<Rect>& taken) {
    const Ref<Node> tip = blastTipAtHome(blast);
    if (!tip || !blast.home || blast.scaleX() <= 0) return;
    Rect tab;
    addDrawn(blast, tab, "tips");
    const double width = quor::winSize().width, top = quor::winSize().height - kHeaderHeight;
    const bool right = tab.right() > width;
    if (!right && tab.x >= 0) return;
    const Rect shown{right ? width - kTabShown : 0, tab.y, kTabShown, tab.height};
    // The others keep off the node's box, which holds the tip with the strip: the room between them counts too.
    const auto clear = [&](const Rect& at) {
        if (at.x < 0 || at.right() > width || at.y < kFooterHeight || at.top() > top) return false;
        const Rect inner = inset(unite(at, shown), kTouch);
        return !inner.intersects(reels) &&
               std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    for (const double shrink : kTipScales) {
        tip->setScale(blast.tipHome->scale * shrink * blast.home->scale / blast.scaleX());
        const Rect box = tipBox(*tip);
        const double x = right ? shown.x - kGap - box.width : shown.right() + kGap;
        const double middle = shown.y + (shown.height - box.height) / 2;
        std::vector<double> ys;
        for (double y = shown.y - box.height - kGap; y <= shown.top() + kGap; y += kGap)
            ys.push_back(y);
        std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - middle); });
        for (const double y : ys)
            if (const Rect at{x, y, box.width, box.height}; clear(at)) return moveBoxFrom(*tip, box, {x, y});
    }
    blastTipAtHome(blast);
    tip->setVisible(false);
}

/// Whether the blast node's tab keeps off the house prize where it stands, or takes its room first, as it comes before
/// the prize, which then finds its own around it.
enum class HousePrize { KeepOff, GivesWay };

/// The blast node as a tab at the screen's left edge or its right; false, and the node where it was, where no strip of
/// it finds room.
bool standAsBlastTab(Theme& machine, Node& blast, Loops loops, EventWidgets events, RankLane lane = RankLane::KeepOff,
                     HousePrize prize = HousePrize::KeepOff, HeaderTip headerTip = HeaderTip::KeepOff) {
    const Ref<Node> prizeNode = prize == HousePrize::GivesWay ? machine.findChild("houseprize") : Ref<Node>();
    const std::optional<Rect> prizeBox = HousePrizeControl::getInstance().iconBox();
    // What the left-hand column's widgets keep off, themselves among it, and what stands right of the reels.
    std::vector<Rect> taken;
    collectMachinePanels(machine, machine, prizeNode ? *prizeNode : blast, taken);
    if (loops == Loops::PassUnder) passOverLoops(machine, taken);
    // The event widgets' own parts, which the machine holds as it holds its panels, give way with them.
    if (events == EventWidgets::GiveWay) {
        std::vector<Rect> widgets;
        for (const Ref<Node>& child : machine.children())
            if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
                widgets.push_back(columnBox(*child));
        std::erase_if(taken, [&](const Rect& box) {
            return std::ranges::any_of(widgets, [&](const Rect& widget) { return contains(widget, box); });
        });
    }
    collectReelsPanels(*machine.spinLayer, machine, taken, loops);
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) taken.push_back(drawnBox(*child));
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer);
        icon && icon->isVisibleInTree()) {
        Rect box;
        addDrawn(*icon, box, "hint");
        if (box.width > 0 && box.height > 0) taken.push_back(box);
    }
    std::ranges::copy(events == EventWidgets::KeepOff ? rightColumnWidgets(machine)
                                                      : fixedRightColumnWidgets(machine, lane),
                      std::back_inserter(taken));
    // The house prize has found its room by now: its button below the face and its bar's head count with it.
    if (prizeBox && !prizeNode) taken.push_back(*prizeBox);
    // A tablet's side bar slides its icons out past the screen's right edge and back, through the room of a tab there.
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (const Rect box = iconsBox(*item); item->isVisible() && box.width > 0 && box.height > 0)
                taken.push_back({box.x, box.y, quor::winSize().width - box.x, box.height});
    const Vec2 at = blast.position();
    const double scale = blast.scaleX();
    const Rect spot = drawnBox(blast);
    const auto sizeTo = [&](double shrink) {
        blast.setPosition(at);
        blast.setScale(scale * shrink);
        return drawnBox(blast);
    };
    const auto moveTo = [&](Vec2 corner) { moveDrawnTo(blast, corner); };
    // A tab at the screen's left edge or its right, whose shown part holds an end of its play button. The column right
    // of the reels is the house prize's and the cup's, which would find no room left there.
    constexpr std::array tabs{Column::Left, Column::Right};
    std::vector<Rect> around = withShownTips(machine, taken);
    if (prizeNode && prizeBox) std::erase_if(around, [&](const Rect& box) { return contains(*prizeBox, box); });
    if (standElsewhere(reelsBox(machine), around, spot.y, std::nullopt, kBlastScales, tabs, sizeTo, moveTo,
                       headerTip)) {
        if (auto* node = dynamic_cast<BlastThemeNode*>(&blast)) {
            // The event icons and the cup keep their places for the tip: it passes in a few seconds.
            std::vector<Rect> tipTaken = around;
            for (const Ref<Node>& child : machine.children())
                if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
                    tipTaken.push_back(iconsBox(*child));
            standBlastTipBesideTab(*node, reelsBox(machine), tipTaken);
        }
        return true;
    }
    blast.setPosition(at);
    blast.setScale(scale);
    return false;
}

/// Where the cup's ball or an event icons' holder stands, to be put back there.
struct EventWidgetPlace {
    Ref<Node> node;
    Vec2 position;
    double scale = 1;
    bool visible = true;
};

/// The cup's balls, in the machine or its side bar, and the event icons' holders, as they stand now.
std::vector<EventWidgetPlace> eventWidgetPlaces(const Theme& machine) {
    std::vector<Ref<Node>> nodes = machine.children();
    if (machine.padBar) std::ranges::copy(machine.padBar->children(), std::back_inserter(nodes));
    std::vector<EventWidgetPlace> places;
    for (const Ref<Node>& node : nodes)
        if (node.as<ThemeRankIcon>() || node.as<EventIconVesselInterface>())
            places.push_back({node, node->position(), node->scaleX(), node->isVisible()});
    return places;
}

/// The cup's ball and the event icons find their room again around the blast node's tab, which took its own first.
/// False, and all of them back where they stood, where one that showed is left out now: the node then gives way.
bool keepEventWidgetsOffBlastTab(Theme& machine) {
    const std::vector<EventWidgetPlace> before = eventWidgetPlaces(machine);
    for (const EventWidgetPlace& place : before)
        if (place.node.as<ThemeRankIcon>() && place.visible) keepCupBesideReels(machine, *place.node);
    keepEventIconsBesideReels(machine);
    if (std::ranges::none_of(before, [](const EventWidgetPlace& place) {
            return place.node && place.visible && !place.node->isVisible();
        }))
        return true;
    for (const EventWidgetPlace& place : before) {
        if (!place.node) continue;
        place.node->setPosition(place.position);
        place.node->setScale(place.scale);
        place.node->setVisible(place.visible);
        if (const Ref<ThemeRankIcon> cup = place.node.as<ThemeRankIcon>(); cup && place.visible)
            cup->crowdedOut = false;
    }
    return false;
}

}

namespace {

/// The blast node's smaller forms in their order, as `keepBlastNodeInSmallerForm` takes them.
void takeBlastNodesSmallerForm(Theme& machine, HeaderTip headerTip) {
    if (!machine.spinLayer || !machine.ctl || !machine.ctl->footer) return;
    const Ref<BlastThemeNode> found = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!found || !found->leftOut) return;
    const PadBarAtItsPlace barShown(machine);
    BlastThemeNode& blast = *found;
    blast.setVisible(true);
    if (standAsBlastTab(machine, blast, Loops::Count, EventWidgets::KeepOff, RankLane::KeepOff, HousePrize::KeepOff,
                        headerTip)) {
        blast.leftOut = false;
        return;
    }
    // A glow that plays on a loop over the side pictures is their backdrop: where nothing else leaves the node room, it
    // stands on it, in its column or as a tab.
    blast.setVisible(false);
    placeBlastNodeAround(machine, blast, true, Loops::PassUnder);
    if (!blast.leftOut) return;
    blast.setVisible(true);
    if (standAsBlastTab(machine, blast, Loops::PassUnder, EventWidgets::KeepOff, RankLane::KeepOff, HousePrize::KeepOff,
                        headerTip)) {
        blast.leftOut = false;
        return;
    }
    // It comes before the event icons and the cup: where they alone take the room it needs, they stand around it.
    const Vec2 at = blast.position();
    const double scale = blast.scaleX();
    // Else beside the open rank panel, in the lane through which it slides.
    for (const RankLane lane : {RankLane::KeepOff, RankLane::StandIn})
        if (standAsBlastTab(machine, blast, Loops::PassUnder, EventWidgets::GiveWay, lane, HousePrize::KeepOff,
                            headerTip)) {
            if (keepEventWidgetsOffBlastTab(machine)) {
                blast.leftOut = false;
                return;
            }
            blast.setPosition(at);
            blast.setScale(scale);
        }
    // It comes before the house prize too: where the prize alone takes the room it needs, the prize finds its own
    // around it, and else takes its place back.
    const Ref<Node> prize = machine.findChild("houseprize");
    if (prize && prize->isVisible() &&
        standAsBlastTab(machine, blast, Loops::PassUnder, EventWidgets::KeepOff, RankLane::KeepOff,
                        HousePrize::GivesWay, headerTip)) {
        HousePrizeControl::getInstance().findRoom(machine);
        if (prize->isVisible()) {
            blast.leftOut = false;
            return;
        }
        blast.setPosition(at);
        blast.setScale(scale);
        blast.setVisible(false);
        HousePrizeControl::getInstance().findRoom(machine);
        return;
    }
    blast.setVisible(false);
}

}

void keepBlastNodeInSmallerForm(Theme& machine) {
    takeBlastNodesSmallerForm(machine, HeaderTip::KeepOff);
    // The header's tip passes in a few seconds: where it alone leaves no room, the node stands under it rather than
    // hide.
    if (paytableTipBox()) takeBlastNodesSmallerForm(machine, HeaderTip::GivesWayLast);
}

void keepSideWidgetsClearOfShownPanels(Theme& machine) {
    keepLeftWidgetsClearOfShownPanels(machine);
    const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
    if (pool) pool->keepClear(machine);
    bool cup = false;
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>()) {
            keepCupBesideReels(machine, *child);
            cup = true;
        }
    // Below the ball where it has come down.
    if (pool && cup) pool->keepClear(machine);
    machine.after(0, [found = Ref<Theme>(&machine)] {
        if (found) keepEventIconsBesideReels(*found);
    });
}

namespace {

/// The pass in the entry's order; at entry the event icons find their room the frame after, around all the others.
void layOutSideWidgets(Theme& machine, bool entry) {
    // The box ladder's tower first: the others keep off it.
    for (const Ref<Node>& child : machine.children())
        if (const Ref<LadderPanel> tower = child.as<LadderPanel>(); tower && tower->isVisible())
            tower->keepBesideReels();
    placeBlastNode(machine);
    keepMissionIconBesideReels(machine);
    // The prize may have looked before the node stood where it now stands.
    HousePrizeControl::getInstance().findRoom(machine);
    // The star sinks under a panel in its corner only where it keeps off the prize too.
    keepStarClearOfMachinePanels(machine);
    // A blast node that the column left no room takes its smaller form around them all.
    keepBlastNodeInSmallerForm(machine);
    // A help bubble shown at entry looked for them before they stood where they now stand, and so did the mission's
    // passing hint, in this frame.
    for (const Ref<Node>& child : machine.children())
        if (child->name() == "tip" && child->isVisible()) keepTipClearOfFooterWidgets(machine, *child);
    if (machine.ctl && machine.ctl->footer)
        if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer))
            icon->keepHintClear();
    // The event icons find theirs at entry, and whenever a holder comes or goes; between, a tablet's side bar may be
    // sliding away after a spin, whose icons they keep off where it stands shown.
    if (!entry) return;
    machine.after(0, [found = Ref<Theme>(&machine)] {
        if (!found) return;
        keepEventIconsBesideReels(*found);
        found->letSidesStand();
    });
}

}

void placeSideWidgets(Theme& machine) {
    // This pass does what a change asked for.
    machine.stopActionsByTag(kLookAgainTag);
    layOutSideWidgets(machine, true);
    keepSideWidgetsOffAnimationReach(machine);
}

void lookAgainAtSideWidgets(Theme& machine, SidesPass when) {
    if (when == SidesPass::Now) {
        machine.stopActionsByTag(kLookAgainTag);
        return layOutSideWidgets(machine, false);
    }
    if (machine.hasAction(kLookAgainTag)) return;
    machine.after(
        0,
        [found = Ref<Theme>(&machine)] {
            if (found) layOutSideWidgets(*found, false);
        },
        kLookAgainTag);
}

void keepLeftWidgetsClearOfShownPanels(Theme& machine) {
    placeBlastNode(machine);
    keepMissionIconBesideReels(machine);
    // The prize looks again only where it meets the machine or the footer's widgets, which keep their room without it:
    // from its spot it might take another column, where the event widgets that gave way to it at entry stand now.
    if (const Ref<Node> prize = machine.findChild("houseprize"); prize && prize->isVisible()) {
        std::vector<Rect> drawings = footerWidgetBoxes(machine);
        collectMachineDrawings(machine, machine, *prize, drawings);
        collectReelsPanelsPastTheDesign(machine, drawings);
        const Rect inner = inset(drawnBox(*prize), kTouch);
        if (std::ranges::any_of(drawings, [&](const Rect& box) { return inner.intersects(box); }))
            HousePrizeControl::getInstance().findRoom(machine);
    }
    keepStarClearOfMachinePanels(machine);
    keepBlastNodeInSmallerForm(machine);
    // Event widgets that the column right of the reels left no room stand in this one too.
    keepEventWidgetsLeftOfReelsClear(machine);
}

std::vector<Ref<Node>> eventWidgetsLeftOfReels(const Theme& machine) {
    std::vector<Ref<Node>> left;
    if (!machine.spinLayer) return left;
    for (const Ref<Node>& child : machine.children()) {
        if (!child->isVisible()) continue;
        if ((child.as<ThemeRankIcon>() && standsLeftOfReels(machine, columnBox(*child))) ||
            (child.as<EventIconVesselInterface>() && standsLeftOfReels(machine, iconsBox(*child))))
            left.push_back(child);
    }
    return left;
}

void keepEventWidgetsLeftOfReelsClear(Theme& machine) {
    if (!machine.spinLayer) return;
    // A ball that looks again may come back right of the reels, where the icons then make room around it.
    bool cupLooked = false;
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>() && child->isVisible() && standsLeftOfReels(machine, columnBox(*child))) {
            keepCupBesideReels(machine, *child);
            cupLooked = true;
        }
    if (cupLooked || std::ranges::any_of(machine.children(), [&](const Ref<Node>& child) {
            return child.as<EventIconVesselInterface>() && child->isVisible() &&
                   standsLeftOfReels(machine, iconsBox(*child));
        }))
        keepEventIconsBesideReels(machine);
}

namespace {

/// Whether the widgets left of the reels all look again, in the entry's order, as for a panel that the entry hid, or
/// only those that what shows meets.
enum class LeftChain { Whole, Met };

void keepEventWidgetsClearOfParts(Theme& machine, const std::vector<Rect>& parts, LeftChain chain);

/// Of the widgets left of the reels, only those that `meets` look again: the blast node, then the house prize and the
/// star, and the blast node's smaller form around them. Whether any did.
template <class Meets>
bool keepMetLeftWidgets(Theme& machine, Meets meets) {
    const std::vector<Rect> footer = footerWidgetBoxes(machine);
    const Ref<Node> prize = machine.findChild("houseprize");
    const bool prizeMet = prize && prize->isVisible() && meets(drawnBox(*prize));
    // The node finds its room from its own spot, before the prize, as at entry; one that it leaves clear stands, and
    // the prize finds its room around it.
    const bool blast = std::ranges::any_of(footer, meets);
    if (blast) placeBlastNode(machine);
    // The prize looks again where the node, where it now stands, meets it too.
    bool prizeLooks = prizeMet;
    if (blast && !prizeMet && prize && prize->isVisible()) {
        const Rect inner = inset(drawnBox(*prize), kTouch);
        prizeLooks =
            std::ranges::any_of(footerWidgetBoxes(machine), [&](const Rect& box) { return inner.intersects(box); });
    }
    if (prizeLooks) HousePrizeControl::getInstance().findRoom(machine);
    const bool star = !machine.usePadBar && machine.star && machine.star->isVisible() && meets(drawnBox(*machine.star));
    if (star || prizeLooks) keepStarClearOfMachinePanels(machine);
    if (blast) keepBlastNodeInSmallerForm(machine);
    return blast || star;
}

}

void keepEventWidgetsClearOfShownPanel(Theme& machine, const Node& shown) {
    // Before then, the entry's own placing finds them room.
    if (!machine.sidesStand()) return;
    // What it draws and its pictures, texts and buttons; a button's own box, where it draws nothing itself.
    std::vector<Rect> parts;
    collectMachineDrawings(shown, machine, shown, parts);
    const Rect drawn = drawnBox(shown);
    parts.push_back(drawn.width > 0 && drawn.height > 0 ? drawn : shown.worldBox());
    // A picture draws itself too, as a held wild does under its badge.
    if (dynamic_cast<const Sprite*>(&shown) && !dynamic_cast<const Button*>(&shown) && drawsItself(shown))
        parts.push_back(shown.worldBox());
    std::erase_if(parts, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    keepEventWidgetsClearOfParts(machine, parts, LeftChain::Whole);
}

void keepSideWidgetsOffAnimationReach(Theme& machine) {
    if (!machine.spinLayer || !machine.spinLayer->animateNode) return;
    Node& layer = *machine.spinLayer->animateNode;
    double waited = 0;
    layer.setUpdate(layer.call([found = Ref<Theme>(&machine), waited](double step) mutable {
        waited += step;
        if (!found || waited < kReachWatchSeconds) return;
        waited = 0;
        const std::vector<Rect> added = noteShownReach(*found);
        // Before the entry's placing, that placing counts it.
        if (added.empty() || !found->sidesStand()) return;
        keepEventWidgetsClearOfParts(*found, added, LeftChain::Met);
    }));
}

namespace {

/// Widgets that `parts` leave clear keep their places; the others look again, in the entry's order.
void keepEventWidgetsClearOfParts(Theme& machine, const std::vector<Rect>& parts, LeftChain chain) {
    // Widgets that it leaves clear keep their places.
    const auto meets = [&](const Rect& box) {
        const Rect inner = inset(box, kTouch);
        return std::ranges::any_of(parts, [&](const Rect& part) { return inner.intersects(part); });
    };
    // A panel that a round taken up again at entry hid finds the widgets left of the reels, and the house prize, which
    // took its room then, in either column: they look again first, as at entry, and the event icons around them.
    bool leftMet = false;
    if (chain == LeftChain::Whole) {
        std::vector<Rect> left = footerWidgetBoxes(machine);
        if (const Ref<Node> prize = machine.findChild("houseprize"); prize && prize->isVisible())
            left.push_back(drawnBox(*prize));
        if (!machine.usePadBar && machine.star && machine.star->isVisible()) left.push_back(drawnBox(*machine.star));
        leftMet = std::ranges::any_of(left, meets);
        if (leftMet) keepLeftWidgetsClearOfShownPanels(machine);
    } else {
        leftMet = keepMetLeftWidgets(machine, meets);
    }
    // The cup's ball looks first, as at entry, so that the icons find their room around where it comes to stand.
    // On a tablet it stands in the side bar.
    std::vector<Ref<Node>> holders = machine.children();
    if (machine.padBar) std::ranges::copy(machine.padBar->children(), std::back_inserter(holders));
    bool cupLooked = false;
    for (const Ref<Node>& child : holders)
        if (child.as<ThemeRankIcon>() && child->isVisible() && meets(drawnBox(*child))) {
            keepCupBesideReels(machine, *child);
            cupLooked = true;
        }
    // The pool box below the ball, as at entry.
    if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
        pool && pool->isVisibleInTree() && meets(drawnBox(*pool)))
        pool->keepClear(machine);
    // The icons make room around the ball where it comes to stand, as at entry.
    bool met = leftMet || cupLooked;
    for (const Ref<Node>& child : machine.children())
        if (child.as<EventIconVesselInterface>() && child->isVisible()) met = met || meets(iconsBox(*child));
    if (met) keepEventIconsBesideReels(machine);
    // The rank panel may still be sliding to its spot: it looks where it comes to stand.
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventDataPanel> open = child.as<EventDataPanel>();
        if (!open || !open->isOpen()) continue;
        const Vec2 at = open->position();
        open->setPosition(open->openSpot());
        const bool panelMet = meets(drawnBox(*open));
        open->setPosition(at);
        if (panelMet) open->findRoomAgain();
    }
}

}

void keepColumnClearOfRankPanel(Theme& machine) {
    // Before the entry's placing they have no room to give.
    if (!machine.sidesStand()) return;
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>() && child->isVisible()) keepCupBesideReels(machine, *child);
    keepEventIconsBesideReels(machine);
}

std::vector<EventIconPlace> eventIconPlaces(const Theme& machine) {
    std::vector<EventIconPlace> places;
    for (const Ref<Node>& child : machine.children())
        if (child.as<EventIconVesselInterface>())
            places.push_back({child, child->position(), child->scaleX(), child->isVisible()});
    return places;
}

void keepEventWidgetsBesideGonePanel(Theme& machine, const std::vector<EventIconPlace>& before) {
    for (const EventIconPlace& place : before) {
        if (!place.holder || place.holder->parent().get() != &machine) continue;
        place.holder->setPosition(place.position);
        place.holder->setScale(place.scale);
        place.holder->setVisible(place.visible);
    }
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>()) panel->takeRoomBack();
}

namespace {

/// Whether the node is a free round's backdrop beside the reels, a picture at least half the band's height that plays
/// by itself without end and stands mostly off the reels: the event icons stand over it as over the backdrop. A text
/// or a button under them is still read or tapped, and a sparkle's or a reel's effect's place is still kept.
bool isLoopingBackdrop(const Node& node, const Theme& machine, const Rect& box) {
    const double band = quor::winSize().height - kHeaderHeight - kFooterHeight;
    if (!dynamic_cast<const Sprite*>(&node) || !passesUnderTheCup(node) || box.height < band / 2) return false;
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
    const double middle = box.x + box.width / 2;
    return middle < reels.x || middle > reels.right();
}

/// The machine's panels as `collectMachinePanels` finds them, but for a free round's looping backdrop.
void collectIconPanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes,
                       const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        const bool cells = machine.spinLayer &&
                           (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get());
        if (&next == &own || cells || &next == static_cast<const Node*>(machine.padBar.get())) continue;
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip") continue;
        if (next.width() > 0 && next.height() > 0)
            if (const Rect box = shownPart(next, clip);
                isMachinePanel(next, box, machine) && !isLoopingBackdrop(next, machine, box))
                boxes.push_back(box);
        collectIconPanels(next, machine, own, boxes, clipWithin(next, clip));
    }
}

/// What the reels' own layer holds beside the cells, as `collectReelsPanels` finds it, but for a free round's looping
/// backdrop.
void collectIconReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                            const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (&next == machine.spinLayer->node.get() || &next == machine.spinLayer->animateNode.get()) continue;
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip" || dynamic_cast<const Clip*>(&next))
            continue;
        if (next.width() > 0 && next.height() > 0) {
            const Rect box = shownPart(next, clip);
            if (box.width > 0 && box.height > 0 && !isMachineScenery(next, machine, box) &&
                !isLoopingBackdrop(next, machine, box))
                boxes.push_back(box);
        }
        collectIconReelsPanels(next, machine, boxes, clipWithin(next, clip));
    }
}

/// Whether the holder holds the tournament's badge while its rank panel stands open.
bool holdsOpenPanelsBadge(const Theme& machine, const EventIconVesselInterface& holder) {
    if (!holder.getIcon("EventIcon4")) return false;
    return std::ranges::any_of(machine.children(), [](const Ref<Node>& child) {
        const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
        return panel && panel->isOpen();
    });
}

/// The house prize as a whole, its bar's head below its face too: a widget left of the reels keeps off all of it.
std::vector<Rect> withWholePrize(std::vector<Rect> boxes) {
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) boxes.push_back(*prize);
    return boxes;
}

}

void keepEventIconsBesideReels(Theme& machine) {
    if (!machine.spinLayer) return;
    const PadBarAtItsPlace barShown(machine);
    // The reels' window may reach past their cells, under the column, as it does under the cup's ball: the cells are
    // what they keep off.
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
    const double top = quor::winSize().height - kHeaderHeight;
    // On a tablet they stand over the side bar, clear of the icons that it holds.
    const double right = quor::winSize().width;
    std::vector<Ref<EventIconVesselInterface>> holders;
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventIconVesselInterface> holder = child.as<EventIconVesselInterface>())
            holders.push_back(holder);
    for (const Ref<EventIconVesselInterface>& found : holders) {
        EventIconVesselInterface& holder = *found;
        holder.setVisible(true);
        holder.setScale(1);
        holder.setPosition(holder.pos);
        const Rect spot = iconsBox(holder);
        if (spot.width <= 0 || spot.height <= 0) continue;
        // The other holders count where they stand now: the first keeps its spot, the next makes room around it.
        std::vector<Rect> taken;
        {
            // The rank panel counts by its spot and lane, below, which they may give up to it.
            const RankPanelsAside aside(machine);
            collectIconPanels(machine, machine, holder, taken, clipOver(machine));
            addSideRooms(machine, machine, taken);
            addAnimationReach(machine, machine, taken);
            collectEdgePanels(machine, machine, holder, taken, clipOver(machine));
        }
        // What the reels' own layer holds beside the cells, and a frame's tap zone.
        collectIconReelsPanels(*machine.spinLayer, machine, taken, clipOver(*machine.spinLayer));
        addTapZones(*machine.spinLayer, machine, taken);
        for (const Ref<EventIconVesselInterface>& other : holders)
            if (other != found && other->isVisible()) taken.push_back(iconsBox(*other));
        // Where a tower fills the column left of the reels, the blast node stands in this one.
        std::ranges::copy(footerWidgetBoxes(machine), std::back_inserter(taken));
        // The cup's ball fades in at entry: it counts whole from the start.
        for (const Ref<Node>& child : machine.children())
            if (child.as<ThemeRankIcon>() && child->isVisible()) taken.push_back(columnBox(*child));
        // The star, which a tablet's layout may stand over this column.
        if (machine.star && machine.star->isVisibleInTree()) taken.push_back(drawnBox(*machine.star));
        addTappedTips(machine, taken);
        if (machine.padBar && machine.padBar->isVisible())
            for (const Ref<Node>& item : machine.padBar->children())
                if (item->isVisible()) taken.push_back(columnBox(*item));
        // The rank panel, open in their column, covers none of them where the machine leaves them room elsewhere.
        const std::size_t besidePanel = taken.size();
        std::ranges::copy(rankPanelColumnBoxes(machine), std::back_inserter(taken));
        const auto isFree = [&](const Rect& box) {
            if (box.x < reels.right() || box.right() > right || box.y < kFooterHeight || box.top() > top) return false;
            const Rect inner = inset(box, kTouch);
            return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
        };
        // Left of the reels, where a help bubble drops in over the first reels, its way in counts as the bubble does.
        const auto leftTaken = [&] {
            std::vector<Rect> left = withShownTips(machine, taken);
            std::ranges::copy(tipOpeningRooms(machine), std::back_inserter(left));
            return left;
        };
        if (isFree(spot)) continue;
        const auto placeInColumn = [&](std::span<const double> scales = kIconScales) {
            for (const double shrink : scales) {
                holder.setPosition(holder.pos);
                holder.setScale(shrink);
                const Rect box = iconsBox(holder);
                // The spot's column, flush with the screen's edge, or the middle of the room between it and the last
                // reel.
                const std::array xs{box.x, right - kTouch - box.width, (reels.right() + right - box.width) / 2};
                std::vector<double> ys{box.y};
                for (const Rect& other : taken) {
                    ys.push_back(other.top() + kGap);
                    ys.push_back(other.y - kGap - box.height);
                }
                std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - spot.y); });
                for (const double x : xs)
                    for (const double y : ys)
                        if (isFree({x, y, box.width, box.height})) {
                            moveIconsTo(holder, {x, y});
                            return true;
                        }
            }
            return false;
        };
        if (placeInColumn()) continue;
        // The open panel's own badge stays in its column, under the panel that slid out of it, rather than leave for
        // the other column.
        const bool underOwnPanel = taken.size() > besidePanel && holdsOpenPanelsBadge(machine, holder);
        if (underOwnPanel) {
            const std::vector<Rect> beside = taken;
            taken.resize(besidePanel);
            holder.setScale(1);
            holder.setPosition(holder.pos);
            if (isFree(iconsBox(holder)) || placeInColumn()) continue;
            taken = beside;
        }
        // Else in the column left of the reels, or as a tab at the screen's right edge, whose shown part is the left of
        // an icon's face, which takes its taps as the whole face does.
        constexpr std::array tabs{Column::Right};
        const auto sizeTo = [&](double shrink) {
            holder.setPosition(holder.pos);
            holder.setScale(shrink);
            return iconsBox(holder);
        };
        const auto moveTo = [&](Vec2 corner) { moveIconsTo(holder, corner); };
        if (standElsewhere(reels, withWholePrize(leftTaken()), spot.y, Column::Left, kIconScales, tabs, sizeTo, moveTo))
            continue;
        // Else they stand under the panel, at the spots that the panel's own layout slides over, until the player
        // shuts it: the panel opens by itself for a joined player, over the column of its own badge.
        if (taken.size() > besidePanel) {
            taken.resize(besidePanel);
            holder.setScale(1);
            holder.setPosition(holder.pos);
            if (isFree(iconsBox(holder)) || placeInColumn() ||
                standElsewhere(reels, withWholePrize(leftTaken()), spot.y, Column::Left, kIconScales, tabs, sizeTo,
                               moveTo))
                continue;
        }
        // Else in their smaller form, in their column or the one left of the reels, around all that stands there.
        holder.setScale(1);
        holder.setPosition(holder.pos);
        if (placeInColumn(kIconSmallerScales) || standElsewhere(reels, withWholePrize(leftTaken()), spot.y,
                                                                Column::Left, kIconSmallerScales, tabs, sizeTo, moveTo))
            continue;
        holder.setScale(1);
        holder.setPosition(holder.pos);
        holder.setVisible(false);
    }
}

void keepEventIconsOffTipWay(Theme& machine, const Rect& way) {
    if (!machine.sidesStand()) return;
    const Rect inner = inset(way, kTouch);
    // Only left of the reels, where the icons stand for want of room right of them, does the way count.
    if (std::ranges::none_of(machine.children(), [&](const Ref<Node>& child) {
            if (!child.as<EventIconVesselInterface>() || !child->isVisible()) return false;
            const Rect box = iconsBox(*child);
            return inner.intersects(box) && standsLeftOfReels(machine, box);
        }))
        return;
    // Where the column leaves an icon no room but in the way, the icons keep the places they had: the bubble passes
    // over them rather than leave one out.
    const std::vector<EventIconPlace> before = eventIconPlaces(machine);
    keepEventIconsBesideReels(machine);
    if (std::ranges::none_of(before, [](const EventIconPlace& place) {
            return place.holder && place.visible && !place.holder->isVisible();
        }))
        return;
    for (const EventIconPlace& place : before) {
        if (!place.holder) continue;
        place.holder->setPosition(place.position);
        place.holder->setScale(place.scale);
        place.holder->setVisible(place.visible);
    }
}

bool keepMissionHintBesideReels(Theme& machine, Node& hint, const std::vector<Rect>& others, double lowest) {
    if (!machine.spinLayer || !hint.parent()) return true;
    std::vector<Rect> taken = missionHintsTaken(machine, hint, others, Backs::Count);
    // The box ladder's tower stands in the column as the machine's own panels do.
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) taken.push_back(drawnBox(*child));
    // So does a help bubble that the machine shows over its panel, to be read whole.
    addTappedTips(machine, taken);
    const double top = quor::winSize().height - kHeaderHeight, screenRight = quor::winSize().width;
    const auto isFree = [&](const Rect& box) {
        if (box.x < 0 || box.right() > screenRight || box.y < lowest || box.top() > top) return false;
        const Rect inner = inset(box, kTouch);
        return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    if (isFree(hint.worldBox())) return true;
    const Rect reels = reelsBox(machine);
    // Its own column, the screen's edge, or flush with the reels' frame.
    const auto xs = [&](const Rect& box) { return std::array{box.x, kTouch, reels.x - kGap - box.width}; };
    // Its own height, on top of or under what stands in the column, or as low as it may sink, where a smaller form
    // fits under what stands above the icon only without the gap.
    const auto ys = [&](const Rect& box) {
        std::vector<double> heights{box.y, lowest};
        for (const Rect& other : taken) {
            heights.push_back(other.top() + kGap);
            heights.push_back(other.y - kGap - box.height);
        }
        return heights;
    };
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
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) taken.push_back(drawnBox(*child));
    const Rect inner = inset(hint.worldBox(), kTouch);
    return std::ranges::any_of(taken, [&](const Rect& other) { return inner.intersects(other); });
}

bool keepMissionTapBesideReels(Theme& machine, Node& tap, double lowest) {
    if (!machine.spinLayer || !tap.parent()) return true;
    std::vector<Rect> others;
    if (machine.ctl && machine.ctl->footer)
        if (const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(*machine.ctl->footer);
            blast && blast->isVisible())
            others.push_back(drawnBox(*blast));
    // The box ladder's tower may reach down to the footer beside the icon, as it does at a wide screen's edge.
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) others.push_back(drawnBox(*child));
    const std::vector<Rect> taken = missionHintsTaken(machine, tap, others);
    // It swells about its middle as it beats: it keeps clear at its fullest.
    const auto atFullBeat = [](const Rect& box) {
        const double dx = box.width * (kTapBeat - 1) / 2, dy = box.height * (kTapBeat - 1) / 2;
        return Rect{box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy};
    };
    const auto isFree = [&](const Rect& box) {
        if (box.y < lowest) return false;
        const Rect inner = inset(atFullBeat(box), kTouch);
        return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    if (isFree(tap.worldBox())) return true;
    // It stays over the icon, under what it met, a gap below it, or where a low panel leaves no gap, just touching it.
    const auto xs = [](const Rect& box) { return std::array{box.x}; };
    const auto apart = [&](const Rect& box) {
        std::vector<double> heights;
        for (const Rect& other : taken)
            if (other.y < box.top()) heights.push_back(other.y - kGap - box.height);
        return heights;
    };
    const auto touching = [&](const Rect& box) {
        // Its rim at its fullest a hair within the touch allowed.
        const double swell = box.height * (kTapBeat - 1) / 2;
        std::vector<double> heights;
        for (const Rect& other : taken)
            if (other.y < box.top()) heights.push_back(other.y + kTouch / 2 - swell - box.height);
        return heights;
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
    // The box ladder's tower stands in the column above the icon as the machine's own panels do.
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) above.push_back(drawnBox(*child));
    for (const Rect& other : above)
        if (inner.intersects(other) && other.y > icon.y + icon.height / 2) top = std::min(top, other.y + kTouch / 2);
    const double shrink = (top - foot) / (icon.top() - foot);
    return shrink >= kMissionBarLeast ? shrink : 1;
}

void keepTipClearOfFooterWidgets(const Theme& machine, Node& tip) {
    if (!machine.ctl || !machine.ctl->footer || !tip.parent()) return;
    const Node& footer = *machine.ctl->footer;
    std::vector<Rect> widgets;
    if (const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(footer); blast && blast->isVisible())
        widgets.push_back(drawnBox(*blast));
    // The icon's passing hint counts with it.
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(footer); icon && icon->isVisibleInTree())
        widgets.push_back(drawnBox(*icon));
    // The house prize stands in that column too, over the machine as they do.
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox();
        prize && machine.findChild("houseprize"))
        widgets.push_back(*prize);
    const Rect box = tip.worldBox();
    double x = box.x;
    for (const Rect& widget : widgets)
        if (widget.width > 0 && widget.height > 0 && inset(box, kTouch).intersects(widget))
            x = std::max(x, widget.right() + kGap);
    if (x > box.x && x + box.width <= quor::winSize().width) moveBoxTo(tip, {x, box.y});
}

namespace {

/// The pay-table tip's smaller forms, as shares of its size; below the last its text is no longer read on a phone.
constexpr std::array kPaytableTipScales{1.0, 0.9, 0.8};
/// Where its tail stands along its top edge, as a share of its width from the left, as its picture draws it.
constexpr double kPaytableTipTail = 0.85;
/// How far its tail may reach over the button's lower rim, as it rises towards the button.
constexpr double kPaytableTipTailReach = 6;

/// Whether the node is a widget beside the reels or a layer of the machine that the tip may hang over: the widgets
/// stand apart from the machine's own panels, and the cells are met as the shown reels.
bool tipPassesOver(const Node& node, const Theme& machine) {
    const bool cells =
        machine.spinLayer && (&node == machine.spinLayer->node.get() || &node == machine.spinLayer->animateNode.get());
    return cells || &node == static_cast<const Node*>(machine.padBar.get()) ||
           &node == static_cast<const Node*>(machine.star.get()) || node.name() == "houseprize" ||
           node.name() == "tip" || dynamic_cast<const EventIconVesselInterface*>(&node) ||
           dynamic_cast<const ThemeRankIcon*>(&node) || dynamic_cast<const EventDataPanel*>(&node) ||
           dynamic_cast<const LadderPanel*>(&node);
}

/// The machine's texts and pictures within `area`, with whether each is a picture.
void collectReadables(const Node& node, const Theme& machine, const Rect& area,
                      std::vector<std::pair<Rect, bool>>& found) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (!next.isVisible() || staysTransparent(next) || tipPassesOver(next, machine)) continue;
        if (next.width() > 0 && next.height() > 0) {
            const Rect box = next.worldBox();
            if (box.intersects(area) && !isMachineScenery(next, machine, box)) {
                const NodeInfo info = next.describe();
                if (info.text && !info.text->empty())
                    found.emplace_back(box, false);
                else if (!info.picture.empty() && !dynamic_cast<const Layout*>(&next))
                    found.emplace_back(box, true);
            }
        }
        collectReadables(next, machine, area, found);
    }
}

/// What the tip must leave readable within `area`: the machine's texts, and its pictures that hold none of the others,
/// as a title, an icon or a value's glyphs do; the plates, frames and backs that hold them it may cover. Also the shown
/// reels, the house prize and, on a tablet, the side bar.
std::vector<Rect> paytableTipTaken(Theme& machine, const Rect& area) {
    const FixedTransforms fixed;
    std::vector<std::pair<Rect, bool>> found;
    collectReadables(machine, machine, area, found);
    std::vector<Rect> taken;
    for (const auto& [box, picture] : found) {
        const bool holds = picture && std::ranges::any_of(found, [&](const auto& other) {
                               return other.first != box && contains(box, other.first);
                           });
        if (!holds) taken.push_back(box);
    }
    if (const Rect reels = shownReelsBox(machine); reels.width > 0 && reels.height > 0) taken.push_back(reels);
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) taken.push_back(*prize);
    if (machine.padBar && machine.padBar->isVisible()) taken.push_back(drawnBox(*machine.padBar));
    return taken;
}

}

void keepPaytableTipReadable(Theme& machine, Node& tip, const Rect& button, double homeScale) {
    if (!tip.parent() || !tip.isVisible()) return;
    const Rect box = tip.worldBox();
    if (box.width <= 0 || box.height <= 0) return;
    const double screenRight = quor::winSize().width, highest = button.y + kPaytableTipTailReach;
    // The room it may take: from its place up to the button, and across to the screen's edge.
    const Rect area{std::min(box.x, button.x) - box.width, box.y, screenRight, highest - box.y};
    const std::vector<Rect> taken = paytableTipTaken(machine, area);
    const auto isFree = [&](const Rect& spot) {
        if (spot.right() > screenRight || spot.top() > quor::winSize().height) return false;
        const Rect inner = inset(spot, kTouch);
        return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    // A smaller form grows back once the room for a larger one has come.
    const double shown = tip.scaleX() / homeScale;
    const bool free = isFree(box);
    if (free && shown >= kPaytableTipScales.front()) return;
    for (const double share : kPaytableTipScales) {
        if (free && share <= shown) return;
        const double width = box.width * share / shown, height = box.height * share / shown;
        // Where it hangs, by its right end; the last keeps its tail under the button's right end.
        const double furthest = std::min(screenRight - kTouch, button.right() + width * (1 - kPaytableTipTail));
        for (const double right : {box.right(), furthest}) {
            const double tail = right - width * (1 - kPaytableTipTail);
            if (tail < button.x || tail > button.right()) continue;
            for (int rise = 0; box.top() + rise <= highest; ++rise)
                if (const double top = box.top() + rise; isFree(Rect{right - width, top - height, width, height})) {
                    tip.setScale(homeScale * share);
                    moveBoxTo(tip, {right - width, top - height});
                    return;
                }
        }
    }
}

void keepMissionIconBesideReels(Theme& machine) {
    if (!machine.ctl || !machine.ctl->footer) return;
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer)) {
        icon->keepBarClear();
        icon->keepGiftClear();
        icon->keepTapHintClear();
    }
}

void keepCupBesideReels(Theme& machine, Node& cup) {
    if (!machine.spinLayer || !cup.parent() || !cup.isVisible()) return;
    // In a side bar that a feature has slid away, it would find a spot in the world that the bar then carries over the
    // reels: the bar brings it back to its slot, where it stood.
    const bool inBar = machine.padBar && cup.parent().get() == static_cast<const Node*>(machine.padBar.get());
    if (inBar && !machine.padBar->isShowing() && machine.padBar->actionCount() == 0) return;
    const PadBarAtItsPlace barShown(machine);
    const Rect spot = withHeadCourse(cup, drawnBox(cup));
    if (spot.width <= 0 || spot.height <= 0) return;
    std::vector<Rect> around;
    {
        const RankPanelsAside aside(machine);
        collectCupPanels(machine, machine, cup, around, clipOver(machine));
    }
    addAnimationReach(machine, machine, around);
    addCupNeighbours(machine, cup, around);
    // The rank panel, open in its column, covers none of it where the machine leaves it room elsewhere; else it stands
    // under the panel, at the spot that the panel's own layout slides over, until the player shuts it.
    const std::vector<Rect> panel = inBar ? std::vector<Rect>{} : rankPanelColumnBoxes(machine);
    // The reels' window may reach past their cells, under the column: the cells are what the ball keeps off.
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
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
        // of the ball, which takes its taps. A side bar keeps its icons in their slots.
        if (inBar) return false;
        constexpr std::array tabs{Column::Right};
        Rect sized;
        const auto sizeTo = [&](double shrink) {
            cup.setPosition(at);
            cup.setScale(scale * shrink);
            return sized = withHeadCourse(cup, drawnBox(cup));
        };
        const auto moveTo = [&](Vec2 corner) { moveBoxFrom(cup, sized, corner); };
        return standElsewhere(reels, withShownTips(machine, taken), spot.y, Column::Left, kCupScales, tabs, sizeTo,
                              moveTo);
    };
    std::vector<Rect> clearOfPanel = around;
    std::ranges::copy(panel, std::back_inserter(clearOfPanel));
    if (findsRoom(clearOfPanel) || (!panel.empty() && findsRoom(around))) return;
    cup.setPosition(at);
    cup.setScale(scale);
    cup.setVisible(false);
    if (auto* ball = dynamic_cast<ThemeRankIcon*>(&cup)) ball->crowdedOut = true;
}

namespace {

/// What a panel draws: its pictures, texts and buttons. Its layout may reach past them, into the footer.
Rect drawnParts(Node& node) {
    Rect box;
    node.walk([&](const Node& part) {
        // A layout names its file, but only holds what it lays out.
        if (&part == &node || staysTransparent(part) || dynamic_cast<const Layout*>(&part)) return;
        if (part.width() > 0 && part.height() > 0 && drawsItself(part)) box = unite(box, part.worldBox());
    });
    return box;
}

/// What the rank panel keeps off besides the reels: the machine's pictures, texts and buttons (the house prize among
/// them), the footer's widgets, the machine's tapped tips, the side bar's icons and the pool box, which keeps its spot
/// at the column's foot. The event icons and the cup give way to it, as they do to the machine's panels.
/// Whether the rank panel keeps off the pool box at its column's foot, or lies over it as over the event icons.
enum class PoolBox { KeepOff, LieOver };

std::vector<Rect> rankPanelTaken(const Theme& machine, const Node& panel, PoolBox pool = PoolBox::KeepOff) {
    std::vector<Rect> events;
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            events.push_back(iconsBox(*child));
    std::vector<Rect> taken;
    if (const Ref<Node> box = machine.findDescendant<Node>("EventThemePanel0");
        box && box->isVisibleInTree() && pool == PoolBox::KeepOff)
        taken.push_back(drawnBox(*box));
    collectMachineDrawings(machine, machine, panel, taken);
    collectEdgePanels(machine, machine, panel, taken, clipOver(machine));
    std::erase_if(taken, [&](const Rect& box) {
        return std::ranges::any_of(events, [&](const Rect& event) { return contains(event, box); });
    });
    std::ranges::copy(footerWidgetBoxes(machine), std::back_inserter(taken));
    addTappedTips(machine, taken);
    for (const Ref<Node>& child : machine.children())
        if ((child.as<LadderPanel>() || child->name() == "houseprize") && child->isVisible())
            taken.push_back(drawnBox(*child));
    if (machine.ctl && machine.ctl->footer)
        if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer);
            icon && icon->isVisibleInTree())
            taken.push_back(drawnBox(*icon));
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item->isVisible()) taken.push_back(iconsBox(*item));
    std::erase_if(taken, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    return taken;
}

}

namespace {

std::optional<PanelSpot> rankPanelSpotAround(Theme& machine, Node& panel, Vec2 open, const std::vector<Rect>& taken) {
    const Vec2 was = panel.position();
    const double scale = panel.scaleX();
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
    const double top = quor::winSize().height - kHeaderHeight;
    const double right = quor::winSize().width;
    const auto isFree = [&](const Rect& box) {
        if (box.x < 0 || box.right() > right || box.y < kFooterHeight || box.top() > top) return false;
        const Rect inner = inset(box, kTouch);
        return !inner.intersects(reels) &&
               std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    const Node& space = *panel.parent();
    std::optional<PanelSpot> found;
    for (const double shrink : kRankPanelScales) {
        panel.setPosition(open);
        panel.setScale(scale * shrink);
        const Rect box = drawnParts(panel);
        if (box.width <= 0 || box.height <= 0) break;
        // Its spot, flush with the screen's right edge, the middle of the room right of the reels; then the column
        // left of them, at the screen's edge or flush with the reels.
        const std::array xs{box.x, right - kTouch - box.width, (reels.right() + right - box.width) / 2, kTouch,
                            reels.x - kGap - box.width};
        std::vector<double> ys{box.y, kFooterHeight + kGap, top - kGap - box.height};
        for (const Rect& other : taken) {
            ys.push_back(other.top() + kGap);
            ys.push_back(other.y - kGap - box.height);
        }
        std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - box.y); });
        for (const double x : xs)
            for (const double y : ys)
                if (!found && isFree({x, y, box.width, box.height})) {
                    const Vec2 from = space.toLocal(box.origin()), to = space.toLocal({x, y});
                    found = PanelSpot{open + (to - from), scale * shrink};
                }
        if (found) break;
    }
    panel.setPosition(was);
    panel.setScale(scale);
    return found;
}

}

std::optional<PanelSpot> rankPanelSpot(Theme& machine, Node& panel, Vec2 open) {
    if (!machine.spinLayer || !panel.parent()) return PanelSpot{open, panel.scaleX()};
    const PadBarAtItsPlace barShown(machine);
    // A win's celebration shakes and swells the machine for a moment, when a wild held on the last reel's top row
    // would reach past the screen's top and pass for scenery.
    const ShakyNodeAtRest still(machine.shakyNode);
    // It opens by itself for a joined player: where the pool box leaves it no room, it lies over the box as it lies
    // over its own badge, rather than stay shut.
    if (std::optional<PanelSpot> spot = rankPanelSpotAround(machine, panel, open, rankPanelTaken(machine, panel)))
        return spot;
    return rankPanelSpotAround(machine, panel, open, rankPanelTaken(machine, panel, PoolBox::LieOver));
}

bool rankPanelPathIsClear(Theme& machine, Node& panel, Vec2 from, Vec2 to) {
    if (!machine.spinLayer || !panel.parent()) return true;
    const PadBarAtItsPlace barShown(machine);
    const Vec2 was = panel.position();
    panel.setPosition(from);
    const Rect start = drawnParts(panel);
    panel.setPosition(to);
    const Rect end = drawnParts(panel);
    panel.setPosition(was);
    if (start.width <= 0 || start.height <= 0 || end.width <= 0 || end.height <= 0) return true;
    // Past the screen's edge it passes over nothing.
    Rect path = unite(start, end);
    path.width = std::min(path.right(), quor::winSize().width) - path.x;
    if (path.width <= 0) return true;
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
    const Rect inner = inset(path, kTouch);
    const std::vector<Rect> taken = rankPanelTaken(machine, panel);
    return !inner.intersects(reels) &&
           std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
}

}
