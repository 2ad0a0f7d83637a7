/*
 * Finds nodes in the running scene by name or path, reads what they show, and sends touches, keys
 * and text to the engine's input. The calls by name rest on find(), and those that cannot do
 * without the node use require(), which fails with a list of what is within reach. Each touch or
 * key is followed by one frame, so the screen may have changed when the call returns, and nodes
 * should be looked up anew.
 */
#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Harness.h"
#include "harness/Tapper.h"
#include "server/slots/Words.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tools {

using namespace platform;

namespace {

// Works from the end of the path: the last name must be the node's own, the others are sought
// upwards with gaps allowed. For "a/b", a node b in x in a matches: b is taken off, x is passed
// by, a is taken off, and nothing remains.
bool matches(const Node& node, List<std::string> names) {
    if (names.empty() || node.name() != names.popBack()) return false;
    for (Ref<Node> above = node.parent(); above && !names.empty(); above = above->parent())
        if (above->name() == names.back()) names.popBack();
    return names.empty();
}

// In design units. A point inside the screen still fails where the node is clipped.
bool isOnScreen(const Node& node, Vec2 point) {
    const Size screen = engine().designSize();
    return Rect{0, 0, screen.width, screen.height}.contains(point) && !node.isClippedAt(point);
}

template <class Test>
bool anyVisible(Test test) {
    return std::ranges::any_of(engine().visibleNodes(), [&](const VisibleNode& seen) { return test(seen.info); });
}

// 12.34 becomes 12.3.
double tenths(double measure) {
    return std::round(measure * 10) / 10;
}

}

// Each match replaces the one before, so the last in walking order wins, and one whose middle is
// on the screen wins over any that is not.
Ref<Node> Harness::find(std::string_view name) {
    requireClient();
    const List<std::string> names = standin::split(name, "/");
    Ref<Node> topmost, topmostOnScreen;
    if (const Ref<Node> root = engine().runningScene(); root && !names.empty()) {
        root->walk([&](Node& node) {
            // Comparing the last name first spares most nodes the climb through their parents.
            if (node.name() != names.back() || !matches(node, names)) return;
            topmost = node;
            if (isOnScreen(node, node.worldBox().center())) topmostOnScreen = node;
        });
    }
    // A node off the screen is still given, so that tap() can say that it is there but out of
    // sight.
    return topmostOnScreen ? topmostOnScreen : topmost;
}

Ref<Node> Harness::require(std::string_view name) {
    Ref<Node> node = find(name);
    if (!node) fail(fmt::format("no visible node is named \"{}\"; {}", name, describeScreen()));
    return node;
}

bool Harness::sees(std::string_view name) {
    return static_cast<bool>(find(name));
}

Vec2 Harness::centerOf(std::string_view name) {
    return require(name)->worldBox().center();
}

// The node must not be empty. One that is no tap target gives its middle, where the touch goes to
// whatever takes it.
Vec2 Harness::pointOn(const Ref<Node>& node) {
    // A control whose middle is covered may still be reached at its edge.
    for (const TapTarget& target : engine().input().tapTargets())
        if (target.node == node) return target.point;
    return node->worldBox().center();
}

std::string Harness::text(std::string_view name) {
    std::optional<std::string> first;
    require(name)->walk([&](const Node& node) {
        // The walk goes on to its end, so later texts have to be kept from replacing the first.
        if (!first) first = node.describe().text;
    });
    if (!first) fail(fmt::format("\"{}\" shows no text", name));
    return *first;
}

bool Harness::showsText(std::string_view part) {
    requireClient();
    return anyVisible([&](const NodeInfo& info) { return info.text && info.text->find(part) != std::string::npos; });
}

bool Harness::showsPicture(std::string_view part) {
    requireClient();
    return anyVisible([&](const NodeInfo& info) { return info.picture.find(part) != std::string::npos; });
}

Value Harness::tree() {
    requireClient();
    Value nodes = Value::list();
    for (const auto& [node, path, box, info] : engine().visibleNodes()) {
        nodes.push(
            Value::map({{"path", path},
                        {"kind", info.kind},
                        {"box", Value::list({tenths(box.x), tenths(box.y), tenths(box.width), tenths(box.height)})},
                        {"text", info.text},
                        {"picture", info.picture.empty() ? Value() : Value(info.picture)}}));
    }
    return nodes;
}

void Harness::shot(const std::string& file) {
    requireClient();
    if (!engine().screenshot(file)) fail(fmt::format("cannot write {}", file));
}

int Harness::countNodesOutsideScenes() {
    requireClient();
    // Swaps the scene and runs two frames, so that the old scene's nodes are not counted unless
    // something else holds them.
    client::showEmptyScene();
    step();
    step();
    int inScene = 0;
    // The walk must take in hidden nodes too, as they are among the live ones. With 14 alive and 9
    // in the scene, 5 are outside.
    engine().runningScene()->walk([&](const Node&) { ++inScene; }, true);
    return Node::liveCount() - inScene;
}

std::string Harness::scene() {
    requireClient();
    return client::sceneName();
}

std::string Harness::describeScreen() {
    std::string controls;
    for (const TapTarget& target : engine().input().tapTargets())
        if (target.node != engine().runningScene())
            controls +=
                fmt::format(" [{}]", target.node->name().empty() ? target.node->path() + "/?" : target.node->path());
    return fmt::format("the scene is {}, and within reach are:{}", scene(), controls.empty() ? " none" : controls);
}

void Harness::tap(std::string_view name) {
    const Ref<Node> node = require(name);
    const Vec2 point = pointOn(node);
    // A touch at a bare point is sent without such a check, so it has to be made here, where the
    // name is known.
    if (!isOnScreen(*node, point)) fail(fmt::format("\"{}\" is off the screen", name));
    tap(point);
}

// Takes two frames, one with the finger down and one after it is lifted. A drag is made of
// press(), move() and release() instead.
void Harness::tap(Vec2 point) {
    press(point);
    release();
}

void Harness::press(Vec2 point) {
    requireClient();
    engine().input().press(point);
    step();
}

void Harness::move(Vec2 point) {
    requireClient();
    engine().input().move(point);
    step();
}

void Harness::release() {
    requireClient();
    engine().input().release();
    step();
}

void Harness::back() {
    requireClient();
    engine().input().key(Key::Back);
    step();
}

int Harness::closeNewStamps(double timeout) {
    constexpr std::string_view kClose = "Panel_collect/Panel_4/Button_Close";
    // The next batch opens as soon as the last has gone.
    constexpr double kNextBatchWait = 1;
    int closed = 0;
    // Only the first layer gets the full timeout. With two batches, the third wait gives up after
    // 1 s and the result is 2.
    while (tryUntil([&] { return isWithinReach(find(kClose)); }, closed == 0 ? timeout : kNextBatchWait)) {
        // Kept from before the tap: the next batch has a button of the same name, so a new search
        // could not tell that this one has gone.
        const Ref<Node> button = find(kClose);
        tap(kClose);
        // Throws when the layer stays, since the loop would otherwise tap the same one again and
        // count it twice.
        waitUntil([&] { return !isWithinReach(button); }, kNextBatchWait + 1);
        ++closed;
    }
    return closed;
}

void Harness::type(std::string_view text) {
    requireClient();
    if (!engine().input().keyboardOwner()) fail("no text field has the keyboard");
    engine().input().type(text);
    step();
}

}
