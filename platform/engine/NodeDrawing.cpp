// A node's geometry, looks and drawing.

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kOpaque = 255;
constexpr Vec2 kFarAway{1e12, 1e12};

}

void Node::place(const Placement& placement) {
    position_ = placement.position;
    if (placement.anchor) anchor_ = *placement.anchor;
    if (placement.scale) setScale(*placement.scale);
    if (placement.z) setZOrder(*placement.z);
    if (!placement.name.empty()) name_ = placement.name;
}

void Node::setSize(Size size) {
    if (std::exchange(size_, size) != size) onResize();
}

void Node::setFlip(double angle, double tilt) {
    flipAngle_ = angle;
    flipTilt_ = tilt;
}

Transform Node::toParentTransform() const {
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    const Vec2 at = placedByCorner_ ? position_ + pivot : position_;
    if (rotation_ == 0 && flipAngle_ == 0)
        return {scale_.x, 0, 0, scale_.y, at.x - pivot.x * scale_.x, at.y - pivot.y * scale_.y};

    Transform transform = Transform::of(at, rotation_, scale_.x, scale_.y);
    if (flipAngle_ != 0) {
        const double angle = radians(flipAngle_);
        transform = transform * Transform{std::cos(angle), std::sin(angle) * std::sin(radians(flipTilt_))};
    }
    return transform * Transform::of(-pivot);
}

Transform Node::toWorldTransform() const {
    return parent_ ? parent_->toWorldTransform() * toParentTransform() : toParentTransform();
}

Vec2 Node::toWorld(Vec2 local) const {
    return toWorldTransform().apply(local);
}

Vec2 Node::toLocal(Vec2 world) const {
    const std::optional<Transform> inverse = toWorldTransform().inverse();
    return inverse ? inverse->apply(world) : kFarAway;
}

Vec2 Node::worldPosition() const {
    return parent_ ? parent_->toWorld(position_) : position_;
}

Rect Node::boundingBox() const {
    return toParentTransform().apply(localBox());
}

Rect Node::worldBox() const {
    return toWorldTransform().apply(localBox());
}

bool Node::hitTest(Vec2 world) const {
    return localBox().contains(toLocal(world));
}

bool Node::isClippedAt(Vec2 world) const {
    for (const Node* node = parent_; node; node = node->parent_)
        if (const std::optional<Rect> area = node->clipArea(); area && !area->contains(node->toLocal(world)))
            return true;
    return false;
}

bool Node::isVisibleInTree() const {
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

void Node::setOpacity(int opacity) {
    tint_.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, kOpaque));
}

int Node::displayedOpacity() const {
    return parent_ && parent_->cascadeOpacity_ ? opacity() * parent_->displayedOpacity() / kOpaque : opacity();
}

void Node::render(Canvas& canvas, const Pen& inherited) const {
    if (!visible_) return;
    const Pen pen{inherited.transform * toParentTransform(), modulate(inherited.tint, tint_), blend_, grey_};
    const std::optional<Rect> clip = clipArea();
    if (clip) canvas.pushClip(pen, *clip);
    drawContent(canvas, pen);
    if (clip) canvas.popClip();
}

void Node::drawContent(Canvas& canvas, const Pen& pen) const {
    if (children_.empty()) return draw(canvas, pen);

    Pen passed{pen.transform, cascadeColor_ ? pen.tint : Color::white()};
    passed.tint.a = cascadeOpacity_ ? pen.tint.a : kOpaque;
    auto child = children_.begin();
    for (; child != children_.end() && child->get()->z_ < 0; ++child)
        child->get()->render(canvas, passed);
    draw(canvas, pen);
    for (; child != children_.end(); ++child)
        child->get()->render(canvas, passed);
}

NodeInfo Node::describe() const {
    return {"node"};
}

}
