#pragma once

// What winning symbols do. Nearly all last three seconds, the length of a line step. `Theme` has a few more, which
// depend on free spins.

#include "Model/Theme/SlotTypes.h"

namespace casino {

/// Two turns about the vertical axis, swelling and shrinking.
Action getItemOrbitAnimation();
/// Two pulses around `scale`, each lasting `speed` seconds.
Action getItemScaleAnimation(double speed = 1.5, double scale = 1);
/// Three slow swells.
Action getItemScaleAnimation_2();
/// Two eased fades to 40 %, three fades to 30 %, and three hard dips to 10 %.
Action getItemOpacityAnimation();
Action getItemOpacityAnimation_2();
Action getItemOpacityAnimation_3();

/// One blink between two waits: a jump to a lower opacity and back, or a fade out and in that takes 1.15 s.
Action hardBlink(double before, double dark, double after, int opacity = 0);
Action fadeBlink(double before, double after);

enum class ItemMotion { Pulse, Orbit, Fade, Swell, QuickFade, Dip };

/// For a plain symbol the motion that the table names, or the pulse; nothing for other symbols.
Action getItemAnimate_2(Symbol key, const std::map<Symbol, ItemMotion>& motions = {});

}
