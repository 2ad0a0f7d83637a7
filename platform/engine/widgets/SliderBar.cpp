/*
 * Turns the place of a press into a percentage and draws the bar and thumb from it. `percent_` is
 * the one state behind both, and `thumbCenter` derives the thumb's place from it for drawing and
 * for hit testing.
 */
#include "engine/widgets/SliderBar.h"

#include "engine/widgets/Drawing.h"

#include <algorithm>
#include <cmath>

namespace platform {

SliderBar::SliderBar(std::string_view track, std::string_view bar, std::string_view thumb)
    : track_(Picture::load(track)), bar_(Picture::load(bar)), thumb_(Picture::load(thumb)) {
    if (track_) setSize(track_.size());
    setPassesTouchesToParent(false);
    setTouchEnabled(true);
}

void SliderBar::setPercent(double percent) {
    // `std::clamp` would let a NaN through. One arises from 0 / 0 when a track without width is
    // pressed at its left end.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0);
}

bool SliderBar::hitTest(Vec2 world) const {
    if (Control::hitTest(world)) return true;
    if (!thumb_) return false;
    // The thumb's box is tested around its middle: at 0 percent, a thumb 40 wide answers from x
    // -20 to 20.
    const Vec2 distance = toLocal(world) - thumbCenter();
    const Vec2 reach = thumb_.size().center();
    return std::abs(distance.x) <= reach.x && std::abs(distance.y) <= reach.y;
}

NodeInfo SliderBar::describe() const {
    return {.kind = "slider"};
}

void SliderBar::draw(Canvas& canvas, const Pen& pen) const {
    drawStretched(canvas, pen, track_, size());
    // At 25 percent the left quarter of the picture covers the left quarter of the track, so the
    // bar is revealed rather than squeezed.
    if (bar_) canvas.drawPicture(pen, bar_, {0, 0, thumbCenter().x, height()}, {0, 0, percent_ / 100, 1});
    drawCentered(canvas, pen, thumb_, thumbCenter());
}

void SliderBar::onPress(TouchPhase phase) {
    if (phase != TouchPhase::Began && phase != TouchPhase::Moved) return;
    const double before = percent_;
    setPercent(toLocal(touch().location).x / width() * 100);
    // The clamped values are compared, so dragging on past an end calls nothing more.
    if (percent_ != before) changed_(percent_);
}

}
