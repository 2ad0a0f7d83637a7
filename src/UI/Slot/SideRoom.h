#pragma once

// The room rules that the placers of the widgets beside the reels share: what is taken, where a widget may stand,
// and how it moves there.

#include "UI/Slot/SideWidgets.h"

#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Slot/Footer.h"
#include "Utils/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace casino {
class DailyMissionIcon;
}

namespace casino::side {

/// What a machine's footer and header cover of its height, and the room kept between neighbours.
constexpr double kFooterHeight = 75, kHeaderHeight = 44, kGap = 4;

/// A widget's rim may just touch a neighbour's.
constexpr double kTouch = 2;

/// Whether the node is a T, worked out once for each class of node: a cast across the client's libraries compares the
/// names of the classes on its way, and the looks of every frame ask it of every node they walk.
template <class T>
bool isA(const Node& node) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(node);
    if (const auto found = known.find(type); found != known.end()) return found->second;
    return known.emplace(type, dynamic_cast<const T*>(&node) != nullptr).first->second;
}

/// The blast node's smallest size in a column beside the reels, against its own: smaller, its bar and button grow too
/// small to read and tap.
constexpr double kBlastSmallestScale = 0.8;

/// How much of a widget shows where it stands as a tab at the screen's edge, the rest past it: enough to be seen and
/// tapped.
constexpr double kTabShown = 24;

/// Whether what plays on a loop from the entry on, as a glow over the side pictures does, counts as a panel or passes
/// under the widget as its backdrop does.
enum class Loops { Count, PassUnder };

/// The column beside the reels that a widget stands in.
enum class Column { Right, Left };

/// Whether a widget keeps off the header's passing tip wherever it stands, or stands under it where the tip alone
/// leaves it no room.
enum class HeaderTip { KeepOff, GivesWayLast };

/// Whether the node is one of the machine's side pictures, left or right of the reels.
bool isSidePicture(const Node& node, const Theme& machine);

/// A node that no one will see: transparent, and not fading in, as a respin's counter does before it shows.
bool staysTransparent(const Node& node);

/// The least box that holds both; an empty `a` gives `b`.
Rect unite(const Rect& a, const Rect& b);

/// What a node cuts off its children, in the world, within `clip`: a box that clips, as a map's pages slide in one.
std::optional<Rect> clipWithin(const Node& node, const std::optional<Rect>& clip);

/// What the node's ancestors and the node itself cut off its children.
std::optional<Rect> clipOver(const Node& node);

/// What a node covers as it turns, or as what holds it turns, as a wheel that spins on a loop does: the square about
/// the turning node's pivot that the node's corners sweep at any angle. A still node covers its box.
Rect sweptBox(const Node& node);

/// What shows of a node's box: a clip shows only its own part of what it holds.
Rect shownPart(const Node& node, const std::optional<Rect>& clip);

/// For a walk that passes by no more than its own rules do.
struct PassesByNothing {
    bool operator()(const Node& /*node*/) const { return false; }
};

/// Whether a node draws nothing that stays, and nor does what it holds: hidden, wholly transparent, a light, which adds
/// to what is under it and hides nothing, or an animation, which passes.
bool drawsNothingThatStays(const Node& node);

/// Calls `visit(part)` for each part below `node` that may draw what stays, a holder before what it holds; it passes by
/// what `passBy` names with all it holds.
template <class PassBy, class Visit>
void walkDrawnParts(const Node& node, const PassBy& passBy, const Visit& visit) {
    for (const Ref<Node>& child : node.children()) {
        if (drawsNothingThatStays(*child) || passBy(*child)) continue;
        visit(*child);
        walkDrawnParts(*child, passBy, visit);
    }
}

/// What a node draws that stays: its visible parts that have a size. A light adds to what is under it and hides
/// nothing, and an animation passes.
void addDrawn(const Node& node, Rect& box, std::string_view skipped = {});

/// The box shrunk by `by` on every side.
Rect inset(const Rect& box, double by);

/// Whether a widget at `box` meets any of `taken`: its rim may just touch theirs.
bool meetsAny(const Rect& box, std::span<const Rect> taken);

/// The box ladder's tower stands in a column as the machine's own panels do: all that it draws counts.
void addLadderTowers(const Theme& machine, std::vector<Rect>& boxes);

/// The most the mission icon's tap hint swells as it beats.
constexpr double kTapBeat = 1.09;

/// The mission icon's tap hint swells about its middle as it beats: a box of it at its fullest.
Rect atFullBeat(const Rect& box);

/// What the mission icon draws without its passing hint, its tap hint at its fullest beat: what keeps off the icon
/// keeps off the tap hint at every beat.
Rect missionIconBox(const DailyMissionIcon& icon);

/// What a holder's icons draw, each whole: they take turns, so one may be faded out at the moment; a face that
/// turns, at its width between turns and with the reach of its sides as it turns; and a face that a finger presses,
/// at its released size.
Rect iconsBox(const Node& holder);

/// The cup's ball with its bar's head anywhere on its course: the head climbs as the bar fills, and a new goal empties
/// the bar, where the head reaches past the ball's foot. A neighbour placed beside the ball keeps clear of it at every
/// fill.
Rect withHeadCourse(const Node& node, const Rect& box);

/// What a holder draws as its neighbours count it: the cup's ball with its head's whole course.
Rect columnBox(const Node& holder);

/// Moves the node within its parent so that `box`, which it has in the world now, starts at `corner`.
void moveBoxFrom(Node& node, const Rect& box, Vec2 corner);

/// Calls `visit(next, clip)` for each node below `node` that shows, a holder before what it holds, with what the clips
/// over it leave shown; it passes by, with all they hold, a hidden node, one that stays transparent, the machine's help
/// bubbles and what `passBy` names.
template <class PassBy, class Visit>
void walkShownParts(const Node& node, const std::optional<Rect>& clip, const PassBy& passBy, const Visit& visit) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (!next.isVisible() || staysTransparent(next) || next.name() == "tip" || passBy(next)) continue;
        visit(next, clip);
        walkShownParts(next, clipWithin(next, clip), passBy, visit);
    }
}

/// What a walk over the machine's panels passes by with all it holds: the widget being placed, `own`; the reels' cells
/// and their animation layer, which have rules of their own; the tablet's side bar.
bool holdsNoMachinePanel(const Node& node, const Theme& machine, const Node* own);

/// A walk over the machine's panels, but for `own`, that keeps the shown part of each node with a size for which
/// `counts(node, box)` holds. `passBy` names more that the walk passes by with all it holds.
template <class Counts, class PassBy = PassesByNothing>
void collectPanelsThat(const Node& node, const Theme& machine, const Node* own, std::vector<Rect>& boxes,
                       const std::optional<Rect>& clip, const Counts& counts, const PassBy& passBy = {}) {
    walkShownParts(
        node, clip, [&](const Node& next) { return holdsNoMachinePanel(next, machine, own) || passBy(next); },
        [&](const Node& next, const std::optional<Rect>& over) {
            if (next.width() <= 0 || next.height() <= 0) return;
            if (const Rect box = shownPart(next, over); counts(next, box)) boxes.push_back(box);
        });
}

/// What a walk over the reels' own layer passes by with all it holds: the cells and their animation layer, which have
/// rules of their own, and a clip's figure.
bool holdsNoReelsPanel(const Node& node, const Theme& machine);

/// A walk over the reels' own layer that keeps the shown part of each node with a size that is not scenery and for
/// which `counts(node, box)` holds.
template <class Counts>
void collectReelsPanelsThat(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                            const std::optional<Rect>& clip, const Counts& counts) {
    walkShownParts(
        node, clip, [&](const Node& next) { return holdsNoReelsPanel(next, machine); },
        [&](const Node& next, const std::optional<Rect>& over) {
            if (next.width() <= 0 || next.height() <= 0) return;
            const Rect box = shownPart(next, over);
            if (box.width > 0 && box.height > 0 && !isMachineScenery(next, machine, box) && counts(next, box))
                boxes.push_back(box);
        });
}

/// The pictures and texts that the reels' own layer holds beside its cells: a frame's rim, a meter on it. A wide screen
/// shows the machine wider than its design, so what reaches past the design's edge there still stands on the screen;
/// only what spans half the screen or nearly its height is scenery.
void collectReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                        const std::optional<Rect>& clip, Loops loops);

/// The same, within what the node's ancestors cut off.
void collectReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes, Loops loops = Loops::Count);

/// The band that the tournament's rank panel, open right of the reels, takes at its spot and slides through from the
/// screen's right edge: nothing else stands there.
std::optional<Rect> rankPanelLane(const Theme& machine);

/// Where the tournament's rank panel stands open: its box at its spot, on the screen, and the lane through which it
/// slides there from the screen's right edge. The widgets of its column keep off both, so that it covers none of them.
std::vector<Rect> rankPanelColumnBoxes(const Theme& machine);

/// The rank panel found its spot around the reels and panels that stood then: where what it keeps clear of meets it
/// there now, as the base reels that a round's board gives back, it looks again.
void keepOpenRankPanelClear(Theme& machine);

/// Whether a widget's box stands in the column left of the reels' shown cells, whose window may start further left.
bool standsLeftOfReels(const Theme& machine, const Rect& box);
/// The same, with the reels' shown cells already measured, for a look that asks it of several widgets.
bool standsLeftOfReels(const Theme& machine, const Rect& box, const Rect& shownReels);

/// The header's tip about the pay table, where the scene holds one.
Ref<Node> paytableTip();

/// What the header's tip about the pay table draws, where it hangs under the header's right end at a first entry;
/// also while it gives way to the house prize's page, after which it shows again.
std::optional<Rect> paytableTipBox();

/// What the machine's tips draw that show now, passing ones too, the mission's hint above its icon, the house prize
/// and the header's tip about the pay table: a widget that takes another column or a tab comes to stand where it would
/// otherwise never meet them.
std::vector<Rect> withShownTips(const Theme& machine, std::vector<Rect> boxes);

/// A tablet's side bar slides its icons out past the screen's right edge and back, through the room of a tab there: the
/// lanes that they slide through, from each icon to the edge.
void addPadBarLanes(const Theme& machine, std::vector<Rect>& boxes);

/// Moves the node within its parent so that its box starts at `corner`, in the world.
void moveBoxTo(Node& node, Vec2 corner);

/// The reels' window, in the world.
Rect reelsBox(const Theme& machine);

/// Where the reels show: their shown cells, each as large as its strip's largest, within their window. A machine's
/// frame may leave room beside the cells within the window, where a passing hint may stand.
Rect shownReelsBox(const Theme& machine);

/// Whether `inner` lies wholly within `outer`.
bool contains(const Rect& outer, const Rect& inner);

/// A panel at the column's foot, as a collect meter's frame is, may start a hair left of the design's edge: it still
/// stands over the footer's icon. Only what lies mostly on the screen counts, not a sliver of a blank upright.
void collectLeftEdgePanels(const Node& node, const Theme& machine, const Node* own, std::vector<Rect>& boxes,
                           const std::optional<Rect>& clip);

/// The same over the whole machine, for no widget of its own.
void collectLeftEdgePanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes);

/// Whether a node with a size is one of the machine's panels rather than its scenery; `edgeRoom` lets it end that
/// much past the design's screen and still count.
bool isMachinePanel(const Node& next, const Rect& box, const Theme& machine, double edgeRoom);

/// The same, ending no further than the design's screen.
bool isMachinePanel(const Node& next, const Rect& box, const Theme& machine);

/// Pictures and texts draw themselves, and buttons are tapped; other nodes with a size only hold them. A light adds to
/// what is under it and hides nothing.
bool drawsItself(const Node& node);

/// A help bubble that the machine shows at entry and again on a tap of its panel: what stands beside the reels keeps
/// off its room, so that a player who taps reads it whole.
void addTappedTips(const Theme& machine, std::vector<Rect>& boxes);

/// Those help bubbles, while they show: each goes by itself a few seconds on.
std::vector<Ref<Node>> shownTappedTips(const Theme& machine);

/// A panel that ends on the design's right edge, as a jackpot meter beside the last reel may, can reach a hair past it
/// once the machine is scaled for a tablet: it still stands on the screen, where the event icons stand.
void collectEdgePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes,
                       const std::optional<Rect>& clip);

/// The machine's rooms that it keeps for a view hidden now, measured shown, at its width's scale where it is squeezed
/// flat as it turns, and for one that slides, its way in too; not where what holds it is hidden.
void addSideRooms(const Node& node, const Theme& machine, std::vector<Rect>& boxes);

/// What the reels' animation layer shows at rest: a cell's win or a wild's glow drawn larger than its cell, past the
/// reels' edge, or a picture the machine lays beside them. It comes back every spin, so the widgets keep off it as they
/// keep off the cells. What takes itself away as it ends passes, and so does a celebration over the whole machine.
void collectAnimationReach(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                           const std::optional<Rect>& clip);

/// Keeps what the layer shows now past the reels' edge: a picture that grows as it plays widens the box kept for its
/// cell. Gives the boxes that grew or came, in the world.
std::vector<Rect> noteShownReach(const Theme& machine);

/// What the layer shows now past the reels' edges, in the world, as a pick's figures held on the first reel.
std::vector<Rect> shownReachNow(const Theme& machine);

/// The blast node's own rules, without its smaller form.
void placeBlastNode(Theme& machine);

/// What a panel draws: its pictures, texts and buttons. Its layout may reach past them, into the footer.
Rect drawnParts(Node& node);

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

/// The footer holds them in its layout.
template <class T>
Ref<T> findInFooter(const Node& node) {
    for (const Ref<Node>& child : node.children()) {
        if (Ref<T> found = child.as<T>()) return found;
        if (Ref<T> below = findInFooter<T>(*child)) return below;
    }
    return {};
}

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

/// Takes every spot that is clear.
struct AnyClearSpot {
    bool operator()() const { return true; }
};

/// Where a widget may still stand in `column` where its edges, its middle and the screen's edge left it no room: beside
/// what stands there, flush with either side of each box in `taken` and with the reels, at each of `scales`, its
/// heights nearest `nearY` first, `gap` apart from them. `sizeTo` and `moveTo` as for `standElsewhere`.
template <class SizeTo, class MoveTo>
bool standBesideOthers(const Rect& reels, const std::vector<Rect>& taken, double nearY, Column column,
                       std::span<const double> scales, const SizeTo& sizeTo, const MoveTo& moveTo, double gap = kGap) {
    const double width = quor::winSize().width, top = quor::winSize().height - kHeaderHeight;
    const auto fits = [&](const Rect& box) {
        const bool inColumn = column == Column::Left ? box.right() <= reels.x : box.x >= reels.right();
        return inColumn && box.x >= 0 && box.right() <= width && box.y >= kFooterHeight && box.top() <= top &&
               !meetsAny(box, taken);
    };
    for (const double scale : scales) {
        const Rect box = sizeTo(scale);
        std::vector<double> xs{column == Column::Left ? reels.x - gap - box.width : reels.right() + gap};
        std::vector<double> ys{nearY, kFooterHeight + kGap, top - kGap - box.height};
        for (const Rect& other : taken) {
            xs.push_back(other.right() + gap);
            xs.push_back(other.x - gap - box.width);
            ys.push_back(other.top() + kGap);
            ys.push_back(other.y - kGap - box.height);
        }
        std::ranges::sort(ys, {}, [&](double y) { return std::abs(y - nearY); });
        const auto [from, to] = std::ranges::unique(ys);
        ys.erase(from, to);
        for (const double y : ys)
            for (const double x : xs)
                if (fits({x, y, box.width, box.height})) {
                    moveTo(Vec2{x, y});
                    return true;
                }
    }
    return false;
}

/// Where a widget that finds no room in its own column may stand instead: in the `other` column, where given, at each
/// of `scales`; else as a tab at the screen's edge on the `tabs` sides, at the smallest of them, where only `tabShown`
/// of it shows and the rest lies past the edge. Its heights nearest `nearY` first. `sizeTo` sets a share of the
/// widget's size and gives its box in the world; `moveTo` moves that box's corner to a point in the world; `takes`,
/// asked once the widget stands at a clear spot, may pass it over for the next.
template <class SizeTo, class MoveTo, class Takes = AnyClearSpot>
bool standElsewhere(const Rect& reels, const std::vector<Rect>& taken, double nearY, std::optional<Column> other,
                    std::span<const double> scales, std::span<const Column> tabs, const SizeTo& sizeTo,
                    const MoveTo& moveTo, HeaderTip headerTip = HeaderTip::GivesWayLast, double tabShown = kTabShown,
                    const Takes& takes = {}) {
    const double width = quor::winSize().width, top = quor::winSize().height - kHeaderHeight;
    const auto clear = [&](const Rect& box) {
        if (box.x < 0 || box.right() > width || box.y < kFooterHeight || box.top() > top) return false;
        return !meetsAny(box, taken);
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
                    if (takes()) return true;
                }
    }
    const Rect box = sizeTo(scales.back());
    for (const Column side : tabs) {
        const double shownX = side == Column::Right ? width - tabShown : 0;
        for (const double y : heights(box.height))
            if (const Rect shown{shownX, y, tabShown, box.height}; inColumn(shown, side) && clear(shown)) {
                moveTo(Vec2{side == Column::Right ? shownX : tabShown - box.width, y});
                if (takes()) return true;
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
    return standElsewhere(reels, withoutTip, nearY, other, scales, tabs, sizeTo, moveTo, HeaderTip::GivesWayLast,
                          tabShown, takes);
}

/// What the machine's pictures drawn after `own`, a widget beside its reels, hide of what stands under them: the parts
/// of each that are opaque enough to hide it, in bands. A frame's rim or a figure drawn there cuts what the widget
/// shows, though the widget may stand on them where they are drawn first, as on scenery.
void addPicturesDrawnOver(const Theme& machine, const Node& own, std::vector<Rect>& boxes);

/// Of those, the parts that hide some of `box`, what `own` draws, now.
std::vector<Rect> picturesDrawnOver(const Theme& machine, const Node& own, const Rect& box);

/// A part of a picture of the machine's that hides what lies under it, and that picture.
struct HidingPart {
    const Node* picture = nullptr;
    Rect box;
};

/// Whether `node`, a child of the machine, is one of the widgets that the pass places beside its reels.
bool standsBesideReels(const Node& node, const Theme& machine);

/// What the machine's pictures drawn after the house prize hide of its open detail page standing at `page`, in the
/// world, past the rim where it may just touch them. A page lies over whatever the machine drew before it, but a
/// jackpot bar at a higher z, or a button drawn after it, cuts what the player reads. Each picture counts where its
/// actions leave it, so that the answer holds while it fades or moves in. The page's placing and the side check ask
/// this one question.
std::vector<HidingPart> picturesOverPage(const Theme& machine, const Node& prize, const Rect& page);

/// The parts of `panel`'s shown pictures that hide what lies under them, in the world, as they stand at full opacity: a
/// panel that fades in hides them from its first frame on.
std::vector<Rect> hidingPartsOfPanel(Node& panel);

}
