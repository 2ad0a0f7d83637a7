#pragma once

#include "Controllers/Controller.h"

namespace casino {

class ThemeControl;

/// Hands logins, spins and scene changes to the running events.
// TODO(events): not built yet; behaves as a closed feature.
class EventControl : public Singleton<EventControl> {
public:
    /// Until it is, no event runs and no event pack is fetched.
    bool isOpen() const { return false; }
    void oncmd(std::string_view command, const Value& data) {}
    /// The record of a running event.
    Value getEvent(int eventId) const { return {}; }
    /// The seconds left of a running event.
    std::optional<double> getLeftTime(int eventId) const { return {}; }
    void onEnterLobby() { isAfterLogin = true; }
    void onExitLobby() {}
    void onEnterTheme(Ref<ThemeControl> control) { themeCtl = control; }
    void onExitTheme() { themeCtl.reset(); }
    void handleSpinEvent(ThemeControl& control, const Value& records) {}
    /// True when an event will show its start dialog and call `next` after it.
    bool tryShowEventStart(Callback<> next) { return false; }
    /// True when an event took the back key.
    bool tryExitGame() { return false; }

    /// The spin controller of the machine being played.
    Ref<ThemeControl> themeCtl;
    bool isAfterLogin = false;
};

}
