#pragma once

#include "Prelude.h"

#include <algorithm>

namespace casino::tab_strip {

/// Of a widget standing as a tab at the screen's edge, the strip that shows: a part that its inner edge cuts moves
/// whole into it, this far within its edges.
constexpr double kMargin = 1;
/// The least share of its size at which a part moved into the strip still reads; a larger one stays as it was.
constexpr double kSmallest = 0.75;

/// Whether the strip `[from, to]` cuts the part at one of its edges.
inline bool cuts(const Rect& part, double from, double to) {
    return (part.x < from && part.right() > from) != (part.x < to && part.right() > to);
}

/// How far along, in the world, a part that the strip cuts moves to show whole in it.
inline double into(const Rect& part, double from, double to) {
    return part.x < from ? from + kMargin - part.x : to - kMargin - part.right();
}

/// The share of its size at which a part of width `width` fits the strip `[from, to]`, at most its own size.
inline double shrinkToFit(double width, double from, double to) {
    return width > 0 ? std::min((to - from - 2 * kMargin) / width, 1.0) : 1.0;
}

}
