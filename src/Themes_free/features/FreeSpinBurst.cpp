#include "Themes_free/features/FreeSpinBurst.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Layer.h"

namespace casino {

namespace {

constexpr double kFps = 12;
constexpr double kOverlap = 1.5;
constexpr int kBurstZ = 20;

}

double FreeSpinBurst::follow(double scatterSeconds) {
    if (isEnteredFree) return scatterSeconds;
    const double start = scatterSeconds - kOverlap;
    theme.after(start, [this] { play(); });
    return start + rules_.count / kFps;
}

void FreeSpinBurst::play() {
    if (std::exchange(freespinAct, true)) return;
    const auto layer = quor::scene()->add<Node>({.z = kBurstZ, .name = "freeSpinBurst"});

    const auto shade = layer->add<ColorLayer>({.position = {-quor::winFixX(), 0}, .z = -1}, Color::black());
    shade->setOpacity(0);
    shade->run(act::sequence(act::fadeTo(0.5, rules_.shade), act::delay(2.1), act::fadeOut(0.5)));

    const auto [seconds, frames] = addFrameAnimation(
        layer, {.pattern = theme.getPic("freespin/%d.png"), .count = rules_.count, .fps = kFps, .blend = rules_.blend});
    frames->setAnchor(anchors::bottomLeft);
    theme.playMusic("freespin", true);
    layer->run(act::sequence(act::delay(seconds), act::removeSelf()));
}

}
