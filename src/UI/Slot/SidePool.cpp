#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace casino {

using namespace side;

namespace {

/// Whether the pool box keeps off the event icons where they stand now, or takes its room first, as at entry.
enum class EventIcons { KeepOff, MakeRoom };

/// While the pool box takes its room before them, the event icons stand aside.
class EventIconsAside {
public:
    EventIconsAside(const Theme& machine, bool aside) {
        if (!aside) return;
        for (const Ref<Node>& child : machine.children())
            if (child.as<EventIconVesselInterface>() && child->isVisible()) {
                child->setVisible(false);
                holders_.push_back(child);
            }
    }
    EventIconsAside(const EventIconsAside&) = delete;
    EventIconsAside& operator=(const EventIconsAside&) = delete;
    ~EventIconsAside() {
        for (const Ref<Node>& holder : holders_)
            if (holder) holder->setVisible(true);
    }

private:
    std::vector<Ref<Node>> holders_;
};

/// What the pool box keeps off away from its spot: the machine's panels, its reels and what their animation shows past
/// them, and every widget beside them, in either column, as they stand now.
std::vector<Rect> poolBoxTaken(const Theme& machine, const Node& own, EventIcons icons) {
    std::vector<Rect> taken;
    {
        // The machine's panels are found under it, the icons' parts among them. The rank panel counts by its spot and
        // its lane, not by its layout, which reaches below what it draws.
        const EventIconsAside aside(machine, icons == EventIcons::MakeRoom);
        const RankPanelsAside panelsAside(machine);
        collectMachinePanels(machine, machine, own, taken);
    }
    const Rect shown = shownReelsBox(machine);
    taken.push_back(shown.width > 0 ? shown : reelsBox(machine));
    for (const Ref<Node>& child : machine.children()) {
        if (!child->isVisible()) continue;
        if ((child.as<EventIconVesselInterface>() && icons == EventIcons::KeepOff) || child.as<ThemeRankIcon>())
            taken.push_back(columnBox(*child));
        if (child.as<LadderPanel>()) taken.push_back(drawnBox(*child));
    }
    std::ranges::copy(rankPanelColumnBoxes(machine), std::back_inserter(taken));
    std::ranges::copy(footerWidgetBoxes(machine), std::back_inserter(taken));
    if (const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox()) taken.push_back(*prize);
    if (machine.star && machine.star->isVisibleInTree()) taken.push_back(drawnBox(*machine.star));
    if (machine.padBar && machine.padBar->isVisible())
        for (const Ref<Node>& item : machine.padBar->children())
            if (item->isVisible()) taken.push_back(columnBox(*item));
    addTappedTips(machine, taken);
    std::erase_if(taken, [](const Rect& box) { return box.width <= 0 || box.height <= 0; });
    return withShownTips(machine, taken);
}

}

bool keepPoolBoxElsewhere(Theme& machine, const Node& own, Node& layout, const Node& face,
                          std::span<const double> scales, double figureShare) {
    if (!machine.spinLayer || scales.empty()) return false;
    const Rect shown = shownReelsBox(machine);
    const Rect reels = shown.width > 0 ? shown : reelsBox(machine);
    const Vec2 at = layout.position();
    const double scale = layout.scaleX();
    const double spotY = face.worldBox().y;
    const auto sizeTo = [&](double share) {
        layout.setPosition(at);
        layout.setScale(scale * share);
        return face.worldBox();
    };
    const auto moveTo = [&](Vec2 corner) { moveBoxFrom(layout, face.worldBox(), corner); };
    // Its own column first, a wide screen's margin past the design's edge among it; then the column left of the reels;
    // then at the screen's right edge with only its rim past it, its figure whole; last as a tab there, whose tap
    // opens the pool's dialog with the pool in full.
    constexpr std::array<Column, 0> noTabs{};
    constexpr std::array tabs{Column::Right};
    const double figureShown = sizeTo(scales.back()).width * figureShare;
    const auto standsAround = [&](const std::vector<Rect>& taken) {
        return standElsewhere(reels, taken, spotY, Column::Right, scales, noTabs, sizeTo, moveTo) ||
               standElsewhere(reels, taken, spotY, Column::Left, scales, tabs, sizeTo, moveTo, HeaderTip::GivesWayLast,
                              figureShown) ||
               standElsewhere(reels, taken, spotY, std::nullopt, scales, tabs, sizeTo, moveTo);
    };
    if (standsAround(poolBoxTaken(machine, own, EventIcons::KeepOff))) return true;
    // Where the event icons, which came after it, leave it no room, it takes its room as at entry, and they find
    // theirs around it: they have smaller forms than it has.
    if (standsAround(poolBoxTaken(machine, own, EventIcons::MakeRoom))) {
        keepEventIconsBesideReels(machine);
        return true;
    }
    layout.setPosition(at);
    layout.setScale(scale);
    return false;
}

}
