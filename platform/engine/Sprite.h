#pragma once

#include "engine/Node.h"
#include "engine/Picture.h"

namespace platform {

/// Shows a picture, stretched over the node's size; anchored at its centre.
class Sprite : public Node {
public:
    Sprite();
    /// A path, or "#" and the name of a sheet's frame. A missing picture is reported and leaves the sprite empty.
    explicit Sprite(std::string_view picture);
    explicit Sprite(Picture picture);

    /// The sprite takes the size of the new picture, unless its size is fixed.
    void setPicture(std::string_view picture);
    void setPicture(Picture picture);
    const Picture& picture() const { return picture_; }

    /// Sets a size that later pictures leave alone.
    void setFixedSize(Size size);
    /// Borders that keep their size when the picture is stretched.
    void setInsets(Insets insets) { insets_ = insets; }
    /// Mirror the picture within the box; children are not affected.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;

private:
    Picture picture_;
    Insets insets_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool fixedSize_ = false;
};

}
