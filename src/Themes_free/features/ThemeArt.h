#pragma once

// Short ways to a machine's own layouts, clips and particles, for machines whose art is drawn for 1280 x 720.

#include "Model/Theme/Effects.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"

namespace casino {

class Theme;

inline constexpr double kArtScale = 0.625;

/// A point of the design area, on the machine.
Vec2 onScreen(Vec2 point);
/// A point of one node in the space of another.
Vec2 pointIn(const Node& target, const Node& source, Vec2 point);

/// A layout of the whole screen, on the machine or on its reel layer.
Ref<Layout> addScreenLayout(Theme& theme, NodeArg parent, std::string_view name, int z = 0);

enum class ClipEnd { Remove, Hold, Loop };

struct ThemeClip {
    Vec2 position = {};
    int z = 0;
    double scale = kArtScale;
    std::string_view animation = "animation";
    ClipEnd end = ClipEnd::Remove;
};

/// Plays "spine/NAME/spine".
Ref<Clip> addThemeClip(const Theme& theme, NodeArg parent, std::string_view name, const ThemeClip& clip = {});
/// Starts "NAME.plist", which goes once it has stopped and died down.
Ref<Particles> addThemeParticles(const Theme& theme, NodeArg parent, std::string_view name,
                                 const Placement& placement = {}, Blend blend = Blend::Normal);

void removeAfter(NodeArg node, double seconds);

/// The textures of these clips, "spine/NAME/spine.png", for a machine to load ahead.
std::vector<std::string> spineTextures(std::initializer_list<std::string_view> clips);

}
