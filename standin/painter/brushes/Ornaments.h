#pragma once

#include "painter/draw/Lettering.h"

#include <string>

/// The strokes that give all brushes one house style.
namespace standin::paint {

/// A bevelled metal border just inside the box.
void drawRim(Canvas& canvas, Box box, double radius, double width, Ink ink = ink::gold);
/// The wet highlight over the upper half of something rounded.
void drawGloss(Canvas& canvas, Box box, double radius, double opacity = 0.5);
/// A deep, lit surface for things to stand on.
void drawVelvet(Canvas& canvas, Box box, double radius, Ink ink);
void drawRays(Canvas& canvas, Box reach, Ink ink, int count = 16, double turn = 0);
void drawTwinkle(Canvas& canvas, Point centre, double radius, Ink ink = ink::white);
void drawBulb(Canvas& canvas, Point centre, double radius, Ink ink = ink::gold);
void drawGem(Canvas& canvas, Point centre, double radius, Ink ink);
void drawOrb(Canvas& canvas, Box box, Ink ink, Ink rim = ink::gold);
/// A coin; in a box that is not square it is seen at an angle.
void drawCoin(Canvas& canvas, Box box, Ink ink = ink::gold, const std::string& mark = "$");
void drawRibbon(Canvas& canvas, Box box, Ink ink, const std::string& text);
/// An emoji, a text, or the two side by side.
void drawCaption(Canvas& canvas, Box box, const std::string& emoji, const std::string& text, const Letters& letters,
                 double largest = 1000);

/// The point at a share of the way round a rounded rectangle, clockwise from its top-left corner.
Point alongEdge(Box box, double radius, double share);

/// A landscape of the named kind in two colours. Returns false for an unknown kind.
bool drawScene(Canvas& canvas, Box box, const std::string& scene, Ink main, Ink accent);
inline constexpr std::string_view kScenes = "hall hills peaks sea city space desert forest temple";

}
