/*
 * Paints the plates of the interface, from panels, dialogs and buttons to tags, bubbles and bars,
 * and offers them as a table of brushes. A painter takes its size from the canvas and its colours,
 * words, texts and icons from the order, falling back on the machine's style or a fixed colour.
 * Where the size hangs on the caption, a measuring function works it out from the same order, and
 * its shares of the height have to agree with the margins the painter leaves. The round keys share
 * one routine, which builds on the button's body. No state is kept between calls.
 */
#include "painter/brushes/Brush.h"
#include "painter/brushes/Ornaments.h"

#include <algorithm>
#include <cmath>

namespace standin::paint {
namespace {

// The word "round" wins over a given radius, and both are held to half the shorter side: a radius
// of 30 in a 100 by 40 box gives 20. Painters that want round ends by default pass the whole side
// as the usual radius.
double radiusOf(const Order& order, Box box, double usual) {
    return std::min(order.line.has("round") ? box.least() : order.line.value("radius", usual), box.least() / 2);
}

void paintPanel(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().inset(std::min(2.0, canvas.box().least() * 0.05));
    const double radius = radiusOf(order, box, std::min(14.0, box.least() * 0.25));
    const Ink ink = order.line.ink(order.style.main);
    canvas.rect(box, radius).shadow(2);
    drawVelvet(canvas, box, radius, ink);
    // The gloss is laid over the top 70 at most, so that on a tall panel it stays a highlight near
    // the upper edge.
    drawGloss(canvas, {box.x, box.y, box.w, std::min(box.h, 70.0)}, radius, 0.16);
    // The line's second ink colours the rim, with gold as the fallback. At the default size the
    // shorter side is 116 after the inset, and 0.045 of that, 5.2, is held to 4.
    drawRim(canvas, box, radius, std::clamp(box.least() * 0.045, 1.2, 4.0), order.line.ink(ink::gold, 1));
    drawCaption(canvas, box.inset(box.least() * 0.16), order.line.icon(), order.line.text(), carved(), 48);
}

void paintDialog(Canvas& canvas, const Order& order) {
    constexpr double kRadius = 24;
    const bool titled = !order.line.texts.empty();
    Box box = canvas.box().inset(7);
    // A title lowers the body by 18, so that the ribbon, which starts at 1, stands well over its
    // upper edge at 25.
    if (titled) box = {box.x, box.y + 18, box.w, box.h - 18};
    const Ink ink = order.line.ink(order.style.main);
    canvas.rect(box, kRadius).shadow(5, 0.7);
    drawVelvet(canvas, box, kRadius, ink);
    {
        // The clip takes the shape drawVelvet has just laid. It must end with this block, since
        // the ribbon painted later reaches above the body.
        const auto inside = canvas.clip();
        drawRays(canvas, Box::around(box.at(0.5, 0.42), box.size().most() * 1.1), ink.lighter(0.6).alpha(0.17), 24);
    }
    canvas.rect(box.inset(11), kRadius - 11).innerShadow(14, ink.darker(0.85).alpha(0.6));
    // A dark channel 12 wide between two rims. The radii shrink by the same amount as the insets,
    // which keeps the corners concentric; the bulbs run at 7.8, midway between the outer rim's
    // inner edge at 4 and the inner rim at 11.5.
    canvas.rect(box, kRadius).minus().rect(box.inset(12), kRadius - 12).fill(ink.darker(0.6));
    drawRim(canvas, box, kRadius, 4, order.line.ink(ink::gold, 1));
    drawRim(canvas, box.inset(11.5), kRadius - 11.5, 1.6, order.line.ink(ink::gold, 1));
    // About one bulb to every 26 of the edge, as the edge is roughly twice width plus height: an
    // untitled dialog of the default size gets (446 + 286) / 13, so 56. A body too small for one
    // skips the loop, and with it the division by zero.
    const int bulbs = static_cast<int>((box.w + box.h) / 13);
    for (int i = 0; i < bulbs; ++i)
        drawBulb(canvas, alongEdge(box.inset(7.8), kRadius - 7.8, double(i) / bulbs), 2.1);
    if (!titled) return;
    // The ribbon fits its title between 0.45 of the body's width and that width less 70. On a body
    // narrower than about 127 the second bound would fall below the first, which std::clamp does
    // not allow, hence the max.
    const double width = std::clamp(measureLetters(order.line.text(), 32, carved()).w + 110, box.w * 0.45,
                                    std::max(box.w * 0.45, box.w - 70));
    // On a red body a red ribbon would hardly stand out, so it turns purple when red exceeds both
    // other channels by more than 1.6 times.
    const bool reddish = ink.r > 1.6 * ink.g && ink.r > 1.6 * ink.b;
    drawRibbon(canvas, {box.centre().x - width / 2, 1, width, 60}, reddish ? ink::purple : ink::red, order.line.text());
}

void paintInset(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().inset(1);
    const double radius = radiusOf(order, box, std::min(12.0, box.least() * 0.35));
    // With no second ink the edge is a lighter shade of the first, so a single colour is enough to
    // tint the whole field.
    const Ink ink = order.line.ink(order.style.main), edge = order.line.ink(ink.lighter(0.35), 1);
    canvas.rect(box, radius).fill({{0, ink.darker(0.88).alpha(0.94)}, {1, ink.darker(0.68).alpha(0.94)}});
    canvas.innerShadow(std::min(6.0, box.least() * 0.2)).stroke({{0, edge.darker(0.45)}, {1, edge}}, 1.4);
    drawCaption(canvas, box.inset(box.least() * 0.2), order.line.icon(), order.line.text(), plain(), 24);
}

/// The rimmed, glossy body of a button. Returns the room for its caption.
Box drawButtonBody(Canvas& canvas, const Order& order, Ink ink, double usualRadius) {
    // Margins and strokes are drawn for a button 50 high and grow with it up to 70: a height of
    // 100 still gives a unit of 1.4.
    const double unit = std::min(canvas.box().least(), 70.0) / 50;
    // The body sits 0.8 units above the middle, leaving 1.7 units over it and 3.3 under it for the
    // shadow. The face lies 2.6 units in, just under the inner edge of the 2.8 unit rim, so no gap
    // shows between them.
    const Box box = canvas.box().inset(2 * unit, 2.5 * unit).moved(0, -0.8 * unit), face = box.inset(2.6 * unit);
    const double radius = radiusOf(order, box, usualRadius);
    canvas.rect(box, radius).shadow(2 * unit, 0.7).fill(candy(ink));
    {
        const auto inside = canvas.clip();
        // The glow is centred on the face's lower edge, and the clip cuts off the half that would
        // fall outside.
        canvas.light(face.band(0.55, 1.45), ink.lighter(0.55).alpha(0.8));
    }
    canvas.rect(face, radius - 2.6 * unit).innerShadow(3 * unit, ink.darker(0.6).alpha(0.7));
    drawGloss(canvas, face, std::min(radius, face.least() / 2));
    drawRim(canvas, box, radius, 2.8 * unit, order.line.ink(ink::gold, 1));
    // Rounder ends push the caption further in: at radius 18 and unit 1 the side margin is 6.48
    // instead of 4.
    return face.inset(std::max(4 * unit, radius * 0.36), face.h * 0.15);
}

void paintButton(Canvas& canvas, const Order& order) {
    const Line& line = order.line;
    const Ink ink = line.ink(ink::green);
    const Box room = drawButtonBody(canvas, order, ink, std::min(canvas.box().least() * 0.36, 24.0));
    const Letters letters = outlined(ink.darker(0.62));
    // A live button is the bare body, yet measureButton still sizes it by its text.
    if (line.has("live")) return;
    // With two texts, the icon and the first share the upper part and the second runs below;
    // further texts are not painted.
    if (line.texts.size() < 2) return drawCaption(canvas, room, line.icon(), line.text(), letters);
    drawCaption(canvas, room.band(-0.08, 0.74), line.icon(), line.text(), letters);
    fitLetters(canvas, line.text(1), room.band(0.72, 1.08), letters);
}

// The line's number is the height. A round button, or one with just an icon, is square. Otherwise
// the width is at least 2.8 heights: at 50, text 100 wide beside an icon needs 100 + 30 + 45 =
// 175, which beats 140. The outline's colour is left empty, as only the width is wanted.
Extent measureButton(const Order& order) {
    const Line& line = order.line;
    const double height = line.number.value_or(50);
    if (line.has("round") || (line.texts.empty() && !line.icons.empty())) return {height, height};
    const double caption =
        measureLetters(line.text(), height * 0.52, outlined({})).w + (line.icons.empty() ? 0 : height * 0.6);
    return {std::ceil(std::max(height * 2.8, caption + height * 0.9)), height};
}

/// A round button that shows strokes, each given in a box of 1 by 1.
void drawKey(Canvas& canvas, const Order& order, Ink ink, const std::vector<std::vector<Point>>& strokes) {
    if (!order.line.has("bare")) drawButtonBody(canvas, order, ink, canvas.box().least());
    // The small upward shift equals the 0.8 units by which drawButtonBody raises the body, as long
    // as the canvas is no larger than 70, so the strokes stay centred on the face. Without a body
    // the strokes are drawn nearly twice as large.
    const Box box =
        canvas.box().square().scaled(order.line.has("bare") ? 0.62 : 0.32).moved(0, -canvas.box().least() * 0.016);
    const Ink face = order.line.has("bare") ? ink.lighter(0.2) : ink::white;
    // All the dark outlines go down before any light stroke, so that where strokes cross, as in
    // the close and plus signs, no outline cuts through the other stroke. Points are copied per
    // pass because they are moved into place, and the second pass needs them in the unit box
    // again.
    for (const auto& [colour, width] : {std::pair{ink.darker(0.65), 0.5}, {face, 0.3}})
        for (auto points : strokes) {
            for (Point& point : points)
                point = box.at(point.x, point.y);
            canvas.polyline(points).stroke(colour, box.w * width);
        }
}

void paintClose(Canvas& canvas, const Order& order) {
    drawKey(canvas, order, order.line.ink(ink::red), {{{0.05, 0.05}, {0.95, 0.95}}, {{0.95, 0.05}, {0.05, 0.95}}});
}

void paintPlus(Canvas& canvas, const Order& order) {
    drawKey(canvas, order, order.line.ink(ink::green), {{{-0.05, 0.5}, {1.05, 0.5}}, {{0.5, -0.05}, {0.5, 1.05}}});
}

void paintMinus(Canvas& canvas, const Order& order) {
    drawKey(canvas, order, order.line.ink(ink::green), {{{-0.05, 0.5}, {1.05, 0.5}}});
}

void paintTick(Canvas& canvas, const Order& order) {
    drawKey(canvas, order, order.line.ink(ink::green), {{{0, 0.55}, {0.35, 0.92}, {1, 0.1}}});
}

void paintArrow(Canvas& canvas, const Order& order) {
    // The chevron points right, and the other directions come from mirroring and then swapping the
    // axes. For "up" the tip (0.82, 0.5) becomes (0.18, 0.5), then (0.5, 0.18), at the top since y
    // runs down. Swapped first, the mirroring would leave the tip at the bottom.
    std::vector<Point> chevron{{0.3, -0.02}, {0.82, 0.5}, {0.3, 1.02}};
    for (Point& point : chevron) {
        if (order.line.has("left") || order.line.has("up")) point.x = 1 - point.x;
        if (order.line.has("up") || order.line.has("down")) std::swap(point.x, point.y);
    }
    drawKey(canvas, order, order.line.ink(order.line.has("bare") ? ink::gold : ink::blue), {chevron});
}

void paintRibbon(Canvas& canvas, const Order& order) {
    drawRibbon(canvas, canvas.box(), order.line.ink(ink::red), order.line.text());
}

Extent measureRibbon(const Order& order) {
    const double height = order.line.number.value_or(56);
    // The 1.8 heights beside the text cover what drawRibbon takes away: up to 0.62 for each tail
    // and 0.2 inside each end of the front, 1.64 in all. At 56 high, text 150 wide gives 250.8,
    // rounded up to 251.
    return {
        std::ceil(std::max(height * 4, measureLetters(order.line.text(), height * 0.56, carved()).w + height * 1.8)),
        height};
}

void paintTag(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().inset(1);
    const Ink ink = order.line.ink(ink::red);
    // The ends are round unless the line gives a radius, and the caption keeps half that radius
    // away from them.
    const double radius = radiusOf(order, box, box.least());
    canvas.rect(box, radius).fill(candy(ink));
    drawGloss(canvas, box, radius, 0.4);
    drawRim(canvas, box, radius, std::max(1.0, box.least() * 0.07), order.line.ink(ink::gold, 1));
    drawCaption(canvas, box.inset(radius * 0.5, box.h * 0.16), order.line.icon(), order.line.text(),
                outlined(ink.darker(0.62)));
}

// Unlike a button, a tag has no least width for its height: 24 high with text 30 wide comes to 30
// + 20.64, rounded up to 51. An icon adds 0.7 heights.
Extent measureTag(const Order& order) {
    const double height = order.line.number.value_or(24);
    const double caption = measureLetters(order.line.text(), height * 0.62, outlined({})).w +
                           (order.line.icons.empty() ? 0 : height * 0.7);
    return {std::ceil(caption + height * 0.86), height};
}

void paintBadge(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().scaled(0.92);
    const Ink ink = order.line.ink(ink::red);
    const double unit = box.least() / 60;
    // The dark stroke is the wider of the two and goes first, so a thin dark line is left around
    // the gold. The enamel comes last and covers what the strokes put inside the star.
    canvas.star(box, 14, 0.82)
        .shadow(2 * unit)
        .stroke(ink::gold.darker(0.7), 3.6 * unit)
        .stroke(metal(ink::gold), 2.4 * unit);
    canvas.fillRadial({{0, ink.lighter(0.35)}, {0.6, ink}, {1, ink.darker(0.35)}}, box).bevel(2 * unit, 0.5);
    drawCaption(canvas, box.scaled(0.64), order.line.icon(), order.line.text(), outlined(ink.darker(0.62)));
}

void paintBubble(Canvas& canvas, const Order& order) {
    constexpr double kTail = 9;
    const Line& line = order.line;
    // The way the tail points, down unless told otherwise. If several directions are given, the
    // first of up, left and right wins.
    const Point way = line.has("up")      ? Point{0, -1}
                      : line.has("left")  ? Point{-1, 0}
                      : line.has("right") ? Point{1, 0}
                                          : Point{0, 1};
    // Half the tail is taken off both ends and the box is then moved away by the other half, so
    // the whole tail's room lies on its own side. Pointing down in 64, the body runs from 2.5 to
    // 52.5.
    const Box box = canvas.box()
                        .inset(2.5 + std::abs(way.x) * kTail / 2, 2.5 + std::abs(way.y) * kTail / 2)
                        .moved(-way.x * kTail / 2, -way.y * kTail / 2);
    const Ink ink = line.ink(order.style.main);
    const double radius = radiusOf(order, box, 12);
    // Where along its side the tail stands, from 0 to 1; a bubble near the screen's edge points off its middle.
    const double along = std::clamp(line.value("tail", 0.5), 0.15, 0.85);
    // The tail is rooted 1 inside the body, which is painted over it and hides the joint; its tip
    // ends up kTail beyond the edge. One part of the way is zero, so swapping the two gives a
    // direction across it.
    const Point root = box.at(way.x != 0 ? 0.5 + way.x / 2 : along, way.y != 0 ? 0.5 + way.y / 2 : along) - way,
                across{way.y * kTail, way.x * kTail};
    canvas.polygon({root + across, root + way * (kTail + 1), root - across})
        .stroke(ink::gold.darker(0.7), 1.5)
        .fill(ink::gold);
    // A pale bubble is shaded only lightly towards its foot, because its text is dark; the others
    // darken by half under white text.
    canvas.rect(box, radius).fill({{0, ink.darker(0.05)}, {1, ink.darker(ink.luma() > 0.7 ? 0.12 : 0.5)}});
    drawRim(canvas, box, radius, 2.4);
    drawCaption(canvas, box.inset(10, std::min(9.0, box.h * 0.2)), line.icon(), line.text(),
                plain(ink.luma() > 0.7 ? Ink::hex(0x4a2208) : ink::white), 18);
}

void paintBar(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const double radius = radiusOf(order, box, box.least());
    canvas.rect(box, radius).fill(candy(order.line.ink(ink::green)));
    const auto inside = canvas.clip();
    // Slanted stripes, starting one height left of the bar so that its left end is covered too. A
    // bar 16 high has one every 19.2. The least step of 7.2 keeps the loop moving even at zero
    // height.
    for (double x = -box.h; x < box.w; x += std::max(box.h, 6.0) * 1.2)
        canvas.polygon({{x, box.h}, {x + box.h * 0.6, 0}, {x + box.h * 1.15, 0}, {x + box.h * 0.55, box.h}})
            .fill(ink::white.alpha(0.13));
    drawGloss(canvas, box, radius);
}

void paintFrame(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().inset(1);
    // Only the rim is painted, so whatever lies inside the frame stays visible.
    drawRim(canvas, box, radiusOf(order, box, 12), order.line.value("width", 4), order.line.ink(ink::gold));
}

void paintRect(Canvas& canvas, const Order& order) {
    const Ink top = order.line.ink(ink::white);
    // The lower ink falls back on the upper one, so a single ink gives a flat fill.
    canvas.rect(canvas.box(), radiusOf(order, canvas.box(), 0)).fill({{0, top}, {1, order.line.ink(top, 1)}});
}

void paintStrip(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const Ink ink = order.line.ink(order.style.main), edge = order.line.ink(ink::gold, 1);
    canvas.rect(box).fill(
        {{0, ink.darker(0.12)}, {0.45, ink.darker(0.42)}, {0.5, ink.darker(0.52)}, {1, ink.darker(0.7)}});
    canvas.light(box.band(-0.6, 0.9), ink.lighter(0.4).alpha(0.3));
    // The trim runs along the top, or along the bottom with "down", half a unit off the edge: from
    // 56.5 to 59.5 in a strip 60 high.
    const Box trim{0, order.line.has("down") ? box.h - 3.5 : 0.5, box.w, 3};
    canvas.rect(trim).shadow(3).stroke(edge.darker(0.7), 1).fill(metal(edge));
}

void paintDivider(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const Ink ink = order.line.ink(ink::gold);
    // The line fades out at both ends of its longer side, so the same brush serves for upright
    // dividers.
    canvas.rect(box).fill({{0, ink.alpha(0)}, {0.25, ink}, {0.5, ink.lighter(0.7)}, {0.75, ink}, {1, ink.alpha(0)}}, {},
                          box.w > box.h ? box.at(1, 0) : box.at(0, 1));
}

// The fields go by position, which is why the blank brush spells out an empty word list and a null
// measure to reach its last two. Rows with an empty size name a measuring function instead; a new
// row needs one or the other.
constexpr Brush kBrushes[] = {
    {"panel", paintPanel, {220, 120}, "round radius"},
    {"dialog", paintDialog, {460, 300}},
    {"inset", paintInset, {160, 34}, "round radius"},
    {"button", paintButton, {}, "round radius live", measureButton},
    {"close", paintClose, {42, 42}, "bare radius"},
    {"plus", paintPlus, {42, 42}, "bare radius"},
    {"minus", paintMinus, {42, 42}, "bare radius"},
    {"tick", paintTick, {42, 42}, "bare radius"},
    {"arrow", paintArrow, {42, 42}, "bare radius left right up down"},
    {"ribbon", paintRibbon, {}, "", measureRibbon},
    {"tag", paintTag, {}, "radius", measureTag},
    {"badge", paintBadge, {64, 64}},
    {"bubble", paintBubble, {190, 64}, "radius left right up down tail"},
    {"bar", paintBar, {220, 16}, "radius percent"},
    {"frame", paintFrame, {120, 120}, "round radius width"},
    {"rect", paintRect, {100, 100}, "round radius"},
    {"strip", paintStrip, {800, 60}, "up down"},
    {"divider", paintDivider, {260, 2}},
    {"blank", [](Canvas&, const Order&) {}, {2, 2}, "", nullptr, Brush::Life::Still, kSoft},
};

}

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const Brush> plateBrushes() {
    return kBrushes;
}

}
