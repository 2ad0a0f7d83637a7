/*
 * Runs named animations on a loaded rig, one per track. `play` puts a `Playback` into a list
 * sorted by track, and `onStep` moves the entries on, poses the rig and then reports those that
 * reached an end. Stepping is switched off once no entry has anything left to play.
 */
#include "engine/layout/Clip.h"

#include "core/Runtime.h"
#include "engine/layout/LayoutData.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace platform {

Clip::Clip(std::string_view file) : file_(file) {
    // A file loaded on its own starts a new budget; an included one draws on the budget passed to
    // it.
    BuildBudget budget;
    rig_.load(*this, file, budget);
}

Clip::Clip(std::string_view file, BuildBudget& budget) : file_(file) {
    rig_.load(*this, file, budget);
}

const Animation* Clip::find(std::string_view animation) const {
    if (!rig_.data()) return nullptr;
    const auto found = rig_.data()->animations.find(animation);
    // Playbacks keep this pointer, so it must not outlive the rig's data.
    return found == rig_.data()->animations.end() ? nullptr : &found->second;
}

void Clip::play(std::string_view animation, bool loop, int track) {
    Playback playback{.track = track, .name = std::string(animation), .animation = find(animation), .loop = loop};
    // Without data the file itself was already reported or logged. The playback is added even
    // without an animation, so that it can complete.
    if (!playback.animation && rig_.data()) reportMissing(fmt::format("{}#{}", file_, animation));

    std::erase_if(playbacks_, [&](const Playback& other) { return other.track == track; });
    // Kept in rising order of track, because `pose` applies the list from front to back and the
    // last value stands.
    playbacks_.insert(std::ranges::upper_bound(playbacks_, track, {}, &Playback::track), std::move(playback));
    pose();
    setStepping(true);
}

void Clip::stop() {
    playbacks_.clear();
    setStepping(false);
}

void Clip::setToSetupPose() {
    // Playbacks are left alone, so one that is still running poses the figure again at the next
    // step.
    if (rig_.data()) rig_.pose(rig_.data()->setupPose, 0);
}

double Clip::duration(std::string_view animation) const {
    const Animation* found = find(animation);
    return found ? found->frames / Animation::kFramesPerSecond : 0;
}

std::string Clip::animation(int track) const {
    const auto playback = std::ranges::find(playbacks_, track, &Playback::track);
    return playback == playbacks_.end() ? std::string() : playback->name;
}

bool Clip::playsToAnEnd() const {
    return std::ranges::any_of(playbacks_, [](const Playback& playback) { return !playback.loop && !playback.ended; });
}

void Clip::setBlend(Blend blend) {
    // The qualified call avoids the override; a virtual one would make a clip met on the walk
    // start another walk.
    walk([&](Node& node) { node.Node::setBlend(blend); }, true);
}

NodeInfo Clip::describe() const {
    return {.kind = "clip", .picture = playbacks_.empty() ? file_ : file_ + '#' + playbacks_.front().name};
}

bool Clip::Playback::advance(double frames) {
    if (ended) return false;
    const double length = animation ? animation->frames : 0;
    frame += frames;
    // With a length of 60, going from 59 by 3 gives 62: a loop goes on at 2, any other playback
    // ends at 60. A step across several loops reports one completion.
    if (frame + Animation::kFrameTolerance < length) return false;
    // An empty animation ends even when looped, which also keeps `fmod` from dividing by zero.
    ended = !loop || length <= 0;
    // Within the tolerance `frame` may still be just below `length`; `max` turns that small
    // negative rest into 0.
    frame = ended ? length : std::fmod(std::max(0.0, frame - length), length);
    return true;
}

void Clip::onStep(double dt) {
    // Stepping stays on while frozen, so a later positive scale takes effect by itself.
    if (timeScale_ <= 0) return;
    std::vector<std::string> completions;
    for (Playback& playback : playbacks_)
        if (playback.advance(dt * timeScale_ * Animation::kFramesPerSecond)) completions.push_back(playback.name);
    pose();
    // Must come before the handlers: if one calls `play`, its `setStepping(true)` has to be the
    // last word.
    if (std::ranges::all_of(playbacks_, &Playback::ended)) setStepping(false);

    // Last, because a handler may start other animations or remove the clip.
    for (const std::string& name : completions)
        completed_(name);
}

void Clip::poseAtTheEnd() const {
    for (const Playback& playback : playbacks_)
        if (playback.animation)
            rig_.pose(*playback.animation, playback.loop ? playback.frame : playback.animation->frames);
}

void Clip::pose() const {
    for (const Playback& playback : playbacks_)
        if (playback.animation) rig_.pose(*playback.animation, playback.frame);
}

}
