#pragma once

#include "Model/Numbers.h"

#include <cstdint>

namespace casino {

/// Coins that the server's balance counts already, held for a dialog that pays them when the player collects. While
/// they are held, a raise to the server's balance leaves them to the dialog; a later session's balance holds them.
/// Copies share the hold: whichever takes first is paid.
class HeldCoins {
public:
    /// Holds `amount` from now on; only the first call holds. Where the holder knows when the server paid them,
    /// `paidAfter` is the last request sent before that collect (`User::collectMark()`): a machine's entry asked for
    /// up to then brings a balance without them, and leaves them held. Without it (0), any new session lets them go.
    void hold(Coins amount, std::uint64_t paidAfter = 0);
    /// The coins to pay, once, and no longer held: 0 when none were held or a session has let them go since. Coins
    /// held with `paidAfter` are paid ahead from then on (`User::notePaidAhead`).
    Coins take();
    /// What is still held, without taking it.
    Coins amount() const;

private:
    std::uint64_t id_ = 0;
};

}
