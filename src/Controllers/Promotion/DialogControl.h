#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Chooses what to offer a player who has run out of coins.
// TODO(promotions): not built yet; behaves as a closed feature.
class DialogControl : public Singleton<DialogControl> {
public:
    /// The offer of the economy in force, after the out-of-coins banner where that economy has one.
    void showOutOfCoins(Coins totalBet, bool alreadyOut) {}
};

}
