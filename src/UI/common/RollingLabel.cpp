/*
 * Shows an amount as a chain of digit columns, linked from the ones towards the higher places,
 * with the currency sign on the far left. Each column slides so that its current numeral stands at
 * a fixed place; the clipping parent hides the others. A roll starts at one wheel and passes
 * borrows along the chain, while setting a number walks the same chain from the ones.
 */
#include "UI/common/RollingLabel.h"

#include "engine/Actions.h"

namespace casino {
namespace {

constexpr double kRowHeight = 22;
constexpr std::string_view kCurrency = "$";

}

RollingDigit::RollingDigit(const FontId& font, int digit, double scale, Vec2 place) : number_(digit), place_(place) {
    // A second 9 above the 0 lets a 0 roll on.
    for (int numeral : range(-1, 9))
        FONTS::addLabel(this, {.position = {0, -kRowHeight * (numeral + 1)}, .scale = scale}, font,
                        std::to_string(floorMod(numeral, 10)));
    reset();
}

void RollingDigit::setNumber(int number) {
    number_ = number;
    setPosition(getPos(number));
}

void RollingDigit::roll(double duration) {
    // An interrupted roll first jumps to its end, since `number_` already holds the target while
    // the column is still moving.
    reset();
    const int next = number_ - 1;
    if (next < 0 && left_) left_->roll(duration);
    if (next == 0 && !left_) return destroySelf();
    number_ = floorMod(next, 10);
    // A 0 moves on to row -1, the second 9; the closing reset then jumps ten rows (220 units) to
    // the real 9, which looks the same.
    run(act::sequence(act::moveTo(duration, getPos(next)), act::delay(duration), call([this] { reset(); })));
}

void RollingDigit::rollNonstop(double timePerNumeral) {
    run(act::forever(act::place(getPos(9)), act::moveTo(9 * timePerNumeral, getPos(0))));
}

void RollingDigit::reset() {
    stopAllActions();
    setPosition(getPos(number_));
}

void RollingDigit::destroySelf() {
    if (const Ref<Node> sign = parent() ? parent()->findChild(kCurrency) : nullptr) sign->setPosition(place_);
    removeFromParent();
}

// Numeral n hangs (n + 1) rows below the column's origin, so raising the column by as much brings
// it to `place_`: 44 units for a 1.
Vec2 RollingDigit::getPos(int number) const {
    return place_ + Vec2{0, (number + 1) * kRowHeight};
}

RollingLabel::RollingLabel(const FontId& font, Coins value, double scale, double spacing, double spinTime) {
    const auto placeOf = [&](int place) { return Vec2{-place * scale * spacing, 0}; };
    int place = 1;
    // The body runs at least once, so a value of 0 still gets a wheel. For 42, places 1 and 2 hold
    // the 2 and the 4, and the sign stands at place 3.
    do {
        const auto added = add<RollingDigit>(font, floorMod(value, 10), scale, placeOf(place));
        added->setTag(place);
        if (place > 1) digit(place - 1)->setLeftDigit(added);
        ++place;
        value /= 10;
    } while (value > 0);
    FONTS::addLabel(this, {.position = placeOf(place), .scale = scale, .name = kCurrency}, font, kCurrency);
    if (spinTime > 0) digit(1)->rollNonstop(spinTime);
}

void RollingLabel::setNumber(Coins value) {
    for (Ref<RollingDigit> wheel = digit(1); wheel; wheel = wheel->left(), value /= 10) {
        wheel->setNumber(floorMod(value, 10));
        if (!wheel->left() && wheel->number() == 0) wheel->destroySelf();
    }
}

void RollingLabel::roll(double duration, int place) {
    if (const auto wheel = digit(place)) wheel->roll(duration);
}

void RollingLabel::stopRoll() {
    stopAllActions();
    for (Ref<RollingDigit> wheel = digit(1); wheel; wheel = wheel->left())
        wheel->reset();
}

}
