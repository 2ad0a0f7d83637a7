#include "harness/SideHidden.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens1.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Events/EventScreens7.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "engine/Engine.h"

#include <fmt/core.h>

namespace tools {
namespace {

using namespace platform;

const char* iconName(const Node& icon) {
    if (dynamic_cast<const casino::EventIcon1*>(&icon)) return "the level challenge's icon";
    if (dynamic_cast<const casino::EventLobbyIcon4*>(&icon)) return "the tournament's icon";
    if (dynamic_cast<const casino::EventLobbyIcon7*>(&icon)) return "the dated pool's icon";
    return "an event's icon";
}

/// A holder that its control shows, with icons in it, stands hidden only where the placer found it no room. The
/// tournament's rank panel, open, shows the rank of its badge and more: where the machine leaves no room for both,
/// it stands for the badge.
void addHolders(const Node& space, std::vector<std::string>& lines) {
    bool panelOpen = false;
    for (const Ref<Node>& child : space.children())
        if (const auto* panel = dynamic_cast<const casino::EventDataPanel*>(child.get()); panel && panel->isOpen())
            panelOpen = true;
    for (const Ref<Node>& child : space.children()) {
        const auto* holder = dynamic_cast<const casino::EventIconVesselInterface*>(child.get());
        // One that a panel of the machine's covers, as an open map, stands under it.
        if (!holder || !holder->isShow || holder->isVisible() || casino::standsUnderOpenPanel(*child)) continue;
        for (const Ref<Node>& icon : holder->children())
            if (!panelOpen || !dynamic_cast<const casino::EventLobbyIcon4*>(icon.get()))
                lines.push_back(fmt::format("{} is hidden for want of room", iconName(*icon)));
    }
}

void addCups(const Node& space, std::vector<std::string>& lines) {
    for (const Ref<Node>& child : space.children())
        if (const auto* cup = dynamic_cast<const casino::ThemeRankIcon*>(child.get()); cup && cup->crowdedOut)
            lines.emplace_back("the cup is hidden for want of room");
}

/// The tournament's badge shows its rank and opens its rank panel on a tap: where the machine leaves the panel no room,
/// the badge stands for it.
bool showsTournamentsBadge(const Node& machine) {
    for (const Ref<Node>& child : machine.children())
        if (dynamic_cast<const casino::EventIconVesselInterface*>(child.get()) && child->isVisible())
            for (const Ref<Node>& icon : child->children())
                if (dynamic_cast<const casino::EventLobbyIcon4*>(icon.get()) && icon->isVisible()) return true;
    return false;
}

template <class T>
const T* findBelow(const Node& node) {
    for (const Ref<Node>& child : node.children()) {
        if (const auto* found = dynamic_cast<const T*>(child.get())) return found;
        if (const T* below = findBelow<T>(*child)) return below;
    }
    return nullptr;
}

}

std::vector<std::string> sideWidgetsHiddenForRoom() {
    const Ref<Node> scene = engine().runningScene();
    const Ref<casino::Theme> machine = scene ? scene->findDescendant<casino::Theme>("theme") : Ref<casino::Theme>();
    if (!machine || !machine->isVisibleInTree()) return {};
    std::vector<std::string> lines;
    addHolders(*machine, lines);
    addCups(*machine, lines);
    if (machine->padBar) addCups(*machine->padBar, lines);
    for (const Ref<Node>& child : machine->children())
        if (const auto* panel = dynamic_cast<const casino::EventDataPanel*>(child.get());
            panel && panel->isShutForRoom() && !showsTournamentsBadge(*machine))
            lines.emplace_back("the rank panel is hidden for want of room");
    if (machine->findChild("houseprize") && casino::HousePrizeControl::getInstance().isLeftOut())
        lines.emplace_back("the house prize is hidden for want of room");
    if (machine->ctl && machine->ctl->footer)
        if (const auto* blast = findBelow<casino::BlastThemeNode>(*machine->ctl->footer); blast && blast->leftOut)
            lines.emplace_back("the blast node is hidden for want of room");
    return lines;
}

}
