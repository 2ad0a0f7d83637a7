/*
 * Loads a layout file into a panel, wires its controls, and opens and closes it. `init` sets up
 * the layout, the controls and the touch listener in that order. Handlers bound through the `bind`
 * methods pass through `whileOpen`, which tests `isHiding`; `popOut` and `closeByTimeLine` set
 * that flag as they begin and end in `LayoutNode::hide`, which calls `event` and removes the
 * panel. The mask is one shared layer, made on first use.
 */
#include "UI/common/LayoutNode.h"

#include "Utils/Effects.h"
#include "Utils/Popups.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr std::string_view kShadow = "shadow";

std::string fileOf(std::string_view layoutPath) {
    constexpr std::string_view kEnding = ".csb";
    return std::string(layoutPath).append(layoutPath.ends_with(kEnding) ? "" : kEnding);
}

template <class HitTest>
void addTapWithin(Ref<Node> picture, Callback<> onTap, HitTest covers) {
    const auto ended = [=](const Touch& touch) {
        // Tested again where the finger lifts, so a touch that has slid off the picture is no tap.
        if (covers(touch.location)) onTap();
    };
    quor::addEventToNode(picture, {.ended = picture->call(ended), .covers = picture->call(covers), .isButton = true});
}

}

LayoutNode::LayoutNode(std::string_view layoutPath) : layoutPath(layoutPath) {}

bool LayoutNode::hasLayout(std::string_view layoutPath) {
    return files().exists(fileOf(layoutPath));
}

void LayoutNode::init() {
    if (!layoutPath.empty()) init(layoutPath);
}

void LayoutNode::init(std::string_view path) {
    loadPlist();
    // `path` may be a view of `layoutPath` itself, as it is from `init()`. `fileOf` copies it
    // before the assignment, and it must not be read afterwards.
    layoutPath = fileOf(path);
    node = add<Layout>({.position = {0, quor::winFixY()}}, layoutPath);
    root = node->findDescendant("root");
    // Runs after `root` is found, so that it can choose another, and before the scale is read, so
    // that `popIn` and `popOut` work with the scale of that choice.
    loadControls();
    if (root) rootScale_ = root->scale();
    addLayoutNodeEventListener();
}

void LayoutNode::addToScene(std::optional<int> z) {
    quor::scene()->addChild(this, z);
}

void LayoutNode::popIn(const Opening& opening) {
    if (!parent()) addToScene();
    if (opening.z) setZOrder(*opening.z);
    setVisible(true);
    const double time = quor::popWin(root, {.time = opening.time, .scale = rootScale_});
    if (const auto shadow = node->findChild(kShadow))
        quor::spFadeIn(shadow);
    else
        showMask(time);
}

void LayoutNode::popOut() {
    if (!beginHiding()) return;
    // Also during the pop-in, whose scaling would fight with this one.
    root->stopAllActions();
    if (const auto shadow = node->findChild(kShadow)) quor::spFadeOut(shadow);
    // The qualified call skips overrides: a subclass whose `hide` calls `popOut` would otherwise
    // come back here, be turned away by `beginHiding` and never be removed. Without a mask,
    // `hideMask` does nothing.
    hideMask(quor::popExitWin(root, {.onDone = call([this] { LayoutNode::hide(); }), .scale = rootScale_}));
}

void LayoutNode::closeByTimeLine(int from, int to) {
    if (!beginHiding()) return;
    // Has to come before the new run, which it would stop as well. Frames 60 to 90 then take 0.5
    // seconds.
    stopTimeLines();
    const double closing = runTimeLine(from, to);
    hideMask(closing);
    after(closing, [this] { LayoutNode::hide(); });
}

void LayoutNode::hide() {
    // Set here too, for a panel that is closed without an animation, so its handlers are already
    // silent while `event` runs.
    isHiding = true;
    event.take()();
    removeFromParent();
}

void LayoutNode::setText(std::string_view path, std::string_view text) {
    if (const auto button = findControl<Button>(path)) return button->title().setText(text);
    control<Label>(path)->setText(text);
}

void LayoutNode::setPicture(std::string_view path, std::string_view picture) {
    if (const auto button = findControl<Button>(path)) return button->setNormalPicture(picture);
    control<Sprite>(path)->setPicture(picture);
}

void LayoutNode::setShown(std::string_view path, bool shown) {
    control(path)->setVisible(shown);
}

void LayoutNode::setTouchable(std::string_view path, bool touchable) {
    control<Control>(path)->setTouchEnabled(touchable);
}

void LayoutNode::blockBackKey() {
    quor::addKeyboardEvent(this);
}

void LayoutNode::addTouchEvent(Ref<Control> widget, Callback<> onEnded) {
    widget->onClick(std::move(onEnded));
}

void LayoutNode::addTouchEventToPic(NodeArg picture, Callback<> onTap) {
    addTapWithin(*picture, std::move(onTap),
                 [target = Ref<Node>(*picture)](Vec2 point) { return quor::containsPointWithScale(point, target); });
}

void LayoutNode::addNormalTouchEventToPic(NodeArg picture, Callback<> onTap) {
    addTapWithin(*picture, std::move(onTap),
                 [target = Ref<Node>(*picture)](Vec2 point) { return quor::containsPoint(point, target); });
}

void LayoutNode::addLayoutNodeEventListener() {
    if (!nodeEventListener) nodeEventListener = addTouchListener({.whenHidden = true});
}

void LayoutNode::showMask(double duration, int opacity, Vec2 position) {
    // A panel whose steps each ask for the mask still dims the screen once.
    if (!LayoutNodeMask) LayoutNodeMask = add<ColorLayer>({.z = -1, .name = "mask"});
    LayoutNodeMask->setPosition(position - Vec2{quor::winFixX(), 0});
    fadeMask(duration, opacity);
}

void LayoutNode::showMaskWithAnchor(double duration, int opacity, Vec2 position, std::optional<Vec2> anchor) {
    showMask(duration, opacity, position);
    if (!anchor) return;
    LayoutNodeMask->setPlacedByCorner(false);
    LayoutNodeMask->setAnchor(*anchor);
}

void LayoutNode::showBiggerMask(double duration, int opacity) {
    constexpr double kMargin = 250;
    showMask(duration, opacity);
    // A screen of 960 x 640 gets a mask of 1460 x 1140 that reaches 250 past each side.
    LayoutNodeMask->setSize({quor::winSize().width + 2 * kMargin, quor::winSize().height + 2 * kMargin});
    LayoutNodeMask->setPosition(-kMargin, -kMargin);
}

void LayoutNode::fadeMask(double duration, int opacity) {
    if (!LayoutNodeMask) return;
    // An earlier fade would go on changing the opacity. The new one starts from wherever that one
    // got to.
    LayoutNodeMask->stopAllActions();
    LayoutNodeMask->run(act::fadeTo(duration, opacity));
}

void LayoutNode::hideMask(double duration) {
    fadeMask(duration, 0);
}

double LayoutNode::runTimeLine(int from, int to, bool loop, double speed) {
    currentTimeLine = node->play(from, to, loop, speed);
    // From 0 to 90 at speed 1.5 is 1 second. `speed` must not be 0.
    return frameSeconds(to - from) / speed;
}

void LayoutNode::runTimeLine(int frame) {
    currentTimeLine.reset();
    node->showFrame(frame);
}

void LayoutNode::pauseTimeLine() {
    if (currentTimeLine) currentTimeLine->pause();
}

LayoutNode::SplitPath LayoutNode::splitPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    // Only the first slash splits: "list/title/icon" gives "list" and "title/icon". The parts are
    // views into `path`.
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

Ref<Node> LayoutNode::lookUp(std::string_view path) const {
    const auto [start, rest] = splitPath(path);
    const Ref<Node> found = node->findDescendant(start);
    return found && !rest.empty() ? found->findChild(rest) : found;
}

Callback<> LayoutNode::whileOpen(Callback<> handler) {
    return call([this, handler] {
        // Tested at each call, not when binding, so it also silences handlers bound long before
        // the panel closes.
        if (!isHiding) handler();
    });
}

Ref<Node> LayoutNode::bindClick(std::string_view path, Callback<> handler) {
    Ref<Node> target = control(path);
    if (const auto widget = target.as<Control>()) {
        widget->setTouchEnabled(true);
        quor::addBtnClickEvent(widget, whileOpen(std::move(handler)));
    } else {
        target->addTapListener(whileOpen(call([handler] {
            quor::playClickSound();
            handler();
        })));
    }
    return target;
}

Ref<Node> LayoutNode::bindRelease(std::string_view path, Callback<> handler) {
    const auto widget = control<Control>(path);
    widget->setTouchEnabled(true);
    addTouchEvent(widget, whileOpen(std::move(handler)));
    return widget;
}

void LayoutNode::bindBack(Callback<> handler) {
    // `once` is off so that a handler that leaves the panel open hears the key again.
    quor::addKeyboardEvent(this, whileOpen(std::move(handler)), {.once = false});
}

void LayoutNode::bindTapAnywhere(Callback<> handler) {
    // Qualified, so a panel that overrides the method to let touches through still gets the
    // listener that the next line needs. A second call replaces the handler.
    LayoutNode::addLayoutNodeEventListener();
    nodeEventListener->ended = call([tapped = whileOpen(std::move(handler))] { tapped(); });
}

}
