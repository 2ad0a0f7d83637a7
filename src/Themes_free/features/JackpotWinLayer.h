#pragma once

// The page of a won jackpot tier: the count of jackpot symbols and the amount, which fly to the balance on collect.

#include "Prelude.h"

namespace casino {

class Theme;

struct JackpotWinLook {
    /// In the machine's theme folder, without its ending.
    std::string layout = "csb/jackpot";
    std::string sound;
    /// The amount is written short above this.
    Coins fullUpTo = 100'000'000'000;
};

/// Calls `done` once the page has gone. The coins reach the balance as they leave the button, in free spins too.
void showJackpotWinLayer(Theme& theme, const JackpotWinLook& look, int count, Coins coins, Callback<> done);

}
