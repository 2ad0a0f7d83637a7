/*
 * Wraps a cairo context that draws into an Image, in design units scaled by the density. A shape
 * call builds the context's current path, and the paint calls use cairo's preserving variants so
 * that the path is still there for the next one. Soft effects take another way: the path is
 * rendered into a coverage mask in pixels, blurred or lit there, and painted back through
 * paintMask. Temporary clips, matrices and blend modes sit in a Scope, which restores the cairo
 * state but does not touch the path.
 */
#include "painter/draw/Canvas.h"

#include <cmath>

namespace standin::paint {
namespace {

int toPixels(double length, double density) {
    return static_cast<int>(std::lround(length * density));
}

}

Canvas::Canvas(Extent size, double density)
    : size_(size), image_(toPixels(size.w, density), toPixels(size.h, density), density),
      cairo_(cairo_create(image_.surface()), cairo_destroy) {
    cairo_scale(cairo(), density, density);
    cairo_set_line_join(cairo(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo(), CAIRO_LINE_CAP_ROUND);
}

// Normally drops the old path. After minus() it keeps it and switches to the even-odd rule, so a
// shape lying inside the previous one becomes a hole. The exchange clears the flag, so the cut
// applies to one shape only.
Canvas& Canvas::begin() {
    cairo_set_fill_rule(cairo(), cutting_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (!std::exchange(cutting_, false)) cairo_new_path(cairo());
    // Without this, an arc would be joined by a line to the end of the previous shape.
    cairo_new_sub_path(cairo());
    return *this;
}

Canvas& Canvas::minus() {
    cutting_ = true;
    return *this;
}

Canvas& Canvas::rect(Box box, double radius) {
    begin();
    if (box.least() <= 0) return *this;
    // A box of 10 by 4 with radius 5 gets radius 2, so opposite corners never overlap.
    radius = std::clamp(radius, 0.0, box.least() / 2);
    const Box centres = box.inset(radius);
    // Bottom right comes first, because angle 0 points right and angles grow clockwise with y
    // down. cairo_arc itself adds the straight sides between corners.
    const Point corners[] = {centres.at(1, 1), centres.at(0, 1), centres.at(0, 0), centres.at(1, 0)};
    for (int i = 0; i < 4; ++i)
        cairo_arc(cairo(), corners[i].x, corners[i].y, radius, i * kTurn / 4, (i + 1) * kTurn / 4);
    cairo_close_path(cairo());
    return *this;
}

Canvas& Canvas::oval(Box box) {
    begin();
    // Scaling by zero would put the cairo context into a lasting error state, so an empty box adds
    // nothing.
    if (box.least() <= 0) return *this;
    // The scale ends with this scope, but the path keeps its stretched form, so a later stroke has
    // an even width all round.
    const Scope stretched = shift(box.centre());
    cairo_scale(cairo(), box.w / 2, box.h / 2);
    cairo_arc(cairo(), 0, 0, 1, 0, kTurn);
    cairo_close_path(cairo());
    return *this;
}

Canvas& Canvas::polyline(const std::vector<Point>& points) {
    begin();
    for (Point point : points)
        cairo_line_to(cairo(), point.x, point.y);
    return *this;
}

Canvas& Canvas::polygon(const std::vector<Point>& corners) {
    cairo_close_path(polyline(corners).cairo());
    return *this;
}

// Alternates tips and notches clockwise from the top: five tips give ten corners, 36 degrees
// apart. Turn is counted in full turns, so 0.1 would point a notch upwards.
Canvas& Canvas::star(Box box, int tips, double inner, double turn) {
    std::vector<Point> corners;
    for (int i = 0; i < tips * 2; ++i) {
        const double angle = (turn + i / (2.0 * tips)) * kTurn, reach = i % 2 ? inner / 2 : 0.5;
        corners.push_back(box.at(0.5 + std::sin(angle) * reach, 0.5 - std::cos(angle) * reach));
    }
    return polygon(corners);
}

// Angles are in turns, clockwise from the top. Cairo counts from the right, hence the quarter
// taken off: 0 to 0.25 covers the upper right quarter.
Canvas& Canvas::wedge(Point centre, double radius, double from, double to) {
    cairo_move_to(begin().cairo(), centre.x, centre.y);
    cairo_arc(cairo(), centre.x, centre.y, radius, (from - 0.25) * kTurn, (to - 0.25) * kTurn);
    cairo_close_path(cairo());
    return *this;
}

// Takes over the caller's reference to the gradient. The context holds its own once the source is
// set, so releasing ours here is correct.
void Canvas::setSource(cairo_pattern_t* gradient, const Ramp& ramp) {
    for (const auto& [at, ink] : ramp)
        cairo_pattern_add_color_stop_rgba(gradient, at, ink.r, ink.g, ink.b, ink.a);
    cairo_set_source(cairo(), gradient);
    cairo_pattern_destroy(gradient);
}

Canvas& Canvas::fill(Ink ink) {
    cairo_set_source_rgba(cairo(), ink.r, ink.g, ink.b, ink.a);
    cairo_fill_preserve(cairo());
    return *this;
}

Canvas& Canvas::fill(const Ramp& ramp) {
    const Box bounds = shapeBounds();
    return fill(ramp, bounds.at(0, 0), bounds.at(0, 1));
}

Canvas& Canvas::fill(const Ramp& ramp, Point from, Point to) {
    setSource(cairo_pattern_create_linear(from.x, from.y, to.x, to.y), ramp);
    cairo_fill_preserve(cairo());
    return *this;
}

Canvas& Canvas::fillRadial(const Ramp& ramp, Box reach) {
    if (reach.least() <= 0) return *this;
    const Scope stretched = shift(reach.centre());
    // Turns the gradient's circle of radius 100 into an ellipse: a reach of 300 by 100 gives radii
    // 150 and 50. The path itself stays as it was.
    cairo_scale(cairo(), reach.w / 200, reach.h / 200);
    setSource(cairo_pattern_create_radial(0, 0, 0, 0, 0, 100), ramp);
    cairo_fill_preserve(cairo());
    return *this;
}

Canvas& Canvas::stroke(Ink ink, double width) {
    cairo_set_source_rgba(cairo(), ink.r, ink.g, ink.b, ink.a);
    cairo_set_line_width(cairo(), width);
    cairo_stroke_preserve(cairo());
    return *this;
}

Canvas& Canvas::stroke(const Ramp& ramp, double width) {
    // Half the line lies outside the path, so the ramp is widened to match. This also gives a
    // level line, whose path has no height, a ramp to run along.
    const Box bounds = shapeBounds().inset(-width / 2);
    setSource(cairo_pattern_create_linear(0, bounds.y, 0, bounds.bottom()), ramp);
    cairo_set_line_width(cairo(), width);
    cairo_stroke_preserve(cairo());
    return *this;
}

// Covers the area under the shape too, so call it before the fill. A blur of 4 drops the shadow by
// 1.8 units.
Canvas& Canvas::shadow(double blur, double opacity) {
    paintMask(shapeMask(blur).blurred(blur * density()), ink::black.alpha(opacity), {0, blur * 0.45});
    return *this;
}

Canvas& Canvas::glow(Ink ink, double blur) {
    // The margin is in design units, but the blur radius is in pixels.
    const Mask soft = shapeMask(blur).blurred(blur * density());
    paintMask(soft, ink);
    paintMask(soft, ink.alpha(0.6));
    return *this;
}

Canvas& Canvas::innerShadow(double width, Ink ink) {
    constexpr int kSteps = 6;
    const Scope inside = clip();
    // The clip hides the outer half of each stroke, hence the doubled width. With a width of 3,
    // step 3 reaches 0.75 inwards and step 6 the full 3, so the overlap is darkest at the edge.
    for (int step = 1; step <= kSteps; ++step)
        stroke(ink.alpha(1.2 / kSteps), 2 * width * step * step / (kSteps * kSteps));
    return *this;
}

Canvas& Canvas::bevel(double width, double strength) {
    bevel(shapeMask(width), width, strength);
    return *this;
}

// A wider blur flattens the slopes, so the strength grows with the pixels to make up for it. The
// second call negates it to pick out the opposite edges.
void Canvas::bevel(const Mask& mask, double width, double strength) {
    const double pixels = std::max(1.0, width * density());
    const Mask relief = mask.blurred(pixels);
    paintMask(mask.lit(relief, pixels * strength * 0.8), Ink::hex(0xfffdf0));
    paintMask(mask.lit(relief, -pixels * strength * 0.55), Ink::hex(0x3a1000));
}

void Canvas::draw(const Image& image, Box into, double opacity) {
    if (into.least() <= 0) return;
    const Scope placed = shift({into.x, into.y});
    const double across = into.w / image.width();
    cairo_scale(cairo(), across, into.h / image.height());
    cairo_set_source_surface(cairo(), image.surface(), 0, 0);
    // The finer filter is several times slower, and only shrinking by much needs it.
    cairo_pattern_set_filter(cairo_get_source(cairo()),
                             across * density() < 0.6 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cairo(), opacity);
}

// Works in whole pixels with no matrix, as the mask's position already includes the transforms in
// force when it was made. The caller's clip and blend mode still apply.
void Canvas::paintMask(const Mask& mask, Ink ink, Point shift) {
    const Scope inPixels = scope();
    cairo_identity_matrix(cairo());
    cairo_set_source_rgba(cairo(), ink.r, ink.g, ink.b, ink.a);
    cairo_mask_surface(cairo(), mask.alpha.surface(), mask.x + toPixels(shift.x, density()),
                       mask.y + toPixels(shift.y, density()));
}

// Saves the state before clipping, so the clip lasts just as long as the returned Scope is held.
Canvas::Scope Canvas::clip() {
    Scope clipped = scope();
    cairo_clip_preserve(cairo());
    return clipped;
}

Canvas::Scope Canvas::blend(cairo_operator_t mode) {
    Scope blended = scope();
    cairo_set_operator(cairo(), mode);
    return blended;
}

Canvas::Scope Canvas::shift(Point by) {
    Scope shifted = scope();
    cairo_translate(cairo(), by.x, by.y);
    return shifted;
}

Box Canvas::shapeBounds() const {
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_path_extents(cairo(), &left, &top, &right, &bottom);
    return {left, top, right - left, bottom - top};
}

// Renders the path as coverage, with room around it for a blur of this margin. Parts beyond the
// image are cropped, except for a strip of the padding's width whose blur could still reach in.
// The 2 extra pixels absorb rounding and the border that Mask::lit leaves blank.
Mask Canvas::shapeMask(double margin) const {
    const Scope inPixels(cairo());
    cairo_identity_matrix(cairo());
    const double pad = std::ceil(margin * density()) + 2;
    const Box bounds = shapeBounds().inset(-pad);
    const int left = static_cast<int>(std::max(bounds.x, -pad)), top = static_cast<int>(std::max(bounds.y, -pad));
    const int right = static_cast<int>(std::min(bounds.right(), image_.width() + pad));
    const int bottom = static_cast<int>(std::min(bounds.bottom(), image_.height() + pad));
    Mask mask{Image(right - left, bottom - top, 1, CAIRO_FORMAT_A8), left, top};

    // Copied while the matrix is the identity, so the points are in pixels, as the stencil
    // expects.
    cairo_path_t* path = cairo_copy_path(cairo());
    cairo_t* stencil = cairo_create(mask.alpha.surface());
    cairo_translate(stencil, -left, -top);
    cairo_append_path(stencil, path);
    // Keeps holes made with minus() open in the mask.
    cairo_set_fill_rule(stencil, cairo_get_fill_rule(cairo()));
    cairo_fill(stencil);
    cairo_destroy(stencil);
    cairo_path_destroy(path);
    return mask;
}

}
