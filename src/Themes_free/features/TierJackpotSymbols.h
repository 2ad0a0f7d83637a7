#pragma once

// Jackpot symbols, and the jackpot wild that the server sends as "v", whose count wins a tier of pools over the reels.
// Fewer than five add their amount to the spin's win; five or more open the jackpot page.

#include "Model/Theme/FreeSpinTypes.h"
#include "Model/Theme/SlotTypes.h"
#include "Themes_free/features/JackpotWinLayer.h"

namespace casino {

class Theme;

struct TierJackpotLook {
    /// For fewer than five symbols; played once at a time.
    std::string smallSound;
    /// Before the page opens.
    std::string fireSound;
    JackpotWinLook page;
};

class TierJackpotSymbols {
public:
    static constexpr int kLeastForPage = 5;

    TierJackpotSymbols(Theme& owner, TierJackpotLook look);

    /// Shows "v" as "jw" in the result, finds the jackpot cells, and sets the show step when the server paid them.
    void onSpinStop(Value& rets);
    /// The show step. `won` hears the count once the page has been collected.
    void jackpotDealShow(Value& rets, Callback<void(int)> won);

    const Cells& cells() const { return jackpotList; }

private:
    Theme& theme_;
    const TierJackpotLook look_;
    Cells jackpotList;
    std::optional<Coins> jackpotWin;
};

/// The 25 lines of the tier machines: the shared table of three rows, with lines 10 and 11, and 22 and 23, swapped.
PayLines tierJackpotLines();
/// Their effects are drawn for a cell of 120 by 110, and the speed-up is squeezed to 0.6 of its height.
void fitTierJackpotEffects(Theme& theme);
/// Their free-spin pages: in at frames 0 to 110 with the button live after 2 s, out at 120 to 130; the more page closes
/// by itself after 2.5 s.
FreeSpinConfig tierJackpotFreeSpinConfig(const Theme& theme);

/// The collect page of free spins, whose end brings the base music back after a small win.
FreeSpinScreen smallWinCollectScreen(Theme& theme, const FreeSpinData& data, Coins totalBet, Coins fullUpTo);

}
