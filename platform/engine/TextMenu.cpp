/*
 * Makes text items that swell while pressed, and a menu that sets its children in a centred row or
 * column. An item's listener, enabled only while there is a callback, follows the touch: sliding
 * off shrinks the item, sliding back swells it again. The callback runs only if the touch ends
 * while the item is pressed.
 */
#include "engine/TextMenu.h"

#include "engine/Actions.h"

namespace platform {
namespace {

constexpr double kPressedScale = 1.2;
constexpr double kPressTime = 0.1;
constexpr int kPressTag = -2;

/// Lays the nodes end to end along a unit vector, centred on the origin.
void lineUp(const std::vector<Ref<Node>>& items, Vec2 direction, double padding) {
    const auto extent = [&](const Ref<Node>& item) {
        return direction.x != 0 ? item->boundingBox().width : item->boundingBox().height;
    };
    // Starts one padding short, as n items have n - 1 gaps: widths 10 and 20 with padding 5 give
    // 35, and centres at -12.5 and 7.5.
    double total = -padding;
    for (const Ref<Node>& item : items)
        total += extent(item) + padding;
    double edge = -total / 2;
    for (const Ref<Node>& item : items) {
        item->setPosition(direction * (edge + extent(item) / 2));
        edge += extent(item) + padding;
    }
}

}

MenuItem::MenuItem(std::string_view text, Callback<> onTap, Font font)
    : Label(text, std::move(font)), onTap_(std::move(onTap)) {}

void MenuItem::init() {
    listener_ = addTouchListener({
        .began = call([this] {
            setPressed(true);
            return true;
        }),
        .moved = call([this](const Touch& touch) { setPressed(hitTest(touch.location)); }),
        .ended = call([this] {
            // Read before the next call clears it.
            const bool tapped = pressed_;
            setPressed(false);
            if (tapped) onTap_();
        }),
        .cancelled = call([this] { setPressed(false); }),
        .insideOnly = true,
        .isButton = true,
        .enabled = static_cast<bool>(onTap_),
    });
}

void MenuItem::setOnTap(Callback<> onTap) {
    onTap_ = std::move(onTap);
    // Before `init` there is no listener, and `init` looks at the callback itself.
    if (listener_) listener_->enabled = static_cast<bool>(onTap_);
}

void MenuItem::setPressed(bool pressed) {
    if (std::exchange(pressed_, pressed) == pressed) return;
    // While a press action still runs, the scale lies between resting and swollen: storing it
    // would let quick taps leave the item larger.
    if (pressed && !hasAction(kPressTag)) restingScale_ = scale();
    stopActionsByTag(kPressTag);
    run(act::scaleTo(kPressTime, restingScale_ * (pressed ? kPressedScale : 1)), kPressTag);
}

NodeInfo MenuItem::describe() const {
    return {"menu item", text()};
}

Ref<MenuItem> TextMenu::addItem(std::string_view text, Callback<> onTap) {
    return add<MenuItem>(text, std::move(onTap));
}

void TextMenu::alignVertically(double padding) {
    lineUp(children(), {0, -1}, padding);
}

void TextMenu::alignHorizontally(double padding) {
    lineUp(children(), {1, 0}, padding);
}

NodeInfo TextMenu::describe() const {
    return {"menu"};
}

}
