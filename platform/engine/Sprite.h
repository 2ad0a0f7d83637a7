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
    void setInsets(Insets insets) {
        insets_ = insets;
        bordered_ = insets != Insets{};
    }
    /// Mirror the picture within the box; children are not affected.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    NodeInfo describe() const override;
    /// A sprite never clips, and draws its children as every node does: so that one without children is drawn by its
    /// `draw` alone, which kinds of sprite may override.
    std::optional<Rect> clipArea() const final { return std::nullopt; }

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
    void drawContent(Canvas& canvas, const Pen& pen) const final { Node::drawContent(canvas, pen); }

private:
    Picture picture_;
    Insets insets_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    /// Kept beside the flips, as every sprite drawn asks for all three.
    bool bordered_ = false;
    bool fixedSize_ = false;
};

}
