#pragma once

#include "Controllers/Controller.h"

namespace casino {

class StoreDialog;

/// The event that rewards store purchases.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl2 : public Singleton<EventControl2> {
public:
    static constexpr int kId = 2;

    void dealStoreShow(StoreDialog& store) {}
    void showCollect(const Value& block) {}
};

}
