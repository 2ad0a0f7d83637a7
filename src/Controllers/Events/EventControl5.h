#pragma once

#include "Controllers/Controller.h"

namespace casino {

class StoreDialog;

/// A timed event that retitles the first store.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl5 : public Singleton<EventControl5> {
public:
    static constexpr int kId = 5;

    void dealStoreShow(StoreDialog& store) {}
};

}
