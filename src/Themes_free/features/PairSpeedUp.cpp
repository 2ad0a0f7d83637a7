/*
 * Decides from the control's record of special symbols whether a reel speeds up, and always
 * answers yes or no, never an empty optional.
 */
#include "Themes_free/features/PairSpeedUp.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

std::optional<bool> PairSpeedUp::checkSpeedUp(int reel) const {
    const Specials& scan = theme.ctl->specials;
    return (reel == 3 && scan.s.has(1) && scan.s.has(2)) || scan.b.columnsBefore(reel) >= 2;
}

}
