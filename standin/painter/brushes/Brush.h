#pragma once

#include "painter/draw/Lettering.h"
#include "painter/recipe/Line.h"
#include "painter/recipe/Style.h"

#include <span>

namespace standin::paint {

/// Pixels per design unit of sharp art, and of art that is soft anyway.
inline constexpr double kSharp = 2, kSoft = 1;

/// What a brush is asked to paint.
struct Order {
    const Line& line;
    const Style& style;
    /// How far a moving brush has come, from 0 to 1.
    double phase = 0.4;
};

struct Brush {
    enum class Life { Still, Loop, Once };

    std::string_view name;
    void (*paint)(Canvas&, const Order&);
    /// The size when the line gives none; a lone number scales it to that height.
    Extent usualSize;
    /// The words and settings that it understands, separated by blanks.
    std::string_view vocabulary = {};
    /// Replaces `usualSize` where the size depends on the text or on the machine.
    Extent (*measure)(const Order&) = nullptr;
    Life life = Life::Still;
    double density = kSharp;

    Extent sizeFor(const Order& order) const;
    Image picture(const Order& order, Extent size) const;
};

const Brush* findBrush(std::string_view name);
std::vector<std::string> brushNames();

std::span<const Brush> plateBrushes();
std::span<const Brush> emblemBrushes();
std::span<const Brush> effectBrushes();
std::span<const Brush> machineBrushes();

/// The finish that a line asks for with `plain` or `outlined`; carved by default.
Letters lettersOf(const Line& line);

}
