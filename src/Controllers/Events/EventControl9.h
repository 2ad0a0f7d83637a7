#pragma once

#include "Controllers/Store/StoreControl.h"

namespace casino {

class StoreDialog;

/// The sale that gives further packs with each one bought.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl9 : public Singleton<EventControl9> {
public:
    static constexpr int kId = 9;

    void dealStoreShow(StoreDialog& store) {}
    /// Also updates the count on the store's overlay.
    StoreSale pubEventAdjustSaleRatio(const List<double>& ratios, StoreDialog& store) { return {ratios}; }
    StoreSale pubEventAdjustSaleRatioNewStore(const List<double>& ratios) { return {ratios}; }
};

}
