#pragma once

#include "Controllers/Controller.h"

namespace casino {

namespace SCENE_NAME {
inline constexpr const char* FACEBOOK_LOGIN = "FacebookLoginScene";
inline constexpr const char* LOBBY = "lobby";
inline constexpr const char* PLAY = "PlayScene";
inline constexpr const char* TOUR_LOBBY = "TourLobbyScene";
inline constexpr const char* VIP_ROOM = "VIPRoomScene";
}

/// Records the scene switches that go through it, so that a machine entered from the VIP room can return there.
class SceneControl : public Singleton<SceneControl> {
public:
    const std::string& getPreSceneName() const { return preSceneName_; }
    const std::string& getCurSceneName() const { return curSceneName_; }

    /// Runs the VIP room, or the play scene of `themeId`. Any other name is only recorded.
    void replaceToScene(std::string_view name, int themeId = 0);

    /// The level that the machine being entered needs. Whoever opens a machine sets it, for the analytics.
    int needlevel = 0;
    /// When the player chose that machine, as Unix time.
    std::optional<std::int64_t> enterThemeTime;

private:
    std::string preSceneName_ = SCENE_NAME::LOBBY;
    std::string curSceneName_ = SCENE_NAME::LOBBY;
};

}
