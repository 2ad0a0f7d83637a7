#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Purchases, from the tap to the verified receipt.
// TODO(purchases): not built yet; behaves as a closed feature.
class PurchaseControl : public Singleton<PurchaseControl> {
public:
};

}
