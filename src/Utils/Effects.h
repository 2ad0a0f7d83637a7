#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Clip;
class ClipStencil;
class ColorLayer;
class DrawNode;
class Particles;
class Progress;
class Sprite;
}

namespace casino {

/// The nodes of a light sweep; all empty when one of its pictures is missing.
struct Flash {
    Ref<ClipStencil> clip = {};
    Ref<Sprite> mask = {};
    List<Ref<Sprite>> sweeps = {};
};

/// Particles that can be told to die down.
class ParticleBatch : public Node {
public:
    explicit ParticleBatch(std::string_view file);

    /// Unless it must go `now`, it stops emitting and goes two seconds later.
    void remove(bool now = false);

private:
    Ref<Particles> particles_;
};

namespace quor {

/// A light that crosses the node every six seconds, within the outline of `mask`: a file or a loaded sheet's frame.
Flash addBtnFlash(NodeArg node, std::string_view mask, std::string_view flash);
/// A slower light. A `strength` above 1 stacks several, and a fraction dims the last.
Flash addFlash(NodeArg node, std::string_view mask, std::string_view flash, double strength = 1);
/// Shows `picture` through a band that turns about the node's centre.
void patrolCircle(NodeArg node, double period, double halfHeight, std::string_view picture);

void spFadeIn(NodeArg node, double time = 0.3);
/// Hides the node at the end.
void spFadeOut(NodeArg node, double time = 0.3);
/// Plays an animation from the clip's set-up pose.
void spChangeAnimation(Ref<Clip> clip, std::string_view animation, bool loop);

/// A black layer behind the node's children that covers the screen and takes every touch.
Ref<ColorLayer> addMaskLayer(NodeArg node, double fadeTime = 0.5, int opacity = 200);
/// Enlarges a layout's own shadow so that it covers any screen.
void exShadow(NodeArg node, std::string_view childName = "shadow");

/// The particles remove themselves when they have finished.
Ref<Particles> addParticle(NodeArg parent, std::string_view file, Vec2 position = {}, int z = 0, double scale = 1);
/// The ending ".plist" may be left out. Throws without the parent or the file.
Ref<ParticleBatch> addBatchParticle(Ref<Node> parent, std::string_view file, Vec2 position = {},
                                    std::optional<double> lifetime = {});

/// Runs a bar up in 24 steps a second; `time` is that of a run from 0 to 100. A lower target shows at once, and one
/// that is less than a step away changes nothing: `onDone` comes in neither case.
void loadingBarTo(Ref<Progress> bar, double target, double time = 3, Callback<> onDone = {});

Owned<DrawNode> drawNodeRoundRect(const Rect& rect, double borderWidth, double radius, Color border,
                                  Color fill = Color::black(0));

}

}
