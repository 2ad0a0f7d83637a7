#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The Christmas gift that comes with each store purchase.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl21 : public Singleton<EventControl21> {
public:
    static constexpr int kId = 21;

    int getRandomRatio() const { return ratio.value_or(0); }

    /// The gift in percent, once it is drawn, and the coins of the pack being bought, of which it is a share.
    std::optional<int> ratio;
    std::optional<Coins> originCoins;
};

}
