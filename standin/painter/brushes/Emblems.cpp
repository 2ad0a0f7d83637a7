/*
 * Paints the pictures that stand for something: titles, icons, coins, gems, wheels and the like.
 * Each paint function fills the canvas box from the line's inks, texts and icons, with the style
 * or a fixed colour as fallback, and leaves the shapes to the shared drawing helpers. None of them
 * reads the phase, and the table at the end leaves them all still and at the default density.
 */
#include "painter/brushes/Brush.h"
#include "painter/brushes/Ornaments.h"
#include "painter/draw/Dice.h"

#include <cmath>

namespace standin::paint {
namespace {

void paintTitle(Canvas& canvas, const Order& order) {
    fitLetters(canvas, order.line.text(), canvas.box(), lettersOf(order.line));
}

// Measures with the same letters that `paintTitle` draws, as another finish could need another
// size. The height is 40 when the line gives no number.
Extent measureTitle(const Order& order) {
    return measureLetters(order.line.text(), order.line.number.value_or(40), lettersOf(order.line));
}

void paintIcon(Canvas& canvas, const Order& order) {
    const Line& line = order.line;
    // The line's own emoji comes first, then the style's hero. Having neither is reported as a
    // fault of the line.
    const std::string emoji = line.icons.empty() ? order.style.hero() : line.icon();
    if (emoji.empty()) line.origin.fail("an icon needs an emoji");
    const Box box = canvas.box();
    if (!line.inks.empty()) canvas.light(box, line.inks.front());
    // With a text the icon takes the upper 0.86 of the box and the caption, painted later,
    // overlaps its foot from 0.68 on. Without one, the icon shrinks only if there is a light
    // behind it to show.
    drawIcon(canvas, emoji, line.texts.empty() ? box.scaled(line.inks.empty() ? 1 : 0.84) : box.band(0, 0.86));
    fitLetters(canvas, line.text(), box.band(0.68, 1), carved());
}

void paintCoin(Canvas& canvas, const Order& order) {
    drawCoin(canvas, canvas.box().scaled(0.9), order.line.ink(ink::gold),
             order.line.texts.empty() ? "$" : order.line.text());
}

/// A heap of stacked coins, the tallest in the middle, that grows with `count`.
void paintCoins(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().scaled(0.94);
    const Ink ink = order.line.ink(ink::gold);
    // The default count of 5 gives 5 * 0.6 + 1 = 4 stacks.
    const int stacks = std::clamp(static_cast<int>(order.line.value("count", 5) * 0.6 + 1), 1, 8);
    // Neighbours stand 0.55 of a coin apart, so the divisor is the width of the whole heap in
    // coins: 2.65 for four stacks.
    const double width = std::min(box.w / (1 + 0.55 * (stacks - 1)), box.h * 0.62), step = width * 0.15;
    Dice dice("coins");
    for (const int row : {0, 1})
        for (int i = row ? (stacks + 1) % 2 : stacks % 2; i < stacks; i += 2) {
            const double offset = i - (stacks - 1) / 2.0;
            // Stays above 0 for every stack, since `offset` is less than half of `stacks` and
            // `width` is at most 0.62 of the height. Each stack thus gets at least one coin.
            const double height = (box.h - width * 0.85) * (row ? 0.6 : 1) * (1 - std::abs(offset) / (stacks * 0.62));
            const Point foot{box.centre().x + offset * width * 0.55, box.bottom() - width * (row ? 0.32 : 0.55)};
            // Built from the bottom up, so each coin covers the one below. Only the last, after
            // which another step would pass `height`, carries the sign.
            for (double rise = 0; rise <= height; rise += step) {
                const Point centre = foot + Point{dice.between(-0.03, 0.03) * width, -rise};
                drawCoin(canvas, Box::around(centre, Extent{width, width * 0.46}), ink,
                         rise + step > height ? "$" : "");
            }
        }
    // One coin seen from the front leans before the heap, so it is painted after all stacks.
    drawCoin(canvas, Box::around({box.centre().x + width * 0.3, box.bottom() - width * 0.47}, width * 0.86), ink);
    drawTwinkle(canvas, {box.centre().x - width * 0.3, box.y + box.h * 0.3}, width * 0.24);
}

void paintOrb(Canvas& canvas, const Order& order) {
    const Box box = canvas.box().square().scaled(0.92);
    drawOrb(canvas, box, order.line.ink(order.style.main), order.line.ink(ink::gold, 1));
    drawCaption(canvas, box.scaled(order.line.icons.empty() ? 0.72 : 0.6), order.line.icon(), order.line.text(),
                carved());
}

void paintStar(Canvas& canvas, const Order& order) {
    const double side = canvas.box().least();
    const Box box = canvas.box().square().scaled(0.92).moved(0, side * 0.03);
    const Ink ink = order.line.ink(ink::gold);
    // The outline goes under the fill, which then covers its inner half.
    canvas.star(box, 5, 0.52)
        .shadow(side * 0.04)
        .stroke(ink.darker(0.65), side * 0.07)
        .fill(candy(ink))
        .bevel(side * 0.09);
    fitLetters(canvas, order.line.text(), box.scaled(0.44), outlined(ink.darker(0.65)));
}

void paintGem(Canvas& canvas, const Order& order) {
    drawGem(canvas, canvas.box().centre(), canvas.box().least() * 0.44, order.line.ink(ink::red));
}

void paintPointer(Canvas& canvas, const Order& order) {
    // The margin makes room for the outline: on a canvas 40 wide the box is 33.6 and the dark
    // stroke 5.4, of which 2.7 lies outside the path and 3.2 is free.
    const Box box = canvas.box().scaled(0.84);
    canvas.polygon({box.at(0.5, 1), box.at(0, 0.22), box.at(0.2, 0), box.at(0.8, 0), box.at(1, 0.22)});
    // The gold stroke is narrower than the dark one beneath it, which leaves a dark line on its
    // outside. The fill then hides what both show within.
    canvas.shadow(box.w * 0.08).stroke(ink::gold.darker(0.7), box.w * 0.16).stroke(metal(ink::gold), box.w * 0.11);
    canvas.fill(candy(order.line.ink(ink::red))).bevel(box.w * 0.1);
}

/// Slice 1 is centred at the top and the others follow clockwise. Each text or emoji labels one slice.
void paintWheel(Canvas& canvas, const Order& order) {
    const Line& line = order.line;
    const std::vector<Ink> inks =
        line.inks.empty() ? std::vector{ink::red, ink::orange, ink::green, ink::blue, ink::purple, ink::pink}
                          : line.inks;
    const std::size_t labels = std::max(line.texts.size(), line.icons.size());
    // The count wins over the number of labels, and 12 serves when there are neither. A single
    // label still makes two slices.
    const auto slices =
        static_cast<std::size_t>(std::clamp(line.value("count", labels ? double(labels) : 12), 2.0, 60.0));
    const Box box = canvas.box().square().scaled(0.97);
    const double radius = box.w / 2, share = 1.0 / double(slices);
    canvas.oval(box).shadow(radius * 0.025);
    for (std::size_t i = 0; i < slices; ++i) {
        // The last slice lies next to the first and would repeat its colour if it came to the
        // first ink again. With six inks and seven slices, slice 6 takes ink 3 and so differs from
        // its neighbours 5 and 0.
        const bool meetsItsTwin = i + 1 == slices && i % inks.size() == 0;
        const Ink ink = inks[(meetsItsTwin ? inks.size() / 2 : i) % inks.size()];
        // Lives for one slice: the rotations below add up, so each slice has to start from an
        // unturned canvas.
        const auto turned = canvas.shift(box.centre());
        cairo_rotate(canvas.cairo(), double(i) * share * kTurn);
        canvas.wedge({}, radius * 0.92, -share / 2, share / 2);
        canvas.fillRadial({{0.1, ink.darker(0.55)}, {0.6, ink}, {0.82, ink.lighter(0.25)}, {0.92, ink.darker(0.3)}},
                          Box::around({}, box.w));
        canvas.stroke(ink::gold.lighter(0.3), radius * 0.012);
        // The length of the arc at half the radius, but at most 0.3 of the radius: twelve slices
        // get 0.26 of it, six would get 0.52 and are held to 0.3.
        const double room = std::min(radius * share * kTurn * 0.5, radius * 0.3);
        if (i < line.icons.size()) drawIcon(canvas, line.icons[i], Box::around({0, -radius * 0.7}, room * 1.2));
        // After the icon, which stands upright in its slice, a quarter turn back makes the text
        // run outwards from the hub. It starts at 0.28 of the radius, clear of the hub at 0.22,
        // and with icons it ends at 0.54, before their centres at 0.7.
        cairo_rotate(canvas.cairo(), -kTurn / 4);
        fitLetters(canvas, line.text(i), {radius * 0.28, -room / 2, radius * (line.icons.empty() ? 0.56 : 0.26), room},
                   outlined(ink.darker(0.7)), room * 0.85);
    }
    // This band reaches from 0.89 to 0.99 of the radius and so covers the outer ends of the slices
    // at 0.92. The bulbs sit near its middle, at 0.936.
    canvas.oval(box.scaled(0.99)).minus().oval(box.scaled(0.89)).fill(order.style.main.darker(0.55));
    drawRim(canvas, box, radius, radius * 0.028);
    drawRim(canvas, box.scaled(0.9), radius, radius * 0.02);
    for (int i = 0; i < 24; ++i)
        drawBulb(canvas, alongEdge(box.scaled(0.936), radius, i / 24.0), radius * 0.021);
    // Painted last, over the point where all slices meet.
    drawOrb(canvas, box.scaled(0.22), order.style.main);
    canvas.star(box.scaled(0.13), 5, 0.5).fill(metal(ink::gold));
}

void paintAvatar(Canvas& canvas, const Order& order) {
    const Box box = canvas.box();
    const Ink ink = order.line.ink(ink::blue);
    canvas.rect(box, order.line.has("round") ? box.least() : box.least() * 0.12)
        .fill({{0, ink.lighter(0.4)}, {1, ink.darker(0.3)}});
    // The shoulders reach down to 1.4 of the box's height, and this clip cuts them off at the
    // frame.
    const auto inside = canvas.clip();
    canvas.oval(box.band(0.62, 1.4).strip(0.12, 0.88)).fill(ink.lighter(0.9));
    canvas.circle(box.at(0.5, 0.38), box.least() * 0.2).fill(ink.lighter(0.9));
}

void paintSpinner(Canvas& canvas, const Order& order) {
    constexpr int kDots = 12;
    const Box box = canvas.box().square().scaled(0.76);
    for (int i = 0; i < kDots; ++i) {
        // Runs from 1/12 to 1, so the dots grow from 0.055 to 0.11 of the box's width while they
        // become paler and more opaque. The largest still fits into the margin of 0.12 of the
        // side.
        const double share = (i + 1.0) / kDots;
        canvas.circle(alongEdge(box, box.w, share), box.w * (0.05 + 0.06 * share))
            .fill(order.line.ink(ink::gold).lighter(share * 0.6).alpha(share));
    }
}

// Only "title" has no usual size, since its width depends on the text; `measureTitle` supplies it.
constexpr Brush kBrushes[] = {
    {"title", paintTitle, {}, "plain outlined", measureTitle},
    {"icon", paintIcon, {64, 64}},
    {"coin", paintCoin, {40, 40}},
    {"coins", paintCoins, {130, 100}, "count"},
    {"orb", paintOrb, {90, 90}},
    {"star", paintStar, {40, 40}},
    {"gem", paintGem, {32, 32}},
    {"pointer", paintPointer, {40, 52}},
    {"wheel", paintWheel, {340, 340}, "count"},
    {"avatar", paintAvatar, {50, 50}, "round"},
    {"spinner", paintSpinner, {48, 48}},
};

}

std::span<const Brush> emblemBrushes() {
    return kBrushes;
}

}
