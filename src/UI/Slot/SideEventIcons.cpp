// Places the event icons' holders beside the reels, under the open rank panel or as a tab at the screen's edge, off the
// machine and the other widgets.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Header/Header.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>

namespace casino {

using namespace side;

namespace {

/// Likewise for the event icons: smaller, their timers and badges are no longer read.
constexpr std::array kIconScales{1.0, 0.9, 0.8};

/// The event icons' smaller form, where no column leaves room at those sizes: the badge still shows and takes taps,
/// which open its dialog with the timers in full.
constexpr std::array kIconSmallerScales{0.7, 0.6, 0.5};

/// How far into what stands beside it a badge may reach at its smallest, in a lane that holds it no other way: half the
/// touch that any widget may make, on either side, else nearly all of it on one side.
constexpr std::array kTouching{-kTouch / 2, -kTouch * 7 / 8};

/// How far past the icons' box, on each side, their texts may grow where the room around is free: as far as a
/// countdown's digits reach at the size that is read, beside the holder at its smallest.
constexpr double kTextReach = 6;

/// How far short of the touch that any widget may make the texts' room stops: grown texts draw a fraction past the box
/// they were fitted to, and a room that reached the touch exactly would let them meet what stands beside it.
constexpr double kTextSlack = 0.5;

/// Whether a holder keeps its gap from what stands beside it, or, last, may stand in a lane where it touches them.
enum class Lane { Clear, Touching };

/// Moves a holder within the machine so that its icons' box starts at `corner`, in the world.
void moveIconsTo(Node& holder, Vec2 corner) {
    const Rect box = iconsBox(holder);
    const Node& space = *holder.parent();
    const Vec2 from = space.toLocal(box.origin()), to = space.toLocal(corner);
    holder.setPosition(holder.position() + (to - from));
}

}

namespace side {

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

}

namespace {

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

/// The ways that the machine's help bubbles and tips take as they drop, slide or grow in, kept as hidden children of
/// their own.
std::vector<Rect> tipOpeningRooms(const Theme& machine) {
    std::vector<Rect> rooms;
    for (const Ref<Node>& child : machine.children()) {
        if (!child->isVisible()) continue;
        if (const Ref<Node> room = child->findChild(kTipOpeningRoom); room && room->width() > 0 && room->height() > 0)
            rooms.push_back(room->worldBox());
    }
    return rooms;
}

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

/// The house prize's detail page, which gives way to the icons: it finds its place clear of them once they stand.
const Node* housePrizePage(const Theme& machine) {
    const Ref<HousePrizeIcon> prize = machine.findChild<HousePrizeIcon>("houseprize");
    return prize ? prize->findControl("panel_desc").get() : nullptr;
}

/// The machine's panels as `collectMachinePanels` finds them, but for a free round's looping backdrop and the house
/// prize's detail page.
void collectIconPanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes,
                       const std::optional<Rect>& clip) {
    const Node* page = housePrizePage(machine);
    collectPanelsThat(
        node, machine, &own, boxes, clip,
        [&](const Node& next, const Rect& box) {
            return isMachinePanel(next, box, machine) && !isLoopingBackdrop(next, machine, box);
        },
        [&](const Node& next) { return &next == page; });
}

/// What the reels' own layer holds beside the cells, as `collectReelsPanels` finds it, but for a free round's looping
/// backdrop.
void collectIconReelsPanels(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                            const std::optional<Rect>& clip) {
    collectReelsPanelsThat(node, machine, boxes, clip,
                           [&](const Node& next, const Rect& box) { return !isLoopingBackdrop(next, machine, box); });
}

/// Whether the holder holds the tournament's badge while its rank panel stands open.
bool holdsOpenPanelsBadge(const Theme& machine, const EventIconVesselInterface& holder) {
    if (!holder.getIcon("EventIcon4")) return false;
    return std::ranges::any_of(machine.children(), [](const Ref<Node>& child) {
        const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
        return panel && panel->isOpen();
    });
}

/// The header's bar, from its foot to the screen's top, its rim too, below the band that the widgets keep off.
std::optional<Rect> headerBar(const Theme& machine) {
    const Ref<Header> header = machine.ctl ? machine.ctl->getHeader() : Ref<Header>();
    if (!header || !header->isVisibleInTree()) return std::nullopt;
    const double foot = header->toWorld({0, 0}).y;
    return Rect{0, foot, quor::winSize().width, quor::winSize().height - foot};
}

/// The house prize as a whole, its bar's head below its face too: a widget left of the reels keeps off all of it.
std::vector<Rect> withWholePrize(std::vector<Rect> boxes) {
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) boxes.push_back(*prize);
    return boxes;
}

/// Where the holder finds room around `taken`, whose boxes from `besidePanel` on are the open rank panel's spot and
/// lane: its spot, else nearest it in its column, a little smaller; the open panel's own badge under the panel; else
/// left of the reels or as a tab at the screen's right edge; else under the panel; else in its smaller form; last,
/// where asked, in a lane that holds it only touching what stands beside it. False where no room is left.
bool findIconsRoom(Theme& machine, EventIconVesselInterface& holder, const Rect& spot, const Rect& reels,
                   std::vector<Rect> taken, std::size_t besidePanel, Lane lane) {
    // On a tablet they stand over the side bar, clear of the icons that it holds.
    const double top = quor::winSize().height - kHeaderHeight, right = quor::winSize().width;
    const auto isFree = [&](const Rect& box) {
        if (box.x < reels.right() || box.right() > right || box.y < kFooterHeight || box.top() > top) return false;
        const Rect inner = inset(box, kTouch);
        return std::ranges::none_of(taken, [&](const Rect& other) { return inner.intersects(other); });
    };
    // Left of the reels the bubbles that show count too, passing ones among them; there the icons stand under the
    // header's rim too.
    const auto leftTaken = [&] {
        std::vector<Rect> left = withShownTips(machine, taken);
        if (const std::optional<Rect> bar = headerBar(machine)) left.push_back(*bar);
        return left;
    };
    if (isFree(spot)) return true;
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
    if (placeInColumn()) return true;
    // The open panel's own badge stays in its column, under the panel that slid out of it, rather than leave for
    // the other column.
    const bool underOwnPanel = taken.size() > besidePanel && holdsOpenPanelsBadge(machine, holder);
    if (underOwnPanel) {
        const std::vector<Rect> beside = taken;
        taken.resize(besidePanel);
        holder.setScale(1);
        holder.setPosition(holder.pos);
        if (isFree(iconsBox(holder)) || placeInColumn()) return true;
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
        return true;
    // Else they stand under the panel, at the spots that the panel's own layout slides over, until the player
    // shuts it: the panel opens by itself for a joined player, over the column of its own badge.
    if (taken.size() > besidePanel) {
        taken.resize(besidePanel);
        holder.setScale(1);
        holder.setPosition(holder.pos);
        if (isFree(iconsBox(holder)) || placeInColumn() ||
            standElsewhere(reels, withWholePrize(leftTaken()), spot.y, Column::Left, kIconScales, tabs, sizeTo, moveTo))
            return true;
    }
    // Else in their smaller form, in their column or the one left of the reels, around all that stands there.
    holder.setScale(1);
    holder.setPosition(holder.pos);
    if (placeInColumn(kIconSmallerScales) || standElsewhere(reels, withWholePrize(leftTaken()), spot.y, Column::Left,
                                                            kIconSmallerScales, tabs, sizeTo, moveTo))
        return true;
    // Else beside what stands in either column, as a lane between the reels and the widgets there leaves room.
    const std::vector<Rect> left = withWholePrize(leftTaken());
    for (const std::span<const double> scales :
         std::array{std::span<const double>(kIconScales), std::span<const double>(kIconSmallerScales)})
        if (standBesideOthers(reels, taken, spot.y, Column::Right, scales, sizeTo, moveTo) ||
            standBesideOthers(reels, left, spot.y, Column::Left, scales, sizeTo, moveTo))
            return true;
    if (lane == Lane::Clear) return false;
    // Else, at their smallest, in a lane that holds them only where they touch what stands on either side of it, as
    // between a tab at the screen's edge and what the machine draws beside its reels: a badge that touches its
    // neighbours still shows and takes its taps.
    const std::span<const double> smallest = std::span(kIconSmallerScales).last(1);
    return std::ranges::any_of(kTouching, [&](double gap) {
        return standBesideOthers(reels, taken, spot.y, Column::Right, smallest, sizeTo, moveTo, gap) ||
               standBesideOthers(reels, left, spot.y, Column::Left, smallest, sizeTo, moveTo, gap);
    });
}

/// The room around the holder where it stands, up to `kTextReach` on each side, that keeps off all that it keeps off:
/// its texts may grow into it.
std::optional<Rect> textRoomAround(const Theme& machine, const Node& holder, const std::vector<Rect>& taken,
                                   const Rect& reels) {
    const Rect box = iconsBox(holder);
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    std::vector<Rect> around = withShownTips(machine, taken);
    if (const std::optional<Rect> bar = headerBar(machine)) around.push_back(*bar);
    around.push_back(reels);
    const Rect screen{0, kFooterHeight, quor::winSize().width, quor::winSize().height - kHeaderHeight - kFooterHeight};
    const auto isFree = [&](const Rect& room) {
        const Rect inner = inset(room, kTouch - kTextSlack);
        return contains(screen, room) &&
               std::ranges::none_of(around, [&](const Rect& other) { return inner.intersects(other); });
    };
    if (!isFree(box)) return std::nullopt;
    // Each side as far as it is free, then all of them shrunk together where their corners meet something.
    const auto reachOf = [&](const auto& grown) {
        double reach = kTextReach;
        while (reach > 0 && !isFree(grown(reach)))
            reach -= 1;
        return reach;
    };
    const double left = reachOf([&](double by) { return Rect{box.x - by, box.y, box.width + by, box.height}; });
    const double right = reachOf([&](double by) { return Rect{box.x, box.y, box.width + by, box.height}; });
    const double down = reachOf([&](double by) { return Rect{box.x, box.y - by, box.width, box.height + by}; });
    const double up = reachOf([&](double by) { return Rect{box.x, box.y, box.width, box.height + by}; });
    for (double share = 1; share > 0; share -= 0.25)
        if (const Rect room{box.x - left * share, box.y - down * share, box.width + (left + right) * share,
                            box.height + (down + up) * share};
            isFree(room))
            return room;
    return std::nullopt;
}

/// Where the holder finds room around all that stands beside the reels: the other holders count where they stand now,
/// so the first keeps its spot and the next makes room around it.
bool findRoomAroundAll(Theme& machine, const std::vector<Ref<EventIconVesselInterface>>& holders,
                       const Ref<EventIconVesselInterface>& found, const Rect& spot, const Rect& reels,
                       Lane lane = Lane::Clear) {
    EventIconVesselInterface& holder = *found;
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
    // The tower counts whole, its ribbon over its top too, where they stand in its column.
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) taken.push_back(drawnBox(*child));
    // The pool box where it stands, as right of a held wild in their column: they have smaller forms than it has.
    if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
        pool && pool->isVisibleInTree() && !machine.usePadBar)
        taken.push_back(drawnBox(*pool));
    // The cup's ball fades in at entry: it counts whole from the start.
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>() && child->isVisible()) taken.push_back(columnBox(*child));
    // The house prize as a whole, which may stand in this column too: its bar's head below its face counts.
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) taken.push_back(*prize);
    // The star, which a tablet's layout may stand over this column.
    if (machine.star && machine.star->isVisibleInTree()) taken.push_back(drawnBox(*machine.star));
    addTappedTips(machine, taken);
    // A help bubble that slides in over the reels may reach into their column too, as on a tablet's shrunk machine.
    const std::vector<Rect> tipWays = tipOpeningRooms(machine);
    const std::size_t tipsAt = taken.size();
    std::ranges::copy(tipWays, std::back_inserter(taken));
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item->isVisible()) taken.push_back(columnBox(*item));
    // The rank panel, open in their column, covers none of them where the machine leaves them room elsewhere.
    const std::size_t besidePanel = taken.size();
    std::ranges::copy(rankPanelColumnBoxes(machine), std::back_inserter(taken));
    if (findIconsRoom(machine, holder, spot, reels, taken, besidePanel, lane)) {
        holder.setTextRoom(textRoomAround(machine, holder, taken, reels));
        return true;
    }
    // A help bubble passes in a few seconds: where its way alone leaves the holder no room, it stands in the way
    // rather than hide.
    if (!tipWays.empty()) {
        const auto ways = taken.begin() + static_cast<std::ptrdiff_t>(tipsAt);
        taken.erase(ways, ways + static_cast<std::ptrdiff_t>(tipWays.size()));
        holder.setScale(1);
        holder.setPosition(holder.pos);
        if (findIconsRoom(machine, holder, spot, reels, taken, besidePanel - tipWays.size(), lane)) {
            holder.setTextRoom(textRoomAround(machine, holder, taken, reels));
            return true;
        }
    }
    return false;
}

/// Whether the holder finds room at its usual or smaller form once the house prize that took the event widgets' room
/// gives it back: the prize stands aside while it looks, and the holder stands again where it stood.
bool findsRoomOnceGivenBack(Theme& machine, const std::vector<Ref<EventIconVesselInterface>>& holders,
                            const Ref<EventIconVesselInterface>& found, const Rect& spot, const Rect& reels) {
    const Ref<Node> prize = machine.findChild("houseprize");
    if (!HousePrizeControl::getInstance().tookEventWidgetsRoom() || found->children().empty() || !prize ||
        !prize->isVisible())
        return false;
    EventIconVesselInterface& holder = *found;
    const EventIconPlace stood{found, holder.position(), holder.scaleX(), holder.isVisible()};
    prize->setVisible(false);
    holder.setScale(1);
    holder.setPosition(holder.pos);
    bool finds = findRoomAroundAll(machine, holders, found, spot, reels);
    holder.setTextRoom(std::nullopt);
    prize->setVisible(true);
    // The prize gives its room back only where it then still shows around the holder: else the touching lane holds
    // the holder, rather than the prize hide for it.
    finds = finds && HousePrizeControl::getInstance().standsAroundEventWidgets(machine);
    holder.setPosition(stood.position);
    holder.setScale(stood.scale);
    holder.setVisible(stood.visible);
    return finds;
}

}

namespace {

/// What stands beside the reels that may have come after the holder found its texts' room: the other holders, the
/// cup's balls, the pool box, the house prize, the star, the footer's widgets and the open rank panels.
std::vector<Rect> widgetsAround(const Theme& machine, const Node& holder) {
    std::vector<Rect> boxes = footerWidgetBoxes(machine);
    for (const Ref<Node>& child : machine.children()) {
        if (child.get() == &holder || !child->isVisible()) continue;
        if (child.as<EventIconVesselInterface>()) boxes.push_back(iconsBox(*child));
        if (child.as<ThemeRankIcon>()) boxes.push_back(columnBox(*child));
    }
    if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
        pool && pool->isVisibleInTree())
        boxes.push_back(drawnBox(*pool));
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) boxes.push_back(*prize);
    if (machine.star && machine.star->isVisibleInTree()) boxes.push_back(drawnBox(*machine.star));
    std::ranges::copy(openRankPanelBoxes(machine), std::back_inserter(boxes));
    return boxes;
}

/// The room cut on the side of `box` where `other` stands: texts grown into it reach no further than its rim. A
/// widget that touches the box, as in the touching lane, stands on that side too.
Rect cutRoom(Rect room, const Rect& box, const Rect& other) {
    if (!room.intersects(other)) return room;
    if (other.x >= box.right() - kTouch) room.width = std::max(box.right(), other.x) - room.x;
    if (other.right() <= box.x + kTouch) {
        const double left = std::min(box.x, other.right());
        room.width = room.right() - left;
        room.x = left;
    }
    if (other.y >= box.top() - kTouch) room.height = std::max(box.top(), other.y) - room.y;
    if (other.top() <= box.y + kTouch) {
        const double bottom = std::min(box.y, other.top());
        room.height = room.top() - bottom;
        room.y = bottom;
    }
    return room;
}

}

void keepTextRoomsOffLaterWidgets(Theme& machine) {
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventIconVesselInterface> holder = child.as<EventIconVesselInterface>();
        if (!holder || !holder->isVisible()) continue;
        const std::optional<Rect> room = holder->textRoom();
        if (!room) continue;
        // Measured with its texts at the size its scale gives them, as the placer measured it.
        holder->restTexts();
        const Rect box = iconsBox(*holder);
        Rect cut = *room;
        for (const Rect& other : widgetsAround(machine, *holder))
            cut = cutRoom(cut, box, other);
        holder->setTextRoom(cut);
        holder->keepTextsReadable();
    }
}

namespace {

/// Where a figure that lands beside the reels, as a bat's flash, takes the only room the holder has, the holder keeps
/// the place it had, or where it had none stands in the form that fits but for the figure, rather than hide for a
/// moment: the icons look again once the figure has gone.
bool keepsPlaceOverLanding(Theme& machine, const std::vector<Ref<EventIconVesselInterface>>& holders,
                           const Ref<EventIconVesselInterface>& found, const Rect& spot, const Rect& reels,
                           const EventIconPlace& stood) {
    if (!landingShows(machine)) return false;
    EventIconVesselInterface& holder = *found;
    holder.setScale(1);
    holder.setPosition(holder.pos);
    bool finds = false;
    {
        const LandingsAside aside;
        finds = findRoomAroundAll(machine, holders, found, spot, reels, Lane::Touching);
    }
    if (!finds) return false;
    if (stood.visible) {
        holder.setPosition(stood.position);
        holder.setScale(stood.scale);
        holder.setVisible(true);
    }
    holdEventIconsUntilLandingGoes(machine);
    return true;
}

void placeEventIconHolders(Theme& machine) {
    if (!machine.spinLayer) return;
    const PadBarAtItsPlace barShown(machine);
    // The reels' window may reach past their cells, under the column, as it does under the cup's ball: the cells are
    // what they keep off.
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
    std::vector<Ref<EventIconVesselInterface>> holders;
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventIconVesselInterface> holder = child.as<EventIconVesselInterface>())
            holders.push_back(holder);
    for (const Ref<EventIconVesselInterface>& found : holders) {
        EventIconVesselInterface& holder = *found;
        const EventIconPlace stood{found, holder.position(), holder.scaleX(), holder.isVisible()};
        // It is measured with its texts at the size its scale gives them; they grow again once it stands.
        holder.restTexts();
        holder.setVisible(true);
        holder.setScale(1);
        holder.setPosition(holder.pos);
        const Rect spot = iconsBox(holder);
        // One whose icon draws nothing for the moment, as between its faces' turns, keeps the room it found: back at
        // its own spot it would show again over what took that spot meanwhile.
        if (spot.width <= 0 || spot.height <= 0) {
            holder.setPosition(stood.position);
            holder.setScale(stood.scale);
            holder.setVisible(stood.visible);
            continue;
        }
        holder.setTextRoom(std::nullopt);
        if (findRoomAroundAll(machine, holders, found, spot, reels)) continue;
        // Where the house prize at its usual size left it none, the prize takes its smaller form for it.
        if (HousePrizeControl& prize = HousePrizeControl::getInstance(); prize.makeDoForEventWidget(machine)) {
            holder.setScale(1);
            holder.setPosition(holder.pos);
            if (findRoomAroundAll(machine, holders, found, spot, reels)) continue;
            prize.standAsBeforeEventWidget();
        }
        // The house prize that took the event widgets' room gives it back where the holder then finds its usual or
        // smaller form: the touching lane comes after.
        const bool givenBack = findsRoomOnceGivenBack(machine, holders, found, spot, reels);
        // Else, rather than hide, in a lane that holds it only touching its neighbours.
        holder.setScale(1);
        holder.setPosition(holder.pos);
        if (!givenBack && findRoomAroundAll(machine, holders, found, spot, reels, Lane::Touching)) continue;
        if (keepsPlaceOverLanding(machine, holders, found, spot, reels, stood)) continue;
        holder.setScale(1);
        holder.setPosition(holder.pos);
        holder.setVisible(false);
        // The house prize that took the event widgets' room gives it back where they find none left.
        if (HousePrizeControl::getInstance().tookEventWidgetsRoom() && !holder.children().empty())
            return HousePrizeControl::getInstance().giveWayToEventWidgets(machine);
    }
}

}

void keepEventIconsBesideReels(Theme& machine) {
    placeEventIconHolders(machine);
    // Each holder found its texts' room before the next holder stood.
    keepTextRoomsOffLaterWidgets(machine);
    // The house prize's open page, which they did not count, stands clear of them where it can.
    if (const Ref<HousePrizeIcon> prize = machine.findChild<HousePrizeIcon>("houseprize"))
        prize->keepPageFromUnderPictures();
}

void keepEventIconsOffTipWay(Theme& machine, const Rect& way) {
    const Rect inner = inset(way, kTouch);
    if (std::ranges::none_of(machine.children(), [&](const Ref<Node>& child) {
            return child.as<EventIconVesselInterface>() && child->isVisible() && inner.intersects(iconsBox(*child));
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

}
