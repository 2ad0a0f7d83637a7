#pragma once

#include "Prelude.h"

namespace platform {
class Node;
}

namespace casino {

class ThemeControl;

/// Told the win when a bonus game is over; 0 when it was paid out without being played.
using BonusDone = Callback<void(Coins)>;

// These pick the framework by the machine's `isNewBonusGame`, and leave its controller with the spin controller.

/// Plays the game of a result's `bonus_game` record. Outside free spins it credits the win itself.
void startBonusGame(ThemeControl& ctl, const Value& record, BonusDone done);
/// Plays on, or pays out, the game that the entry reply names as unfinished. It always credits the win itself.
void resumeBonusGame(ThemeControl& ctl, const Value& bonusGameId, std::optional<Coins> coins, BonusDone done);

// What all bonus games end with.

/// Tells the server what a game has paid.
void reportBonusCoins(const Value& bonusGameId, Coins coins);

}
