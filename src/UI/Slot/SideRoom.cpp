// What the widgets beside the reels keep off, shared by their placers: the machine's panels, tap zones and tips, the
// reels' box and what shows of it, and the rooms that the machine's views keep.

#include "UI/Slot/SideRoom.h"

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
#include "Utils/Stage.h"
#include "engine/Image.h"
#include "engine/Rest.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"
#include "shell/Files.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>

namespace casino {

using namespace side;

namespace {

/// Taller than this share of the design's height, a picture is scenery: the side pictures, a frame's uprights.
constexpr double kSceneryHeight = 0.8;

/// While it lives, the faces of a widget that turn about their upright stand square to the screen, as they stand
/// between turns: half way through a turn a face is narrower than at rest. A face that waits unseen to fade in, as the
/// arriving one does while the other has faded out, shows: between them the widget would draw nothing.
class FacesSquare {
public:
    explicit FacesSquare(const Node& widget) { square(widget); }
    FacesSquare(const FacesSquare&) = delete;
    FacesSquare& operator=(const FacesSquare&) = delete;
    ~FacesSquare() {
        for (const Turned& face : turned_)
            if (face.node) face.node->setFlip(face.angle, face.tilt);
        for (const Ref<Node>& face : fading_)
            if (face) face->setOpacity(0);
    }

private:
    struct Turned {
        Ref<Node> node;
        double angle = 0, tilt = 0;
    };

    void square(const Node& node) {
        for (const Ref<Node>& child : node.children()) {
            if (child->flipAngle() != 0) {
                turned_.push_back({child, child->flipAngle(), child->flipTilt()});
                child->setFlip(0, child->flipTilt());
                if (child->opacity() == 0 && child->actionCount() > 0) {
                    fading_.push_back(child);
                    child->setOpacity(kOpaque);
                }
            }
            square(*child);
        }
    }

    static constexpr int kOpaque = 255;
    std::vector<Turned> turned_;
    std::vector<Ref<Node>> fading_;
};

/// While it lives, the icons of a holder that a finger presses stand released, at the size that they show once let go.
class FacesReleased {
public:
    explicit FacesReleased(const Node& holder) {
        for (const Ref<Node>& icon : holder.children())
            if (auto* face = dynamic_cast<PressedFace*>(icon.get())) {
                face->standReleased(true);
                pressed_.push_back(icon);
            }
    }
    FacesReleased(const FacesReleased&) = delete;
    FacesReleased& operator=(const FacesReleased&) = delete;
    ~FacesReleased() {
        for (const Ref<Node>& icon : pressed_)
            if (icon)
                if (auto* face = dynamic_cast<PressedFace*>(icon.get())) face->standReleased(false);
    }

private:
    std::vector<Ref<Node>> pressed_;
};

/// As `walkDrawnParts` with `addDrawn`'s visit, each part's world transform formed from its holder's, as the node's
/// own is, rather than from the root again for every part.
void addDrawnParts(const Node& node, const Transform& world, Rect& box, std::string_view skipped) {
    for (const Ref<Node>& child : node.children()) {
        if (drawsNothingThatStays(*child) || (!skipped.empty() && child->name() == skipped)) continue;
        const Transform childWorld = world * child->toParentTransform();
        if (child->width() > 0 && child->height() > 0) box = unite(box, childWorld.apply(child->localBox()));
        addDrawnParts(*child, childWorld, box, {});
    }
}

/// A cell's place in its column, a cell's size about its middle, in the world; `column` is the world transform of the
/// cell's holder.
Rect cellSlot(const Theme& machine, const ReelCell& cell, const Transform& column) {
    const Vec2 middle = cell.position(), half{machine.getColWidth() / 2, machine.getColHeight() / 2};
    const Vec2 low = column.apply(middle - half), high = column.apply(middle + half);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Whether the machine hides the cell's symbol a while, as it does while a win plays in its place or before its
/// animation starts: the cell stands shown, its symbol not.
bool hidesItsSymbol(const ReelCell& cell) {
    return cell.isVisibleInTree() && cell.sprite && !cell.sprite->isVisible();
}

/// What a column's cells draw, each whole, and the largest of them: a cell that draws nothing counts by its place
/// where `playsAt` it, or where its symbol is hidden a while.
template <class PlaysAt>
std::vector<Rect> drawnCells(const Theme& machine, const ReelColumn& column, const PlaysAt& playsAt, Size& largest) {
    std::vector<Rect> cells;
    // The cells share their holder: its world transform is formed once, and each cell's from it, as its own would be.
    const Node* holder = nullptr;
    Transform holderWorld;
    const auto holderWorldOf = [&](const ReelCell& cell) -> const Transform& {
        if (cell.parent().get() != holder) {
            holder = cell.parent().get();
            holderWorld = holder->toWorldTransform();
        }
        return holderWorld;
    };
    for (const Ref<ReelCell>& cell : column.cells) {
        if (!cell) continue;
        Rect box;
        if (cell->isVisibleInTree()) {
            const Transform world =
                cell->parent() ? holderWorldOf(*cell) * cell->toParentTransform() : cell->toWorldTransform();
            Rect drawn;
            addDrawnParts(*cell, world, drawn, {});
            box = unite(world.apply(cell->localBox()), drawn);
        }
        if (box.width <= 0 || box.height <= 0)
            if (const Rect slot = cellSlot(machine, *cell, holderWorldOf(*cell));
                hidesItsSymbol(*cell) || playsAt(slot))
                box = slot;
        if (box.width <= 0 || box.height <= 0) continue;
        cells.push_back(box);
        largest = {std::max(largest.width, box.width), std::max(largest.height, box.height)};
    }
    return cells;
}

}

namespace side {

bool isSidePicture(const Node& node, const Theme& machine) {
    if (&node == machine.left.get() || &node == machine.right.get()) return true;
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (!sprite) return false;
    const std::string& picture = sprite->picture().name();
    return picture.ends_with("back_left.png") || picture.ends_with("back_right.png");
}

bool staysTransparent(const Node& node) {
    return node.opacity() == 0 && node.actionCount() == 0;
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    const double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

std::optional<Rect> clipWithin(const Node& node, const std::optional<Rect>& clip) {
    const std::optional<Rect> area = node.clipArea();
    if (!area) return clip;
    const Vec2 low = node.toWorld(area->origin()), high = node.toWorld({area->right(), area->top()});
    const Rect world{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y)};
    return clip ? intersection(world, *clip) : world;
}

std::optional<Rect> clipOver(const Node& node) {
    std::vector<const Node*> line;
    for (const Node* up = &node; up; up = up->parent().get())
        line.push_back(up);
    std::optional<Rect> clip;
    for (const Node* up : std::ranges::reverse_view(line))
        clip = clipWithin(*up, clip);
    return clip;
}

Rect sweptBox(const Node& node) {
    const Rect box = node.worldBox();
    // A wheel's picture stands on the wheel or on its hub; the machine that holds it does not turn.
    constexpr int kHubDepth = 3;
    const Node* spinner = &node;
    for (int depth = 0; spinner && (spinner->rotation() == 0 || spinner->actionCount() == 0); ++depth)
        spinner = depth < kHubDepth && !isA<Theme>(*spinner) ? spinner->parent().get() : nullptr;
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

Rect shownPart(const Node& node, const std::optional<Rect>& clip) {
    return clip ? intersection(sweptBox(node), *clip) : sweptBox(node);
}

bool drawsNothingThatStays(const Node& node) {
    return !node.isVisible() || node.opacity() == 0 || node.blend() == Blend::Additive || isA<Clip>(node);
}

void addDrawn(const Node& node, Rect& box, std::string_view skipped) {
    // Only the node's own child of that name is left out.
    addDrawnParts(node, node.toWorldTransform(), box, skipped);
}

Rect inset(const Rect& box, double by) {
    return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by};
}

bool meetsAny(const Rect& box, std::span<const Rect> taken) {
    const Rect inner = inset(box, kTouch);
    return std::ranges::any_of(taken, [&](const Rect& other) { return inner.intersects(other); });
}

void addLadderTowers(const Theme& machine, std::vector<Rect>& boxes) {
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) boxes.push_back(drawnBox(*child));
}

Rect iconsBox(const Node& holder) {
    const FacesReleased released(holder);
    Rect box;
    for (const Ref<Node>& icon : holder.children()) {
        if (!icon->isVisible()) continue;
        const FacesSquare square(*icon);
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

Rect withHeadCourse(const Node& node, const Rect& box) {
    const auto* cup = dynamic_cast<const ThemeRankIcon*>(&node);
    if (!cup || box.width <= 0 || box.height <= 0) return box;
    const Rect course = cup->headCourse();
    return course.width > 0 && course.height > 0 ? unite(box, course) : box;
}

Rect columnBox(const Node& holder) {
    return withHeadCourse(holder, iconsBox(holder));
}

void moveBoxFrom(Node& node, const Rect& box, Vec2 corner) {
    const Node& space = *node.parent();
    const Vec2 from = space.toLocal(box.origin()), to = space.toLocal(corner);
    node.setPosition(node.position() + (to - from));
}

bool holdsNoMachinePanel(const Node& node, const Theme& machine, const Node* own) {
    const bool cells =
        machine.spinLayer && (&node == machine.spinLayer->node.get() || &node == machine.spinLayer->animateNode.get());
    return &node == own || cells || &node == static_cast<const Node*>(machine.padBar.get());
}

bool holdsNoReelsPanel(const Node& node, const Theme& machine) {
    return &node == machine.spinLayer->node.get() || &node == machine.spinLayer->animateNode.get() ||
           dynamic_cast<const Clip*>(&node);
}

void collectReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                        const std::optional<Rect>& clip, Loops loops) {
    collectReelsPanelsThat(node, machine, boxes, clip, [&](const Node& next, const Rect& /*box*/) {
        return loops == Loops::Count || !passesUnderTheCup(next);
    });
}

void collectReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes, Loops loops) {
    collectReelsPanels(node, machine, boxes, clipOver(node), loops);
}

bool standsLeftOfReels(const Theme& machine, const Rect& box) {
    return standsLeftOfReels(machine, box, shownReelsBox(machine));
}

bool standsLeftOfReels(const Theme& machine, const Rect& box, const Rect& shownReels) {
    return box.width > 0 && box.x + box.width / 2 < (shownReels.width > 0 ? shownReels : reelsBox(machine)).x;
}

Ref<Node> paytableTip() {
    const Ref<Node> scene = quor::scene();
    return scene ? scene->findDescendant<Node>(HeaderNode_f2::kPaytableTip) : Ref<Node>();
}

std::optional<Rect> paytableTipBox() {
    const Ref<Node> tip = paytableTip();
    if (!tip) return std::nullopt;
    const Rect drawn = drawnBox(*tip);
    const Rect box = drawn.width > 0 && drawn.height > 0 ? drawn : tip->worldBox();
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    return box;
}

namespace {

/// What a machine's tip that shows takes: what it draws. One laid out over the whole screen that draws nothing yet, as
/// at the first frame of its entrance, takes only the way it comes in by, where it keeps that, and not the screen.
std::optional<Rect> shownTipBox(const Node& tip) {
    if (const Rect drawn = drawnBox(tip); drawn.width > 0 && drawn.height > 0) return drawn;
    if (!dynamic_cast<const Layout*>(&tip)) return tip.worldBox();
    if (const Ref<Node> way = tip.findChild(kTipOpeningRoom); way && way->width() > 0 && way->height() > 0)
        return way->worldBox();
    return std::nullopt;
}

}

std::vector<Rect> withShownTips(const Theme& machine, std::vector<Rect> boxes) {
    for (const Ref<Node>& child : machine.children()) {
        if (child->name() != "tip" || !child->isVisible() || staysTransparent(*child)) continue;
        if (const std::optional<Rect> box = shownTipBox(*child)) boxes.push_back(*box);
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

void addPadBarLanes(const Theme& machine, std::vector<Rect>& boxes) {
    if (!machine.padBar || !machine.padBar->isVisible()) return;
    const PadBar& bar = *machine.padBar;
    // While the bar slides or stands away, its icons come back to its shown place: their lanes start there.
    const Ref<Node> space = bar.parent();
    const double away = space ? space->toWorld({bar.x(), 0}).x - space->toWorld({bar.shownX(), 0}).x : 0;
    for (const Ref<Node>& item : bar.children()) {
        if (!item->isVisible()) continue;
        // The star's bar is drawn by the star itself, under the stars it holds: all of it counts.
        const Rect box = item.as<Star>() ? drawnBox(*item) : iconsBox(*item);
        if (box.width <= 0 || box.height <= 0) continue;
        const double from = box.x - away;
        boxes.push_back({from, box.y, quor::winSize().width - from, box.height});
    }
}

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

Rect shownReelsBox(const Theme& machine) {
    const Rect window = reelsBox(machine);
    // A cell that wins may draw nothing in its column while its win plays in its place on the animation layer.
    std::optional<std::vector<Rect>> playing;
    const auto playsAt = [&](const Rect& slot) {
        if (!playing) {
            const Ref<Node> layer = machine.spinLayer->animateNode;
            playing.emplace();
            if (layer && layer->isVisibleInTree()) collectAnimationReach(*layer, machine, *playing, clipOver(*layer));
        }
        return std::ranges::any_of(*playing, [&](const Rect& box) { return inset(slot, kTouch).intersects(box); });
    };
    Rect shown;
    for (const Ref<ReelColumn>& column : machine.spinLayer->spins) {
        if (!column || !column->isVisibleInTree()) continue;
        Size largest;
        const std::vector<Rect> cells = drawnCells(machine, *column, playsAt, largest);
        // A cell counts as large as the strip's largest, about its middle: a blank stop of a strip draws a dot, where
        // the next symbol to land fills the cell.
        for (const Rect& cell : cells) {
            const Vec2 middle{cell.x + cell.width / 2, cell.y + cell.height / 2};
            const Rect box{middle.x - largest.width / 2, middle.y - largest.height / 2, largest.width, largest.height};
            if (box.intersects(window)) shown = unite(shown, intersection(box, window));
        }
    }
    return shown;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

void collectLeftEdgePanels(const Node& node, const Theme& machine, const Node* own, std::vector<Rect>& boxes,
                           const std::optional<Rect>& clip) {
    // It counts a node by what shows of it, and so asks no size of the node itself.
    walkShownParts(
        node, clip, [&](const Node& next) { return holdsNoMachinePanel(next, machine, own); },
        [&](const Node& next, const std::optional<Rect>& over) {
            const Rect box = shownPart(next, over);
            const double from = machine.toLocal(box.origin()).x, to = machine.toLocal({box.right(), box.y}).x;
            const bool leftEdge = from < 0 && from >= -kTouch && to > 2 * kTouch;
            const bool panelSized = box.width < quor::resSize.width / 2 &&
                                    box.height <= quor::resSize.height * kSceneryHeight * machine.scaleY();
            if (leftEdge && panelSized && box.width > 0 && box.height > 0 && drawsItself(next) &&
                !isSidePicture(next, machine))
                boxes.push_back(box);
        });
}

void collectLeftEdgePanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    collectLeftEdgePanels(node, machine, nullptr, boxes, clipOver(node));
}

}

void collectLeftEdgePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes) {
    collectLeftEdgePanels(node, machine, &own, boxes, clipOver(node));
}

namespace side {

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

bool drawsItself(const Node& node) {
    if (node.blend() == Blend::Additive) return false;
    const NodeInfo info = node.describe();
    return (info.text && !info.text->empty()) || !info.picture.empty() || dynamic_cast<const Button*>(&node);
}

}

namespace {

/// Holders without a size of their own are looked into; the rest are pictures, texts and panels. A transparent node
/// that is fading in, as the cup's ball does at entry, is about to show.
void collectPanels(const Node& node, const Theme& machine, const Node& own, bool onlyDrawn, std::vector<Rect>& boxes,
                   const std::optional<Rect>& clip) {
    collectPanelsThat(node, machine, &own, boxes, clip, [&](const Node& next, const Rect& box) {
        return (!onlyDrawn || drawsItself(next)) && isMachinePanel(next, box, machine);
    });
}

}

namespace side {

void addTappedTips(const Theme& machine, std::vector<Rect>& boxes) {
    for (const Ref<Node>& tip : shownTappedTips(machine)) {
        // Its text may reach a little past the bubble's rim.
        Rect box = tip->worldBox();
        addDrawn(*tip, box);
        boxes.push_back(box);
    }
}

std::vector<Ref<Node>> shownTappedTips(const Theme& machine) {
    std::vector<Ref<Node>> tips;
    for (const Ref<Node>& child : machine.children())
        if (child->name() == "tip" && child->isVisible() && child.as<Sprite>()) tips.push_back(child);
    return tips;
}

void collectEdgePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes,
                       const std::optional<Rect>& clip) {
    collectPanelsThat(node, machine, &own, boxes, clip, [&](const Node& next, const Rect& box) {
        return !isMachinePanel(next, box, machine) && isMachinePanel(next, box, machine, kTouch);
    });
}

}

bool fillsMachinesHeight(const Theme& machine, const Rect& box) {
    return box.height > quor::resSize.height * kSceneryHeight * machine.scaleY();
}

bool isMachineScenery(const Node& node, const Theme& machine, const Rect& box) {
    return box.width >= quor::winSize().width / 2 || fillsMachinesHeight(machine, box) || isSidePicture(node, machine);
}

namespace {

/// Where a view that slides shows, and where it waits hidden, in its parent.
struct SlideCourse {
    Vec2 shown;
    Vec2 away;
};

/// A view that a machine keeps room for, and the course of one that slides in and away.
struct SideRoom {
    Ref<const Theme> owner;
    Ref<Node> view;
    std::optional<SlideCourse> course;
};

/// The views that machines keep room for, while they last.
std::vector<SideRoom>& sideRooms() {
    static std::vector<SideRoom> rooms;
    std::erase_if(rooms, [](const SideRoom& room) { return !room.owner || !room.view; });
    return rooms;
}

/// The view's box, shown, at its width's scale where it is squeezed flat as it turns, at `at` in its parent or where
/// it stands.
Rect sideRoomBox(Node& room, std::optional<Vec2> at) {
    const bool shown = room.isVisible();
    const double scaleY = room.scaleY();
    const Vec2 was = room.position();
    room.setVisible(true);
    room.setScaleY(room.scaleX());
    if (at) room.setPosition(*at);
    Rect box = room.width() > 0 && room.height() > 0 ? room.worldBox() : Rect{};
    addDrawn(room, box);
    room.setPosition(was);
    room.setScaleY(scaleY);
    room.setVisible(shown);
    return box;
}

/// Whether what holds a view, up to the machine, is shown: the widgets find their room while the machine itself may
/// still stand hidden at entry, and count its rooms as it will show.
bool holdersShown(const Node& view, const Theme& machine) {
    for (const Node* holder = view.parent().get(); holder && holder != &machine; holder = holder->parent().get())
        if (!holder->isVisible()) return false;
    return view.parent() != nullptr;
}

/// A page that pops in over a layout's timeline, and the frame at which it stands largest.
struct OpeningPage {
    Ref<const Theme> owner;
    Ref<Layout> layout;
    Ref<Node> page;
    Ref<Timeline> opening;
    double largest = 0;
};

/// The pages that are opening, until their timelines pass the frame at which they stand largest: from there they
/// shrink back to their size, and count as they stand.
std::vector<OpeningPage>& openingPages() {
    static std::vector<OpeningPage> pages;
    std::erase_if(pages, [](const OpeningPage& page) {
        return !page.owner || !page.layout || !page.page || !page.opening || !page.opening->isPlaying() ||
               page.opening->frame() >= page.largest;
    });
    return pages;
}

/// A panel that grows open from nothing, and its scale once open.
struct GrowingPanel {
    Ref<const Theme> owner;
    Ref<Node> panel;
    double restScale = 1;
};

/// The panels that are growing open, until their actions end: from there they count as they stand.
std::vector<GrowingPanel>& growingPanels() {
    static std::vector<GrowingPanel> panels;
    std::erase_if(panels, [](const GrowingPanel& growing) {
        return !growing.owner || !growing.panel || growing.panel->actionCount() == 0;
    });
    return panels;
}

/// Where the screen shows the machine up to on the right: its edge, or a tablet's side bar, which covers what passes
/// under it.
double shownScreenRight(const Theme& machine) {
    const double edge = quor::winSize().width;
    if (!machine.padBar || !machine.padBar->isVisible()) return edge;
    const PadBarAtItsPlace barShown(machine);
    return std::min(edge, machine.padBar->worldBox().x);
}

}

namespace side {

void addSideRooms(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    if (&node != static_cast<const Node*>(&machine)) return;
    for (const auto& [owner, layout, page, opening, largest] : openingPages()) {
        if (owner.get() != &machine || !page->isVisibleInTree()) continue;
        const double frame = opening->frame();
        layout->showFrame(largest);
        collectPanels(*page, machine, *page, false, boxes, clipOver(*page));
        layout->showFrame(frame);
    }
    for (const auto& [owner, panel, restScale] : growingPanels()) {
        if (owner.get() != &machine || !panel->isVisibleInTree()) continue;
        const Vec2 scales{panel->scaleX(), panel->scaleY()};
        panel->setScale(restScale);
        collectPanels(*panel, machine, *panel, false, boxes, clipOver(*panel));
        panel->setScale(scales.x, scales.y);
    }
    for (const auto& [owner, room, course] : sideRooms()) {
        if (owner.get() != &machine || !holdersShown(*room, machine)) continue;
        const Rect box = sideRoomBox(*room, course ? std::optional(course->shown) : std::nullopt);
        if (!isMachinePanel(*room, box, machine)) continue;
        boxes.push_back(box);
        if (!course) continue;
        // Its way in, as far as the screen shows it, which may reach past the design's edge on a wide screen.
        const Rect screen{0, 0, shownScreenRight(machine), quor::winSize().height};
        const Rect way = intersection(unite(box, sideRoomBox(*room, course->away)), screen);
        if (way.width > 0 && way.height > 0 && !contains(box, way)) boxes.push_back(way);
    }
}

Rect atFullBeat(const Rect& box) {
    const double dx = box.width * (kTapBeat - 1) / 2, dy = box.height * (kTapBeat - 1) / 2;
    return Rect{box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy};
}

Rect missionIconBox(const DailyMissionIcon& icon) {
    Rect box;
    addDrawn(icon, box, "hint");
    if (const Ref<Node> tap = icon.shownTapHint()) box = unite(box, atFullBeat(tap->worldBox()));
    return box;
}

}

void keepSideRoom(const Theme& machine, Node& view) {
    sideRooms().push_back({.owner = &machine, .view = &view});
}

void keepSideRoom(const Theme& machine, Node& view, Vec2 shown, Vec2 away) {
    sideRooms().push_back({.owner = &machine, .view = &view, .course = SlideCourse{shown, away}});
}

void keepGrowingPanelRoom(const Theme& machine, Node& panel, double restScale) {
    growingPanels().push_back({.owner = &machine, .panel = &panel, .restScale = restScale});
}

void keepOpeningPageRoom(const Theme& machine, Layout& layout, Node& page, Timeline& opening, double largest) {
    openingPages().push_back(
        {.owner = &machine, .layout = &layout, .page = &page, .opening = &opening, .largest = largest});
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
    if (const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(footer); blast && blast->isVisible()) {
        Rect box = drawnBox(*blast);
        // Its tip fades in and out over the node's life, beside its tab too: it counts faded out as well.
        if (const Ref<Node> tip = blast->findControl("tips"); tip && tip->isVisible()) addDrawn(*tip, box);
        boxes.push_back(box);
    }
    if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(footer); icon && icon->isVisibleInTree())
        boxes.push_back(missionIconBox(*icon));
    std::erase_if(boxes, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    // The footer bounces as the machine comes in, a few points below its place: they count where it comes to rest.
    if (footer.y() < 0 && footer.actionCount() > 0 && footer.parent()) {
        const double rise = footer.parent()->toWorld({0, 0}).y - footer.parent()->toWorld({0, footer.y()}).y;
        for (Rect& box : boxes)
            box.y += rise;
    }
    return boxes;
}

namespace side {

Rect drawnParts(Node& node) {
    Rect box;
    node.walk([&](const Node& part) {
        // A layout names its file, but only holds what it lays out.
        if (&part == &node || staysTransparent(part) || dynamic_cast<const Layout*>(&part)) return;
        if (part.width() > 0 && part.height() > 0 && drawsItself(part)) box = unite(box, part.worldBox());
    });
    return box;
}

}

namespace {

/// From this opacity on, a picture's pixel hides what lies under it; a fainter halo leaves it in sight.
constexpr int kHidingAlpha = 128;
/// A node's opacity when nothing shows through it.
constexpr int kFullOpacity = 255;
/// A picture's opaque parts are measured in bands of this many of its pixels each way.
constexpr int kHidingBand = 4;

/// The columns of one band of a picture's rows, `from` to `to`, where any pixel hides what lies under it, as runs of
/// pixel columns.
std::vector<std::pair<int, int>> hidingRuns(const Image& image, int from, int to) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); x += kHidingBand) {
        const int end = std::min(x + kHidingBand, image.width());
        bool hides = false;
        for (int y = from; y < to && !hides; ++y)
            for (int column = x; column < end && !hides; ++column)
                hides = image.at(column, y).a >= kHidingAlpha;
        if (!hides) continue;
        if (!runs.empty() && runs.back().second == x)
            runs.back().second = end;
        else
            runs.emplace_back(x, end);
    }
    return runs;
}

/// A run of a band's pixel columns that hides, and the part of the picture that it has grown into so far.
struct HidingRun {
    std::pair<int, int> columns;
    std::size_t part = 0;
};

/// Where a picture hides what lies under it, as shares of its width and height from its left and its foot, a band's
/// run merged with the same run of the band above.
std::vector<Rect> hidingPartsOf(const Image& image) {
    std::vector<Rect> parts;
    const double width = image.width(), height = image.height();
    std::vector<HidingRun> above;
    for (int y = 0; y < image.height(); y += kHidingBand) {
        const int end = std::min(y + kHidingBand, image.height());
        std::vector<HidingRun> band;
        for (const std::pair<int, int>& run : hidingRuns(image, y, end)) {
            // Rows run down from the top, as the world's y runs up.
            const Rect part{run.first / width, (height - end) / height, (run.second - run.first) / width,
                            (end - y) / height};
            if (const auto same = std::ranges::find(above, run, &HidingRun::columns); same != above.end()) {
                Rect& grown = parts[same->part];
                grown = {grown.x, part.y, grown.width, grown.top() - part.y};
                band.push_back({run, same->part});
            } else {
                band.push_back({run, parts.size()});
                parts.push_back(part);
            }
        }
        above = std::move(band);
    }
    return parts;
}

/// The same, decoded once; nothing for a sheet's frame or a file that does not decode.
const std::vector<Rect>* hidingParts(const std::string& name) {
    static std::mutex guard;
    static std::map<std::string, std::optional<std::vector<Rect>>, std::less<>> known;
    if (name.empty() || name.front() == '#') return nullptr;
    const std::lock_guard lock(guard);
    auto found = known.find(name);
    if (found == known.end()) {
        std::optional<std::vector<Rect>> parts;
        if (const std::optional<std::string> bytes = files().read(name))
            if (const std::optional<Image> image = Image::decode(*bytes); image && !image->empty())
                parts = hidingPartsOf(*image);
        found = known.emplace(name, std::move(parts)).first;
    }
    return found->second ? &*found->second : nullptr;
}

/// The widgets beside the reels that the machine holds, which have rules of their own among each other.
bool isSideWidget(const Node& node, const Theme& machine) {
    return node.name() == "houseprize" || &node == static_cast<const Node*>(machine.star.get()) ||
           dynamic_cast<const ThemeRankIcon*>(&node) || dynamic_cast<const EventIconVesselInterface*>(&node) ||
           dynamic_cast<const EventDataPanel*>(&node) || dynamic_cast<const LadderPanel*>(&node) ||
           dynamic_cast<const EventThemePanel0*>(&node);
}

/// How a walk over what the machine draws after a widget takes the machine's pictures.
struct DrawnAfterRule {
    /// A button's picture hides what lies under it too: the prize's page lies over the machine's buttons, which a
    /// widget beside the reels keeps off as it keeps off the machine's panels.
    bool buttons = false;
    /// Each node stands as its actions leave it, and its opacity counts as it shows through what holds it: a picture
    /// that fades in hides from its first frame, and one on its way out hides nothing. A tip that shows a while where
    /// it stands and then goes hides all its life, and a machine's tip that its layout brings in over its opening
    /// frames hides the whole way it comes by, as the widgets beside the reels keep off it. A figure that plays once
    /// and goes passes; one that plays in and stays hides where its last frame leaves it, from its first frame.
    bool atRest = false;
};

/// The way by which a machine's tip comes in, where it keeps one, in the world.
void addOpeningWay(const Node& tip, const std::optional<Rect>& clip, std::vector<HidingPart>& boxes) {
    const Ref<Node> way = tip.findChild(kTipOpeningRoom);
    if (!way || way->width() <= 0 || way->height() <= 0) return;
    const Rect box = clip ? intersection(way->worldBox(), *clip) : way->worldBox();
    if (box.width > 0 && box.height > 0) boxes.push_back({&tip, box});
}

/// A picture's parts that hide what lies under it, in the world, within what the clips over it leave shown: a sprite's,
/// or a part of a figure that plays.
void addHidingParts(const Node& picture, const std::optional<Rect>& clip, const DrawnAfterRule& rule,
                    std::vector<HidingPart>& boxes) {
    const NodeInfo info = picture.describe();
    const int opacity = rule.atRest ? picture.displayedOpacity() : picture.opacity();
    if (info.picture.empty() || opacity < kHidingAlpha || picture.blend() == Blend::Additive ||
        (info.text && !info.text->empty()) || dynamic_cast<const Layout*>(&picture) ||
        (!rule.buttons && dynamic_cast<const Button*>(&picture)))
        return;
    const std::vector<Rect>* parts = hidingParts(info.picture);
    if (!parts) return;
    const Rect local = picture.localBox();
    const Transform toWorld = picture.toWorldTransform();
    const auto* sprite = dynamic_cast<const Sprite*>(&picture);
    for (Rect share : *parts) {
        if (sprite && sprite->isFlippedX()) share.x = 1 - share.right();
        if (sprite && sprite->isFlippedY()) share.y = 1 - share.top();
        Rect box = toWorld.apply(Rect{local.x + share.x * local.width, local.y + share.y * local.height,
                                      share.width * local.width, share.height * local.height});
        if (clip) box = intersection(box, *clip);
        if (box.width > 0 && box.height > 0) boxes.push_back({&picture, box});
    }
}

/// A dialog of the machine's stretches its shadow over the screen: what stands under the shadow is dimmed with the rest
/// of the machine, and the dialog's page over it hides nothing of the machine's.
bool castsDialogsShadow(const Node& node) {
    return std::ranges::any_of(node.children(), [](const Ref<Node>& child) {
        return child->name() == "shadow" && child->isVisible() && child->opacity() > 0;
    });
}

/// A node that its actions take away, but that stands where it is until then, as a tip that shows a few seconds: it
/// hides what lies under it while it shows. One that slides, grows or turns away stands nowhere.
bool showsUntilItGoes(const Node& node, const NodeRest& rest) {
    return rest.position == node.position() && rest.scale == Vec2{node.scaleX(), node.scaleY()} &&
           rest.rotation == node.rotation();
}

/// What a walk over what the machine draws after a widget looks for, and what it has found.
struct DrawnAfterWalk {
    const Theme& machine;
    const Node& own;
    DrawnAfterRule rule;
    /// Only pictures whose box meets this count.
    std::optional<Rect> near;
    /// Whether the walk has come past `own`.
    bool past = false;
    std::vector<HidingPart> parts;
};

void walkDrawnAfter(const Node& node, const std::optional<Rect>& clip, DrawnAfterWalk& walk);

/// A figure that plays towards its end, stood as it will stand once it has played, for the while.
class FigureAtItsEnd {
public:
    explicit FigureAtItsEnd(const Clip* figure) : figure_(figure) {
        if (figure_) figure_->poseAtTheEnd();
    }
    FigureAtItsEnd(const FigureAtItsEnd&) = delete;
    FigureAtItsEnd& operator=(const FigureAtItsEnd&) = delete;
    ~FigureAtItsEnd() {
        if (figure_) figure_->poseAsItPlays();
    }

private:
    const Clip* figure_;
};

/// The same for one of a holder's children, standing where its actions leave it for the while, where the rule asks so.
void walkDrawnChild(Node& child, const std::optional<Rect>& clip, DrawnAfterWalk& walk) {
    if (!walk.rule.atRest) return walkDrawnAfter(child, clip, walk);
    std::optional<NodeRest> rest = restOf(child);
    const auto* figure = dynamic_cast<const Clip*>(&child);
    const bool playsIn = figure && figure->playsToAnEnd();
    if (playsIn && (figure->goesWhenPlayed() || (rest && rest->removed))) return;
    if (rest && rest->removed) {
        if (!showsUntilItGoes(child, *rest)) return;
        *rest = {.position = child.position(),
                 .scale = {child.scaleX(), child.scaleY()},
                 .rotation = child.rotation(),
                 .opacity = kFullOpacity,
                 .visible = true};
    }
    const NodeAtRest still(child, rest);
    const FigureAtItsEnd played(playsIn ? figure : nullptr);
    walkDrawnAfter(child, clip, walk);
}

/// Walks the machine in drawing order, as it is drawn: a holder's children below it first, then the holder, then the
/// rest. Past `own`, which it does not look into, each shown picture adds what it hides.
void walkDrawnAfter(const Node& node, const std::optional<Rect>& clip, DrawnAfterWalk& walk) {
    if (!node.isVisible() || staysTransparent(node)) return;
    if (&node == &walk.own) {
        walk.past = true;
        return;
    }
    const Theme& machine = walk.machine;
    const bool apart =
        &node != static_cast<const Node*>(&machine) &&
        (holdsNoMachinePanel(node, machine, &walk.own) || isSideWidget(node, machine) || castsDialogsShadow(node));
    if (apart) return;
    const std::optional<Rect> inner = clipWithin(node, clip);
    const std::vector<Ref<Node>>& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child)
        walkDrawnChild(**child, inner, walk);
    if (walk.past && (!walk.near || node.worldBox().intersects(*walk.near)))
        addHidingParts(node, clip, walk.rule, walk.parts);
    if (walk.past && walk.rule.atRest) addOpeningWay(node, clip, walk.parts);
    for (; child != children.end(); ++child)
        walkDrawnChild(**child, inner, walk);
}

/// What the machine's pictures drawn after `own` hide, by the rule, of what meets `near`.
std::vector<HidingPart> partsDrawnAfter(const Theme& machine, const Node& own, DrawnAfterRule rule,
                                        const std::optional<Rect>& near) {
    DrawnAfterWalk walk{.machine = machine, .own = own, .rule = rule, .near = near};
    walkDrawnAfter(machine, clipOver(machine), walk);
    return std::move(walk.parts);
}

std::vector<Rect> boxesOf(const std::vector<HidingPart>& parts) {
    std::vector<Rect> boxes;
    boxes.reserve(parts.size());
    for (const HidingPart& part : parts)
        boxes.push_back(part.box);
    return boxes;
}

}

namespace side {

void addPicturesDrawnOver(const Theme& machine, const Node& own, std::vector<Rect>& boxes) {
    std::ranges::copy(boxesOf(partsDrawnAfter(machine, own, {}, std::nullopt)), std::back_inserter(boxes));
}

std::vector<Rect> picturesDrawnOver(const Theme& machine, const Node& own, const Rect& box) {
    std::vector<Rect> parts = boxesOf(partsDrawnAfter(machine, own, {}, box));
    std::erase_if(parts, [&](const Rect& part) { return !inset(box, kTouch).intersects(part); });
    return parts;
}

bool standsBesideReels(const Node& node, const Theme& machine) {
    return isSideWidget(node, machine);
}

std::vector<HidingPart> picturesOverPage(const Theme& machine, const Node& prize, const Rect& page) {
    std::vector<HidingPart> parts = partsDrawnAfter(machine, prize, {.buttons = true, .atRest = true}, page);
    std::erase_if(parts, [&](const HidingPart& part) { return !inset(page, kTouch).intersects(part.box); });
    return parts;
}

std::vector<Rect> hidingPartsOfPanel(Node& panel) {
    std::vector<HidingPart> parts;
    panel.walk([&](const Node& part) { addHidingParts(part, std::nullopt, {}, parts); });
    return boxesOf(parts);
}

}

}
