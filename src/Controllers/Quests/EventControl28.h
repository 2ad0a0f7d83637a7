#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class LobbyTheme;
class ThemeControl;

/// The box ladder.
// TODO(quests): not built yet; behaves as a closed feature.
class EventControl28 : public Singleton<EventControl28> {
public:
    bool isOpen() const { return false; }
    bool isActTheme(int themeId) const { return false; }
    List<int> getActThemes() const { return {}; }
    void onLobbyNodeCreate(int themeId, LobbyTheme& tile) {}
    void onBetChange(ThemeControl& control) {}
    void showGame(const Value& record, Callback<> done) { done(); }
};

}
