#pragma once

#include "engine/Node.h"

namespace platform {

/// A node of the window's size that is placed by its lower-left corner, but scales and turns about its centre.
class Layer : public Node {
public:
    Layer();

    NodeInfo describe() const override;
};

/// A layer filled with the node's colour and opacity.
class ColorLayer : public Layer {
public:
    /// The alpha of `color` becomes the opacity.
    explicit ColorLayer(Color color = {0, 0, 0, 0});
    ColorLayer(Color color, Size size);

    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
};

/// The root of all that is on screen; see `Engine::runScene`.
class SceneNode : public Layer {
public:
    NodeInfo describe() const override;
};

}
