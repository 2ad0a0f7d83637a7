/*
 * Draws a box with a mark over it while selected, and flips the selection when a press ends on it,
 * not when one is cancelled.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/widgets/Drawing.h"

namespace platform {

CheckBox::CheckBox(std::string_view box, std::string_view mark) : box_(Picture::load(box)), mark_(Picture::load(mark)) {
    if (box_) setSize(box_.size());
    setTouchEnabled(true);
}

NodeInfo CheckBox::describe() const {
    const Picture& topmost = selected_ ? mark_ : box_;
    return {.kind = "checkBox", .picture = topmost ? topmost.name() : std::string()};
}

void CheckBox::draw(Canvas& canvas, const Pen& pen) const {
    Pen state = pen;
    state.grey = pen.grey || !isBright();
    drawStretched(canvas, state, box_, size());
    if (selected_) drawCentered(canvas, state, mark_, size().center());
}

void CheckBox::onPress(TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    // Flipped before the handler runs, so `isSelected` already gives the new value there.
    selected_ = !selected_;
    changed_(selected_);
}

}
