#pragma once

#include "engine/Node.h"

namespace platform {

/// Shows its children only inside a rectangle of its own space.
class ClipRect : public Node {
public:
    explicit ClipRect(Rect area = {}) : area_(area) {}

    const Rect& area() const { return area_; }
    void setArea(const Rect& area) { area_ = area; }
    void setClipping(bool clipping) { clipping_ = clipping; }

    std::optional<Rect> clipArea() const override;
    NodeInfo describe() const override;

private:
    Rect area_;
    bool clipping_ = true;
};

/// Shows its children only where a stencil is drawn. The stencil is a subtree in this node's space that is itself
/// unseen; it may move and run actions. Without a stencil nothing is cut.
class ClipStencil : public Node {
public:
    ClipStencil() = default;
    explicit ClipStencil(Owned<Node> stencil, StencilRule rule = {});

    void setStencil(NodeArg stencil);
    Ref<Node> stencil() const { return stencil_; }
    void setAlphaThreshold(double threshold) { rule_.alphaThreshold = threshold; }
    void setInverted(bool inverted) { rule_.inverted = inverted; }

    NodeInfo describe() const override;

protected:
    void drawContent(Canvas& canvas, const Pen& pen) const override;

private:
    Ref<Node> stencil_;
    StencilRule rule_;
};

}
