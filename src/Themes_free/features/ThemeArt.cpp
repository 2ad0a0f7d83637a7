/*
 * The adding helpers build a path from a short name, resolve it through the theme's getPic and
 * return the node they add to the parent, so a caller can go on to move or time it.
 */
#include "Themes_free/features/ThemeArt.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Utils/Effects.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

namespace casino {

Vec2 onScreen(Vec2 point) {
    return point + Vec2{0, quor::winFixY()};
}

Vec2 pointIn(const Node& target, const Node& source, Vec2 point) {
    return target.toLocal(source.toWorld(point));
}

Ref<Layout> addScreenLayout(Theme& theme, NodeArg parent, std::string_view name, int z) {
    // Nodes are compared by address. Under the spin layer the layer's own position is taken off,
    // so the layout lands where it would as a child of the machine: with winFixY 40 and the layer
    // at (0, 40), the local position is (0, 0).
    const Vec2 origin = &*theme.spinLayer == &*parent ? parent->position() : Vec2{};
    return parent->add<Layout>({.position = onScreen({}) - origin, .scale = kArtScale, .z = z}, theme.getPic(name));
}

Ref<Clip> addThemeClip(const Theme& theme, NodeArg parent, std::string_view name, const ThemeClip& clip) {
    // Remove gives keep and loop both false, Hold gives keep alone, and Loop gives both.
    return addSpineAnimation(parent, {.path = theme.getPic(fmt::format("spine/{}/spine", name)),
                                      .animation = std::string(clip.animation),
                                      .position = clip.position,
                                      .z = clip.z,
                                      .scale = clip.scale,
                                      .keep = clip.end != ClipEnd::Remove,
                                      .loop = clip.end == ClipEnd::Loop});
}

Ref<Particles> addThemeParticles(const Theme& theme, NodeArg parent, std::string_view name, const Placement& placement,
                                 Blend blend) {
    auto sparks = quor::addParticle(parent, theme.getPic(fmt::format("{}.plist", name)));
    sparks->place(placement);
    // Normal, the default, leaves the blend the particles were made with.
    if (blend != Blend::Normal) sparks->setBlend(blend);
    return sparks;
}

void removeAfter(NodeArg node, double seconds) {
    node->run(act::sequence(act::delay(seconds), act::removeSelf()));
}

std::vector<std::string> spineTextures(std::initializer_list<std::string_view> clips) {
    std::vector<std::string> files;
    for (std::string_view clip : clips)
        files.push_back(fmt::format("spine/{}/spine.png", clip));
    return files;
}

}
