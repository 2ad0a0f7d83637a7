#pragma once

#include "Model/Numbers.h"

#include <optional>

namespace casino {

/// Coins that the server's balance counts already, held for a dialog that pays them when the player collects. While
/// they are held, a raise to the server's balance leaves them to the dialog; a later session's balance holds them.
class HeldCoins {
public:
    /// Holds `amount` from now on; only the first call holds.
    void hold(Coins amount);
    /// The coins to pay, once, and no longer held: 0 when none were held or another session has begun since.
    Coins take();

private:
    Coins amount_ = 0;
    std::optional<int> session_;
};

}
