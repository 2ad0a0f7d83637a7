/*
 * Runs endless scale actions on nodes; starting a Pulse stops it first, so that a second start
 * does not stack another loop on the first.
 */
#include "UI/common/Pulse.h"

#include "engine/Actions.h"

namespace casino {

Action heartbeat(double peak, double rest) {
    return act::forever(act::scaleTo(0.2, peak), act::scaleTo(0.5, rest), act::delay(1));
}

void Pulse::start() const {
    stop();
    outer->run(heartbeat(1.1));
    inner->run(heartbeat(1.07));
}

void Pulse::stop() const {
    outer->stopActionsInTree();
    outer->setVisible(true);
    outer->setScale(1);
    inner->setScale(1);
}

void breathe(Node& button) {
    // Both factors apply to the scale at the time of the call: a button at 0.8 swings between 0.84
    // and 0.776.
    const auto to = [&](double factor) { return act::scaleTo(2.0 / 3, button.scale() * factor).ease(ease::sineInOut); };
    button.run(act::forever(to(1.05), to(0.97)));
}

}
