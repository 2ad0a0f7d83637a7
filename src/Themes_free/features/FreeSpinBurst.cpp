/*
 * Times a burst over the whole screen from the scatters' own effect. Each scatter passes through
 * animateItem and follow, and the flag freespinAct lets only the first timer that fires play it.
 */
#include "Themes_free/features/FreeSpinBurst.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/Shade.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

namespace casino {

namespace {

constexpr double kFps = 12;
constexpr double kOverlap = 1.5;
constexpr int kBurstZ = 20;

}

std::optional<double> FreeSpinBurst::animateItem(Symbol, CellPos pos, bool) {
    return follow(playCellEffect(theme, pos, rules_.scatter).duration);
}

double FreeSpinBurst::follow(double scatterSeconds) {
    if (isEnteredFree) return scatterSeconds;
    // With a scatter effect of 3 s and 24 frames, the burst starts at 1.5 s, lasts 2 s, and 3.5 is
    // returned.
    const double start = scatterSeconds - kOverlap;
    theme.after(start, [this] { play(); });
    return start + rules_.count / kFps;
}

void FreeSpinBurst::play() {
    // The flag stays set until hideFreeSpinNode clears it.
    if (std::exchange(freespinAct, true)) return;
    const auto layer = quor::scene()->add<Node>({.z = kBurstZ, .name = "freeSpinBurst"});
    addPassingShade(*layer, rules_.shade, 2.1);

    const auto [seconds, frames] = addFrameAnimation(
        layer, {.pattern = theme.getPic("freespin/%d.png"), .count = rules_.count, .fps = kFps, .blend = rules_.blend});
    frames->setAnchor(anchors::bottomLeft);
    theme.playMusic("freespin", true);
    layer->run(act::sequence(act::delay(seconds), act::removeSelf()));
}

}
