/*
 * Turns a disc to a chosen segment and lets the passing pegs kick a pointer. `spin` brings the
 * disc's angle into one turn, works out the way to the stop and runs the motion of the look.
 * Meanwhile an action on the pointer reads the disc's angle and asks the peg counter whether a peg
 * has come by. Both ends meet in the spin's last action, which frees the wheel, stops the ticks
 * and then calls `done`.
 */
#include "Themes_free/features/PrizeWheel.h"

#include "engine/Actions.h"
#include "engine/Easing.h"

#include <cmath>

namespace casino {
namespace {

constexpr double kTurn = 360;
constexpr double kTickInterval = 1.0 / 60;
constexpr int kKickTag = 7301, kTickTag = 7302;

// The wind-up's phases: two turns that speed up, four half turns at full speed, the rest easing out.
constexpr double kWindUpTurn = 720, kWindUpSeconds = 4;
constexpr int kFastHalfTurns = 4;
constexpr double kHalfTurn = 180, kHalfTurnSeconds = 0.7;
constexpr double kEaseOutSeconds = 2.3;

// Gives an angle from 0 up to but not including 360. `fmod` keeps the sign of its argument, so -30
// comes out as -30 and needs the added turn to become 330.
double wrapped(double degrees) {
    const double rest = std::fmod(degrees, kTurn);
    return rest < 0 ? rest + kTurn : rest;
}

}

WheelLook sevenSectorLook() {
    std::vector<double> rests;
    rests.reserve(std::size(kSevenSectorRests));
    // The disc turns back by a sector's angle to bring it under the pointer.
    for (double angle : kSevenSectorRests)
        rests.push_back(-angle);
    return {.segments = std::ssize(kSevenSectorRests), .restAngles = rests, .spin = {.fullTurns = 6, .seconds = 6.5}};
}

// `pegs_` is declared before `sector_`, so the division already sees the count raised to at least
// 1.
PegCounter::PegCounter(int pegs, const WheelPointer& pointer)
    : pegs_(std::max(pegs, 1)), sector_(kTurn / pegs_), pointer_(pointer) {}

double PegCounter::pegAngle(int peg) const {
    return (peg - 1) * sector_ + pointer_.firstPeg;
}

bool PegCounter::inWindow(double rotation, int peg) const {
    const double start = pegAngle(peg);
    return rotation > start && rotation < start + pointer_.window;
}

bool PegCounter::passes(double rotation) {
    const double r = rotation > kTurn ? std::fmod(rotation, kTurn) : rotation;
    // Past the last peg the counter waits for peg 1 of the next turn. With 7 pegs from 0 degrees,
    // the disc at 315 is far from peg 1 but not out of step.
    const bool wrapping = next_ == 1 && r > pegAngle(pegs_);
    // More than a sector away from the awaited peg, the count is taken up again at the peg whose
    // window holds the disc. Between windows nothing changes and the next tick tries again.
    if (std::abs(r - pegAngle(next_)) > sector_ && !wrapping) {
        for (int peg = 1; peg <= pegs_; ++peg) {
            if (!inWindow(r, peg)) continue;
            next_ = peg;
            break;
        }
    }
    if (!inWindow(r, next_)) return false;
    // Moving on at once lets a peg kick only once, however many ticks fall within its window.
    // After the last peg comes 1.
    next_ = next_ % pegs_ + 1;
    return true;
}

PrizeWheel::PrizeWheel(WheelLook look, Ref<Node> disc, Ref<Node> pointer)
    : look_(std::move(look)), disc_(std::move(disc)), pointer_(std::move(pointer)) {}

PrizeWheel::~PrizeWheel() = default;

double PrizeWheel::sector() const {
    return kTurn / std::max(look_.segments, 1);
}

// A segment that the table does not cover falls back to even sectors: with 8 segments and
// `firstRest` 0, segment 3 rests at -90. A negative angle is fine here, as `turnFrom` adds the
// full turns.
double PrizeWheel::restAngle(int segment) const {
    const int index = segment - look_.firstSegment;
    if (!look_.restAngles.empty() && index >= 0 && index < std::ssize(look_.restAngles)) return look_.restAngles[index];
    return look_.firstRest - index * sector();
}

// From 100 degrees to a rest angle of -42.5 with 6 full turns: 2160 - 42.5 - 100 = 2017.5, which
// ends at 2117.5, the same as -42.5 modulo a turn.
double PrizeWheel::turnFrom(double from, int segment) const {
    return look_.spin.fullTurns * kTurn + restAngle(segment) + offset_ - wrapped(from);
}

// Has to add up the same phases as `motion`. At a `timeScale` of 1 the wind-up takes 4 + 4 * 0.7 +
// 2.3 = 9.1 s.
double PrizeWheel::spinSeconds() const {
    const WheelSpinTiming& spin = look_.spin;
    switch (spin.motion) {
    case WheelMotion::EaseOutCreep: return spin.seconds + spin.creepSeconds;
    case WheelMotion::WindUp:
        return (kWindUpSeconds + kFastHalfTurns * kHalfTurnSeconds + kEaseOutSeconds) * spin.timeScale;
    case WheelMotion::Rocking: return 2 * (spin.creepSeconds + spin.pause) + spin.seconds;
    }
    return 0;
}

// The steps of every motion add up to exactly `turn`, or the disc would rest off its segment.
Action PrizeWheel::motion(double turn) const {
    const WheelSpinTiming& spin = look_.spin;
    switch (spin.motion) {
    case WheelMotion::EaseOutCreep:
        return act::sequence(act::rotateBy(spin.seconds, turn - spin.creep).ease(ease::sineOut),
                             act::rotateBy(spin.creepSeconds, spin.creep));
    case WheelMotion::WindUp: {
        const double t = spin.timeScale;
        std::vector<Action> steps{act::rotateBy(kWindUpSeconds * t, kWindUpTurn).ease(ease::sineIn)};
        for (int half = 0; half < kFastHalfTurns; ++half)
            steps.push_back(act::rotateBy(kHalfTurnSeconds * t, kHalfTurn));
        // The first two phases use up 1440 degrees, so `turn` has to be larger than that for the
        // last phase to go forward.
        const double rest = turn - kWindUpTurn - kFastHalfTurns * kHalfTurn;
        steps.push_back(act::rotateBy(kEaseOutSeconds * t, rest).ease(ease::sineOut));
        return act::sequence(std::move(steps));
    }
    case WheelMotion::Rocking:
        return act::sequence(act::rotateBy(spin.creepSeconds, -spin.creep), act::delay(spin.pause),
                             act::rotateBy(spin.seconds, turn + 2 * spin.creep).ease(ease::sineOut),
                             act::delay(spin.pause), act::rotateBy(spin.creepSeconds, -spin.creep));
    }
    return act::delay(0);
}

bool PrizeWheel::spin(int segment, Callback<> done) {
    if (spinning_ || !disc_) return false;
    spinning_ = true;
    const double from = disc_->rotation();
    // Keep the angle small, so that the pointer reads it as the wheel's own.
    disc_->setRotation(wrapped(from));
    const double turn = turnFrom(from, segment);
    startTicks();
    disc_->run(act::sequence(motion(turn), disc_->call([this, done] {
        // Cleared before `done` runs, so that `done` may start the next spin.
        spinning_ = false;
        if (pointer_) pointer_->stopActionsByTag(kTickTag);
        if (done) done();
    })));
    return true;
}

void PrizeWheel::startTicks() {
    if (!look_.pointer || !pointer_) return;
    // A pointer that serves several wheels follows the one that turns.
    pointer_->stopActionsByTag(kTickTag);
    // A new counter for each spin expects peg 1, and finds its place from the disc's angle.
    pegs_.emplace(look_.segments, *look_.pointer);
    pointer_->run(act::forever(act::delay(kTickInterval), pointer_->call([this] {
                      if (disc_ && pegs_->passes(disc_->rotation())) kick();
                  })),
                  kTickTag);
}

void PrizeWheel::kick() {
    const WheelPointer& pointer = *look_.pointer;
    const double t = look_.spin.timeScale;
    pointer_->stopActionsByTag(kKickTag);
    // The way to the kick takes a share of its time by the distance left: from 0 to -32 all of it,
    // from -16 half. `kick` must not be 0.
    const double toKick = std::abs((pointer.kick - pointer_->rotation()) / pointer.kick) * pointer.kickSeconds * t;
    pointer_->run(act::sequence(act::rotateTo(toKick, pointer.kick),
                                act::rotateTo(pointer.fullKickSeconds * t, pointer.fullKick),
                                act::rotateTo(pointer.backSeconds, 0)),
                  kKickTag);
}

std::optional<int> WheelStops::next() {
    if (empty()) return std::nullopt;
    // The list counts from 1, so the count goes up before the read: with 2 taken, entry 3 is next.
    return list_[++taken_].asInt();
}

}
