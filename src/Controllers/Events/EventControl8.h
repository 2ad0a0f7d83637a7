#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The month card that the player owns.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl8 : public Singleton<EventControl8> {
public:
    static constexpr int kId = 8;

    void handleEventStart(const Value& record) {}
    void handleOpenCollectDialog(const Value& collectData) {}
    /// After a purchase whose reply carried the card's record, which the dispatcher has stored.
    void showCollectDialog() {}
    /// Which of the Android cards runs.
    std::optional<int> getCurrentEventType() const { return {}; }
    /// Whole days, so 0 on the last one.
    std::optional<int> getLeftDayNum() const { return {}; }
};

}
