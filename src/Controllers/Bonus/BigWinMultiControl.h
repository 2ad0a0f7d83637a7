#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Larger wins are offered neither the wheel nor an advertisement.
inline constexpr Coins BIGWINLIMITERANGE = 100'000'000;

/// The wheel that offers to multiply a big win.
// TODO(multiplier wheel): not built yet; behaves as a closed feature.
class BigWinMultiControl : public Singleton<BigWinMultiControl> {
public:
    void setSuperStarDatas(const Value& stars) {}
    /// The chance, in percent, that a win is offered the wheel.
    double systemtools_bigwinmu_pdf(Coins win) const { return 0; }

    Coins finalCoins = 0;
};

}
