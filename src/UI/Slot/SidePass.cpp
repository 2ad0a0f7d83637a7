// The one pass that places the widgets beside the reels in their order, and what asks it again: a panel that shows or
// goes, a help bubble, an animation that reaches further than before.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PrizeGiveWay.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>

namespace casino {

using namespace side;

namespace {

/// The pass that the widgets' changes ask for, once in a frame however many ask.
constexpr int kLookAgainTag = 0x51de;

/// The watch over the reels' animation layer, for a reach past the reels that it has not shown before.
constexpr int kReachWatchTag = 0x5eac;

}

void keepSideWidgetsClearOfShownPanels(Theme& machine) {
    keepLeftWidgetsClearOfShownPanels(machine);
    const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
    if (pool) pool->keepClear(machine);
    // The open rank panel keeps off the panel that came, as at entry; the cup and the icons then give way to it.
    keepOpenRankPanelClear(machine);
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

/// The cup's balls left out for want of room or in their least form, right of the reels or in a tablet's side bar.
std::vector<Ref<ThemeRankIcon>> crowdedCupBalls(const Theme& machine) {
    std::vector<Ref<Node>> nodes = machine.children();
    if (machine.padBar) std::ranges::copy(machine.padBar->children(), std::back_inserter(nodes));
    std::vector<Ref<ThemeRankIcon>> balls;
    for (const Ref<Node>& node : nodes)
        if (const Ref<ThemeRankIcon> ball = node.as<ThemeRankIcon>(); ball && (ball->crowdedOut || ball->leastForm))
            balls.push_back(ball);
    return balls;
}

/// A cup left out, or in its least form, looks again around the widgets placed before it, and the pool box then keeps
/// below it. Whether one came back or moved, so that the event icons find their room around it.
bool bringBackCupBalls(Theme& machine) {
    bool back = false;
    for (const Ref<ThemeRankIcon>& ball : crowdedCupBalls(machine)) {
        const bool shown = ball->isVisible();
        const Vec2 at = ball->position();
        const double scale = ball->scaleX();
        keepCupBesideReels(machine, *ball);
        back = back || (ball->isVisible() && (!shown || !(ball->position() == at) || ball->scaleX() != scale));
    }
    if (back)
        if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0"))
            pool->keepClear(machine);
    return back;
}

/// Whether an event widget that shows stands hidden for want of room: an icons' holder, the cup's ball, the rank panel
/// or the blast node.
bool eventWidgetLeftOut(const Theme& machine) {
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventIconVesselInterface> holder = child.as<EventIconVesselInterface>();
        const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
        if ((holder && holder->isShow && !holder->isVisible() && !holder->children().empty() &&
             !standsUnderOpenPanel(*holder)) ||
            (panel && panel->isShutForRoom()))
            return true;
    }
    if (std::ranges::any_of(crowdedCupBalls(machine), [](const Ref<ThemeRankIcon>& ball) { return ball->crowdedOut; }))
        return true;
    if (!machine.ctl || !machine.ctl->footer) return false;
    const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    return blast && blast->leftOut;
}

/// The prize's tab took its room before the event widgets that the entry brings and the blast node's tab found theirs:
/// where one of them then finds none, the tab stands aside while they find theirs, and then finds its own around them.
void giveHousePrizesTabWay(Theme& machine) {
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.standAside();
    keepEventWidgetsBesideGonePanel(machine, {});
    bringBackCupBalls(machine);
    keepEventIconsBesideReels(machine);
    keepBlastNodeInSmallerForm(machine);
    prize.findRoom(machine);
}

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
    // A cup left out for want of room comes back once room has come free.
    const bool cupBack = bringBackCupBalls(machine);
    // A help bubble shown at entry looked for them before they stood where they now stand, and so did the mission's
    // passing hint, in this frame.
    for (const Ref<Node>& child : machine.children())
        if (child->name() == "tip" && child->isVisible()) keepTipClearOfFooterWidgets(machine, *child);
    if (machine.ctl && machine.ctl->footer)
        if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*machine.ctl->footer))
            icon->keepHintClear();
    // The event icons find theirs at entry, whenever a holder comes or goes and around a cup that came back; between,
    // a tablet's side bar may be sliding away after a spin, whose icons they keep off where it stands shown.
    keepSideWidgetsUnderPanel(machine);
    if (!entry) {
        if (cupBack && machine.sidesStand()) keepEventIconsBesideReels(machine);
        keepSideWidgetsUnderPanel(machine);
        keepTextRoomsOffLaterWidgets(machine);
        return;
    }
    machine.after(0, [found = Ref<Theme>(&machine)] {
        if (!found) return;
        keepEventIconsBesideReels(*found);
        keepOpenRankPanelClear(*found);
        // A blast node left out before the event widgets drew, as at a restart into a round, looks again around them.
        keepBlastNodeInSmallerForm(*found);
        // The house prize that took the event widgets' room gives it back where one of them found none around it.
        if (HousePrizeControl::getInstance().tookEventWidgetsRoom() && eventWidgetLeftOut(*found))
            HousePrizeControl::getInstance().giveWayToEventWidgets(*found);
        if (HousePrizeControl::getInstance().standsAsTab() && eventWidgetLeftOut(*found)) giveHousePrizesTabWay(*found);
        keepSideWidgetsUnderPanel(*found);
        keepTextRoomsOffLaterWidgets(*found);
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

void keepSideWidgetsAroundMovedWidget(Theme& machine) {
    // Until the machine shows, nothing stands beside its reels.
    if (!machine.isInScene()) return;
    lookAgainAtSideWidgets(machine, SidesPass::Now);
    keepEventIconsBesideReels(machine);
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
    // The reels' shown cells are measured once, when the first widget asks.
    std::optional<Rect> shown;
    const auto standsLeft = [&](const Rect& box) {
        if (!shown) shown = shownReelsBox(machine);
        return standsLeftOfReels(machine, box, *shown);
    };
    for (const Ref<Node>& child : machine.children()) {
        if (!child->isVisible()) continue;
        if ((child.as<ThemeRankIcon>() && standsLeft(columnBox(*child))) ||
            (child.as<EventIconVesselInterface>() && standsLeft(iconsBox(*child))))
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

/// Where the cup's balls and the event icons' holders stand, to be put back there.
using HolderPlace = EventIconPlace;

std::vector<HolderPlace> holderPlaces(const Theme& machine) {
    std::vector<HolderPlace> places;
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>() || child.as<EventIconVesselInterface>())
            places.push_back({child, child->position(), child->scaleX(), child->isVisible()});
    return places;
}

bool anyLeftOut(const std::vector<HolderPlace>& before) {
    return std::ranges::any_of(
        before, [](const HolderPlace& place) { return place.holder && place.visible && !place.holder->isVisible(); });
}

void putBack(const std::vector<HolderPlace>& before) {
    for (const HolderPlace& place : before) {
        if (!place.holder) continue;
        place.holder->setPosition(place.position);
        place.holder->setScale(place.scale);
        place.holder->setVisible(place.visible);
        if (const Ref<ThemeRankIcon> cup = place.holder.as<ThemeRankIcon>(); cup && place.visible)
            cup->crowdedOut = false;
    }
}

bool meetsHousePrize(const Rect& box) {
    const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox();
    return prize && inset(*prize, kTouch).intersects(box);
}

/// Where the blast node and its tip stood, to be put back there.
struct BlastPlace {
    Ref<BlastThemeNode> node;
    HolderPlace whole, tip;
    bool leftOut = false;
};

/// The blast node that met the prize looks again around it as one left out does, then takes its smaller form; one
/// left out already, for want of room in its own column, takes its smaller form around the prize. Where it stood
/// before, where it looked.
std::optional<BlastPlace> keepBlastNodeOffHousePrize(Theme& machine) {
    const Ref<BlastThemeNode> blast = findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!blast || (blast->isVisible() ? !meetsHousePrize(drawnBox(*blast)) : !blast->leftOut)) return std::nullopt;
    BlastPlace before{blast, {blast, blast->position(), blast->scaleX(), blast->isVisible()}, {}, blast->leftOut};
    if (const Ref<Node> tip = blast->findControl("tips"))
        before.tip = {tip, tip->position(), tip->scaleX(), tip->isVisible()};
    if (!blast->leftOut) {
        blast->leftOut = true;
        placeBlastNode(machine);
    }
    keepBlastNodeInSmallerForm(machine);
    return before;
}

bool standsShown(const std::optional<BlastPlace>& blast) {
    return !blast || (blast->node && !blast->node->leftOut && blast->node->isVisible());
}

void putBack(const std::optional<BlastPlace>& blast) {
    if (!blast || !blast->node) return;
    putBack(std::vector<HolderPlace>{blast->whole, blast->tip});
    blast->node->leftOut = blast->leftOut;
}

}

bool PrizeGiveWay::standAroundPrize(Theme& machine) {
    // The blast node's smaller form may ask the prize to find its room again around its tab: that room the prize
    // takes with them giving way, which then look again only once, from here.
    if (!machine.spinLayer || !machine.ctl || !machine.ctl->footer || underWay_) return true;
    underWay_ = true;
    const std::vector<HolderPlace> before = holderPlaces(machine);
    const std::optional<BlastPlace> blast = keepBlastNodeOffHousePrize(machine);
    underWay_ = false;
    // The cup's ball first, as at entry, the pool box below it, and the icons around where it comes to stand.
    bool cupLooked = false;
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>() && child->isVisible() && meetsHousePrize(columnBox(*child))) {
            keepCupBesideReels(machine, *child);
            cupLooked = true;
        }
    const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
    if (pool && pool->isVisibleInTree() && (cupLooked || meetsHousePrize(drawnBox(*pool)))) pool->keepClear(machine);
    if (cupLooked || std::ranges::any_of(machine.children(), [&](const Ref<Node>& child) {
            return child.as<EventIconVesselInterface>() && child->isVisible() && meetsHousePrize(iconsBox(*child));
        }))
        keepEventIconsBesideReels(machine);
    // The open rank panel looks again where it comes to stand, and its column's icons around it.
    bool panelShut = false;
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventDataPanel> open = child.as<EventDataPanel>(); open && open->isOpen()) {
            open->findRoomAgain();
            panelShut = panelShut || open->isShutForRoom();
        }
    // Where one of them finds no form left, they all stand where they stood, and the prize gives way instead.
    if (!standsShown(blast) || anyLeftOut(before) || panelShut) {
        putBack(before);
        putBack(blast);
        if (pool && pool->isVisibleInTree()) pool->keepClear(machine);
        return false;
    }
    // Where they stood before the first time, in this visit.
    if (machine_.get() != &machine) {
        machine_ = Ref<Theme>(&machine);
        before_ = before;
    }
    return true;
}

void PrizeGiveWay::giveBack(Theme& machine) {
    yields_ = true;
    tookRoom_ = false;
    if (machine_.get() != &machine) return;
    machine_ = {};
    putBack(std::exchange(before_, {}));
    if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0");
        pool && pool->isVisibleInTree())
        pool->keepClear(machine);
}

namespace {

/// Whether the widgets left of the reels all look again, in the entry's order, as for a panel that the entry hid, or
/// only those that what shows meets.
enum class LeftChain { Whole, Met };

void keepEventWidgetsClearOfParts(Theme& machine, const std::vector<Rect>& parts, LeftChain chain);

/// All that the house prize draws, its bar's head below its face too, which shows at the bar's foot as the bar moves.
Rect housePrizeBox(const Node& prize) {
    const std::optional<Rect> whole = HousePrizeControl::getInstance().iconBox();
    return whole ? *whole : drawnBox(prize);
}

/// Of the widgets left of the reels, only those that `meets` look again: the blast node, then the house prize and the
/// star, and the blast node's smaller form around them. Whether any did.
template <class Meets>
bool keepMetLeftWidgets(Theme& machine, Meets meets) {
    const std::vector<Rect> footer = footerWidgetBoxes(machine);
    const Ref<Node> prize = machine.findChild("houseprize");
    const bool prizeMet = prize && prize->isVisible() && meets(housePrizeBox(*prize));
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

namespace {

/// Where the widgets beside the reels other than the event icons stand, and whether they show.
std::vector<std::pair<Rect, bool>> otherSideLook(Theme& machine, const std::vector<EventIconPlace>& icons) {
    std::vector<std::pair<Rect, bool>> look;
    for (const Rect& box : footerWidgetBoxes(machine))
        look.emplace_back(box, true);
    std::vector<Ref<Node>> widgets = machine.children();
    if (machine.padBar) std::ranges::copy(machine.padBar->children(), std::back_inserter(widgets));
    for (const Ref<Node>& widget : widgets) {
        if (!standsBesideReels(*widget, machine) ||
            std::ranges::any_of(icons, [&](const EventIconPlace& icon) { return icon.holder == widget; }))
            continue;
        look.emplace_back(drawnBox(*widget), widget->isVisible());
    }
    return look;
}

}

void keepSideWidgetsClearOfRoom(Theme& machine, const std::vector<Rect>& room) {
    if (!machine.sidesStand()) return;
    const std::vector<EventIconPlace> before = eventIconPlaces(machine);
    const std::vector<std::pair<Rect, bool>> othersBefore = otherSideLook(machine, before);
    keepEventWidgetsClearOfParts(machine, room, LeftChain::Met);
    // Where that leaves an event icon no room, the icons keep the places they had: what comes passes over them, as a
    // help bubble on its way in does, rather than leave one out. Only while nothing else moved around their new places:
    // an icon put back would stand over a widget that did.
    if (std::ranges::none_of(
            before,
            [](const EventIconPlace& place) { return place.holder && place.visible && !place.holder->isVisible(); }) ||
        otherSideLook(machine, before) != othersBefore)
        return;
    for (const EventIconPlace& place : before) {
        if (!place.holder) continue;
        place.holder->setPosition(place.position);
        place.holder->setScale(place.scale);
        place.holder->setVisible(place.visible);
    }
}

void keepSideWidgetsClearOfOpeningPanel(Theme& machine, Node& panel, Vec2 rest, double scale) {
    if (!machine.sidesStand()) return;
    const Vec2 at = panel.position();
    const Vec2 scales{panel.scaleX(), panel.scaleY()};
    panel.setPosition(rest);
    panel.setScale(scale);
    keepLeftWidgetsClearOfShownPanels(machine);
    keepEventWidgetsClearOfShownPanel(machine, panel);
    panel.setPosition(at);
    panel.setScale(scales.x, scales.y);
}

namespace {

/// How many frames apart the widgets look at what the machine draws over them.
constexpr int kDrawnOverEvery = 15;

/// What the machine's pictures hid of the house prize and the cup, and of the prize's open page, when last looked at.
struct DrawnOverLook {
    Ref<const Theme> machine;
    std::vector<Rect> covers;
    int frames = 0;
    std::vector<const Node*> pageCovers;
};

DrawnOverLook& drawnOverLook(const Theme& machine) {
    static DrawnOverLook look;
    if (look.machine.get() != &machine) look = {Ref<const Theme>(&machine), {}, 0, {}};
    return look;
}

/// The parts of the machine's pictures drawn over the house prize or the cup where they stand now.
std::vector<Rect> coversOfWidgets(const Theme& machine) {
    std::vector<Rect> covers;
    const auto add = [&](const Node& widget, const Rect& box) {
        if (box.width <= 0 || box.height <= 0) return;
        std::ranges::copy(picturesDrawnOver(machine, widget, box), std::back_inserter(covers));
    };
    if (const Ref<Node> prize = machine.findChild("houseprize"); prize && prize->isVisible())
        if (const std::optional<Rect> box = HousePrizeControl::getInstance().iconBox()) add(*prize, *box);
    for (const Ref<Node>& child : machine.children())
        if (child.as<ThemeRankIcon>() && child->isVisible()) add(*child, drawnBox(*child));
    return covers;
}

bool sameBoxes(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    return std::ranges::equal(a, b, [](const Rect& one, const Rect& other) {
        return one.x == other.x && one.y == other.y && one.width == other.width && one.height == other.height;
    });
}

/// A figure over the top bar, a frame that a round brings or a map that opens may come after the widgets found their
/// room, drawn after them: where it hides part of the house prize or the cup, those look again, once for each new
/// cover, as around a panel shown.
void keepWidgetsFromUnderPictures(Theme& machine) {
    DrawnOverLook& look = drawnOverLook(machine);
    if (++look.frames < kDrawnOverEvery) return;
    look.frames = 0;
    std::vector<Rect> covers = coversOfWidgets(machine);
    if (sameBoxes(covers, look.covers)) return;
    look.covers = covers;
    if (!covers.empty()) keepEventWidgetsClearOfParts(machine, covers, LeftChain::Met);
}

/// While the prize's page stands open, a picture of the machine's that comes over it, as a tip that fades in, has it
/// find its place again in the pass, in the frame the picture comes; one that plays on over it asks once.
void keepOpenPageFromUnderPictures(Theme& machine) {
    DrawnOverLook& look = drawnOverLook(machine);
    std::vector<const Node*> covers;
    if (const Ref<HousePrizeIcon> prize = machine.findChild<HousePrizeIcon>("houseprize"); prize && prize->isVisible())
        covers = prize->picturesOverOpenPage();
    if (covers == look.pageCovers) return;
    look.pageCovers = std::move(covers);
    if (!look.pageCovers.empty()) lookAgainAtSideWidgets(machine, SidesPass::Now);
}

/// Looks at the layer every frame, once the frame's other actions have run: started anew in the frame before, the look
/// comes after all that were under way then, so a win that one of them draws shows in no frame with a widget over it.
void watchAnimationReach(Node& layer, Theme& machine) {
    layer.after(
        0,
        [&layer, found = Ref<Theme>(&machine)] {
            if (!found) return;
            watchAnimationReach(layer, *found);
            std::vector<Rect> added = noteShownReach(*found);
            // A win that the machine plays in a cell rather than on the layer may grow past its symbol too.
            std::ranges::copy(noteCellAnimations(*found), std::back_inserter(added));
            keepSideWidgetsUnderPanel(*found);
            if (found->sidesStand()) keepWidgetsFromUnderPictures(*found);
            if (found->sidesStand()) keepOpenPageFromUnderPictures(*found);
            if (found->sidesStand()) keepEventIconsOnceLandingGoes(*found);
            // Before the entry's placing, that placing counts it.
            if (added.empty() || !found->sidesStand()) return;
            keepEventWidgetsClearOfParts(*found, added, LeftChain::Met);
            // The mission's passing hint looks every frame, but before the frame's actions: it looks now too.
            if (found->ctl && found->ctl->footer)
                if (const Ref<DailyMissionIcon> icon = findInFooter<DailyMissionIcon>(*found->ctl->footer))
                    icon->keepHintClear();
        },
        kReachWatchTag);
}

}

void keepSideWidgetsOffAnimationReach(Theme& machine) {
    if (!machine.spinLayer || !machine.spinLayer->animateNode) return;
    Node& layer = *machine.spinLayer->animateNode;
    layer.stopActionsByTag(kReachWatchTag);
    watchAnimationReach(layer, machine);
}

namespace {

/// Widgets that `parts` leave clear keep their places; the others look again, in the entry's order.
void keepEventWidgetsClearOfParts(Theme& machine, const std::vector<Rect>& parts, LeftChain chain) {
    // Widgets that it leaves clear keep their places.
    const auto meets = [&](const Rect& box) {
        const Rect inner = inset(box, kTouch);
        return std::ranges::any_of(parts, [&](const Rect& part) { return inner.intersects(part); });
    };
    // The box ladder's tower first, as at entry: the widgets left of the reels all look again around where it comes to
    // stand.
    bool towerMet = false;
    for (const Ref<Node>& child : machine.children())
        if (const Ref<LadderPanel> tower = child.as<LadderPanel>();
            tower && tower->isVisible() && meets(drawnBox(*tower))) {
            tower->keepBesideReels();
            towerMet = true;
        }
    // A panel that a round taken up again at entry hid finds the widgets left of the reels, and the house prize, which
    // took its room then, in either column: they look again first, as at entry, and the event icons around them.
    bool leftMet = false;
    if (chain == LeftChain::Whole || towerMet) {
        std::vector<Rect> left = footerWidgetBoxes(machine);
        if (const Ref<Node> prize = machine.findChild("houseprize"); prize && prize->isVisible())
            left.push_back(drawnBox(*prize));
        if (!machine.usePadBar && machine.star && machine.star->isVisible()) left.push_back(drawnBox(*machine.star));
        leftMet = towerMet || std::ranges::any_of(left, meets);
        if (leftMet) keepLeftWidgetsClearOfShownPanels(machine);
    } else {
        leftMet = keepMetLeftWidgets(machine, meets);
    }
    // The cup's ball looks first, as at entry, so that the icons find their room around where it comes to stand.
    // On a tablet it stands in the side bar.
    std::vector<Ref<Node>> holders = machine.children();
    if (machine.padBar) std::ranges::copy(machine.padBar->children(), std::back_inserter(holders));
    // Its bar's head counts where the emptied bar holds it, below the ball's rim, as where the ball finds its room.
    bool cupLooked = false;
    for (const Ref<Node>& child : holders)
        if (child.as<ThemeRankIcon>() && child->isVisible() && meets(withHeadCourse(*child, drawnBox(*child)))) {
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
    // The rank panel may still be sliding to its spot: it looks where it comes to stand. One hidden under a panel that
    // covers its column stands where it stood.
    for (const Ref<Node>& child : machine.children()) {
        const Ref<EventDataPanel> open = child.as<EventDataPanel>();
        if (!open || !open->isOpen() || !open->isVisible()) continue;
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
    // A ball that the panel left no room comes back once it shuts.
    for (const Ref<Node>& child : machine.children())
        if (const Ref<ThemeRankIcon> ball = child.as<ThemeRankIcon>(); ball && (ball->isVisible() || ball->crowdedOut))
            keepCupBesideReels(machine, *ball);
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
    bool prizeMet = false;
    for (const EventIconPlace& place : before) {
        if (!place.holder || place.holder->parent().get() != &machine) continue;
        place.holder->setPosition(place.position);
        place.holder->setScale(place.scale);
        place.holder->setVisible(place.visible);
        prizeMet = prizeMet || (place.visible && meetsHousePrize(iconsBox(*place.holder)));
    }
    // The house prize may have found its room meanwhile where they stood before: they look again around it.
    if (prizeMet) keepEventIconsBesideReels(machine);
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>()) panel->takeRoomBack();
    // The house prize may have come into their column while the panel stood: where they stood before meets it, they
    // find their room around it.
    if (prizeMet) keepEventIconsBesideReels(machine);
}

namespace {

/// What a help bubble takes beside the reels: a bubble laid out over the whole screen, only what it draws and the way
/// it comes in by, where it keeps that; a bubble picture, with its text, which may reach a little past its rim.
Rect helpBubbleRoom(Node& tip) {
    if (!dynamic_cast<const Layout*>(&tip)) {
        Rect box = tip.worldBox();
        addDrawn(tip, box);
        return box;
    }
    Rect box = drawnBox(tip);
    if (const Ref<Node> way = tip.findChild(kTipOpeningRoom); way && way->width() > 0 && way->height() > 0)
        box = unite(box, way->worldBox());
    return box;
}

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
    // Once the widgets stand, a tip shown on a tap comes over the event icons that found their room before it.
    if (machine.sidesStand())
        for (const Ref<Node>& child : machine.children())
            if (child.as<EventIconVesselInterface>() && child->isVisible()) widgets.push_back(iconsBox(*child));
    const Rect box = helpBubbleRoom(tip);
    if (box.width <= 0 || box.height <= 0) return;
    // What it meets left of its middle pushes it right; a widget right of it, as the prize in the column right of the
    // reels, pushes it left.
    double right = box.x, left = box.x;
    for (const Rect& widget : widgets)
        if (widget.width > 0 && widget.height > 0 && inset(box, kTouch).intersects(widget)) {
            if (widget.x + widget.width / 2 > box.x + box.width / 2)
                left = std::min(left, widget.x - kGap - box.width);
            else
                right = std::max(right, widget.right() + kGap);
        }
    if (right > box.x && left == box.x && right + box.width <= quor::winSize().width)
        moveBoxFrom(tip, box, {right, box.y});
    else if (left < box.x && right == box.x && left >= 0)
        moveBoxFrom(tip, box, {left, box.y});
}

namespace {

/// The widgets hidden under a machine's open panel, to be shown again once it goes.
struct UnderPanel {
    Ref<Theme> machine;
    std::vector<Ref<Node>> widgets;
    /// What the panel draws where it stands open.
    std::vector<Rect> covers;
    /// Whether the covers are the panel's opaque parts, which hide the house prize's icon; its page and tip open over
    /// what lies beside them for a while.
    bool byParts = false;
};

std::vector<UnderPanel>& underPanels() {
    static std::vector<UnderPanel> under;
    std::erase_if(under, [](const UnderPanel& entry) { return !entry.machine; });
    return under;
}

UnderPanel* underPanelOf(const Theme& machine) {
    for (UnderPanel& entry : underPanels())
        if (entry.machine.get() == &machine) return &entry;
    return nullptr;
}

/// The machine's widgets beside the reels that a panel of the machine's may cover; the footer's stand over it.
std::vector<Ref<Node>> machinesSideWidgets(const Theme& machine) {
    std::vector<Ref<Node>> widgets;
    for (const Ref<Node>& child : machine.children())
        if (child->name() == "houseprize" || child.get() == static_cast<const Node*>(machine.star.get()) ||
            child.as<ThemeRankIcon>() || child.as<EventIconVesselInterface>() || child.as<EventDataPanel>() ||
            child.as<LadderPanel>())
            widgets.push_back(child);
    if (const Ref<EventThemePanel0> pool = machine.findDescendant<EventThemePanel0>("EventThemePanel0"))
        widgets.emplace_back(pool);
    return widgets;
}

void standUnder(Theme& machine, std::vector<Rect> covers, bool byParts) {
    UnderPanel* entry = underPanelOf(machine);
    if (!entry) entry = &underPanels().emplace_back(UnderPanel{Ref<Theme>(&machine), {}, {}});
    entry->covers = std::move(covers);
    entry->byParts = byParts;
    keepSideWidgetsUnderPanel(machine);
}

/// What of a widget the panel's covers are weighed against.
Rect coveredBox(const Node& widget, bool byParts) {
    if (byParts && widget.name() == "houseprize")
        if (const std::optional<Rect> icon = HousePrizeControl::getInstance().iconBox()) return *icon;
    return drawnBox(widget);
}

bool isCovered(const UnderPanel& entry, const Node& widget) {
    const Rect box = coveredBox(widget, entry.byParts);
    if (entry.byParts) return meetsAny(box, entry.covers);
    return std::ranges::any_of(entry.covers, [&](const Rect& cover) { return cover.intersects(box); });
}

}

void hideSideWidgetsUnderPanel(Theme& machine, Node& panel, Vec2 rest) {
    const Vec2 at = panel.position();
    panel.setPosition(rest);
    const Rect cover = inset(drawnBox(panel), kTouch);
    panel.setPosition(at);
    standUnder(machine, {cover}, false);
}

void hideSideWidgetsUnderPanelsPictures(Theme& machine, Node& panel) {
    standUnder(machine, hidingPartsOfPanel(panel), true);
}

void keepSideWidgetsUnderPanel(const Theme& machine) {
    UnderPanel* entry = underPanelOf(machine);
    if (!entry) return;
    for (const Ref<Node>& widget : entry->widgets)
        if (widget) widget->setVisible(false);
    // One that shows while the panel stands open, as an event's icon that comes, stands under it too.
    for (const Ref<Node>& widget : machinesSideWidgets(machine))
        if (widget->isVisibleInTree() && isCovered(*entry, *widget)) {
            widget->setVisible(false);
            entry->widgets.push_back(widget);
        }
}

void bringBackSideWidgetsFromUnderPanel(Theme& machine) {
    UnderPanel* entry = underPanelOf(machine);
    if (!entry) return;
    const std::vector<Ref<Node>> widgets = std::exchange(entry->widgets, {});
    std::erase_if(underPanels(), [&](const UnderPanel& under) { return under.machine.get() == &machine; });
    for (const Ref<Node>& widget : widgets)
        if (widget && widget->parent()) widget->setVisible(true);
    if (!widgets.empty()) lookAgainAtSideWidgets(machine);
}

bool standsUnderOpenPanel(const Node& widget) {
    return std::ranges::any_of(underPanels(), [&](const UnderPanel& entry) {
        return std::ranges::any_of(entry.widgets, [&](const Ref<Node>& hidden) { return hidden.get() == &widget; });
    });
}

}
