/*
 * Draws a fill, a stretched picture over it and then the content of `Control`, and offers its box
 * as the clip area while clipping is on.
 */
#include "engine/widgets/Panel.h"

#include "engine/widgets/Drawing.h"

namespace platform {

Panel::Panel(Size size) {
    setAnchor(anchors::bottomLeft);
    setSize(size);
}

void Panel::setBackground(std::string_view picture, Insets insets) {
    background_ = Picture::load(picture);
    insets_ = insets;
}

// The rectangle is in the panel's own space and is made from the present size, so it needs no
// update after a resize.
std::optional<Rect> Panel::clipArea() const {
    return clipping_ ? std::optional(Rect{0, 0, width(), height()}) : std::nullopt;
}

NodeInfo Panel::describe() const {
    return {.kind = "panel", .picture = background_ ? background_.name() : std::string()};
}

void Panel::drawContent(Canvas& canvas, const Pen& pen) const {
    // The background lies behind even the children with a negative z.
    if (fill_.a > 0) canvas.fillRect(pen.tinted(fill_), {0, 0, width(), height()});
    drawStretched(canvas, pen, background_, size(), insets_);
    Control::drawContent(canvas, pen);
}

}
