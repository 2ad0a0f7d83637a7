/*
 * Turns the motion words of a line into a pose for any frame. The constructor looks each setting
 * up in `kKinds` and stores a move with its first and last frame; `at` then applies the moves that
 * count at a frame to a fresh pose. Nothing is kept between calls of `at`, so frames can be asked
 * for in any order. One `by` serves all the motions of a line.
 */
#include "painter/kit/Motion.h"

#include "painter/recipe/Words.h"

#include <cmath>
#include <fmt/core.h>

namespace standin::paint {

// The order of `Role` counts: `at` compares against `Once` to tell the motions that play once from
// the rest. `apply` stays null for `Show` and `Hide`, which only decide visibility.
struct Motions::Kind {
    /// Without a range, an entrance opens the span and an exit closes it; the others fill it.
    enum Role { Entrance, Exit, Once, Loop, Show, Hide };

    std::string_view name;
    Role role;
    void (*apply)(Pose&, double t, Point by) = nullptr;
    Point usualBy{};
    double period = kFramesPerSecond;
};

namespace {

using Kind = Motions::Kind;

double easeOut(double t) {
    return 1 - std::pow(1 - t, 3);
}

// Runs from 0 to 1 but passes 1 on the way, peaking near 1.1 at about t = 0.58, so a drop of 220
// goes some 22 too far before it settles.
double overshoot(double t) {
    return 1 + 2.7 * std::pow(t - 1, 3) + 1.7 * std::pow(t - 1, 2);
}

double wave(double t) {
    return (1 - std::cos(t * kTurn)) / 2;
}

void zoom(Pose& pose, double factor, double opacity = 1) {
    pose.scale = pose.scale * factor;
    pose.opacity *= std::clamp(opacity, 0.0, 1.0);
}

void arrive(Pose& pose, double t, Point by) {
    pose.shift = pose.shift + by * (1 - overshoot(t));
    zoom(pose, 1, t * 3);
}

// Speeds up as it leaves, and stays opaque until two thirds of the way.
void depart(Pose& pose, double t, Point by) {
    pose.shift = pose.shift + by * (t * t);
    zoom(pose, 1, (1 - t) * 3);
}

// The huge period of `spin` makes `cycleAt` fit a single cycle, so it turns once in its range
// however long that is. `move` has no usual distance and stays put without `by`.
constexpr Kind kKinds[] = {
    {"pop", Kind::Entrance, [](Pose& pose, double t, Point) { zoom(pose, 0.2 + 0.8 * overshoot(t), t * 4); }},
    {"fadein", Kind::Entrance, [](Pose& pose, double t, Point) { zoom(pose, 1, t); }},
    {"grow", Kind::Entrance, [](Pose& pose, double t, Point) { zoom(pose, easeOut(t)); }},
    {"drop", Kind::Entrance, arrive, {0, 220}},
    {"rise", Kind::Entrance, arrive, {0, -220}},
    {"slide", Kind::Entrance, arrive, {-300, 0}},
    {"close", Kind::Exit, [](Pose& pose, double t, Point) { zoom(pose, 0.3 + 0.7 * overshoot(1 - t), (1 - t) * 2); }},
    {"fadeout", Kind::Exit, [](Pose& pose, double t, Point) { zoom(pose, 1, 1 - t); }},
    {"leave", Kind::Exit, depart, {0, 220}},
    {"move", Kind::Once, [](Pose& pose, double t, Point by) { pose.shift = pose.shift + by * easeOut(t); }},
    {"burst", Kind::Once,
     [](Pose& pose, double t, Point) { zoom(pose, 0.3 + 0.85 * easeOut(t), std::min(t * 8, (1 - t) * 2.5)); }},
    {"pulse", Kind::Loop, [](Pose& pose, double t, Point) { zoom(pose, 1 + 0.09 * wave(t)); }},
    {"spin", Kind::Loop, [](Pose& pose, double t, Point) { pose.rotation += 360 * t; }, {}, 1e9},
    {"flip", Kind::Loop, [](Pose& pose, double t, Point) { pose.scale.x *= std::cos(t * kTurn); }},
    {"blink", Kind::Loop, [](Pose& pose, double t, Point) { zoom(pose, 1, 1 - 0.75 * wave(t)); }},
    {"bob", Kind::Loop, [](Pose& pose, double t, Point by) { pose.shift = pose.shift + by * wave(t); }, {0, 8}},
    {"shake", Kind::Loop, [](Pose& pose, double t, Point) { pose.rotation += 7 * std::sin(2 * t * kTurn) * wave(t); }},
    {"shine", Kind::Loop, [](Pose& pose, double t, Point) { pose.shine = t < 0.6 ? t / 0.6 : 0; }},
    {"show", Kind::Show},
    {"hide", Kind::Hide},
};

const Kind* findKind(std::string_view name) {
    for (const Kind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

/// Rounding lets equal moments of different cycles share a picture.
double tidy(double value) {
    // Adding 0.0 turns -0 into 0, which would otherwise print differently in `Flattener::moment`.
    return std::round(value * 10000) / 10000 + 0.0;
}

}

// Fits a whole number of cycles into `length`, so a loop closes at its end: a length of 90 with a
// period of 60 gets round(1.5) = 2 cycles, and frame 30 gives 60 / 90. The end itself returns 1
// and not 0, so a spin finishes at 360.
double cycleAt(double frame, double length, double period) {
    if (frame >= length) return 1;
    return tidy(std::fmod(frame * std::max(1.0, std::round(length / period)), length) / length);
}

Motions::Motions(const Line& line, const Span& span) {
    if (line.has("by")) by_ = line.pair("by", {});
    const double last = span.frames - span.framesPerPicture;
    // Length of an entrance or exit without a range: a third of the span within limits, but not
    // beyond the last picture. 60 frames give 20.
    const double brief = std::min(last, std::clamp(span.frames / 3.0, 18.0, span.framesPerPicture ? 45.0 : 24.0));
    for (const auto& [key, value] : line.settings) {
        const Kind* kind = findKind(key);
        if (!kind) continue;
        for (const auto& piece : split(value, ',')) {
            if (const auto range = toPair(piece, '-')) {
                if (range->second <= range->first) line.origin.fail("a range runs upwards, such as 0-20");
                // With `framesPerPicture` set, ranges count pictures from 1: `3-7` at 2 frames a
                // picture becomes frames 4 to 12. Otherwise they are plain frames.
                const double unit = std::max(span.framesPerPicture, 1), first = span.framesPerPicture ? 1 : 0;
                moves_.push_back({kind, (range->first - first) * unit, (range->second - first) * unit});
            } else if (piece.empty() || piece == span.name) {
                moves_.push_back({kind, kind->role == Kind::Exit ? last - brief : 0,
                                  kind->role == Kind::Entrance ? brief
                                  : kind->role == Kind::Exit   ? last
                                                               : span.frames});
            } else if (span.name.empty()) {
                line.origin.fail(fmt::format("{0} needs a range of frames, such as {0}=0-20", key));
            } else if (kind->role == Kind::Show) {
                // A `show` that names another span gets a range before frame 0. It never matches,
                // but it marks the element as gated, so it stays hidden in this span.
                moves_.push_back({kind, -2, -1});
            }
        }
    }
}

bool Motions::anyOn(const Line& line) {
    return std::any_of(line.settings.begin(), line.settings.end(),
                       [](const auto& setting) { return findKind(setting.key); });
}

int Motions::lastFrame(const Line& line) {
    double last = 0;
    for (const auto& [key, value] : line.settings)
        for (const auto& piece : split(value, ','))
            if (const auto range = toPair(piece, '-'); range && findKind(key)) last = std::max(last, range->second);
    // The cap keeps the conversion to int within range.
    return static_cast<int>(std::min(last, 100'000.0));
}

Pose Motions::at(double frame) const {
    // Of the motions that play once, the latest to have started holds; before any has, the first waits at its start.
    std::optional<double> started, first;
    // One `show` hides the element outside the ranges of `show`, and `hide` wins where both apply.
    bool gated = false, shown = false, hidden = false;
    for (const auto& [kind, from, to] : moves_) {
        const bool within = frame >= from && frame <= to;
        gated |= kind->role == Kind::Show;
        shown |= kind->role == Kind::Show && within;
        hidden |= kind->role == Kind::Hide && within;
        if (kind->role > Kind::Once) continue;
        first = std::min(first.value_or(from), from);
        if (from <= frame) started = std::max(started.value_or(from), from);
    }
    Pose pose{.visible = !hidden && (shown || !gated)};
    for (const auto& [kind, from, to] : moves_) {
        const Point by = by_.value_or(kind->usualBy);
        if (kind->role == Kind::Loop && frame >= from && frame <= to)
            kind->apply(pose, cycleAt(frame - from, to - from, kind->period), by);
        // With a pop at 0-20 and a close at 40-60, frame 30 still holds the finished pop and frame
        // 40 switches to the close. Moves that start together are all applied. A move without
        // length counts as finished, which also avoids dividing by 0.
        if (kind->role <= Kind::Once && from == (started ? started : first))
            kind->apply(pose, to > from ? std::clamp((frame - from) / (to - from), 0.0, 1.0) : 1, by);
    }
    // `Sampler` and `keyFrames` compare these values exactly, so tiny differences in rounding
    // would otherwise produce needless tracks and keys.
    for (double* part : {&pose.shift.x, &pose.shift.y, &pose.scale.x, &pose.scale.y, &pose.rotation, &pose.opacity})
        *part = tidy(*part);
    return pose;
}

}
