// What the reels' animation layer shows past the reels' edge, which the widgets beside the reels keep off as they keep
// off the cells.

#include "UI/Slot/SideWidgets.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Slot/SideRoom.h"
#include "UI/common/NodeAtRest.h"
#include "engine/Image.h"
#include "engine/Rest.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ranges>

namespace casino {

using namespace side;

namespace {

/// Keeps what the clip leaves shown of what a node of the layer covers in the world, unless that is scenery.
void keepShown(const Node& node, const Theme& machine, const Rect& world, const std::optional<Rect>& clip,
               std::vector<Rect>& boxes) {
    const Rect box = clip ? intersection(world, *clip) : world;
    if (box.width > 0 && box.height > 0 && !isMachineScenery(node, machine, box)) boxes.push_back(box);
}

}

namespace side {

void collectAnimationReach(const Node& node, const Theme& machine, std::vector<Rect>& boxes,
                           const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        const Node& next = *child;
        if (const std::optional<NodeRest> rest = restOf(next); rest && (rest->removed || !rest->visible)) continue;
        if (!next.isVisible() || staysTransparent(next)) continue;
        const NodeInfo info = next.describe();
        if ((info.text && !info.text->empty()) || !info.picture.empty())
            keepShown(next, machine, drawnBox(next), clip, boxes);
        collectAnimationReach(next, machine, boxes, clipWithin(next, clip));
    }
}

}

namespace {

/// The steps at which a clip's animation is sampled for how far it reaches: enough to catch a pulse at its height.
constexpr double kClipSampleSeconds = 1.0 / 30;

/// The most samples of one animation, so that a long one costs no more than a few seconds of it.
constexpr int kMostClipSamples = 240;

/// A clip played apart, off the screen, to learn what its animation covers from start to end.
class ClipProbe final : public Clip {
public:
    explicit ClipProbe(std::string_view file) : Clip(file) {}
    void advance(double seconds) { onStep(seconds); }
};

/// Below this alpha a pixel shows nothing.
constexpr int kClearAlpha = 8;

/// The share of a picture's width and height, from its left and its foot, that its pixels that show cover: a glow's
/// clear margins reach nowhere. Nothing for a file that does not decode or a sheet's frame.
std::optional<Rect> shownShare(const std::string& name) {
    static std::map<std::string, std::optional<Rect>, std::less<>> known;
    if (name.empty() || name.front() == '#') return std::nullopt;
    if (const auto found = known.find(name); found != known.end()) return found->second;
    std::optional<Rect> share;
    if (const std::optional<std::string> bytes = files().read(name))
        if (const std::optional<Image> image = Image::decode(*bytes); image && !image->empty()) {
            int left = image->width(), right = -1, top = image->height(), bottom = -1;
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    if (image->at(x, y).a > kClearAlpha) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            const double width = image->width(), height = image->height();
            // Rows run down from the top, as the world's y runs up.
            share = right < 0 ? Rect{}
                              : Rect{left / width, (height - 1 - bottom) / height, (right + 1 - left) / width,
                                     (bottom + 1 - top) / height};
        }
    known.emplace(name, share);
    return share;
}

/// What a picture or text shows of its box, in the world.
Rect shownBox(const Node& node) {
    const NodeInfo info = node.describe();
    if (info.picture.empty() || (info.text && !info.text->empty())) return node.worldBox();
    std::optional<Rect> share = shownShare(info.picture);
    if (!share) return node.worldBox();
    if (share->width <= 0 || share->height <= 0) return {};
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (sprite->isFlippedX()) share->x = 1 - share->right();
        if (sprite->isFlippedY()) share->y = 1 - share->top();
    }
    const Rect local = node.localBox();
    return node.toWorldTransform().apply(Rect{local.x + share->x * local.width, local.y + share->y * local.height,
                                              share->width * local.width, share->height * local.height});
}

void addPartsShown(const Node& node, Rect& box) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child->opacity() == 0 || child->blend() == Blend::Additive) continue;
        if (!child->describe().picture.empty() && child->width() > 0 && child->height() > 0)
            if (const Rect shown = shownBox(*child); shown.width > 0 && shown.height > 0) box = unite(box, shown);
        addPartsShown(*child, box);
    }
}

/// What a clip's animation covers at any of its frames, in the clip's own space; none for an unknown one.
std::optional<Rect> clipReach(const Clip& clip) {
    const std::string animation = clip.animation();
    if (animation.empty() || !clip.hasAnimation(animation)) return std::nullopt;
    static std::map<std::string, Rect, std::less<>> known;
    const std::string key = clip.file() + "#" + animation;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    const Owned<ClipProbe> probe = create<ClipProbe>(clip.file());
    probe->play(animation);
    Rect box;
    const int samples = std::min(kMostClipSamples, static_cast<int>(clip.duration(animation) / kClipSampleSeconds) + 1);
    for (int sample = 0; sample <= samples; ++sample) {
        addPartsShown(*probe, box);
        probe->advance(kClipSampleSeconds);
    }
    known.emplace(key, box);
    return box;
}

/// Whether a node that takes itself away shows where it stands until then, as a win's frame held over a cell a while,
/// rather than moving or fading away.
bool showsUntilItGoes(const Node& node, const NodeRest& rest) {
    return rest.removed && rest.visible && rest.position == node.position() &&
           rest.scale == Vec2{node.scaleX(), node.scaleY()} && rest.rotation == node.rotation();
}

/// What the animation layer's pictures and texts cover where they come to rest, in the world. A light adds to what is
/// under it and hides nothing; what takes itself away as it moves or fades passes, and so does a celebration over the
/// whole machine; what shows where it stands until it goes counts there.
void collectShownReach(Node& node, const Theme& machine, std::vector<Rect>& boxes, const std::optional<Rect>& clip) {
    for (const Ref<Node>& child : node.children()) {
        Node& next = *child;
        const std::optional<NodeRest> rest = restOf(next);
        const bool goes = rest && showsUntilItGoes(next, *rest);
        if (rest && !goes && (rest->removed || !rest->visible)) continue;
        const NodeAtRest still(next, goes ? std::nullopt : rest);
        if (!next.isVisible() || next.opacity() == 0 || next.blend() == Blend::Additive) continue;
        const NodeInfo info = next.describe();
        const bool layout = dynamic_cast<const Layout*>(&next) != nullptr;
        // A clip's parts grow and move as it plays: it counts at the most that its animation covers.
        if (const auto* figure = dynamic_cast<const Clip*>(&next))
            if (const std::optional<Rect> reach = clipReach(*figure); reach && reach->width > 0 && reach->height > 0)
                keepShown(next, machine, next.toWorldTransform().apply(*reach), clip, boxes);
        if (((info.text && !info.text->empty()) || (!layout && !info.picture.empty())) && next.width() > 0 &&
            next.height() > 0)
            keepShown(next, machine, shownBox(next), clip, boxes);
        collectShownReach(next, machine, boxes, clipWithin(next, clip));
    }
}

/// The reach past the reels that a machine's cells' animations have shown while it stands, in its reels' space: the
/// widgets keep off it from then on, so that they stand still as wins cycle and come back.
struct SeenReach {
    Ref<const Theme> machine;
    std::vector<Rect> boxes;
};

std::vector<SeenReach>& seenReaches() {
    static std::vector<SeenReach> reaches;
    std::erase_if(reaches, [](const SeenReach& seen) { return !seen.machine; });
    return reaches;
}

SeenReach& seenReachOf(const Theme& machine) {
    std::vector<SeenReach>& reaches = seenReaches();
    const auto found =
        std::ranges::find_if(reaches, [&](const SeenReach& seen) { return seen.machine.get() == &machine; });
    if (found != reaches.end()) return *found;
    return reaches.emplace_back(SeenReach{.machine = &machine});
}

/// The box between where `map` takes a box's corners, which a flipped space may swap.
template <class Map>
Rect mapCorners(const Rect& box, const Map& map) {
    const Vec2 low = map(box.origin()), high = map(Vec2{box.right(), box.top()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

Rect toSpace(const Node& space, const Rect& world) {
    return mapCorners(world, [&](Vec2 at) { return space.toLocal(at); });
}

Rect toWorldFrom(const Node& space, const Rect& local) {
    return mapCorners(local, [&](Vec2 at) { return space.toWorld(at); });
}

/// The parts of `box` beside the reels, in the columns where the widgets stand: what reaches over the header or the
/// footer within the reels' width stands under those.
std::vector<Rect> besideReels(const Rect& reels, const Rect& box) {
    std::vector<Rect> parts;
    if (box.x < reels.x) parts.push_back({box.x, box.y, std::min(box.right(), reels.x) - box.x, box.height});
    if (box.right() > reels.right()) {
        const double from = std::max(box.x, reels.right());
        parts.push_back({from, box.y, box.right() - from, box.height});
    }
    return parts;
}

/// Whether `box` plays at the cell of `held`: its middle stands within half a cell of the other's.
bool atCellOf(const Theme& machine, const Rect& held, const Rect& box) {
    const double across = std::abs(held.x + held.width / 2 - (box.x + box.width / 2));
    const double up = std::abs(held.y + held.height / 2 - (box.y + box.height / 2));
    return across < machine.getColWidth() / 2 && up < machine.getColHeight() / 2;
}

/// What the layer shows now past the reels' left and right edges, in the layer's space.
std::vector<Rect> shownReach(const Theme& machine) {
    std::vector<Rect> reach;
    if (!machine.spinLayer || !machine.spinLayer->animateNode) return reach;
    Node& layer = *machine.spinLayer->animateNode;
    if (!layer.isVisibleInTree()) return reach;
    std::vector<Rect> shown;
    collectShownReach(layer, machine, shown, clipOver(layer));
    const Rect reels = reelsBox(machine);
    for (const Rect& box : shown)
        // A hair past the edge meets no widget that stands off the reels.
        for (const Rect& part : besideReels(reels, box))
            if (part.width > kTouch && part.height > 0) reach.push_back(toSpace(layer, part));
    return reach;
}

}

namespace side {

std::vector<Rect> shownReachNow(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Rect& local : shownReach(machine))
        boxes.push_back(toWorldFrom(*machine.spinLayer->animateNode, local));
    return boxes;
}

std::vector<Rect> noteShownReach(const Theme& machine) {
    std::vector<Rect> added;
    std::vector<Rect>& seen = seenReachOf(machine).boxes;
    for (const Rect& local : shownReach(machine)) {
        const auto held = std::ranges::find_if(seen, [&](const Rect& old) { return atCellOf(machine, old, local); });
        if (held != seen.end() && contains(*held, local)) continue;
        const Rect grown = held != seen.end() ? unite(*held, local) : local;
        if (held != seen.end())
            *held = grown;
        else
            seen.push_back(grown);
        added.push_back(toWorldFrom(*machine.spinLayer->animateNode, grown));
    }
    return added;
}

}

namespace {

/// A figure that lands beside the reels, and what it draws there at its largest, in its parent's space.
struct Landing {
    Ref<const Theme> machine;
    Ref<const Node> figure;
    Rect reach;
};

std::vector<Landing>& landings() {
    static std::vector<Landing> known;
    std::erase_if(known, [](const Landing& landing) { return !landing.machine || !landing.figure; });
    return known;
}

/// How many looks are under way that leave the landing figures out, as they ask whether a widget finds room but theirs.
int landingsAside = 0;

/// The machine whose event icons kept their places over a landing figure's room, until it has gone.
Ref<const Theme> heldByLanding;

/// What the figures that landed or are landing beside the machine's reels draw there, in the world.
void addLandings(const Theme& machine, std::vector<Rect>& boxes) {
    if (landingsAside > 0) return;
    for (const Landing& landing : landings()) {
        if (landing.machine.get() != &machine || !landing.figure->isVisibleInTree()) continue;
        if (const Ref<Node> space = landing.figure->parent()) boxes.push_back(toWorldFrom(*space, landing.reach));
    }
}

}

Rect framesReach(std::span<const std::string> frames, Vec2 at, double scale) {
    Rect reach;
    for (const std::string& frame : frames) {
        const Owned<Sprite> probe = create<Sprite>(frame);
        probe->setPosition(at);
        probe->setScale(scale);
        // Held by nothing, its world is the figure's parent; a flash's clear margins reach nowhere.
        if (const Rect box = shownBox(*probe); box.width > 0 && box.height > 0) reach = unite(reach, box);
    }
    return reach;
}

void keepSideWidgetsOffLanding(Theme& machine, const Node& figure, const Rect& reach) {
    if (reach.width <= 0 || reach.height <= 0) return;
    landings().push_back({.machine = &machine, .figure = &figure, .reach = reach});
    if (const Ref<Node> space = figure.parent()) keepSideWidgetsClearOfRoom(machine, {toWorldFrom(*space, reach)});
}

LandingsAside::LandingsAside() {
    ++landingsAside;
}

LandingsAside::~LandingsAside() {
    --landingsAside;
}

bool landingShows(const Theme& machine) {
    return std::ranges::any_of(landings(), [&](const Landing& landing) {
        return landing.machine.get() == &machine && landing.figure->isVisibleInTree() && landing.figure->parent();
    });
}

void holdEventIconsUntilLandingGoes(const Theme& machine) {
    heldByLanding = &machine;
}

void keepEventIconsOnceLandingGoes(Theme& machine) {
    if (heldByLanding.get() != &machine || landingShows(machine)) return;
    heldByLanding = nullptr;
    keepEventIconsBesideReels(machine);
}

void addAnimationReach(const Node& node, const Theme& machine, std::vector<Rect>& boxes) {
    if (&node != static_cast<const Node*>(&machine) || !machine.spinLayer || !machine.spinLayer->animateNode) return;
    const Node& layer = *machine.spinLayer->animateNode;
    if (layer.isVisibleInTree()) collectAnimationReach(layer, machine, boxes, clipOver(layer));
    // What the cells' animations reach past the reels, now and before, comes back as they play again.
    for (const Rect& local : shownReach(machine))
        boxes.push_back(toWorldFrom(layer, local));
    for (const Rect& local : seenReachOf(machine).boxes)
        boxes.push_back(toWorldFrom(layer, local));
    addLandings(machine, boxes);
}

}
