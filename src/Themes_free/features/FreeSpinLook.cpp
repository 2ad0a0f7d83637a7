/*
 * Swaps the machine's pictures and lays looping frame animations over them for a series of free
 * spins, then undoes both. A flag lets only the first `enterFreeSpin` of a series do the dressing,
 * until `hideFreeSpinNode` clears it. Each loop in the rules passes through `addLoop`, which finds
 * its hosts, to `play`, which places the sprite and hands it to `keep` for removal at the end.
 */
#include "Themes_free/features/FreeSpinLook.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/common/ShakyNode.h"
#include "Utils/Stage.h"

#include <fmt/core.h>

namespace casino {

// The first loop keeps the default host, so it sits on the right edge of the left side picture,
// with its mirror image on the left edge of the right one. The second is placed against the whole
// screen.
std::vector<FreeSpinLook::Loop> FreeSpinLook::edgeLights(const std::string& pattern, double reelsBottom) {
    return {{.pattern = pattern, .count = 24, .at = anchors::right, .anchor = anchors::right},
            {.pattern = pattern,
             .count = 24,
             .on = Host::ScreenEdges,
             .at = anchors::bottom,
             .offset = {-54, reelsBottom},
             .anchor = anchors::bottomLeft,
             .scale = {1, 1.02},
             .rotation = -90}};
}

void FreeSpinLook::enterFreeSpin() {
    if (!std::exchange(isEnteredFree_, true)) showFreeBack();
}

void FreeSpinLook::hideFreeSpinNode() {
    isEnteredFree_ = false;
    hideFreeBack();
}

void FreeSpinLook::showFreeBack() {
    showPictures("_f");
    for (const Loop& loop : rules_.loops)
        addLoop(loop);
}

void FreeSpinLook::hideFreeBack() {
    showPictures("");
    // The list is emptied as it is walked, so the next series starts with none of the old sprites.
    for (const auto& decoration : std::exchange(decorations_, {}))
        if (decoration) decoration->removeFromParent();
}

// With "_f", "back_left" gives "back_left_f.png"; with an empty suffix it gives the plain
// "back_left.png" back.
void FreeSpinLook::showPictures(std::string_view suffix) {
    const auto picture = [&](std::string_view name) { return theme.getPic(fmt::format("{}{}.png", name, suffix)); };
    if (rules_.swapsSides) {
        theme.left->setPicture(picture("back_left"));
        theme.right->setPicture(picture("back_right"));
    }
    for (const auto& separator : theme.spinLayer->sepLines)
        if (separator && rules_.swapsSeparators) separator->setPicture(picture("sep"));
}

void FreeSpinLook::addLoop(const Loop& loop) {
    const auto playOn = [&](Node& host, bool asTwin = false) {
        play(loop, host, {0, 0, host.width(), host.height()}, asTwin);
    };
    // Widened by `winFixX` on both sides: at 40 and a width of 1000 it runs from -40 to 1040.
    const Rect screen{-quor::winFixX(), 0, quor::resSize.width + 2 * quor::winFixX(), quor::winSize().height};

    switch (loop.on) {
    case Host::SidePictures:
        playOn(*theme.left);
        playOn(*theme.right, true);
        break;
    case Host::ScreenEdges:
        play(loop, *theme.shakyNode, screen);
        play(loop, *theme.shakyNode, screen, true);
        break;
    case Host::LeftPicture: playOn(*theme.left); break;
    case Host::RightPicture: playOn(*theme.right); break;
    case Host::Screen: play(loop, *theme.shakyNode, screen); break;
    case Host::EachSeparator:
        for (const auto& separator : theme.spinLayer->sepLines)
            if (separator) playOn(*separator);
        break;
    }
}

void FreeSpinLook::play(const Loop& loop, Node& parent, Rect area, bool asTwin) {
    // A twin's x is measured from the other side: in an area 200 wide, a share of 1 and an offset
    // of -54 give 146, and 54 for the twin. Its horizontal scale and its rotation change sign
    // below to complete the mirror image.
    const double x = loop.at.x * area.width + loop.offset.x, y = loop.at.y * area.height + loop.offset.y;
    const Ref<Sprite> sprite =
        addFrameAnimation(parent, {.pattern = theme.getPic(loop.pattern),
                                   .count = loop.count,
                                   .position = Vec2{area.x + (asTwin ? area.width - x : x), area.y + y},
                                   .end = FrameEnd::Loop,
                                   .blend = loop.blend,
                                   .firstFrame = asTwin || loop.startsAnywhere
                                                     ? rng().between(loop.twin.earliestStart, loop.twin.latestStart)
                                                     : 1})
            .node;
    sprite->setName("freeBack");
    sprite->setAnchor(loop.anchor);
    sprite->setZOrder(loop.z);
    sprite->setScale(asTwin ? -loop.scale.x : loop.scale.x, loop.scale.y);
    sprite->setRotation(asTwin ? -loop.rotation : loop.rotation);
    sprite->setOpacity(asTwin ? loop.twin.opacity.value_or(loop.opacity) : loop.opacity);
    keep(sprite);
}

}
