/*
 * Gives the sandbox's screens their frame: building parts, showing and closing. A button, the back
 * key, a missing scene and the end of the scene all lead to the one callback in done_. Whoever
 * comes first takes it out of the field, so the later ways of closing find nothing left to tell.
 */
#include "sdk/Overlay.h"

#include "core/Runtime.h"
#include "engine/DrawNode.h"
#include "engine/Engine.h"
#include "engine/widgets/Button.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace platform::sdk {

namespace {

constexpr int kCornerSegments = 10;
constexpr double kButtonFontSize = 17;
constexpr double kPressedScale = 0.96;

// Walks the corners counter-clockwise from the upper right, with 11 points on each quarter circle,
// 44 in all. The arcs' centres lie one radius inside the edges: a 380 by 262 plate with radius 16
// has them at 174 and 115 either side of the middle.
std::vector<Vec2> roundedOutline(Size size, double radius) {
    const Vec2 inner = size.center() - Vec2(radius, radius);
    const Vec2 corners[] = {inner, {-inner.x, inner.y}, -inner, {inner.x, -inner.y}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSegments; ++step) {
            const double angle = (corner + double(step) / kCornerSegments) * std::numbers::pi / 2;
            points.push_back(corners[corner] + Vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return points;
}

}

Overlay::Overlay(std::string_view name, Color backdrop, Callback<void(bool)> done)
    : ColorLayer(backdrop), done_(std::move(done)) {
    setName(name);
    addTouchListener();
    const Ref<KeyListener> keys = addKeyListener(call([this](Key key) {
        if (key == Key::Back) close(false);
    }));
    keys->swallows = true;
}

void Overlay::show() {
    const Ref<Node> scene = engine().runningScene();
    // The callback gets its false before show returns, so a caller must be ready for it by then.
    if (!scene) return close(false);
    // A scene may be shifted to centre its content.
    setPosition(scene->toLocal({}));
    scene->addChild(*this, std::numeric_limits<int>::max());
}

void Overlay::close(bool result) {
    // The callback is taken before the removal, because leaving the scene runs onExit, which would
    // otherwise answer false ahead of the real result.
    const auto done = done_.take();
    removeFromParent();
    done(result);
}

void Overlay::onExit() {
    done_.take()(false);
    // A scene that is only covered by another comes back with its children.
    Runtime::current().post(call([this] { removeFromParent(); }));
}

Ref<Node> Overlay::addPlate(Node& parent, Vec2 center, Size size, double radius, Color color) {
    const Ref<DrawNode> plate = parent.add<DrawNode>({.position = center});
    plate->drawPolygon(roundedOutline(size, radius), color);
    return plate;
}

Ref<Label> Overlay::addText(Node& parent, Vec2 center, std::string_view text, double size, Color color) {
    Ref<Label> label = parent.add<Label>({.position = center}, text, Font::system(size));
    label->setColor(color);
    return label;
}

void Overlay::addButton(Node& parent, Vec2 center, Size size, std::string_view name, std::string_view title,
                        Color color, bool result) {
    const Ref<Button> button = parent.add<Button>({.position = center, .name = name});
    button->setFixedSize(size);
    button->title().setFontSize(kButtonFontSize);
    button->title().setText(title);
    // A radius just under half the height makes the pill's round ends and keeps the corner centres
    // from crossing. The negative order puts the plate behind the title.
    addPlate(*button, size.center(), size, size.height * 0.49, color)->setZOrder(-1);
    button->onTouch(call([this, button, result](TouchPhase phase) {
        button->setScale(button->isHighlighted() ? kPressedScale : 1);
        if (phase == TouchPhase::Ended) close(result);
    }));
}

}
