/*
 * Turns numbered pictures into sprite animations, and changes a node's anchor or color in steps.
 * The frame animations build their action with `frames`, which names the pictures through
 * `frameName`, and hand it to `play`, where the choice between removing, stopping and looping is
 * made. The two step changes share `runInSteps`, which tells them the share done so far.
 */
#include "UI/common/Display.h"

#include "engine/Actions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace casino {
namespace {

double play(Sprite& sprite, std::optional<Vec2> position, Action pass, const Playback& playback, double rest) {
    // Read before `pass` is moved away. It leaves out `rest`, so callers get the time of one pass
    // even when a loop pauses in between.
    const double duration = pass.duration();
    if (position) sprite.setPosition(*position);
    sprite.setBlend(playback.blend);
    if (!playback.loop)
        sprite.run(act::sequence(std::move(pass), act::removeSelf()));
    else if (playback.once)
        sprite.run(std::move(pass));
    else
        sprite.run(rest > 0 ? act::forever(std::move(pass), act::delay(rest)) : act::forever(std::move(pass)));
    return duration;
}

/// Calls `apply` after each 1 / fps with the share of the steps done.
double runInSteps(Node& node, double duration, double fps, const Callback<void(double)>& apply) {
    // The count is cut to a whole number: 0.55 seconds at 30 fps make 16 steps, the last after
    // about 0.53 seconds, while 0.55 is returned. The last share is exactly 1, so the change ends
    // on its target.
    const int count = static_cast<int>(duration * fps);
    std::vector<Action> steps;
    for (int step : range(1, count)) {
        steps.push_back(act::delay(1 / fps));
        steps.emplace_back(node.call([apply, done = static_cast<double>(step) / count] { apply(done); }));
    }
    node.run(act::sequence(std::move(steps)));
    return duration;
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, double share) {
    // The cast drops the fraction, so halfway from 0 to 255 is 127, but a share of 1 gives `to`
    // exactly.
    return static_cast<std::uint8_t>(std::lerp(from, to, share));
}

}

// Machines name a great many frames as they play, so the usual case is put together by hand.
std::string Display::frameName(std::string_view pattern, int frame) {
    const std::size_t mark = pattern.find('%');
    const std::size_t end = pattern.find('d', mark);
    if (end == std::string_view::npos) return std::string(pattern);
    int width = 1;
    // Without digits, as in "%d", `from_chars` leaves the width at 1. With "%02d" and frame 7 it
    // becomes 2, so one zero goes before the 7.
    std::from_chars(pattern.data() + mark + 1, pattern.data() + end, width);
    if (frame < 0 || width < 0)
        return fmt::format("{}{:0{}}{}", pattern.substr(0, mark), frame, width, pattern.substr(end + 1));
    // Room for the digits of the largest `int` but not for a sign; negative frames have already
    // gone through `fmt` above.
    char digits[std::numeric_limits<int>::digits10 + 1];
    const char* last = std::to_chars(std::begin(digits), std::end(digits), frame).ptr;
    const auto count = static_cast<int>(last - digits);
    std::string name;
    name.reserve(pattern.size() + static_cast<std::size_t>(std::max(width, count)));
    name.append(pattern.substr(0, mark)).append(static_cast<std::size_t>(std::max(width - count, 0)), '0');
    name.append(digits, static_cast<std::size_t>(count)).append(pattern.substr(end + 1));
    return name;
}

Action Display::frames(std::string_view pattern, int count, double fps, int first) {
    std::vector<std::string> pictures;
    // With 5 pictures and a `first` of 4 the order is 4, 5, 1, 2, 3.
    for (int index : range(first, first + count - 1))
        pictures.push_back(frameName(pattern, wrapIndex(index, count)));
    return act::animate(std::move(pictures), 1 / fps);
}

Display::Animation Display::addSelfFrameAnimation(NodeArg parent, std::string_view pattern, Vec2 position, int count,
                                                  double fps, const Playback& playback) {
    const auto sprite = parent->add<Sprite>();
    return {playSelfFrameAnimation(sprite, pattern, position, count, fps, playback), sprite};
}

double Display::playSelfFrameAnimation(Ref<Sprite> sprite, std::string_view pattern, std::optional<Vec2> position,
                                       int count, double fps, const Playback& playback) {
    return play(*sprite, position, frames(pattern, count, fps), playback, 0);
}

double Display::playSelfFrameAnimation_2(Ref<Sprite> sprite, std::string_view pattern, std::optional<Vec2> position,
                                         int count, double fps, const Playback& playback) {
    return play(*sprite, position, frames(pattern, count, fps), playback, count / fps);
}

double Display::playSelfAnimation(NodeArg parent, std::string_view pattern, Vec2 position, int startFrame, int count,
                                  double fps, const Playback& playback) {
    // `loop` is set so that the sprite is not removed; without `playback.loop`, `once` then leaves
    // it on its last frame.
    return play(*parent->add<Sprite>(), position, frames(pattern, count, fps, startFrame),
                {.loop = true, .blend = playback.blend, .once = !playback.loop}, 0);
}

double Display::actionAnchorYTo(NodeArg node, double deltaY, double duration, double fps) {
    const auto apply = [node = Ref<Node>(*node), start = node->anchor().y, deltaY](double done) {
        // Each step counts from the anchor at the start: 0.5 with a `deltaY` of -0.2 in 4 steps
        // gives 0.45, 0.4, 0.35 and 0.3. The x is read anew, so a change made to it meanwhile
        // survives.
        node->setAnchor({node->anchor().x, start + deltaY * done});
    };
    return runInSteps(*node, duration, fps, node->call(apply));
}

double Display::actionColorTo(NodeArg node, std::optional<Color> from, Color to, double duration, double fps) {
    const Color start = from.value_or(node->color());
    node->setColor(start);
    const auto apply = [node = Ref<Node>(*node), start, to](double done) {
        node->setColor({mix(start.r, to.r, done), mix(start.g, to.g, done), mix(start.b, to.b, done)});
    };
    return runInSteps(*node, duration, fps, node->call(apply));
}

}
