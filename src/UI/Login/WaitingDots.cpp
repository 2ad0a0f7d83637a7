/*
 * Lays out three dots that blink in one shared cycle.
 */
#include "UI/Login/WaitingDots.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace casino {

WaitingDots::WaitingDots(double spacing) {
    constexpr double kBeat = 0.15;
    for (int i : range(1, 3)) {
        const auto dot = add<Sprite>({.position = {(i - 2) * spacing, 0}}, "loading/point.png");
        dot->setVisible(false);
        // A cycle lasts 0.9 s: the dots appear at 0.15, 0.45 and 0.75 s.
        dot->run(
            act::forever(act::hide(), act::delay(kBeat * (2 * i - 1)), act::show(), act::delay(kBeat * (7 - 2 * i))));
    }
}

}
