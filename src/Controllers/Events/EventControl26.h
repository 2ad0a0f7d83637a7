#pragma once

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

class LobbyPromotionDialog;

/// Shows the quest map's lobby promotion as a login pop-up, on the server's say-so.
class EventControl26 : public Singleton<EventControl26, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 8;
    static constexpr double kShowDelay = 0.3;

    void handleLogin(const Value& record) override;
    /// The login pop-up: the promotion when it may show, else `next` at once.
    void popUp(Callback<> next);

    /// Set when this login's download of the pack has failed.
    bool downloadError = false;

private:
    std::optional<int> background_;
    Owned<LobbyPromotionDialog> waiting_;
};

}
