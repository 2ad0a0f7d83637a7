/*
 * Paints lights, sparks, fire and other effects, many of them as single frames of a movement. A
 * frame depends only on the order, above all on its phase, and on dice that are made anew in each
 * call; nothing is carried over from one frame to the next. Looping brushes use the phase through
 * `fraction` or whole turns, so that phase 1 looks like phase 0, while those that run once start
 * and end on their own terms. The table at the end ties each paint function to its name, size,
 * motion and density.
 */
#include "painter/brushes/Brush.h"
#include "painter/brushes/Ornaments.h"
#include "painter/draw/Dice.h"

#include <cmath>

namespace standin::paint {
namespace {

Ink lightOf(const Order& order) {
    return order.line.ink(ink::gold);
}

// Also wraps negative values upwards: -0.25 gives 0.75.
double fraction(double value) {
    return value - std::floor(value);
}

/// Rises from 0 to 1 and falls back as `share` goes from 0 to 1.
double swell(double share) {
    // Clamping makes everything outside 0 to 1 count as an end, where the result is 0 but for
    // rounding.
    return std::sin(std::clamp(share, 0.0, 1.0) * kTurn / 2);
}

// A lone number makes a square of that side; otherwise the effect is as large as a cell of the
// style.
Extent measureCell(const Order& order) {
    return order.line.number ? Extent{*order.line.number, *order.line.number} : order.style.cell;
}

void paintGlow(Canvas& canvas, const Order& order) {
    canvas.light(canvas.box(), lightOf(order));
    canvas.light(canvas.box().scaled(0.5), lightOf(order).lighter(0.8));
}

void paintBurst(Canvas& canvas, const Order& order) {
    canvas.light(canvas.box().scaled(0.9), lightOf(order).alpha(0.7));
    drawRays(canvas, canvas.box(), lightOf(order).lighter(0.2), static_cast<int>(order.line.value("count", 20)));
    canvas.light(canvas.box().scaled(0.4), lightOf(order).lighter(0.85));
}

void paintTwinkle(Canvas& canvas, const Order& order) {
    drawTwinkle(canvas, canvas.box().centre(), canvas.box().least() / 2, order.line.ink(ink::white));
}

void paintSparkle(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const double radius = std::clamp(box.least() * 0.16, 3.0, 18.0);
    // Without a count the area decides: 160 by 160 gives 25,600 / 1100, cut to 23 sparkles.
    const int count = static_cast<int>(order.line.value("count", std::clamp(box.w * box.h / 1100, 10.0, 50.0)));
    Dice dice("sparkle");
    for (int i = 0; i < count; ++i) {
        // Steps of 0.618 spread the heights without clumps: 0, 0.618, 0.236, 0.854 and so on.
        const Point at = box.inset(radius).at(dice.unit(), fraction(i * 0.618));
        // The factor 1.25 takes the share past 1 for the last fifth of each cycle, so a sparkle
        // stays dark for a while before it returns. The steps of 0.37 keep neighbours out of time
        // with each other.
        drawTwinkle(canvas, at, radius * dice.between(0.5, 1) * swell(fraction(order.phase + i * 0.37) * 1.25),
                    lightOf(order));
    }
}

/// A glowing border with two sparks that chase round it.
void paintLights(Canvas& canvas, const Order& order) {
    const Ink ink = lightOf(order);
    const double reach = std::clamp(canvas.box().least() * 0.05, 2.0, 6.0);
    // Drawn inwards by `reach`, which leaves room for the glow outside the border.
    const Box box = canvas.box().inset(reach);
    const double radius = order.line.has("round") ? box.least() / 2 : order.line.value("radius", 8);
    // The corner radii grow and shrink by the same amounts as the rectangles, so the ring keeps
    // its width round the corners.
    canvas.rect(box.inset(-reach * 0.3), radius + reach * 0.3)
        .minus()
        .rect(box.inset(reach * 0.4), radius - reach * 0.4)
        .glow(ink, reach * 0.9);
    canvas.rect(box, radius).stroke(ink.lighter(0.6), reach * 0.36);
    constexpr int kTrail = 26;
    for (const double start : {0.0, 0.5}) {
        // Each spark covers half the edge in one loop and ends where the other began, which closes
        // the loop.
        const double head = start + order.phase / 2;
        // Runs from the tail to the head, so brighter lights cover fainter ones: i = 26 has
        // strength 0, i = 13 has 0.5. The shares reach down to -0.182, so `alongEdge` has to
        // accept values below 0.
        for (int i = kTrail; i > 0; --i) {
            const double strength = 1 - double(i) / kTrail;
            canvas.light(Box::around(alongEdge(box, radius, head - i * 0.007), reach * (1 + 1.6 * strength)),
                         ink.lighter(0.9).alpha(strength));
        }
        drawTwinkle(canvas, alongEdge(box, radius, head), reach * 1.7);
    }
}

// One curve climbs from the foot to a tip that `sway` moves sideways, the other comes back down.
// The origin is shifted to the foot, so heights are negative.
void drawTongue(Canvas& canvas, Point foot, Extent size, double sway, Ink ink) {
    const double half = size.w / 2;
    const auto placed = canvas.begin().shift(foot);
    cairo_move_to(canvas.cairo(), 0, 0);
    cairo_curve_to(canvas.cairo(), -half * 1.9, -size.h * 0.12, -sway - half * 0.3, -size.h * 0.55, sway, -size.h);
    cairo_curve_to(canvas.cairo(), -sway * 0.4 + half * 0.5, -size.h * 0.55, half * 1.9, -size.h * 0.15, 0, 0);
    canvas.fill({{0, ink.alpha(0.25)}, {0.4, ink.alpha(0.85)}, {0.85, ink}, {1, ink.alpha(0.3)}});
}

void paintFlames(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const Ink ink = order.line.ink(ink::orange);
    const double width = std::min(box.w * 0.42, box.h * 0.4);
    // As `width` is at most 0.42 of the box's width, there are at least five tongues; 160 by 160
    // gives a width of 64 and 5.5, cut to 5.
    const int tongues = static_cast<int>(box.w / width * 2.2);
    const Box bed = box.inset(width * 0.6, box.h * 0.03);
    canvas.light(box.band(0.3, 1), ink.alpha(0.6));
    Dice dice("flames");
    // Painted from back to front: dark tongues of full height, then lighter ones of 0.72, then
    // pale cores of 0.42.
    for (const auto& [shade, share] :
         {std::pair{ink.darker(0.2), 1.0}, {ink.lighter(0.15), 0.72}, {ink.lighter(0.7), 0.42}})
        for (int i = 0; i < tongues; ++i) {
            // Both sines below complete whole turns while the phase goes from 0 to 1, so the
            // flames loop without a jump. The random part gives each tongue its own moment.
            const double across = (i + 0.5) / tongues, flicker = (order.phase + dice.unit()) * kTurn;
            const double height = bed.h * share * (0.6 + 0.4 * swell(across)) * (0.82 + 0.18 * std::sin(flicker * 2));
            drawTongue(canvas, bed.at(across, 1), {width * (0.3 + 0.7 * share), height},
                       width * 0.3 * std::sin(flicker), shade);
        }
    for (int i = 0; i < tongues * 2; ++i) {
        // A spark climbs from 0.7 of the bed's height to 0.02. Its radius is 0 at both ages, which
        // hides the jump back to the start.
        const double age = fraction(order.phase + dice.unit());
        canvas.circle(bed.at(dice.unit(), 0.7 - age * 0.68), width * 0.04 * swell(age)).fill(ink.lighter(0.6));
    }
}

void paintBolt(Canvas& canvas, const Order& order) {
    constexpr int kBends = 10;
    const Box box = canvas.box().inset(canvas.box().least() * 0.14);
    const Ink ink = order.line.ink(ink::cyan);
    // Seeded with the phase, unlike the other effects, so each frame gets a zigzag of its own
    // instead of a moving one.
    Dice dice(std::to_string(order.phase));
    for (const double weight : {0.45, 1.0}) {
        std::vector<Point> points;
        for (int i = 0; i <= kBends; ++i) {
            // `swell` is 0 at both ends, which pins the bolt to the middle there and lets it stray
            // most halfway. The absolute value keeps a rounding error below 0 out of the square
            // root.
            const double along = double(i) / kBends,
                         aside = 0.5 + dice.between(-0.5, 0.5) * std::sqrt(std::abs(swell(along)));
            points.push_back(box.w > box.h ? box.at(along, aside) : box.at(aside, along));
        }
        const double width = weight * std::min(box.least() * 0.07, 4.0);
        // The widest and faintest stroke comes first, so that the thin bright one ends up on top.
        canvas.polyline(points)
            .stroke(ink.alpha(0.14), width * 5)
            .stroke(ink.alpha(0.4), width * 2.6)
            .stroke(ink.lighter(0.9), width);
    }
}

/// A shock wave that throws sparks.
void paintRing(Canvas& canvas, const Order& order) {
    // Fast at first, then slower: the scale is 0.2 at phase 0, 0.8 at 0.5 and 1 at the end. The
    // strength set on the next line stays at 1 until phase 0.5 and then drops to 0.
    const double spread = 1 - std::pow(1 - order.phase, 2) * 0.8;
    const Ink ink = lightOf(order).alpha(std::min(1.0, 2 * (1 - order.phase)));
    const Box box = canvas.box().scaled(spread);
    canvas.oval(box).fillRadial(
        {{0.45, ink.alpha(0)}, {0.74, ink.alpha(0.55)}, {0.82, ink.lighter(0.8)}, {1, ink.alpha(0)}}, box);
    canvas.light(box, ink.lighter(0.7).alpha(std::max(0.0, 1 - order.phase * 2)));
    Dice dice("ring");
    for (int i = 0; i < 12; ++i) {
        // One spark in each twelfth of the circle, at a random angle within it, so they do not
        // bunch up. Their places are shares of `box`, so they travel outwards with the wave.
        const double angle = (i + dice.unit()) / 12 * kTurn, reach = dice.between(0.25, 0.44);
        drawTwinkle(canvas, box.at(0.5 + std::cos(angle) * reach, 0.5 + std::sin(angle) * reach), box.least() * 0.06,
                    ink);
    }
}

/// A band of light that crosses the box once.
void paintSweep(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const Ink ink = order.line.ink(ink::white);
    const double width = box.least() * 0.6, slant = box.h * 0.35;
    // Starts and ends with the band wholly outside, slanted corners included. For a box of 200 by
    // 100 the band is 60 wide and starts at -113 for phase 0 and at 337 for phase 1.
    const Point from{-width * 1.3 - slant + order.phase * (box.w + 3 * width + 2 * slant), box.h / 2};
    canvas.rect(box, order.line.has("round") ? box.least() : order.line.value("radius", 8));
    canvas.fill({{0, ink.alpha(0)}, {0.5, ink.alpha(0.75)}, {1, ink.alpha(0)}}, from,
                from + Point{width, width * 0.35});
}

void paintFountain(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const double size = std::clamp(box.least() * 0.12, 10.0, 38.0);
    // The coin or icon is painted once and then drawn as a picture for each piece, at the density
    // of the canvas.
    Canvas stamp({size * 1.3, size * 1.3}, canvas.density());
    if (order.line.icons.empty())
        drawCoin(stamp, stamp.box().scaled(0.85), lightOf(order));
    else
        drawIcon(stamp, order.line.icon(), stamp.box());
    Dice dice("fountain");
    for (int i = 0; i < order.line.value("count", 44); ++i) {
        // A piece waits for up to 0.3 of the phase and flies for 0.68, so the last is down by 0.98
        // and the picture is empty at both ends.
        const double age = (order.phase - dice.between(0, 0.3)) / 0.68, drift = fraction(i * 0.618) - 0.5;
        const double climb = dice.between(0.4, 1), tumble = dice.unit() + age * dice.between(1, 2.5);
        // Comes after the rolls, so that each piece uses up the same number of them whether it is
        // shown or not. Skipping earlier would change the paths of the pieces after it from frame
        // to frame.
        if (age <= 0 || age >= 1) continue;
        const auto placed =
            canvas.shift(box.inset(size * 0.7).at(0.5 + drift * std::sqrt(age), 1 - climb * 4 * age * (1 - age)));
        cairo_rotate(canvas.cairo(), drift * age * 8);
        // The width goes between 0.3 and 1.2 of `size` as the piece turns, so it does not vanish
        // when seen edge-on.
        const Extent seen{size * (0.3 + 0.9 * std::abs(std::cos(tumble * kTurn))), size * 1.2};
        canvas.draw(stamp.image(), Box::around({}, seen), std::min(1.0, 8 * swell(age)));
    }
}

void paintConfetti(Canvas& canvas, const Order& order) {
    constexpr Ink kInks[] = {ink::gold, ink::pink, ink::cyan, ink::green, ink::orange, ink::white};
    const Box box = canvas.box();
    Dice dice("confetti");
    for (int i = 0; i < order.line.value("count", std::clamp(box.w * box.h / 2200, 12.0, 90.0)); ++i) {
        // The fall wraps round once per loop and the tumbling makes two whole turns, so both join
        // up at the end.
        const double fall = fraction(dice.unit() + order.phase), tumble = dice.unit() + order.phase * 2;
        const auto placed = canvas.shift(box.inset(6).at(dice.unit(), fall));
        cairo_rotate(canvas.cairo(), tumble * kTurn);
        // The changing height makes a flat piece look as if it turned over. It fades near the top
        // and the bottom, which hides its return.
        canvas.rect(Box::around({}, Extent{9, 1.5 + 4 * std::abs(std::sin(tumble * kTurn))}), 1)
            .fill(kInks[i % 6].alpha(std::min(1.0, 4 * swell(fall))));
    }
}

using enum Brush::Life;
constexpr double kFair = 1.5;

// Brushes without a usual size take it from `measureCell`. The vocabulary lists the words and
// settings that the paint function looks up, so the two change together. What an entry leaves out
// takes the defaults of Brush: "twinkle" is still and sharp.
constexpr Brush kBrushes[] = {
    {"glow", paintGlow, {160, 160}, "", nullptr, Still, kSoft},
    {"burst", paintBurst, {300, 300}, "count", nullptr, Still, kSoft},
    {"twinkle", paintTwinkle, {32, 32}},
    {"sparkle", paintSparkle, {}, "count", measureCell, Loop, kFair},
    {"lights", paintLights, {}, "round radius", measureCell, Loop, kFair},
    {"flames", paintFlames, {}, "", measureCell, Loop, kFair},
    {"bolt", paintBolt, {60, 220}, "", nullptr, Loop, kSoft},
    {"confetti", paintConfetti, {400, 300}, "count", nullptr, Loop, kSoft},
    {"ring", paintRing, {160, 160}, "", nullptr, Once, kSoft},
    {"sweep", paintSweep, {}, "round radius", measureCell, Once, kSoft},
    {"fountain", paintFountain, {360, 400}, "count", nullptr, Once, kSoft},
};

}

std::span<const Brush> effectBrushes() {
    return kBrushes;
}

}
