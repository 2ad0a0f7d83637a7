#pragma once

#include "Controllers/Events/EventControlInterface.h"
#include "engine/Node.h"

namespace casino {

class Theme;

/// A 24-hour challenge that a level-up starts and a later level-up wins; its coins are added on the device.
class EventControl1 : public Singleton<EventControl1, EventControlInterface> {
public:
    static constexpr int kId = 1;
    static constexpr int iconVesselId = 1;
    static constexpr std::string_view iconName = "EventIcon1";

    EventControl1() { id = kId; }

    /// Kind 0 starts the challenge, kind 1 pays it; `next` runs once the dialog has closed.
    void handleEvent(const Value& record, Callback<> next) override;
    void handleEventStart(const Value& record, Callback<> next);
    void handleEventStop(const Value& record, Callback<> next);
    /// A won challenge's pool, which the server adds with the level that wins it.
    Coins creditedWith(const Value& record) const override;
    /// A push starts or ends it without a flow to resume.
    void handleEventStart(const Value& record) override { handleEventStart(record, {}); }
    void handleEventStop(const Value& record) override { handleEventStop(record, {}); }
    /// A won challenge in the login's list: its icon pays the pool, which the login's balance holds already.
    void handleLogin(const Value& record) override;
    void onEnterLobby() override;
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override;

    void showEventStart(const Value& record, Callback<> next = {});
    void showEventStop(const Value& record, Callback<> next = {});
    void showIcon();
    Ref<Node> getLobbyIcon();
    void removeLobbyIcon();

    Ref<Theme> theme;
};

}
