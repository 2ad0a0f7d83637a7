/*
 * Paints a tree of elements with cairo. `picture` sizes the canvas and hands the root to
 * `drawBody`, which paints an element by its kind and calls `draw` for its children; `draw`
 * applies a child's pose, turn, zoom and opacity and goes back to `drawBody`. The root's own pose
 * is therefore not applied. `moment` walks the same tree without painting and writes down the
 * poses and phases, so that frames can be compared cheaply. Layouts have y up and cairo has y
 * down, hence the changed signs.
 */
#include "painter/kit/Flatten.h"

#include <cmath>
#include <fmt/core.h>

namespace standin::paint {
namespace {

using Kind = Element::Kind;

/// Room round a picture for motions that make it larger.
constexpr double kHeadroom = 1.16;

double finestDensity(const Element& element) {
    double density = element.brush ? element.brush->density : element.kind == Kind::Group ? kSoft : kSharp;
    for (const Element& child : element.children)
        density = std::max(density, finestDensity(child));
    return density;
}

/// Large pictures cost time, and what moves hides a coarser grain.
double densityLimit(Extent size, bool moves) {
    const double area = size.w * size.h;
    if (moves) return area > 100'000 ? 1.25 : 1.5;
    return area > 150'000 ? 1.5 : kSharp;
}

// A burst peaks at 0.3 + 0.85 = 1.15, just inside `kHeadroom`. A new motion that enlarges needs
// its name here, or `picture` leaves no room for it.
bool swells(const Element& element) {
    for (auto motion : {"pop", "close", "burst", "pulse", "bob", "shake"})
        if (element.line.has(motion)) return true;
    return std::any_of(element.children.begin(), element.children.end(), swells);
}

void drawText(Canvas& canvas, const Element& element, Box box) {
    const double size = element.fontSize();
    const Letters letters = element.kind == Kind::Amount
                                ? lettersOf(element.line)
                                : Letters{Letters::Finish::Plain, element.line.ink(ink::white), textEdge(element.line)};
    const double align = element.line.has("left") ? 0 : element.line.has("right") ? 1 : 0.5;
    // Centres the block between the top of the first line's capitals and the baseline of the last
    // line.
    double baseline = box.centre().y + size * (kCapHeight - kLineHeight * (double(element.text.size()) - 1)) / 2;
    for (const auto& line : element.text) {
        drawLetters(canvas, line, {box.x + (box.w - glyphsOf(line, letters.weight()).advance * size) * align, baseline},
                    size, letters);
        baseline += size * kLineHeight;
    }
}

// The band is painted atop, so it touches only what is already drawn; the caller opens a group
// first to keep it off the background. On a size of 100x50 it is 25 wide and starts at x = -85,
// moving to 60.
void drawGleam(Canvas& canvas, Extent size, double progress) {
    const double width = size.least() * 0.5;
    const Point from{std::lerp(-size.w / 2 - size.h * 0.2 - width, size.w / 2 + size.h * 0.2, progress), 0};
    const auto onArt = canvas.blend(CAIRO_OPERATOR_ATOP);
    canvas.rect(Box::around({}, size))
        .fill({{0, ink::white.alpha(0)}, {0.5, ink::white.alpha(0.7)}, {1, ink::white.alpha(0)}}, from,
              from + Point{width, width * 0.4});
}

}

Image Flattener::picture(std::optional<double> frame) {
    const Extent size = root_.size * (frame && !root_.line.size && swells(root_) ? kHeadroom : 1);
    Canvas canvas({std::ceil(size.w), std::ceil(size.h)},
                  std::min(finestDensity(root_), densityLimit(size, frame.has_value())));
    const auto centred = canvas.shift(canvas.box().centre());
    drawBody(canvas, root_, frame);
    return canvas.image();
}

std::string Flattener::moment(double frame) const {
    std::string text;
    describe(root_, frame, text);
    return text;
}

double Flattener::phaseOf(const Element& element, std::optional<double> frame) const {
    if (!frame || !element.brush || element.brush->life == Brush::Life::Still) return Order{element.line, style_}.phase;
    if (element.brush->life == Brush::Life::Loop) return cycleAt(*frame, span_.frames, kFramesPerSecond);
    // The last picture begins at `frames - framesPerPicture`, so adding one picture's length lets
    // a brush that plays once end at exactly 1.
    return (*frame + span_.framesPerPicture) / span_.frames;
}

void Flattener::describe(const Element& element, double frame, std::string& text) const {
    const Pose pose = Motions(element.line, span_).at(frame);
    text += fmt::format("{} {} {} {} {} {} {} {} {};", pose.shift.x, pose.shift.y, pose.scale.x, pose.scale.y,
                        pose.rotation, pose.opacity, pose.shine, pose.visible, phaseOf(element, frame));
    for (const Element& child : element.children)
        describe(child, frame, text);
}

void Flattener::draw(Canvas& canvas, const Element& element, std::optional<double> frame) {
    const Line& line = element.line;
    const Pose pose = frame ? Motions(line, span_).at(*frame) : Pose{};
    const double opacity = pose.opacity * line.value("opacity", 255) / 255;
    const Point scale{pose.scale.x * element.zoom * (line.has("mirror") ? -1 : 1), pose.scale.y * element.zoom};
    // A flip passes through a width of 0, and cairo goes into an error state on a matrix that
    // cannot be inverted.
    if (line.has("hidden") || !pose.visible || opacity <= 0 || std::abs(scale.x * scale.y) < 1e-4) return;

    // The calls below go to the anchor, turn and scale there, and step back. In another order the
    // element would turn about its middle or drift.
    const Point pivot = element.pivot(), at = element.centre + pose.shift + pivot * element.zoom;
    const auto placed = canvas.shift({at.x, -at.y});
    cairo_t* cairo = canvas.cairo();
    cairo_rotate(cairo, (pose.rotation + line.value("rotate", 0)) / 360 * kTurn);
    cairo_scale(cairo, scale.x, scale.y);
    cairo_translate(cairo, -pivot.x, pivot.y);
    if (opacity >= 1 && pose.shine == 0 && !line.has("additive")) return drawBody(canvas, element, frame);

    // The group lets overlapping children fade as one picture. The additive operator is set after
    // the group is closed, so the parts inside still blend normally.
    cairo_push_group(cairo);
    drawBody(canvas, element, frame);
    if (pose.shine > 0) drawGleam(canvas, element.size, pose.shine);
    cairo_pop_group_to_source(cairo);
    if (line.has("additive")) cairo_set_operator(cairo, CAIRO_OPERATOR_ADD);
    cairo_paint_with_alpha(cairo, opacity);
}

void Flattener::drawBody(Canvas& canvas, const Element& element, std::optional<double> frame) {
    const Line& line = element.line;
    const Box box = Box::around({}, element.size);
    auto drawPart = [&](const std::string& text) {
        const Image part = paintLine(text, line.origin, style_);
        canvas.draw(part, Box::around({}, part.size()));
    };
    switch (element.kind) {
    case Kind::Picture:
        // A still brush is painted once and kept under the element's address, so the tree must
        // stay in place while the flattener is in use. Other brushes are painted anew on each
        // call.
        if (!stills_.contains(&element) || element.brush->life != Brush::Life::Still)
            stills_[&element] = element.brush->picture({line, style_, phaseOf(element, frame)}, element.size);
        canvas.draw(stills_[&element], box);
        if (line.has("live")) fitLetters(canvas, line.text(), box.scaled(0.8), outlined(kTextEdge), box.h * 0.46);
        break;
    case Kind::Text:
    case Kind::Amount: drawText(canvas, element, box); break;
    case Kind::Shade: canvas.rect(box).fill(line.ink(ink::black.alpha(0.7))); break;
    case Kind::Box: canvas.rect(box).fill(line.ink(ink::black.alpha(0))); break;
    case Kind::Slider:
        for (const auto& part : {trackLine(element), barLine(element), thumbLine(element)})
            drawPart(part);
        break;
    case Kind::Check:
        drawPart(checkLine(element, false));
        if (line.has("on")) drawPart(checkLine(element, true));
        break;
    case Kind::Image:
        if (const auto image = findPicture ? findPicture(line.word("file")) : std::nullopt)
            canvas.draw(*image, Box::around({}, line.size.value_or(image->size())));
        break;
    case Kind::Field: fitLetters(canvas, line.text(), box, plain(ink::grey), 18); break;
    default: break;
    }
    // The clip follows the element's own body and comes before the scroll shift, so the window
    // stays put while the content moves in it.
    const bool clips = element.kind == Kind::Scroll || element.kind == Kind::Pages || line.has("clip");
    const auto inside = clips ? canvas.rect(box).clip() : canvas.scope();
    // Brings the top of the content to the top of the view: content 600 high in a view of 240
    // moves down by 180.
    const auto scrolled =
        canvas.shift(element.kind == Kind::Scroll ? element.content.middle() - element.size.middle() : Point{});
    // A multimap keeps equal keys in the order they were added, so of children with the same `z`
    // the later one is on top.
    std::multimap<double, const Element*> byDepth;
    for (const Element& child : element.children)
        byDepth.emplace(child.line.value("z", 0), &child);
    for (const auto& [depth, child] : byDepth)
        draw(canvas, *child, frame);
}

// The result is read back by `paintLine`, so its words must be ones the brush accepts. A slider of
// 220x16 gives `inset 220x16 round`, `bar 216x12` and `orb 30.4 gold`.
std::string trackLine(const Element& slider) {
    return fmt::format("inset {}x{} round", slider.size.w, slider.size.h);
}

std::string barLine(const Element& slider) {
    return fmt::format("bar {}x{}", slider.size.w - 4, slider.size.h - 4);
}

std::string thumbLine(const Element& slider) {
    return fmt::format("orb {} gold", slider.size.h * 1.9);
}

std::string checkLine(const Element& check, bool mark) {
    return fmt::format("{} {}x{}", mark ? "tick bare lime" : "inset night gold", check.size.w, check.size.h);
}

std::optional<Ink> textEdge(const Line& line) {
    // Checked first, so a second colour gives an outline even on dark or `flat` text.
    if (line.inks.size() > 1) return line.inks[1];
    if (line.has("flat") || line.ink(ink::white).luma() < 0.4) return std::nullopt;
    return kTextEdge;
}

}
