/*
 * Builds the motions of winning symbols out of scale, fade and flip steps. Nothing here touches a
 * node: the caller runs the action it gets. Each motion ends at the resting size or full opacity,
 * so a symbol that plays to the end is left ready for the next one.
 */
#include "Model/Theme/ItemAnimations.h"

#include "engine/Actions.h"

namespace casino {

using namespace act;

namespace {

// Whole-number division rounds down: 40 gives 102, 30 gives 76.
constexpr int percent(int share) {
    return 255 * share / 100;
}

}

Action getItemOrbitAnimation() {
    // The scale steps add up to 2.75 s, the length of the flip; change both together.
    return spawn(sequence(scaleTo(0.375, 1.1), scaleTo(0.375, 1.15), scaleTo(0.25, 1.125), scaleTo(0.25, 1.1),
                          scaleTo(0.075, 1.07), scaleTo(0.925, 0.8), scaleTo(0.5, 1)),
                 flip(2.75, 0, 720));
}

Action getItemScaleAnimation(double speed, double scale) {
    // `scale` is the resting size: 0.5 swings between 0.575 and 0.425 and returns to 0.5.
    return repeat(
        sequence(scaleTo(speed / 4, 1.15 * scale), scaleTo(speed / 2, 0.85 * scale), scaleTo(speed / 4, scale)), 2);
}

Action getItemScaleAnimation_2() {
    // Three swells of 1 s and two gaps make 3.2 s.
    const Action swell = sequence(scaleTo(0.3, 1.15), delay(0.4), scaleTo(0.3, 1));
    return sequence(swell, delay(0.1), swell, delay(0.1), swell);
}

Action getItemOpacityAnimation() {
    return repeat(sequence(fadeTo(0.7, percent(40)).ease(ease::in(2.5)), delay(0.1), fadeIn(0.7).ease(ease::out(2.5))),
                  2);
}

Action getItemOpacityAnimation_2() {
    return repeat(sequence(fadeTo(0.45, percent(30)), delay(0.1), fadeIn(0.45)), 3);
}

Action getItemOpacityAnimation_3() {
    return repeat(hardBlink(0.35, 0.3, 0.35, percent(10)), 3);
}

Action hardBlink(double before, double dark, double after, int opacity) {
    // Fades of zero length make the jumps.
    return sequence(delay(before), fadeTo(0, opacity), delay(dark), fadeIn(0), delay(after));
}

Action fadeBlink(double before, double after) {
    return sequence(delay(before), fadeOut(0.475), delay(0.25), fadeIn(0.425), delay(after));
}

Action getItemAnimate_2(Symbol key, const std::map<Symbol, ItemMotion>& motions) {
    // Symbols without a number, such as "s", get an empty action.
    if (!key.isNumber()) return {};
    switch (motions.contains(key) ? motions.at(key) : ItemMotion::Pulse) {
    case ItemMotion::Orbit: return getItemOrbitAnimation();
    case ItemMotion::Fade: return getItemOpacityAnimation();
    case ItemMotion::Swell: return getItemScaleAnimation_2();
    case ItemMotion::QuickFade: return getItemOpacityAnimation_2();
    case ItemMotion::Dip: return getItemOpacityAnimation_3();
    case ItemMotion::Pulse: break;
    }
    return getItemScaleAnimation();
}

}
