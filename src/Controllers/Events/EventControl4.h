#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The diamond-king event.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl4 : public Singleton<EventControl4> {
public:
    static constexpr int kId = 4;

    void handleEventOther(const Value& data) {}
};

}
