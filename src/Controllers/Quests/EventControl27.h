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
    static constexpr int kId = 27;
    static constexpr int OPEN_LEVEL = 5;

    bool isOpen() const { return false; }
    bool isActTheme(int themeId) const { return false; }
    /// Whether the machines that a level opens stay unannounced in the machine being played.
    bool skipThemeUnlock() const { return false; }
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
    void addLobbySpine(Node& parent, std::string_view name, double scale) {}
    /// Keeps a label at the growing jackpot.
    void initJpCoinsLabel(Node& label, std::string_view key, int digits) {}

    /// The label in which a sale dialog shows the quest's time.
    Ref<Node> sale_time_bar;
    Coins jp_cions = 0;
};

}
