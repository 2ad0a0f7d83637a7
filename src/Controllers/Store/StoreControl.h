#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The coin store.
// TODO(store): not built yet; behaves as a closed feature.
class StoreControl : public Singleton<StoreControl> {
public:
    /// Whether the store's free daily bonus is waiting.
    bool hasDailyBonus = false;
};

}
