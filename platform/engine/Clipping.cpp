/*
 * Confines a node's children to a rectangle, which `clipArea` reports, or to a stencil's shape,
 * which is pushed as a clip round the drawing of the content.
 */
#include "engine/Clipping.h"

namespace platform {

std::optional<Rect> ClipRect::clipArea() const {
    return clipping_ ? std::optional(area_) : std::nullopt;
}

NodeInfo ClipRect::describe() const {
    return {"clip"};
}

ClipStencil::ClipStencil(Owned<Node> stencil, StencilRule rule) : rule_(rule) {
    setStencil(stencil);
}

void ClipStencil::setStencil(NodeArg stencil) {
    // Setting the same stencil again must not detach it.
    if (stencil_ && stencil_ != &*stencil) stencil_->removeFromParent();
    stencil_ = *stencil;
    addPart(stencil);
}

NodeInfo ClipStencil::describe() const {
    return {"clip"};
}

void ClipStencil::drawContent(Canvas& canvas, const Pen& pen) const {
    if (stencil_) canvas.pushClip(pen, *stencil_, rule_);
    Node::drawContent(canvas, pen);
    if (stencil_) canvas.popClip();
}

}
