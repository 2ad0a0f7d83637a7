/*
 * Turns the motions of layout nodes into key frames. For each mover, `trackOf` has a `Sampler`
 * work out the poses of the whole span once, and then reads one property at a time out of them.
 * `keyFrames` thins each series to the keys that straight lines can join, and a property that
 * stays at its resting value gets no track unless one is asked for. The mover's own position,
 * scale, rotation and opacity are worked in only when a key is written, so the tolerances are in
 * units of the pose.
 */
#include "painter/files/Tracks.h"

#include "painter/files/Json.h"

namespace standin::paint {
namespace {

using platform::Value;

/// The frames between which straight lines stay within `tolerance` of every sample.
std::vector<std::size_t> keyFrames(const std::vector<Point>& samples, double tolerance) {
    auto isStraight = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i < to; ++i) {
            const Point off =
                samples[from] + (samples[to] - samples[from]) * (double(i - from) / double(to - from)) - samples[i];
            if (std::max(std::abs(off.x), std::abs(off.y)) > tolerance) return false;
        }
        // Where a value comes to rest it must do so exactly.
        return to - from < 2 || (samples[to - 1] == samples[to]) == (samples[from] == samples[from + 1]);
    };
    std::vector<std::size_t> keys{0};
    // With samples 0, 10, 20, 20, 20 the line from frame 0 fails at frame 3, so frame 2 becomes a
    // key and the result is 0, 2, 4.
    for (std::size_t frame = 2; frame < samples.size(); ++frame)
        if (!isStraight(keys.back(), frame)) keys.push_back(frame - 1);
    keys.push_back(samples.size() - 1);
    return keys;
}

class Sampler {
public:
    Sampler(const Mover& mover, const Span& span) {
        const Motions motions(*mover.line, span);
        // One pose more than the span needs is taken. With a named span it repeats the pose at
        // `span.frames`, so the tracks end at rest; without a name the motion is sampled one frame
        // further.
        for (int frame = 0; frame <= span.frames + 1; ++frame)
            poses_.push_back(motions.at(std::min(frame, span.frames + span.name.empty())));
    }

    /// `read` takes a property from a pose, and `write` turns it into the key's value.
    template <class Read, class Write>
    void add(Value& track, std::string_view property, double tolerance, Read read, Write write,
             bool always = false) const {
        std::vector<Point> samples;
        samples.reserve(poses_.size());
        for (const Pose& pose : poses_)
            samples.push_back(read(pose));
        if (!always &&
            std::all_of(samples.begin(), samples.end(), [&](Point sample) { return sample == read(Pose{}); }))
            return;
        Value keys = Value::list();
        for (const std::size_t frame : keyFrames(samples, tolerance))
            keys.push(Value::list({frame, write(samples[frame])}));
        track.set(property, keys);
    }

private:
    std::vector<Pose> poses_;
};

Value pictureKeys(const Mover& mover, const Span& span) {
    Value keys = Value::list();
    std::optional<std::size_t> shown;
    for (int frame = 0; frame < span.frames; ++frame) {
        const double phase = mover.loops ? cycleAt(frame, span.frames, kFramesPerSecond) : double(frame) / span.frames;
        // The upper bound matters because `cycleAt` rounds to four places and can reach 1 just
        // before the end. Four pictures over 8 frames that do not loop change at frames 0, 2, 4
        // and 6.
        const auto index =
            std::min(static_cast<std::size_t>(phase * double(mover.pictures.size())), mover.pictures.size() - 1);
        if (std::exchange(shown, index) != index) keys.push(Value::list({frame, mover.pictures[index]}));
    }
    return keys;
}

Value trackOf(const Mover& mover, const Span& span) {
    Value track = Value::map();
    const Sampler sampler(mover, span);
    if (mover.isGleam) {
        sampler.add(
            track, "opacity", 0.03, [](const Pose& pose) { return Point{std::sin(pose.shine * kTurn / 2)}; },
            [](Point gleam) { return std::lround(gleam.x * 130); });
        return track;
    }
    const Line& line = *mover.line;
    sampler.add(
        track, "position", 0.3, [](const Pose& pose) { return pose.shift; },
        [&](Point shift) { return toJson(mover.position + shift * mover.unit); });
    sampler.add(
        track, "scale", 0.003, [](const Pose& pose) { return pose.scale; },
        [&](Point scale) {
            return toJson(Point{scale.x * mover.scale.x, scale.y * mover.scale.y});
        });
    sampler.add(
        track, "rotation", 0.3, [](const Pose& pose) { return Point{pose.rotation}; },
        [&](Point turn) { return toJson(turn.x + line.value("rotate", 0)); });
    sampler.add(
        track, "opacity", 0.015, [](const Pose& pose) { return Point{pose.opacity}; },
        [&](Point opacity) { return std::lround(opacity.x * line.value("opacity", 255)); });
    // A tolerance of 0 puts a key on both sides of a switch. A line with `show` or `hide` gets
    // this track even if the node stays visible throughout.
    sampler.add(
        track, "visible", 0, [](const Pose& pose) { return Point{double(pose.visible)}; },
        [](Point visible) { return visible.x > 0; }, line.has("show") || line.has("hide"));
    if (!mover.pictures.empty()) track.set("picture", pictureKeys(mover, span));
    return track;
}

}

Value tracksOf(const std::vector<Mover>& movers, const Span& span) {
    Value tracks = Value::map();
    for (const Mover& mover : movers)
        if (const Value track = trackOf(mover, span); !track.empty()) tracks.set(mover.path, track);
    return tracks;
}

}
