#pragma once

#include "Prelude.h"

namespace platform {
class Clip;
class Node;
}

// What the mission screens share of their pack.

namespace casino::mission_art {

/// The pack's skeleton of that name, kept on its parent.
Ref<platform::Clip> addSkeleton(platform::Node& parent, std::string_view name, Vec2 position = {},
                                std::string_view animation = "animation", bool loop = false);
/// Plays the skeleton now and again every `seconds`, as an action of `parent` under that tag.
void replayEvery(platform::Node& parent, std::string_view name, Vec2 position, std::string_view animation,
                 double seconds, int tag);
/// Ends a `replayEvery` and takes its skeleton away.
void stopReplay(platform::Node& parent, std::string_view name, int tag);
/// Shows a picture at half size over the parent, in place of the hint that it shows, until `fadeHint`.
Ref<platform::Node> showHint(platform::Node& parent, std::string_view picture, Vec2 position);
/// Fades a hint out and takes it away.
void fadeHint(platform::Node& hint);

}
