#pragma once

#include "Controllers/Events/EventControlInterface.h"
#include "UI/EventUI/EventUI0.h"

namespace casino {

class Theme;

/// A timed pool that grows while the player spins, and is claimed at its end.
class EventControl0 : public Singleton<EventControl0, EventControlInterface> {
public:
    static constexpr int kId = 0;
    static constexpr int iconVesselId = 1;
    static constexpr std::string_view iconName = "EventIcon0";

    EventControl0() { id = kId; }

    /// Level 5 and the dialogs' art.
    bool legal() const override;

    void handleEventStart(const Value& record) override;
    void handleEventStop(const Value& data) override;
    void handleCollect(const Value& reply) override;
    void onEnterLobby() override;
    bool tryShowEventStart(Callback<> next) override;
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override;
    void handleSpinEvent(ThemeControl& control, const Value& record) override;
    bool tryExitGame() override;

    /// With `force` the start dialog shows; without, only `next` runs.
    void showEventStart(const Value& record, Callback<> next, bool force);
    void showEventStop(const Value& data);
    void showEventLobbyIcon(const Value& record);
    Ref<Node> getLobbyIcon();
    void removeLobbyIcon();
    void initThemePanel(Theme& machine, const Value& record);
    /// The level records of the last claim, then its stamp award.
    void showLevelup();

    Ref<EventThemePanel0> themePanel;
    Value levelup;
    Value stampData;

private:
    static bool isRunning(const Value& record);
    void hidePanel();
};

}
