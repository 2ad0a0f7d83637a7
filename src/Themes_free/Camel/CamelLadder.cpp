/*
 * Shows the player's progress as camels under one parent node, with index_ remembering the step on
 * show. attach has to come first, because the camels are looked up through node_. showCamelByIndex
 * jumps to a step in either direction, while toNextStep cross-fades upward with dust at both ends.
 */
#include "Themes_free/Camel/CamelLadder.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Actions.h"

#include <algorithm>

namespace casino::camel {

void Ladder::attach(Ref<Layout> frame) {
    node_ = frame->descendant("camels");
    for (int step : range(0, kSuperStep))
        camel(step).setOpacity(0);
}

Node& Ladder::camel(int step) const {
    // Steps count from 0 and node names from 1, so step 3 is "4". Steps out of range give the
    // nearest end: 12 gives "11".
    return *node_->child(std::to_string(std::clamp(step, 0, kSuperStep) + 1));
}

void Ladder::showCamelByIndex(int step) {
    if (std::exchange(index_, step) == step) return;
    for (int other : range(0, kSuperStep)) {
        // A fade still running from toNextStep would overwrite the opacity set here.
        camel(other).stopAllActions();
        camel(other).setOpacity(other == step ? 255 : 0);
    }
}

void Ladder::toNextStep(int step) {
    // With no step shown yet, any step is accepted and nothing fades out.
    if (index_ && step <= *index_) return;
    if (const auto earlier = std::exchange(index_, step)) {
        camel(*earlier).run(act::fadeOut(0.5));
        raiseDust(*earlier);
    }
    const auto arrive = [this, step] {
        if (step != kSuperStep) return;
        theme_.playMusic("w_palace");
        addThemeClip(theme_, node_, "chengbao", {.position = {1179.5, 387.5}, .z = -1, .scale = 1});
    };
    camel(step).run(act::sequence(act::delay(1), theme_.call([this, step] { raiseDust(step); }), act::fadeIn(0.8),
                                  theme_.call(arrive)));
}

void Ladder::flyTo(int step, Vec2 from) {
    constexpr double kSandFlightTime = 0.6;
    const Node& goal = camel(step);
    const Placement start{.position = from, .z = 10};
    blowTo(addThemeParticles(theme_, node_, "particle/shazi-shouji", start), kSandFlightTime, goal.position());
    const Ref<Particles> cloud = addThemeParticles(theme_, node_, "particle/shazi-shouji2", start);
    blowTo(cloud, kSandFlightTime, goal.position());
    cloud->run(act::scaleTo(kSandFlightTime, goal.scale()));
}

void Ladder::raiseDust(int step) {
    const Node& animal = camel(step);
    const bool facesAway = List<int>{1, 3, 4, 8, 10}.contains(step);
    // Scaled with the camel to stay at its feet: at scale 0.5, step 3 gives (7.5, -38).
    const Vec2 offset = Vec2{facesAway ? 15.0 : -20.0, -76} * animal.scale();
    addThemeClip(theme_, node_, "showCamel", {.position = animal.position() + offset, .z = 2, .scale = animal.scale()});
}

}
