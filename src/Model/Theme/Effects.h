#pragma once

// The effect builders of the machines. They need no machine, so other screens use them too.

#include "Prelude.h"
#include "engine/Sprite.h"

#include <vector>

namespace platform {
class Clip;
class Layout;
class Particles;
}

namespace casino {

/// An effect that has been started, and how long one run of it takes.
template <class T>
struct Playing {
    double duration = 0;
    Ref<T> node = {};
};

enum class FrameEnd { Remove, Hold, Loop };

struct FrameAnimation {
    /// A path or "#" and a sheet's frame, with "%d" for the number.
    std::string pattern;
    int count = 0;
    double fps = 12;
    /// Absent: the parent's origin, or wherever the sprite is.
    std::optional<Vec2> position = {};
    FrameEnd end = FrameEnd::Remove;
    Blend blend = Blend::Normal;
    /// The cycle starts here and wraps round.
    int firstFrame = 1;
    /// After each run.
    Callback<> done = {};
};

Playing<Sprite> addSelfFrameAnimation(NodeArg parent, const FrameAnimation& frames);
/// The same on a sprite that exists. Gives the length of one run.
double playSelfFrameAnimation(Sprite& sprite, const FrameAnimation& frames);
inline Playing<Sprite> addFrameAnimation(NodeArg parent, const FrameAnimation& frames) {
    return addSelfFrameAnimation(parent, frames);
}
/// Plays again and again, with random pauses between the two lengths, which are hundredths of a second.
Playing<Sprite> addIntervalSelfFrameAnimation(NodeArg parent, const FrameAnimation& frames, int shortestPause,
                                              int longestPause);

struct LayoutAnimation {
    std::string file;
    Vec2 position = {};
    int lastFrame = 0;
    double speed = 2.0 / 3;
    bool keep = false;
    bool loop = false;
    /// Confines the layout to where this is drawn.
    Ref<Node> stencil = {};
    std::optional<double> alphaThreshold = {};
};

Playing<Layout> addLayoutAnimation(NodeArg parent, const LayoutAnimation& layout);

struct LandingNotify {
    Playing<Layout> layout;
    Playing<Sprite> glow;
};

/// The shared landing effect around a picture. Nothing plays while its pack is missing.
LandingNotify playLayoutNotify(NodeArg parent, std::string_view picture, Vec2 position = {});
/// The shared "x3" over the whole scene. Gives its length, 0 while its pack is missing.
double playLayoutMultiple(int multiple);

struct ClipAnimation {
    /// Without an ending.
    std::string path;
    std::string animation = "animation";
    Vec2 position = {};
    int z = 0;
    double scale = 1;
    /// Stays when it has played; a loop needs this too.
    bool keep = false;
    bool loop = false;
    double timeScale = 1;
    /// After each run and the delay, even if the clip has gone by then.
    Callback<> done = {};
    double doneDelay = 0;
};

/// A skeletal clip. It goes when it has played, unless it is kept.
Ref<Clip> addSpineAnimation(NodeArg parent, const ClipAnimation& clip);
/// The same, but it lingers for a second before it goes.
Ref<Clip> addSpinAnimation(NodeArg parent, const ClipAnimation& clip);

struct ParticleFlight {
    std::string file;
    Vec2 from;
    Vec2 to;
    /// Absent: by the speed.
    std::optional<double> time = {};
    double speed = 100;
    double delay = 0.01;
    Callback<> arrived = {};
    /// Between the arrival and `arrived`.
    double extraWait = 0;
};

Playing<Particles> flyParticle(NodeArg parent, const ParticleFlight& flight);
void flyParticleWithActionList(NodeArg parent, Vec2 from, std::vector<Action> moves, std::string_view file);

}
