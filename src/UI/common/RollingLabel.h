#pragma once

#include "Utils/Fonts.h"
#include "engine/Clipping.h"

namespace casino {

/// One wheel of an odometer that counts down: a column of numerals that enter from above.
class RollingDigit : public Node {
public:
    /// The shown numeral stands at `place`.
    RollingDigit(const FontId& font, int digit, double scale, Vec2 place);

    int number() const { return number_; }
    Ref<RollingDigit> left() const { return left_; }
    /// The next higher place.
    void setLeftDigit(Ref<RollingDigit> left) { left_ = left; }
    void setNumber(int number);

    /// One step down, borrowing from the left. A leading digit that would show 0 goes away instead.
    void roll(double duration);
    void rollNonstop(double timePerNumeral);
    /// Stops on the shown numeral.
    void reset();
    /// Leaves the label, and the "$" takes its place.
    void destroySelf();

private:
    Vec2 getPos(int number) const;

    int number_;
    Vec2 place_;
    Ref<RollingDigit> left_;
};

/// A "$" and an odometer that reaches left from the origin. Its owner gives it a stencil.
class RollingLabel : public ClipStencil {
public:
    /// With a spin time, the ones digit spins without end.
    RollingLabel(const FontId& font, Coins value, double scale, double spacing, double spinTime = 0);

    /// Digits are never added: a longer value shows only its lower places.
    void setNumber(Coins value);
    /// Rolls one digit a step down; place 1 is the ones.
    void roll(double duration, int place);
    void stopRoll();

private:
    Ref<RollingDigit> digit(int place) const { return findChildByTag<RollingDigit>(place); }
};

}
