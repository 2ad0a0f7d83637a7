#pragma once

#include "Prelude.h"
#include "engine/Sprite.h"

namespace casino {

struct Playback {
    bool loop = false;
    Blend blend = Blend::Normal;
    /// With `loop`: the frames play once and the sprite stays on the last.
    bool once = false;
};

/// Frame animations. A pattern holds one number, "%d" or zero-padded like "%02d", and the frames count from 1.
/// The results are the seconds of one pass.
namespace Display {

std::string frameName(std::string_view pattern, int frame);
/// The frames from `first` on, wrapping from `count` back to 1.
Action frames(std::string_view pattern, int count, double fps, int first = 1);

struct Animation {
    double duration;
    Ref<Sprite> sprite;
};

/// Adds a sprite that is removed after its last frame unless it loops.
Animation addSelfFrameAnimation(NodeArg parent, std::string_view pattern, Vec2 position, int count, double fps,
                                const Playback& playback = {});
/// The same on an existing sprite, which keeps its place when no position is given.
double playSelfFrameAnimation(Ref<Sprite> sprite, std::string_view pattern, std::optional<Vec2> position, int count,
                              double fps, const Playback& playback = {});
/// As `playSelfFrameAnimation`, but a loop rests after each pass for as long as the pass took.
double playSelfFrameAnimation_2(Ref<Sprite> sprite, std::string_view pattern, std::optional<Vec2> position, int count,
                                double fps, const Playback& playback = {});
/// Adds a sprite that starts at any frame, and stays when it is done.
double playSelfAnimation(NodeArg parent, std::string_view pattern, Vec2 position, int startFrame, int count, double fps,
                         const Playback& playback = {});

/// These change a node in `fps` jumps a second.
double actionAnchorYTo(NodeArg node, double deltaY, double duration, double fps);
double actionColorTo(NodeArg node, std::optional<Color> from, Color to, double duration, double fps);

/// The first occurrences, in order.
template <class T>
List<T> getNoRepeatTable(const List<T>& items) {
    List<T> distinct;
    for (const T& item : items)
        if (!distinct.contains(item)) distinct.push(item);
    return distinct;
}

}

}
