/*
 * Paints the small ornaments that larger pictures are put together from, such as rims, highlights,
 * bulbs, coins and ribbons. The painting functions lay a shape on the canvas and then shade,
 * stroke and fill it, while the caption only shares its box out between icon and letters. Nothing
 * is kept between calls but the canvas itself, and later paint covers earlier paint, so the order
 * of the steps is part of the look. The last function paints nothing: it works out points along a
 * rounded edge, where callers set their bulbs.
 */
#include "painter/brushes/Ornaments.h"

#include <cmath>

namespace standin::paint {

void drawRim(Canvas& canvas, Box box, double radius, double width, Ink ink) {
    const Ramp sheen{{0, ink.lighter(0.6)},   {0.18, ink}, {0.34, ink.darker(0.25)},
                     {0.5, ink.lighter(0.5)}, {0.66, ink}, {0.84, ink.darker(0.3)},
                     {1, ink.lighter(0.2)}};
    // Callers may pass a whole side as the radius to ask for round ends: in a 100 by 40 box a
    // radius of 40 becomes 20 here.
    radius = std::min(radius, box.least() / 2);
    canvas.rect(box, radius).minus().rect(box.inset(width), radius - width);
    canvas.stroke(ink.darker(0.75), std::min(1.6, width * 0.5)).fill(sheen, box.at(0.3, 0), box.at(0.7, 1));
    // A rim thinner than 2 is left with the sheen alone for its relief.
    if (width >= 2) canvas.bevel(width * 0.4);
}

void drawGloss(Canvas& canvas, Box box, double radius, double opacity) {
    const double margin = box.least() * 0.05;
    // The rounder the corners, the further the highlight draws in at the sides: in a 100 by 50 box
    // with radius 20 it starts 2.5 + 3.6 = 6.1 from either side, but 2.5 from the top.
    canvas.rect(box.band(0, 0.52).inset(margin + radius * 0.18, margin), radius * 0.85);
    canvas.fill({{0, ink::white.alpha(opacity)}, {1, ink::white.alpha(opacity * 0.12)}});
}

// The rounded rectangle laid here is still the canvas's current shape on return, and paintDialog
// clips to it; another shape laid last would change that clip.
void drawVelvet(Canvas& canvas, Box box, double radius, Ink ink) {
    canvas.rect(box, radius)
        .fillRadial({{0, ink.lighter(0.06)}, {0.5, ink.darker(0.3)}, {1, ink.darker(0.64)}},
                    Box::around(box.at(0.5, 0.35), box.size() * 1.6));
}

void drawRays(Canvas& canvas, Box reach, Ink ink, int count, double turn) {
    for (int i = 0; i < count; ++i) {
        // Angles are shares of a full turn. Wide and narrow rays take turns: with 16 of them an
        // even one spans 0.54 / 16 of the turn and an odd one 0.32 / 16, so an odd count would put
        // two wide ones side by side.
        const double middle = turn + double(i) / count, half = (i % 2 ? 0.16 : 0.27) / count;
        canvas.wedge(reach.centre(), reach.size().most() / 2, middle - half, middle + half);
        canvas.fillRadial({{0, ink}, {0.45, ink.richer(0.8).alpha(0.6)}, {1, ink.richer(2).alpha(0)}}, reach);
    }
}

void drawTwinkle(Canvas& canvas, Point centre, double radius, Ink ink) {
    canvas.light(Box::around(centre, radius * 1.5), ink.alpha(0.8));
    canvas.star(Box::around(centre, radius * 2), 4, 0.16).fill(ink.lighter(0.8));
}

void drawBulb(Canvas& canvas, Point centre, double radius, Ink ink) {
    canvas.light(Box::around(centre, radius * 6), ink.lighter(0.3).alpha(0.75));
    canvas.circle(centre, radius).stroke(ink.darker(0.5).alpha(0.7), radius * 0.4);
    canvas.fillRadial({{0.35, ink::white}, {1, ink.lighter(0.4)}}, Box::around(centre, radius * 2));
}

void drawGem(Canvas& canvas, Point centre, double radius, Ink ink) {
    const Box box = Box::around(centre, radius * 2), stone = box.scaled(0.68);
    canvas.star(box, 4, 0.72)
        .shadow(radius * 0.25)
        .stroke(ink::gold.darker(0.7), 1.2)
        .fill(metal(ink::gold))
        .bevel(radius * 0.15);
    const Point tips[] = {stone.at(0.5, 0), stone.at(1, 0.5), stone.at(0.5, 1), stone.at(0, 0.5)};
    // The facets go clockwise from the upper right, in step with the tips. The upper left is the
    // lightest and the lower right the darkest, as if lit from the upper left.
    const Ink facets[] = {ink.lighter(0.25), ink.darker(0.45), ink.darker(0.1), ink.lighter(0.65)};
    for (int i = 0; i < 4; ++i)
        canvas.polygon({centre, tips[i], tips[(i + 1) % 4]}).fill(facets[i]);
    canvas.star(stone.scaled(0.45), 2, 1).fill(ink.lighter(0.2));
}

// The full side as radius makes a square box a circle and a longer one a pill. The body glows from
// below its middle, so that the paler oval above reads as a reflection.
void drawOrb(Canvas& canvas, Box box, Ink ink, Ink rim) {
    const double side = box.least(), width = std::max(1.5, side * 0.065);
    canvas.rect(box, side).shadow(side * 0.04);
    canvas.fillRadial({{0, ink.lighter(0.45)}, {0.45, ink}, {1, ink.darker(0.6)}},
                      Box::around(box.at(0.5, 0.68), box.size() * 1.35));
    canvas.oval(box.band(0.09, 0.48).strip(0.19, 0.81))
        .fill({{0, ink::white.alpha(0.65)}, {1, ink::white.alpha(0.02)}});
    drawRim(canvas, box, side, width, rim);
}

void drawCoin(Canvas& canvas, Box box, Ink ink, const std::string& mark) {
    const double side = box.size().most();
    // A coin seen edge-on has no face to paint, and the scaling below would squeeze the mark to
    // nothing, which cairo treats as an invalid matrix.
    if (box.least() <= 0) return;
    // The further the coin is turned, the more of its edge shows: a box of 50 by 100 moves the
    // edge 5 sideways and 3.5 down, a square one of 100 just 3.5 down.
    const Point thickness{(1 - box.w / side) * side * 0.1, side * (0.035 + (1 - box.h / side) * 0.14)};
    canvas.oval(box.moved(thickness.x, thickness.y)).stroke(ink.darker(0.5), side * 0.022);
    canvas.fill({{0, ink.darker(0.3)}, {0.3, ink.lighter(0.45)}, {0.6, ink.darker(0.08)}, {1, ink.darker(0.36)}},
                box.at(0, 0), box.at(1, 0));
    canvas.oval(box).stroke(ink.darker(0.32), side * 0.02).fill(metal(ink), box.at(0.2, 0), box.at(0.8, 1));
    canvas.oval(box.scaled(0.76))
        .fill({{0, ink.darker(0.16)}, {1, ink.lighter(0.3)}})
        .stroke({{0, ink.darker(0.45)}, {1, ink.lighter(0.8)}}, side * 0.03);
    // The origin goes to the coin's centre before the scaling, so that the mark is squeezed about
    // the middle along with the face: to half its width in a 50 by 100 box.
    const auto tilted = canvas.shift(box.centre());
    cairo_scale(canvas.cairo(), box.w / side, box.h / side);
    fitLetters(canvas, mark, Box::around({}, side * 0.56), outlined(ink.darker(0.38), ink.lighter(0.65)));
}

void drawRibbon(Canvas& canvas, Box box, Ink ink, const std::string& text) {
    const double tail = std::min(box.h * 0.62, box.w * 0.12);
    const Box front = box.band(0.04, 0.8).inset(tail, 0), back = box.band(0.26, 0.95).inset(1, 0);
    for (const double side : {0.0, 1.0}) {
        const Point inward{side ? -tail : tail, 0};
        // A swallowtail, notched by half a tail. It reaches 1.6 tails inward while the front
        // begins one tail in, so the front, painted later, hides its inner end.
        canvas.polygon({back.at(side, 0), back.at(side, 0) + inward * 1.6, back.at(side, 1) + inward * 1.6,
                        back.at(side, 1), back.at(side, 0.5) + inward * 0.5});
        canvas.fill({{0, ink.darker(0.15)}, {1, ink.darker(0.5)}}).stroke(metal(ink::gold), box.h * 0.035);
        // The dark fold joins the front's lower corner to the tail behind it.
        canvas.polygon({front.at(side, 1), front.at(side, 1) + inward * 0.6, back.at(side, 1) + inward * 1.6})
            .fill(ink.darker(0.75));
    }
    canvas.rect(front, box.h * 0.08).shadow(box.h * 0.07).fill(candy(ink));
    drawGloss(canvas, front, box.h * 0.05, 0.25);
    drawRim(canvas, front, box.h * 0.08, std::max(1.2, box.h * 0.05));
    fitLetters(canvas, text, front.inset(box.h * 0.2, box.h * 0.06),
               {Letters::Finish::Carved, ink::gold.lighter(0.3), ink.darker(0.7)});
}

void drawCaption(Canvas& canvas, Box box, const std::string& emoji, const std::string& text, const Letters& letters,
                 double largest) {
    // Text is tested first, so an empty text leads to drawIcon even when the emoji is empty too.
    // An icon by itself may stand a little over the box.
    if (text.empty()) return drawIcon(canvas, emoji, box.inset(-box.least() * 0.08));
    if (emoji.empty()) return fitLetters(canvas, text, box, letters, largest);
    // In a box too narrow for a row, the icon goes above the text, and their bands overlap
    // slightly.
    if (box.w < box.h * 1.5) {
        drawIcon(canvas, emoji, box.band(-0.08, 0.72));
        return fitLetters(canvas, text, box.band(0.66, 1.04), letters, largest);
    }
    const double side = box.h * 1.1;
    // The text gets no more than its measured width, so that icon and text are centred as a pair.
    // In a box of 200 by 40 with text 90 wide, the icon's side is 44 and the pair starts at 100 -
    // 67 = 33.
    const double width = std::min(box.w - side, measureLetters(text, std::min(largest, box.h), letters).w);
    const double left = box.centre().x - (width + side) / 2;
    drawIcon(canvas, emoji, Box::around({left + side / 2, box.centre().y}, side));
    fitLetters(canvas, text, {left + side, box.y, width, box.h}, letters, largest);
}

Point alongEdge(Box box, double radius, double share) {
    // The radius is divided by below, so it stays above zero; the inner max keeps the clamp's
    // bounds in order for a tiny box.
    radius = std::clamp(radius, 0.001, std::max(0.001, box.least() / 2));
    const Box centres = box.inset(radius);
    const Point corners[] = {centres.at(0, 0), centres.at(1, 0), centres.at(1, 1), centres.at(0, 1)};
    const double bend = radius * kTurn / 4;
    // The whole way round is four straight parts and four bends. Shares wrap, so 1.25 counts as
    // 0.25 and -0.25 as 0.75. In a 100 by 60 box with radius 10 it is 302.8 long, and a share of
    // 0.25 lands 75.7 along the top, at (85.7, 0).
    double left = (share - std::floor(share)) * (2 * (centres.w + centres.h) + 4 * bend);
    for (int side = 0;; ++side) {
        const Point from = corners[side], to = corners[(side + 1) % 4];
        const double straight = side % 2 ? centres.h : centres.w;
        // A side is its straight part followed by the bend at its end. The last side takes
        // whatever is left, so that rounding can't carry the walk past the fourth corner.
        if (left <= straight + bend || side == 3) {
            const double angle = side * kTurn / 4 + std::max(0.0, left - straight) / radius;
            const Point base = left < straight ? from + (to - from) * (left / straight) : to;
            return base + Point{std::sin(angle), -std::cos(angle)} * radius;
        }
        left -= straight + bend;
    }
}

}
