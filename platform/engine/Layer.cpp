/*
 * Gives new layers the engine's design size, read once at construction, and lets the coloured kind
 * fill its whole box with the pen it is handed.
 */
#include "engine/Layer.h"

#include "engine/Engine.h"

namespace platform {

Layer::Layer() {
    setSize(engine().designSize());
    setAnchor(anchors::center);
    setPlacedByCorner(true);
}

NodeInfo Layer::describe() const {
    return {"layer"};
}

ColorLayer::ColorLayer(Color color) {
    setColor(color);
    // `setColor` leaves the alpha alone, so it is passed on separately.
    setOpacity(color.a);
}

ColorLayer::ColorLayer(Color color, Size size) : ColorLayer(color) {
    setSize(size);
}

NodeInfo ColorLayer::describe() const {
    return {"color"};
}

void ColorLayer::draw(Canvas& canvas, const Pen& pen) const {
    canvas.fillRect(pen, localBox());
}

NodeInfo SceneNode::describe() const {
    return {"scene"};
}

}
