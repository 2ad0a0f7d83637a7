// Places the header's passing tip about the pay table off the machine's texts, values and reels and the house prize.

#include "UI/Slot/SideWidgets.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "engine/FixedTransforms.h"
#include "engine/layout/Layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>

namespace casino {

using namespace side;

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

/// Where the tip first hangs free at `size`, rising towards the button: by its right end where it hangs now, else with
/// its tail under the button's right end.
template <class Free>
std::optional<Rect> hangingSpot(const Rect& box, const Rect& button, Size size, double highest, const Free& isFree) {
    const auto [width, height] = size;
    const double furthest = std::min(quor::winSize().width - kTouch, button.right() + width * (1 - kPaytableTipTail));
    for (const double right : {box.right(), furthest}) {
        const double tail = right - width * (1 - kPaytableTipTail);
        if (tail < button.x || tail > button.right()) continue;
        for (int rise = 0; box.top() + rise <= highest; ++rise)
            if (const double top = box.top() + rise; isFree(Rect{right - width, top - height, width, height}))
                return Rect{right - width, top - height, width, height};
    }
    return std::nullopt;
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
        return !meetsAny(spot, taken);
    };
    // A smaller form grows back once the room for a larger one has come.
    const double shown = tip.scaleX() / homeScale;
    const bool free = isFree(box);
    if (free && shown >= kPaytableTipScales.front()) return;
    for (const double share : kPaytableTipScales) {
        if (free && share <= shown) return;
        const Size size{box.width * share / shown, box.height * share / shown};
        if (const std::optional<Rect> spot = hangingSpot(box, button, size, highest, isFree)) {
            tip.setScale(homeScale * share);
            moveBoxTo(tip, spot->origin());
            return;
        }
    }
}

}
