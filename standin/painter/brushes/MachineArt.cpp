#include "painter/brushes/Brush.h"
#include "painter/brushes/Ornaments.h"
#include "painter/recipe/Words.h"

#include <cmath>
#include <fmt/core.h>

namespace standin::paint {
namespace {

constexpr double kBezel = 15;
/// A slim bezel keeps to the reels' edge, where a machine's side widgets stand right beside its last reel.
constexpr double kSlimBezel = 6;
/// The side pictures start this far above the bottom of the screen, less their downward offset.
constexpr double kSidesFoot = 102;
/// The figures beside the reels are at most this wide, and left out where the room is narrower than the least.
constexpr double kMostFigure = 104, kLeastFigure = 50;
/// Left of the first reel the house prize stands from the screen's edge up to here: figures keep out of its column.
constexpr double kPrizeColumn = 96;
/// Right of the last reel the event widgets (the cup above the pool box) stand from here to the screen's edge.
constexpr double kWidgetColumn = 698;

/// Free spins turn the palette round, so that the change of mode shows at once.
Ink groundOf(const Order& order) {
    const Style& style = order.style;
    if (!order.line.has("free")) return order.line.ink(style.main);
    return order.line.ink(style.main.r > style.main.b * 1.3 ? Ink::hex(0x5a35d8) : Ink::hex(0xc81e4a));
}

void drawBackdrop(Canvas& canvas, Box box, const Order& order) {
    const std::string scene = order.line.word("scene", order.style.scene);
    if (!drawScene(canvas, box, scene, groundOf(order), order.line.ink(order.style.accent, 1)))
        order.line.origin.fail(fmt::format("there is no scene '{}'; there are: {}", scene, kScenes));
}

void paintBackdrop(Canvas& canvas, const Order& order) {
    drawBackdrop(canvas, canvas.box(), order);
}

double bezelOf(const Order& order) {
    return order.line.has("slim") ? kSlimBezel : kBezel;
}

void drawBezel(Canvas& canvas, Box window, const Order& order) {
    const Ink ground = groundOf(order);
    if (order.line.has("slim")) {
        const Box outer = window.inset(-kSlimBezel + 2);
        canvas.rect(outer, 8).minus().rect(window.inset(1), 4).shadow(3, 0.8).fill(ground.darker(0.5));
        drawRim(canvas, outer, 8, 2.4);
        drawRim(canvas, window.inset(-1), 5, 2);
        return;
    }
    const Box outer = window.inset(-kBezel + 2);
    canvas.rect(outer, 15).minus().rect(window.inset(1), 4).shadow(5, 0.8).fill(ground.darker(0.5));
    drawRim(canvas, outer, 15, 3.6);
    drawRim(canvas, window.inset(-2.5), 7, 3.4);
    const int bulbs = static_cast<int>((outer.w + outer.h) / 12);
    for (int i = 0; i < bulbs; ++i)
        drawBulb(canvas, alongEdge(window.inset(-6), 9, double(i) / bulbs), 2, order.style.accent);
    for (const double x : {0.0, 1.0})
        for (const double y : {0.0, 1.0})
            drawGem(canvas, window.inset(-3).at(x, y), 12, ground.lighter(0.1));
}

void paintBezel(Canvas& canvas, const Order& order) {
    drawBezel(canvas, canvas.box().inset(bezelOf(order) + 2), order);
}

Extent measureBezel(const Order& order) {
    const double rims = 2 * (bezelOf(order) + 2);
    return {order.style.window().w + rims, order.style.window().h + rims};
}

/// The part of the screen (y down) that a stage picture covers.
Box stageArea(const Order& order) {
    const Style& style = order.style;
    const bool left = order.line.has("left");
    if (!left && !order.line.has("right")) return Box::around(kScreen.middle(), order.line.size.value_or(kScreen));
    const double inner = order.line.has("narrow") ? style.window().w / 2 : 0;
    const double from = left ? -style.sides.x : style.board.x + inner,
                 to = left ? style.board.x - inner : kScreen.w + style.sides.x;
    return {from, 0, to - from, kScreen.h - kSidesFoot + style.sides.y};
}

/// The machine's figures beside its reels, in screen units: one between the house prize's column and the first reel,
/// one between the last reel and the column of the event widgets, each only where it finds room.
void drawFigures(Canvas& canvas, const Style& style, Box window) {
    if (style.cast.empty()) return;
    const auto draw = [&](std::size_t rank, double from, double to) {
        const double size = std::min(to - from, kMostFigure);
        if (size < kLeastFigure) return;
        const Point at{(from + to) / 2, window.bottom() - size * 0.55};
        // The light, too, keeps within the room: the widgets beside it stand on plain scenery.
        canvas.light(Box::around(at, Extent{std::min(size * 1.7, to - from), size * 1.7}), style.accent.alpha(0.55));
        drawIcon(canvas, style.hero(rank), Box::around(at, size * 0.94));
    };
    draw(0, kPrizeColumn, window.x - kBezel);
    draw(1, window.right() + kBezel, kWidgetColumn);
}

/// The machine's surroundings, with a hole for the reels.
void paintStage(Canvas& canvas, const Order& order) {
    const Style& style = order.style;
    const Box area = stageArea(order);
    const Box window = Box::around({style.board.x, kScreen.h - style.board.y}, style.window());
    const Box world = Box::around(kScreen.middle(),
                                  Extent{std::max(area.w, kScreen.w + 2 * style.sides.x), std::max(area.h, kScreen.h)});
    // Painted coarsely, the far landscape is both quicker and a little out of focus.
    Canvas far(area.size(), kSoft);
    const auto farOnScreen = far.shift({-area.x, -area.y});
    drawBackdrop(far, world, order);
    for (const double inset : {0.0, 0.5})
        canvas.draw(far.image(), canvas.box().inset(inset - 1));

    const auto onScreen = canvas.shift({-area.x, -area.y});
    if (!order.line.has("scenery")) drawFigures(canvas, style, window);
    if (!order.line.has("solid")) {
        const auto cutting = canvas.blend(CAIRO_OPERATOR_CLEAR);
        canvas.rect(window).fill(ink::black);
    }
    if (!order.line.has("bare")) drawBezel(canvas, window, order);
}

void drawReel(Canvas& canvas, Box box, const Order& order) {
    const Ink ground = groundOf(order);
    const bool pale = order.line.has("pale");
    const Ink middle = pale ? Ink::hex(0xfffaf0) : ground.darker(0.45),
              end = pale ? Ink::hex(0xa89c94) : ground.darker(0.86);
    canvas.rect(box).fill(
        {{0, end}, {0.25, middle.mixed(end, 0.3)}, {0.5, middle}, {0.75, middle.mixed(end, 0.3)}, {1, end}});
    const Ink edge = ink::black.alpha(pale ? 0.2 : 0.42);
    canvas.fill({{0, edge}, {0.16, edge.alpha(0)}, {0.84, edge.alpha(0)}, {1, edge}}, box.at(0, 0), box.at(1, 0));
}

void paintReel(Canvas& canvas, const Order& order) {
    drawReel(canvas, canvas.box(), order);
}

Extent measureReel(const Order& order) {
    return {order.style.cell.w, order.style.window().h + 2 * kFloorOverhang};
}

void paintReels(Canvas& canvas, const Order& order) {
    const int cols = std::max(1, static_cast<int>(order.line.value("count", order.style.cols)));
    const Box box = canvas.box();
    for (int col = 0; col < cols; ++col)
        drawReel(canvas, box.strip(double(col) / cols, (col + 1.0) / cols).inset(-0.5, 0), order);
    for (int col = 1; col < cols; ++col)
        canvas.rect(Box::around(box.at(double(col) / cols, 0.5), Extent{2, box.h}))
            .fill({{0, ink::gold.darker(0.6)}, {0.5, ink::gold}, {1, ink::gold.darker(0.6)}});
}

Ink inkOfRank(const std::string& text) {
    constexpr std::pair<std::string_view, Ink> kRanks[] = {{"A", ink::red},   {"K", ink::orange}, {"Q", ink::pink},
                                                           {"J", ink::green}, {"10", ink::blue},  {"9", ink::teal},
                                                           {"7", ink::red}};
    for (const auto& [rank, ink] : kRanks)
        if (rank == text) return ink;
    return ink::gold;
}

void drawSymbolPlate(Canvas& canvas, Box box, double radius, Ink ink) {
    canvas.rect(box, radius).fillRadial({{0, ink.lighter(0.55)}, {0.5, ink}, {1, ink.darker(0.55)}}, box.scaled(1.45));
    {
        const auto inside = canvas.clip();
        drawRays(canvas, Box::around(box.centre(), box.size().most() * 1.5), ink.lighter(0.8).alpha(0.4));
    }
    canvas.rect(box, radius).innerShadow(box.least() * 0.12, ink.darker(0.7).alpha(0.7));
    drawRim(canvas, box, radius, std::min(box.least() * 0.05, 7.0));
}

void paintSymbol(Canvas& canvas, const Order& order) {
    const Line& line = order.line;
    const Box cell = canvas.box();
    const double side = cell.least();
    const bool round = line.has("round"), plated = round || line.has("framed");
    const Box plate = (round ? cell.square() : cell).inset(side * 0.03);
    if (plated) drawSymbolPlate(canvas, plate, round ? side : side * 0.12, line.ink(order.style.main));
    if (line.icons.empty()) {
        const bool isRank = line.text().size() <= 2 && !plated;
        return fitLetters(canvas, line.text(), cell.scaled(isRank ? 0.88 : 0.92),
                          carved(plated ? ink::gold : line.ink(inkOfRank(line.text()))), isRank ? side * 0.82 : side);
    }
    if (!plated) canvas.light(cell, line.ink(order.style.accent).alpha(0.42));
    if (line.texts.empty()) return drawIcon(canvas, line.icon(), plate.scaled(0.9));
    const double caption = std::min(side * 0.4, cell.w * 0.32);
    drawIcon(canvas, line.icon(), Box{plate.x, plate.y, plate.w, plate.h - caption * 0.42}.scaled(0.92));
    fitLetters(canvas, line.text(), {cell.x + 1, plate.bottom() - caption, cell.w - 2, caption}, carved());
}

std::string titleOf(const Order& order) {
    return order.line.texts.empty() ? order.style.title : order.line.text();
}

std::string heroOf(const Order& order) {
    return order.line.icons.empty() ? order.style.hero() : order.line.icon();
}

/// A poster: the machine's tile in the lobby, and any banner.
void paintTile(Canvas& canvas, const Order& order) {
    const bool round = order.line.has("round");
    const Box box = canvas.box().inset(2.5);
    const double radius = round ? box.least() : 13;
    const bool wide = box.w > box.h * 1.5;
    const Box portrait = wide ? box.strip(0.02, 0.4).scaled(0.9) : box.band(0.06, 0.72).inset(box.w * 0.08, 0);
    canvas.rect(box, radius).shadow(2.5, 0.7);
    {
        const auto inside = canvas.clip();
        drawBackdrop(canvas, box, order);
        const Box aura = Box::around(portrait.centre(), portrait.least() * 2);
        drawRays(canvas, aura, order.style.accent.lighter(0.5).alpha(0.6));
        canvas.light(aura.scaled(0.7), order.style.accent.lighter(0.4).alpha(0.8));
        drawIcon(canvas, heroOf(order), portrait);
        const Ink dusk = groundOf(order).darker(0.8);
        canvas.rect(box.band(0.55, 1)).fill({{0, dusk.alpha(0)}, {0.6, dusk.alpha(wide ? 0.3 : 0.8)}});
        canvas.oval(box.band(-0.5, 0.36).inset(-box.w * 0.3, 0))
            .fill({{0.5, ink::white.alpha(0.25)}, {1, ink::white.alpha(0.04)}});
    }
    drawRim(canvas, box, radius, 3.6);
    const Box plaque = wide    ? box.strip(0.4, 0.96).inset(0, box.h * 0.14)
                       : round ? box.band(0.54, 0.86).inset(box.w * 0.14, 0) // within the rim's curve
                               : box.band(0.54, 0.9).inset(4, 0);            // above the lobby's download label
    fitLetters(canvas, titleOf(order), plaque, carved());
    drawTwinkle(canvas, box.at(round ? 0.2 : 0.08, round ? 0.12 : 0.05), 7);
}

void paintLogo(Canvas& canvas, const Order& order) {
    canvas.light(canvas.box(), order.style.accent.alpha(0.4));
    drawCaption(canvas, canvas.box().scaled(0.88), heroOf(order), titleOf(order), carved(order.line.ink(ink::gold)));
}

using enum Brush::Life;

constexpr Brush kBrushes[] = {
    {"backdrop", paintBackdrop, kScreen, "scene free"},
    {"stage",
     paintStage,
     {},
     "scene free left right narrow solid bare scenery",
     [](const Order& order) { return stageArea(order).size(); }},
    {"bezel", paintBezel, {}, "free slim", measureBezel},
    {"reel", paintReel, {}, "free pale", measureReel, Still, kSoft},
    {"reels", paintReels, {}, "free pale count", [](const Order& order) { return order.style.window(); }, Still, kSoft},
    {"symbol",
     paintSymbol,
     {},
     "framed round",
     [](const Order& order) {
         return order.style.cell * (order.line.number.value_or(order.style.cell.h) / order.style.cell.h);
     }},
    {"tile", paintTile, {129, 145}, "scene round"},
    {"logo", paintLogo, {280, 70}},
};

}

std::span<const Brush> machineBrushes() {
    return kBrushes;
}

}
