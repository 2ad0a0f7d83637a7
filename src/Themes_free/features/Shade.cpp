/*
 * Adds a black layer under a node's other children, either at a fixed opacity or from 0 through a
 * fade in, a hold and a fade out.
 */
#include "Themes_free/features/Shade.h"

#include "Utils/Stage.h"
#include "engine/Actions.h"

namespace casino {

namespace {

constexpr double kFadeTime = 0.5;

}

Ref<ColorLayer> addShade(Node& parent, int opacity) {
    auto shade = parent.add<ColorLayer>({.position = {-quor::winFixX(), 0}, .z = -1}, Color::black());
    shade->setOpacity(opacity);
    return shade;
}

void addPassingShade(Node& parent, int opacity, double hold) {
    addShade(parent, 0)->run(act::sequence(act::fadeTo(kFadeTime, opacity), act::delay(hold), act::fadeOut(kFadeTime)));
}

}
