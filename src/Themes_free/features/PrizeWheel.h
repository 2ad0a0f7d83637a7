#pragma once

// A wheel that turns to the stop that the server chose, the pointer that its pegs kick as they pass, and the list of
// stops that a game takes in turn.

#include "Prelude.h"
#include "engine/Node.h"

#include <array>
#include <vector>

namespace casino {

/// How a spin moves the disc. Every spin turns forward from where the disc stands.
enum class WheelMotion {
    /// One long turn that eases out, then the last `creep` degrees slowly.
    EaseOutCreep,
    /// Two turns that speed up, two half turns a pair at full speed, and the rest easing out, all stretched by
    /// `timeScale`.
    WindUp,
    /// Back by `creep`, the long turn past the stop, and back by `creep` onto it.
    Rocking,
};

struct WheelSpinTiming {
    WheelMotion motion = WheelMotion::EaseOutCreep;
    /// Whole turns before the difference to the stop.
    int fullTurns = 6;
    /// Of the long turn.
    double seconds = 6.5;
    double creep = 1;
    double creepSeconds = 0.5;
    /// Rocking: the waits before and after the long turn.
    double pause = 0.2;
    /// WindUp: stretches the phases.
    double timeScale = 1;
};

/// The pointer that each peg kicks as it passes. Pegs stand a sector apart, the first at `firstPeg` degrees.
struct WheelPointer {
    double firstPeg = 0;
    /// A peg kicks while the disc lies this many degrees past it.
    double window = 7;
    double kick = -32;
    double fullKick = -42;
    double kickSeconds = 0.01;
    double fullKickSeconds = 0.03;
    double backSeconds = 0.12;
};

struct WheelLook {
    int segments = 0;
    /// The disc's angle, modulo a turn, at which the first segment rests under the pointer. Each later segment rests
    /// one sector earlier.
    int firstSegment = 1;
    double firstRest = 0;
    /// In place of even sectors: the rest angle of each segment, from `firstSegment` on.
    std::vector<double> restAngles = {};
    WheelSpinTiming spin = {};
    std::optional<WheelPointer> pointer = {};
};

/// The small prize wheel of seven sectors of uneven size: each sector's rest angle, the first under the pointer at 0.
inline constexpr std::array<double, 7> kSevenSectorRests{0, 42.5, 97.5, 152.5, 207.5, 262.5, 317.5};
/// That wheel, spun six turns and its difference over 6.5 s, then one degree slowly.
WheelLook sevenSectorLook();

/// Follows the pegs past the pointer as the disc turns; it falls back into step when a frame skips a peg.
class PegCounter {
public:
    PegCounter(int pegs, const WheelPointer& pointer);

    /// True when the disc, at `rotation` degrees, has just brought the next peg to the pointer.
    bool passes(double rotation);
    int nextPeg() const { return next_; }

private:
    double pegAngle(int peg) const;
    bool inWindow(double rotation, int peg) const;

    int pegs_;
    double sector_;
    WheelPointer pointer_;
    int next_ = 1;
};

/// A disc that spins to a segment. The disc node is the one that turns; a game that offsets the art within it says so
/// with `offset`.
class PrizeWheel : public Object {
public:
    PrizeWheel(WheelLook look, Ref<Node> disc, Ref<Node> pointer = {});
    ~PrizeWheel() override;

    double sector() const;
    /// The disc's angle, modulo a turn, with `segment` under the pointer.
    double restAngle(int segment) const;
    /// How far the disc turns from `from` to rest on `segment`: the full turns, and the way from where it stands.
    double turnFrom(double from, int segment) const;
    double spinSeconds() const;
    /// The disc rests this much further on, as its art is turned back by it.
    void setOffset(double degrees) { offset_ = degrees; }
    double offset() const { return offset_; }

    /// Turns to `segment`; `done` runs at rest. A spin that is asked for while one runs is refused.
    bool spin(int segment, Callback<> done = {});
    bool isSpinning() const { return spinning_; }
    const WheelLook& look() const { return look_; }

private:
    Action motion(double turn) const;
    void startTicks();
    void kick();

    WheelLook look_;
    Ref<Node> disc_, pointer_;
    double offset_ = 0;
    bool spinning_ = false;
    std::optional<PegCounter> pegs_;
};

/// The stops that the server listed, taken in turn. A list that runs out before the game's ending stop closes the
/// game with what was paid, so that it never waits for a stop that will not come.
class WheelStops {
public:
    explicit WheelStops(Value list, int taken = 0) : list_(std::move(list)), taken_(taken) {}

    /// The next stop, counted as taken; none when the list is used up.
    std::optional<int> next();
    bool empty() const { return taken_ >= list_.size(); }
    int taken() const { return taken_; }
    int size() const { return list_.size(); }

private:
    Value list_;
    int taken_;
};

}
