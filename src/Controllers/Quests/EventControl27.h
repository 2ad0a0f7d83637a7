#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

/// The quest map.
// TODO(quests): not built yet; behaves as a closed feature.
class EventControl27 : public Singleton<EventControl27> {
public:
    bool isOpen() const { return false; }
    bool isActTheme(int themeId) const { return false; }
    /// Whether the lobby pack is at `Version_WR_Lobby`.
    bool isLobbyPackCurrent() const { return true; }
    /// True once after the map has asked the lobby to skip its pop-ups.
    bool ignorePopLayer() { return false; }
    void afterEnterTheme(int themeId) {}
    void freshUI(const Value& progress) {}
    void lobby_click() {}
    bool isUseSecActPage() const { return false; }
    bool isUseThirdActPage() const { return false; }
    void initLobby(Node& page, int area) {}
    void initLobbyRank(Node& page, int area) {}
};

}
