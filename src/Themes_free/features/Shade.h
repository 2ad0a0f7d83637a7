#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

/// Dims the whole window behind the other children of a node that stands at the scene's origin.
Ref<ColorLayer> addShade(Node& parent, int opacity);
/// The same for `hold` seconds, between two fades of half a second.
void addPassingShade(Node& parent, int opacity, double hold);

}
