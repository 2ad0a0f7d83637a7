// Finds the tournament's rank panel its spot beside the reels, off the machine and the other widgets there.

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
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "UI/common/ShakyNodeAtRest.h"
#include "Utils/Stage.h"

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

/// Likewise for the rank panel: smaller, its counts and ranks are no longer read. The scales are its layout's own, not
/// the one it stands at, so that a panel shrunk for want of room grows back where the room comes back.
constexpr std::array kRankPanelScales{1.0, 0.9, 0.8};
/// A panel that the player asked for by a tap may stand smaller still, where it would else not open at all.
constexpr std::array kAskedRankPanelScales{1.0, 0.9, 0.8, 0.7, 0.6};

}

namespace side {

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

namespace {

/// What the rank panel keeps off besides the reels: the machine's pictures, texts and buttons (the house prize among
/// them), the footer's widgets, the machine's tapped tips, the side bar's icons and the pool box, which keeps its spot
/// at the column's foot. The event icons and the cup give way to it, as they do to the machine's panels.
/// Whether the rank panel keeps off the pool box at its column's foot as a whole, only off the pictures and texts that
/// it draws, or lies over all of it as over the event icons.
enum class PoolBox { KeepOff, KeepOffDrawings, LieOver };
/// Whether the panel looks as one that opens by itself does, or again for one that the player's tap opened.
enum class Asked { ByItself, ByPlayer };

std::vector<Rect> rankPanelTaken(const Theme& machine, const Node& panel, PoolBox pool = PoolBox::KeepOff) {
    std::vector<Rect> events;
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            events.push_back(iconsBox(*child));
    std::vector<Rect> taken;
    if (const Ref<Node> box = machine.findDescendant<Node>("EventThemePanel0"); box && box->isVisibleInTree()) {
        // Lying over the box, it lies over its figures and texts too, which the machine's drawings hold.
        if (pool == PoolBox::KeepOff) taken.push_back(drawnBox(*box));
        if (pool == PoolBox::LieOver) events.push_back(drawnBox(*box));
    }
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

std::optional<PanelSpot> rankPanelSpotAround(Theme& machine, Node& panel, Vec2 open, const std::vector<Rect>& taken,
                                             std::span<const double> scales, Asked asked) {
    const Vec2 was = panel.position();
    const double wasScale = panel.scaleX();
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
    for (const double scale : scales) {
        panel.setPosition(open);
        panel.setScale(scale);
        const Rect box = drawnParts(panel);
        if (box.width <= 0 || box.height <= 0) break;
        // Its spot, flush with the screen's right edge, the middle of the room right of the reels; then the column
        // left of them, at the screen's edge or flush with the reels.
        std::vector<double> xs{box.x, right - kTouch - box.width, (reels.right() + right - box.width) / 2, kTouch,
                               reels.x - kGap - box.width};
        // Tapped open, it also stands flush beside what takes the columns, as a win that grows past the reels' edge;
        // in those columns only, never above or below the reels, and as far from them as its spot beside them, which
        // their own effects may reach.
        const auto inColumn = [&](double x) { return x + box.width <= reels.x - kGap || x >= reels.right() + kGap; };
        if (asked == Asked::ByPlayer)
            for (const Rect& other : taken)
                for (const double x : {other.right() + kGap, other.x - kGap - box.width})
                    if (inColumn(x)) xs.push_back(x);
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
                    found = PanelSpot{open + (to - from), scale};
                }
        if (found) break;
    }
    panel.setPosition(was);
    panel.setScale(wasScale);
    return found;
}

std::optional<PanelSpot> rankPanelSpotAmong(Theme& machine, Node& panel, Vec2 open, std::span<const double> scales,
                                            Asked asked = Asked::ByItself) {
    if (!machine.spinLayer || !panel.parent()) return PanelSpot{open, panel.scaleX()};
    const PadBarAtItsPlace barShown(machine);
    // A win's celebration shakes and swells the machine for a moment, when a wild held on the last reel's top row
    // would reach past the screen's top and pass for scenery.
    const ShakyNodeAtRest still(machine.shakyNode);
    // It opens by itself for a joined player: where the pool box as a whole leaves it no room, it keeps off only what
    // the box draws, and else lies over the box as it lies over its own badge, rather than stay shut.
    for (const PoolBox pool : {PoolBox::KeepOff, PoolBox::KeepOffDrawings, PoolBox::LieOver})
        if (std::optional<PanelSpot> spot =
                rankPanelSpotAround(machine, panel, open, rankPanelTaken(machine, panel, pool), scales, asked))
            return spot;
    return std::nullopt;
}

}

std::optional<PanelSpot> rankPanelSpot(Theme& machine, Node& panel, Vec2 open) {
    return rankPanelSpotAmong(machine, panel, open, kRankPanelScales);
}

std::optional<PanelSpot> askedRankPanelSpot(Theme& machine, Node& panel, Vec2 open) {
    if (std::optional<PanelSpot> spot = rankPanelSpot(machine, panel, open)) return spot;
    // Where the house prize makes do with its smaller form; then smaller itself, and smaller beside that prize.
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    const auto besideSmallerPrize = [&](std::span<const double> scales) -> std::optional<PanelSpot> {
        if (!machine.sidesStand() || !prize.makeDoForEventWidget(machine)) return std::nullopt;
        if (std::optional<PanelSpot> spot = rankPanelSpotAmong(machine, panel, open, scales)) return spot;
        prize.standAsBeforeEventWidget();
        return std::nullopt;
    };
    if (std::optional<PanelSpot> spot = besideSmallerPrize(kRankPanelScales)) return spot;
    if (std::optional<PanelSpot> spot = rankPanelSpotAmong(machine, panel, open, kAskedRankPanelScales)) return spot;
    if (std::optional<PanelSpot> spot = besideSmallerPrize(kAskedRankPanelScales)) return spot;
    // Last, beside the prize as its smallest tab at the screen's edge; where none is found even so, the prize finds
    // its room again as the pass would.
    if (!machine.sidesStand() || !machine.findChild("houseprize")) return std::nullopt;
    if (prize.standAsSmallestTab(machine))
        if (std::optional<PanelSpot> spot = rankPanelSpotAmong(machine, panel, open, kAskedRankPanelScales))
            return spot;
    prize.findRoom(machine);
    return std::nullopt;
}

std::optional<PanelSpot> askedRankPanelSpotAgain(Theme& machine, Node& panel, Vec2 open) {
    if (std::optional<PanelSpot> spot = rankPanelSpot(machine, panel, open)) return spot;
    return rankPanelSpotAmong(machine, panel, open, kAskedRankPanelScales, Asked::ByPlayer);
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

void keepHousePrizeClearOfRankPanel(Theme& machine, Node& panel, Vec2 spot) {
    // The prize that looks again may shut the panel for its room, or move the panel on: it looks once.
    static bool looking = false;
    if (looking || !machine.sidesStand()) return;
    const Vec2 at = panel.position();
    panel.setPosition(spot);
    const Rect box = drawnParts(panel);
    panel.setPosition(at);
    if (box.width <= 0 || box.height <= 0) return;
    looking = true;
    const std::optional<Rect> stood = HousePrizeControl::getInstance().iconBox();
    HousePrizeControl::getInstance().keepClearOf(machine, box);
    // Where it moved, the cup and the icons find their room around it.
    if (HousePrizeControl::getInstance().iconBox() != stood) keepColumnClearOfRankPanel(machine);
    looking = false;
}

namespace side {

void keepOpenRankPanelClear(Theme& machine) {
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
            panel && panel->isOpen() && !rankPanelPathIsClear(machine, *panel, panel->openSpot(), panel->openSpot()))
            panel->findRoomAgain();
}

}

}
