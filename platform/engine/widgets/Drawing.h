#pragma once

#include "engine/Canvas.h"

namespace platform {

// Both draw nothing for the empty picture.

/// Over a node's whole box.
inline void drawStretched(Canvas& canvas, const Pen& pen, const Picture& picture, Size box, const Insets& insets = {}) {
    if (!picture) return;
    const Rect area{0, 0, box.width, box.height};
    if (insets == Insets{})
        canvas.drawPicture(pen, picture, area);
    else
        canvas.drawNineSlice(pen, picture, area, insets);
}

/// At the picture's own size.
inline void drawCentered(Canvas& canvas, const Pen& pen, const Picture& picture, Vec2 center) {
    if (!picture) return;
    const Size size = picture.size();
    const Vec2 corner = center - size.center();
    canvas.drawPicture(pen, picture, {corner.x, corner.y, size.width, size.height});
}

}
