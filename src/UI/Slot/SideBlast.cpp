// Places the blast node: in the footer, higher in a column beside the reels, or in its smaller form, a tab at the
// screen's edge with its tip; off the machine, the house prize and the event widgets.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>

namespace casino {

using namespace side;

namespace {

/// The sizes, against its own, at which the blast node may stand in a narrow column: below these its bar and button
/// grow too small to read and tap.
constexpr std::array kBlastScales{1.0, 0.9, kBlastSmallestScale};

/// While it lives, the node is measured and placed slid in, by its own spot; then it takes its slide again, past the
/// screen's edge, unless it came to stand as a tab there, which brings it back in.
class SlidIn {
public:
    explicit SlidIn(BlastThemeNode& blast) : blast_(blast), by_(blast.slidBy()) {
        // Measured as laid out too: a tab's face stands again where it comes to stand.
        blast_.clearTabFace();
        if (by_ != Vec2{}) blast_.setSlidBy({});
    }
    SlidIn(const SlidIn&) = delete;
    SlidIn& operator=(const SlidIn&) = delete;
    ~SlidIn() {
        if (by_ != Vec2{}) {
            const Rect box = drawnBox(blast_);
            const bool tab = box.x < 0 || box.right() > quor::winSize().width;
            blast_.setSlidBy(tab || !blast_.isVisible() ? Vec2{} : by_);
        }
        blast_.standTabFace();
    }

private:
    BlastThemeNode& blast_;
    Vec2 by_;
};

/// Moves the node within its parent so that its drawn box starts at `corner`, in the world.
void moveDrawnTo(Node& node, Vec2 corner) {
    moveBoxFrom(node, drawnBox(node), corner);
}

/// What stands in the column right of the reels besides the machine's own panels: the event icons' holders, the cup
/// with the course of its bar's head, which it keeps as its goal fills and starts again, the tournament's rank panel
/// while open, with its lane, and, on a tablet, the side bar's icons.
std::vector<Rect> rightColumnWidgets(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Ref<Node>& child : machine.children()) {
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            boxes.push_back(columnBox(*child));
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

}

void keepBlastNodeBesideReels(Theme& machine) {
    placeBlastNode(machine);
    // Left out, it takes its smaller form at once; the one pass of all the widgets gives it that form only once the
    // house prize and the star have found their room.
    keepBlastNodeInSmallerForm(machine);
}

namespace {

void placeBlastNodeAround(Theme& machine, BlastThemeNode& blast, Loops loops);

Ref<Node> blastTipAtHome(BlastThemeNode& blast);

void addLoops(const Node& node, std::vector<Rect>& loops) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible()) continue;
        if (passesUnderTheCup(*child) && child->width() > 0 && child->height() > 0) loops.push_back(sweptBox(*child));
        addLoops(*child, loops);
    }
}

}

void passOverLoops(const Theme& machine, std::vector<Rect>& taken) {
    std::vector<Rect> loops;
    addLoops(machine, loops);
    const auto same = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
               std::abs(a.height - b.height) < 1;
    };
    std::erase_if(taken, [&](const Rect& box) {
        return std::ranges::any_of(loops, [&](const Rect& loop) { return same(box, loop); });
    });
}

namespace side {

void placeBlastNode(Theme& machine) {
    if (!machine.spinLayer || !machine.ctl || !machine.ctl->footer) return;
    const PadBarAtItsPlace barShown(machine);
    const Ref<BlastThemeNode> found = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!found || (!found->isVisible() && !found->leftOut)) return;
    const SlidIn slidIn(*found);
    // One left out for want of room looks again, as room may have come free.
    placeBlastNodeAround(machine, *found, Loops::Count);
}

}

namespace {

void placeBlastNodeAround(Theme& machine, BlastThemeNode& blast, Loops loops) {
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
    // All that the prize draws, its button below the face and its bar's head too, once it has found its room: where it
    // found none around this node, it took the node's room, which the node then gives up to it.
    for (const std::optional<Rect>& prizeBox :
         {HousePrizeControl::getInstance().faceBox(), HousePrizeControl::getInstance().iconBox()})
        if (prizeBox) taken.push_back(*prizeBox);
    // A machine's tip keeps the way it opens by, and stands there for a few seconds.
    for (const Ref<Node>& child : machine.children())
        if (const Ref<Node> way = child->findChild(kTipOpeningRoom);
            child->isVisible() && way && way->width() > 0 && way->height() > 0)
            taken.push_back(way->worldBox());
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
        icon && icon->isVisibleInTree())
        if (const Rect box = missionIconBox(*icon); box.width > 0 && box.height > 0) taken.push_back(box);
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
    const SlidIn slidIn(*blast);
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

/// The sizes at which the blast node's tip by its tab still reads, as shares of its size at home; the least is the
/// node's own least size in a narrow column.
constexpr std::array kTipScales{1.0, 0.85};
constexpr double kTipLeast = 0.8;

/// Where the tip stands by the tab's strip: level with it or a little above or below it, on the reels' side; or over
/// or under it, flush with the screen's edge.
enum class TipSpot { Beside, AlongTheEdge };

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

/// A tab holds most of the node past the screen's edge, and its tip with it: the tip stands whole by the tab's shown
/// strip instead, at the size it has with the node at home or a little smaller: beside the strip, level with it or just
/// above or below it, else over or under it along the screen's edge, on the screen and clear of the reels and `taken`.
/// False, and the tip at home, where it finds no such room. True for a node that stands no tab.
bool standBlastTipByTab(BlastThemeNode& blast, const Rect& reels, const std::vector<Rect>& taken) {
    const Ref<Node> tip = blastTipAtHome(blast);
    if (!tip || !blast.home || blast.scaleX() <= 0) return true;
    Rect tab;
    addDrawn(blast, tab, "tips");
    const double width = quor::winSize().width, top = quor::winSize().height - kHeaderHeight;
    const bool right = tab.right() > width;
    if (!right && tab.x >= 0) return true;
    const Rect shown{right ? width - kTabShown : 0, tab.y, kTabShown, tab.height};
    // The others keep off the node's box, which holds the tip with the strip: the room between them counts too.
    const auto clear = [&](Vec2 corner, const Rect& box) {
        const Rect at{corner.x, corner.y, box.width, box.height};
        if (at.x < 0 || at.right() > width || at.y < kFooterHeight || at.top() > top) return false;
        const Rect inner = inset(unite(at, shown), kTouch);
        return !inner.intersects(reels) &&
               std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    const auto standsAt = [&](double shrink, TipSpot spot) {
        tip->setScale(blast.tipHome->scale * shrink * blast.home->scale / blast.scaleX());
        const Rect box = tipBox(*tip);
        std::vector<Vec2> corners;
        if (spot == TipSpot::Beside) {
            const double x = right ? shown.x - kGap - box.width : shown.right() + kGap;
            for (double y = shown.y - box.height - kGap; y <= shown.top() + kGap; y += kGap)
                corners.emplace_back(x, y);
            const double middle = shown.y + (shown.height - box.height) / 2;
            std::ranges::sort(corners, {}, [&](Vec2 corner) { return std::abs(corner.y - middle); });
        } else {
            const double x = right ? width - kTouch - box.width : kTouch;
            corners = {{x, shown.top() + kGap}, {x, shown.y - kGap - box.height}};
        }
        const auto found = std::ranges::find_if(corners, [&](Vec2 corner) { return clear(corner, box); });
        if (found == corners.end()) return false;
        moveBoxFrom(*tip, box, *found);
        return true;
    };
    const bool stands =
        std::ranges::any_of(kTipScales, [&](double shrink) { return standsAt(shrink, TipSpot::Beside); }) ||
        std::ranges::any_of(kTipScales, [&](double shrink) { return standsAt(shrink, TipSpot::AlongTheEdge); }) ||
        standsAt(kTipLeast, TipSpot::Beside) || standsAt(kTipLeast, TipSpot::AlongTheEdge);
    if (!stands) blastTipAtHome(blast);
    return stands;
}

/// The same, but where the tip finds no room it stays out of sight rather than show a cut strip of its text.
void standBlastTipBesideTab(BlastThemeNode& blast, const Rect& reels, const std::vector<Rect>& taken) {
    if (standBlastTipByTab(blast, reels, taken)) return;
    if (const Ref<Node> tip = blast.findControl("tips")) tip->setVisible(false);
}

/// Whether the blast node's tab keeps off the house prize where it stands, or takes its room first, as it comes before
/// the prize, which then finds its own around it.
enum class HousePrize { KeepOff, GivesWay };

/// The sizes of the blast node's tab: its usual smallest one, or, where no other form finds room, a little smaller
/// still, whose strip at the edge looks the same.
enum class TabSize { Usual, Smaller };
constexpr std::array kSmallerTabScales{0.7};

/// The blast node as a tab at the screen's left edge or its right; false, and the node where it was, where no strip of
/// it finds room.
bool standAsBlastTab(Theme& machine, Node& blast, Loops loops, EventWidgets events, RankLane lane = RankLane::KeepOff,
                     HousePrize prize = HousePrize::KeepOff, HeaderTip headerTip = HeaderTip::KeepOff,
                     TabSize size = TabSize::Usual) {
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
        icon && icon->isVisibleInTree())
        if (const Rect box = missionIconBox(*icon); box.width > 0 && box.height > 0) taken.push_back(box);
    std::ranges::copy(events == EventWidgets::KeepOff ? rightColumnWidgets(machine)
                                                      : fixedRightColumnWidgets(machine, lane),
                      std::back_inserter(taken));
    // The house prize has found its room by now: its button below the face and its bar's head count with it.
    if (prizeBox && !prizeNode) taken.push_back(*prizeBox);
    // A tablet's side bar slides its icons out past the screen's right edge and back, through the room of a tab there.
    addPadBarLanes(machine, taken);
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
    const std::span<const double> scales =
        size == TabSize::Usual ? std::span<const double>(kBlastScales) : std::span<const double>(kSmallerTabScales);
    // The tab is measured and placed without the node's tip, which then finds its own room by the strip: a tip shown
    // as it stood would set the node's strip past the edge.
    auto* node = dynamic_cast<BlastThemeNode*>(&blast);
    const Ref<Node> tip = node ? node->findControl("tips") : Ref<Node>();
    const bool tipShown = tip && tip->isVisible();
    if (tip) tip->setVisible(false);
    // The event icons and the cup keep their places for the tip: it passes in a few seconds.
    std::vector<Rect> tipTaken = around;
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            tipTaken.push_back(iconsBox(*child));
    // A strip by which its tip stands whole comes first, so that the player sees the tip as the machine opens.
    const auto tipStands = [&] {
        if (!node || standBlastTipByTab(*node, reelsBox(machine), tipTaken)) return true;
        tip->setVisible(false);
        return false;
    };
    if (standElsewhere(reelsBox(machine), around, spot.y, std::nullopt, scales, tabs, sizeTo, moveTo, headerTip,
                       kTabShown, tipStands) ||
        standElsewhere(reelsBox(machine), around, spot.y, std::nullopt, scales, tabs, sizeTo, moveTo, headerTip)) {
        if (node) standBlastTipBesideTab(*node, reelsBox(machine), tipTaken);
        return true;
    }
    if (tip) tip->setVisible(tipShown);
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

/// The node's tab took the room of the prize's tab, which finds none around it: the prize stands as its smallest tab,
/// as high as it can, and the node's tab around it, a little smaller where it must, the event widgets stepping aside
/// where they alone take its room; else both stand as they stood.
void shareEdgeWithPrizesTab(Theme& machine, Node& blast, HeaderTip headerTip) {
    const Vec2 at = blast.position();
    const double scale = blast.scaleX();
    blast.setVisible(false);
    const bool prizeStands = HousePrizeControl::getInstance().standAsSmallestTab(machine);
    blast.setVisible(true);
    if (prizeStands)
        for (const TabSize size : {TabSize::Usual, TabSize::Smaller})
            if (standAsBlastTab(machine, blast, Loops::PassUnder, EventWidgets::KeepOff, RankLane::KeepOff,
                                HousePrize::KeepOff, headerTip, size))
                return;
    // Else the event widgets that hold the edge step aside for the node's tab, and find their room around both tabs.
    if (prizeStands)
        for (const TabSize size : {TabSize::Usual, TabSize::Smaller})
            if (standAsBlastTab(machine, blast, Loops::PassUnder, EventWidgets::GiveWay, RankLane::KeepOff,
                                HousePrize::KeepOff, headerTip, size) &&
                keepEventWidgetsOffBlastTab(machine))
                return;
    blast.setPosition(at);
    blast.setScale(scale);
    HousePrizeControl::getInstance().findRoom(machine);
}

/// The blast node's smaller forms in their order, as `keepBlastNodeInSmallerForm` takes them.
void takeBlastNodesSmallerForm(Theme& machine, HeaderTip headerTip) {
    if (!machine.spinLayer || !machine.ctl || !machine.ctl->footer) return;
    const Ref<BlastThemeNode> found = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!found || !found->leftOut) return;
    const PadBarAtItsPlace barShown(machine);
    BlastThemeNode& blast = *found;
    const SlidIn slidIn(blast);
    blast.setVisible(true);
    if (standAsBlastTab(machine, blast, Loops::Count, EventWidgets::KeepOff, RankLane::KeepOff, HousePrize::KeepOff,
                        headerTip)) {
        blast.leftOut = false;
        return;
    }
    // A glow that plays on a loop over the side pictures is their backdrop: where nothing else leaves the node room, it
    // stands on it, in its column or as a tab.
    blast.setVisible(false);
    placeBlastNodeAround(machine, blast, Loops::PassUnder);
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
        // A prize that stood as a tab only has no column to take back: the node keeps its tab, and where the prize
        // finds no room around it, the two share the screen's edge, the prize as its smallest tab. Where they cannot,
        // the prize takes its tab back, as it takes its column back.
        const bool prizeTab = HousePrizeControl::getInstance().standsAsTab();
        HousePrizeControl::getInstance().findRoom(machine);
        if (!prize->isVisible() && prizeTab) shareEdgeWithPrizesTab(machine, blast, headerTip);
        if (prize->isVisible()) {
            HousePrizeControl::getInstance().gaveWayToBlastTab(drawnBox(blast));
            blast.leftOut = false;
            return;
        }
        blast.setPosition(at);
        blast.setScale(scale);
        blast.setVisible(false);
        HousePrizeControl::getInstance().findRoom(machine);
    }
    // Else its tab stands a little smaller, where a strip of it still shows, around them all or with the event widgets
    // giving way, rather than leave it out.
    blast.setVisible(true);
    for (const EventWidgets events : {EventWidgets::KeepOff, EventWidgets::GiveWay})
        if (standAsBlastTab(machine, blast, Loops::PassUnder, events, RankLane::KeepOff, HousePrize::KeepOff, headerTip,
                            TabSize::Smaller)) {
            if (events == EventWidgets::KeepOff || keepEventWidgetsOffBlastTab(machine)) {
                blast.leftOut = false;
                return;
            }
            blast.setPosition(at);
            blast.setScale(scale);
        }
    blast.setVisible(false);
}

}

double blastSlideRoom(const Theme& machine, const Rect& node, double way) {
    std::vector<Rect> beside;
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) beside.push_back(*prize);
    if (machine.star && machine.star->isVisibleInTree()) beside.push_back(drawnBox(*machine.star));
    for (const Ref<Node>& widget : eventWidgetsLeftOfReels(machine))
        beside.push_back(columnBox(*widget));
    // Nor does it slide over the reels, where it stands right of them.
    beside.push_back(reelsBox(machine));
    double room = way;
    for (const Rect& other : beside) {
        const bool level = other.y < node.top() - kTouch && other.top() > node.y + kTouch;
        if (level && other.right() <= node.x + kTouch)
            room = std::min(room, std::max(0.0, node.x - other.right() - kGap));
    }
    return room;
}

void keepBlastNodeInSmallerForm(Theme& machine) {
    takeBlastNodesSmallerForm(machine, HeaderTip::KeepOff);
    // The header's tip passes in a few seconds: where it alone leaves no room, the node stands under it rather than
    // hide.
    if (paytableTipBox()) takeBlastNodesSmallerForm(machine, HeaderTip::GivesWayLast);
}

}
