#pragma once

#include "Controllers/Controller.h"

namespace casino {

class SaleDialog;

/// Chooses what to offer a player who has run out of coins. `alreadyOut` says that it is not the first time in this
/// visit to the machine; such a showing is not counted.
class DialogControl : public Singleton<DialogControl> {
public:
    /// The offer of the economy in force, after the out-of-coins banner where that economy has one.
    void showOutOfCoins(Coins totalBet, bool alreadyOut);
    /// The choice in economies 0 and 1.
    void outofcoins(Coins totalBet, bool alreadyOut);

private:
    void offerToPayer(Coins totalBet);
    void offerFirstPurchase(Coins totalBet, bool alreadyOut);
    void offerSocialLogin(bool alreadyOut);
    /// Lets the store follow a dialog, or stand in for none.
    void thenStore(Ref<SaleDialog> dialog);
    void openStore();
};

}
