#include "engine/Sprite.h"

namespace platform {

Sprite::Sprite() {
    setAnchor(anchors::center);
    drawsOnlyItself_ = true;
}

Sprite::Sprite(std::string_view picture) : Sprite(Picture::load(picture)) {}

Sprite::Sprite(Picture picture) : Sprite() {
    setPicture(std::move(picture));
}

void Sprite::setPicture(std::string_view picture) {
    setPicture(Picture::load(picture));
}

void Sprite::setPicture(Picture picture) {
    picture_ = std::move(picture);
    if (!fixedSize_) setSize(picture_.size());
}

void Sprite::setFixedSize(Size size) {
    fixedSize_ = true;
    setSize(size);
}

NodeInfo Sprite::describe() const {
    return {.kind = "sprite", .picture = picture_.name()};
}

// The plain picture, as nearly every sprite draws, goes straight on; the rest is left to a call of its own, so that
// the plain one's call sets up no more than it needs.
void Sprite::draw(Canvas& canvas, const Pen& pen) const {
    const auto drawOtherwise = [this](Canvas & canvas, const Pen& pen) __attribute__((noinline)) {
        if (!flippedX_ && !flippedY_ && !pen.grey) return canvas.drawNineSlice(pen, picture_, localBox(), insets_);
        Pen own = pen;
        if (pen.grey) own.tint = Color::white(); // a grey picture shows neither tint nor opacity
        const Vec2 corner{flippedX_ ? width() : 0, flippedY_ ? height() : 0};
        own.transform = pen.transform * Transform::of(corner, 0, flippedX_ ? -1 : 1, flippedY_ ? -1 : 1);
        canvas.drawNineSlice(own, picture_, localBox(), insets_);
    };
    if (flippedX_ || flippedY_ || bordered_ || pen.grey) return drawOtherwise(canvas, pen);
    canvas.drawPicture(pen, picture_, localBox());
}

}
