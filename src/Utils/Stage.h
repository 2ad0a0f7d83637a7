#pragma once

#include "Prelude.h"

namespace platform {
class Node;
}

/// The current scene and where the 800 x 450 design area lies in the window. Scenes shift themselves right by
/// `winFixX` and panels shift their layout up by `winFixY`; what is placed in code adds `winFixY` itself.
namespace casino::quor {

inline constexpr Size resSize{800, 450};

/// The scene that entered last: the default parent of dialogs. Empty before the first scene.
Ref<Node> scene();
void setScene(Ref<Node> scene);

/// The device's frame in pixels.
Size originalSize();
/// The window in design units.
Size winSize();
double winFixX();
double winFixY();
/// 4/3 on the 800 x 600 tablet design, else absent.
std::optional<double> padScaleY();
/// The middle of the design area, in a scene's coordinates.
Vec2 layoutCenter();

/// Chooses the design size for this device. Only the first call of a run does anything.
void initFrame();

}
