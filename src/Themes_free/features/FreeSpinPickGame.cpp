/*
 * Builds a pick game, gives it to the theme control to keep, opens its start dialog, and passes 0
 * to the stored callback when it finishes.
 */
#include "Themes_free/features/FreeSpinPickGame.h"

#include "ThemeControls/ThemeControl.h"

namespace casino {

void FreeSpinPickControl::finish() {
    if (callback) callback.take()(0);
}

void startFreeSpinPickGame(ThemeControl& control, Value record, BonusDone done) {
    Owned<FreeSpinPickControl> game = create<FreeSpinPickControl>(control, std::move(record), std::move(done));
    FreeSpinPickControl& started = *game;
    control.keepBonusControl(std::move(game));
    started.showStartDialog();
}

}
