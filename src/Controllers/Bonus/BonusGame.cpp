/*
 * Stores the game's record under its machine's id, where tryResumeBonusGame looks for it.
 */
#include "Controllers/Bonus/BonusGame.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"

namespace casino {

void BonusGame::saveBonus() const {
    LoginControl::getInstance().saveBonus(theme->themeid, data);
}

void BonusGame::markEnded() {
    // Set before saving, since the resume reads the flag from the saved copy.
    data.set("end_game", true);
    saveBonus();
}

}
