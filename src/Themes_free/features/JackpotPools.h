#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/CashTable.h"

namespace casino {

/// The four jackpots: a multiple of the total bet each, and the server's pool on top of the grand and the major. They
/// follow the entry reply, every result and every change of the bet.
class JackpotPools final : public ThemeFeature {
public:
    struct Multiples {
        int grand = 0, major = 0, minor = 0, mini = 0;
    };

    JackpotPools(Theme& owner, const Multiples& multiples) : ThemeFeature(owner), multiples_(multiples) {}

    Coins amount(JackpotTier tier) const;
    /// Takes the server's pair; without one the last stays, which at first is 0 and 0 (nothing with `waitsForPool`).
    void dealJackpotPool(const Value& pool);
    /// For a machine whose jackpots depend on where it is played.
    void setMultiples(const Multiples& multiples) { multiples_ = multiples; }

    /// Absent until the entry reply has come.
    Value preData;
    /// Told whenever the amounts may have changed.
    Callback<> freshPool;
    /// Nothing is shown, nor followed on a bet change, until the server has sent a first pool.
    bool waitsForPool = false;

private:
    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStop(Value& rets) override;
    void keep(const Value& pool);

    Multiples multiples_;
};

}
