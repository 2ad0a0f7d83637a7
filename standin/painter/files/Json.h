/*
 * Turns numbers, points, sizes and inks into the JSON values that the painters write.
 */
#pragma once

#include "core/Value.h"
#include "painter/draw/Ink.h"
#include "painter/draw/Shapes.h"

#include <cmath>

namespace standin::paint {

inline platform::Value toJson(double number) {
    /* Three decimals are kept: 2.34567 becomes 2.346. */
    return std::round(number * 1000) / 1000;
}
inline platform::Value toJson(Point point) {
    return platform::Value::list({toJson(point.x), toJson(point.y)});
}
inline platform::Value toJson(Extent size) {
    return toJson(Point{size.w, size.h});
}
inline platform::Value toJson(Ink ink) {
    /* Channels from 0 to 1 become whole numbers to 255: 0.5 gives 128. */
    return platform::Value::list(
        {std::lround(ink.r * 255), std::lround(ink.g * 255), std::lround(ink.b * 255), std::lround(ink.a * 255)});
}

}
