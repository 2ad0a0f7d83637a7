#pragma once

// A pick game that comes before free spins and only shows how many there will be. It pays nothing: the result's own
// free spins follow it.

#include "Controllers/Bonus/BonusBaseControl.h"

namespace casino {

/// Plays the machine's registered pick classes for a record whose end page is never shown.
class FreeSpinPickControl final : public BonusBaseControl {
public:
    using BonusBaseControl::BonusBaseControl;

    /// Called by the dialog in place of its end page; hands on once.
    void finish();
};

/// Opens the start dialog; `done` is told 0 when the game has closed.
void startFreeSpinPickGame(ThemeControl& control, Value record, BonusDone done);

}
