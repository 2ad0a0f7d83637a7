#pragma once

#include "engine/Picture.h"
#include "engine/widgets/Control.h"

namespace platform {

/// A box with an optional background that can clip its children; anchored at its lower-left corner.
/// Touch is off at first. Switched on, it keeps touches from what lies beneath.
class Panel : public Control {
public:
    explicit Panel(Size size = {});

    void setFill(Color fill) { fill_ = fill; }
    /// Stretched over the box.
    void setBackground(std::string_view picture, Insets insets = {});
    void setClipping(bool clipping) { clipping_ = clipping; }

    std::optional<Rect> clipArea() const override;
    NodeInfo describe() const override;

protected:
    void drawContent(Canvas& canvas, const Pen& pen) const override;

private:
    Color fill_{0, 0, 0, 0};
    Picture background_;
    Insets insets_;
    bool clipping_ = false;
};

}
