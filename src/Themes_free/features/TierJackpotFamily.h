#pragma once

// Machines of five reels of three rows with five jackpot tiers over them, whose jackpot symbols win a tier and whose
// free spins open with a pick of boxes that chooses their extras.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FreeSpinExtrasPick.h"
#include "Themes_free/features/TierJackpotSymbols.h"

namespace casino {

class TierJackpotFamily : public ThemeModel7 {
public:
    static constexpr int kTierCount = 5;

    struct Family {
        int id = 0;
        double cellWidth = 0;
        TierJackpotLook jackpots;
        FreeSpinExtrasLook pick;
    };

    explicit TierJackpotFamily(Family family);

protected:
    const Family family_;
    /// By the index of the server's list.
    List<Coins> theme_jackpot_pool = List<Coins>::filled(kTierCount, 0);
    /// The scatters of the last result.
    Cells bList;
    TierJackpotSymbols jackpots;
    FreeSpinExtrasPick freeGame;

    /// Shows the pools; `rolls` where the labels may count up to them.
    virtual void showPools(bool rolls) = 0;
    /// The jackpot page of `count` symbols has been collected.
    virtual void tierWon(int count) = 0;
    /// What the machine reads of a result before the reels stop; the scatters are known by then.
    virtual void readSpinResult(const Value&) {}

    /// Sets what the tier machines share; the machine sets its sounds and jackpot wild before.
    void init() override;
    Coins totalBet() const;
    /// The pick of the step "theme_free_spin_game", after which the spin goes on.
    void openExtrasPick();

    void adjustTheme(Value& reply) override;
    void onSpinStop(Value& rets) override;
    void jackpotDealShow(Value& rets) override;
    void stopTheItemAllNotify(int reel, Symbol key) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;
    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;

private:
    void readPools(const Value& pools);
};

}
