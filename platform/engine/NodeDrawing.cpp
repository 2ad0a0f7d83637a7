// A node's geometry, looks and drawing.

#include "engine/Node.h"

#include "engine/CacheLines.h"
#include "engine/FixedTransforms.h"
#include "engine/NodeExtras.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr int kOpaque = 255;
// What toLocal answers when a transform has no inverse, as with a scale of 0: a point outside any
// ordinary box, so that hitTest fails.
constexpr Vec2 kFarAway{1e12, 1e12};
/// How many children ahead one is asked for, and how much of it: a node, and the first fields of its kind.
constexpr std::size_t kFetchAhead = 4;
constexpr std::size_t kDrawnBytes = 256;

/// `modulate`, which leaves a colour as it is under white, as most nodes are. The colours are compared as one word
/// each rather than channel by channel.
Color tinted(Color inherited, Color own) {
    const auto word = [](Color color) { return std::bit_cast<std::uint32_t>(color); };
    if (word(own) == word(Color::white())) return inherited;
    return word(inherited) == word(Color::white()) ? own : modulate(inherited, own);
}

}

// The position is always taken over; the anchor, scale, z and name keep their old values where the
// placement gives none.
void Node::place(const Placement& placement) {
    position_ = placement.position;
    if (placement.anchor) anchor_ = *placement.anchor;
    if (placement.scale) setScale(*placement.scale);
    if (placement.z) setZOrder(*placement.z);
    if (!placement.name.empty()) name_ = placement.name;
}

void Node::setSize(Size size) {
    // The new size is already stored when onResize runs, and setting an equal size does not call
    // it.
    if (std::exchange(size_, size) != size) onResize();
}

void Node::setFlip(double angle, double tilt) {
    // Clearing a flip that was never set returns here, so that the node gets no Extras for it.
    if (!extras_ && angle == 0 && tilt == 0) return;
    extras().flipAngle = angle;
    extras().flipTilt = tilt;
    // The angle alone decides: the tilt is multiplied by the sine of the angle, so at 0 it has no
    // effect.
    flipped_ = angle != 0;
}

double Node::flipAngle() const {
    return extras_ ? extras_->flipAngle : 0;
}

double Node::flipTilt() const {
    return extras_ ? extras_->flipTilt : 0;
}

// Maps the node's own space to its parent's, with the anchor landing on the position, or on
// position plus pivot when placed by the corner. For size 100 by 50, a centred anchor, position
// (200, 100) and scale 2, the origin lands at 200 - 50 * 2 = 100 and 100 - 25 * 2 = 50.
Transform Node::toParentTransform() const {
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    const Vec2 at = placedByCorner_ ? position_ + pivot : position_;
    if (rotation_ == 0 && !flipped_)
        return {scale_.x, 0, 0, scale_.y, at.x - pivot.x * scale_.x, at.y - pivot.y * scale_.y};

    Transform transform = Transform::of(at, rotation_, scale_.x, scale_.y);
    // setFlip creates the Extras before it sets flipped_, so they exist here. The turn narrows the
    // node about its anchor: 60 degrees halves the width, and past 90 it is mirrored.
    if (flipped_) {
        const double angle = radians(extras_->flipAngle);
        transform = transform * Transform{std::cos(angle), std::sin(angle) * std::sin(radians(extras_->flipTilt))};
    }
    return transform * Transform::of(-pivot);
}

thread_local FixedTransforms* FixedTransforms::current_ = nullptr;

// The newest object becomes the thread's current one and remembers the one before, which the
// destructor puts back. Nested ones must therefore end in reverse order.
FixedTransforms::FixedTransforms() : outer_(std::exchange(current_, this)) {}

FixedTransforms::~FixedTransforms() {
    current_ = outer_;
}

const Transform* FixedTransforms::world(const Node* node) const {
    const auto known = world_.find(node);
    return known != world_.end() ? &known->second : nullptr;
}

// Two kinds of nothing: a null pointer means the inverse has not been worked out yet, an empty
// optional that the node is known to have none.
const std::optional<Transform>* FixedTransforms::inverse(const Node* node) const {
    const auto known = inverse_.find(node);
    return known != inverse_.end() ? &known->second : nullptr;
}

// Climbs to the root, multiplying each parent's transform in from the left. Under a current
// FixedTransforms the results are kept for the ancestors too, and a kept one is returned without
// looking at the node again, so nodes must not move meanwhile.
Transform Node::toWorldTransform() const {
    FixedTransforms* fixed = FixedTransforms::current();
    if (const Transform* known = fixed ? fixed->world(this) : nullptr) return *known;
    const Transform world = parent_ ? parent_->toWorldTransform() * toParentTransform() : toParentTransform();
    return fixed ? fixed->keepWorld(this, world) : world;
}

Vec2 Node::toWorld(Vec2 local) const {
    return toWorldTransform().apply(local);
}

Vec2 Node::toLocal(Vec2 world) const {
    FixedTransforms* fixed = FixedTransforms::current();
    if (const std::optional<Transform>* known = fixed ? fixed->inverse(this) : nullptr)
        return *known ? (*known)->apply(world) : kFarAway;
    const std::optional<Transform> inverse = toWorldTransform().inverse();
    if (fixed) fixed->keepInverse(this, inverse);
    return inverse ? inverse->apply(world) : kFarAway;
}

Vec2 Node::worldPosition() const {
    // The position is in the parent's space, so the node's own scale and rotation play no part.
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
    // Starts at the parent: the node's own clip area is not asked.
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
    // Goes up only as long as each parent cascades its opacity. The division rounds down: 128
    // under a parent shown at 128 gives 128 * 128 / 255 = 64.
    return parent_ && parent_->cascadeOpacity_ ? opacity() * parent_->displayedOpacity() / kOpaque : opacity();
}

// Inline in the loop over a node's children too, which comes here for each of them.
[[gnu::always_inline]] void Node::render(Canvas& canvas, const Pen& inherited) const {
    if (!visible_) return;
    const Transform& outer = inherited.transform;
    // Every node of a frame comes this way, most of them upright under upright parents: then the product with
    // `toParentTransform` is formed without the terms that are zero.
    Transform transform;
    if (rotation_ == 0 && !flipped_ && outer.isUpright()) {
        const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
        const Vec2 at = placedByCorner_ ? position_ + pivot : position_;
        const double tx = at.x - pivot.x * scale_.x, ty = at.y - pivot.y * scale_.y;
        transform = {outer.a * scale_.x, 0, 0, outer.d * scale_.y, outer.a * tx + outer.tx, outer.d * ty + outer.ty};
    } else {
        transform = outer * toParentTransform();
    }
    const Pen pen{transform, tinted(inherited.tint, tint_), blend_, grey_};
    // A childless node with drawsOnlyItself_ skips clipArea and drawContent, so a kind that relies
    // on either must not set the flag.
    if (drawsOnlyItself_ && children_.empty()) return draw(canvas, pen);
    const std::optional<Rect> clip = clipArea();
    if (clip) canvas.pushClip(pen, *clip);
    drawContent(canvas, pen);
    if (clip) canvas.popClip();
}

// The children are drawn in turn but lie apart in memory, so each is asked for a few children ahead.
void Node::drawContent(Canvas& canvas, const Pen& pen) const {
    if (children_.empty()) return draw(canvas, pen);

    Pen passed{pen.transform, cascadeColor_ ? pen.tint : Color::white()};
    // Colour and opacity cascade separately, so alpha is set after the colour is chosen, whichever
    // it was. Blend and grey are not handed down; render takes them from each node.
    passed.tint.a = cascadeOpacity_ ? pen.tint.a : kOpaque;
    const std::size_t count = children_.size();
    const auto renderChild = [&](std::size_t index) __attribute__((always_inline)) {
        if (index + kFetchAhead < count) fetchAhead(children_[index + kFetchAhead].get(), kDrawnBytes);
        children_[index].get()->render(canvas, passed);
    };
    std::size_t index = 0;
    // Relies on the children being sorted by z: the first one not below 0 ends the part behind the
    // node. With z of -2, -1, 0 and 3, two are drawn, then the node, then the other two.
    for (; index < count && children_[index].get()->z_ < 0; ++index)
        renderChild(index);
    draw(canvas, pen);
    for (; index < count; ++index)
        renderChild(index);
}

NodeInfo Node::describe() const {
    return {"node"};
}

}
