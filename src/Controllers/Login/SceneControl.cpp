/*
 * Moves the current scene name into the previous one, then builds a scene for the two names
 * handled here.
 */
#include "Controllers/Login/SceneControl.h"

#include "UI/Slot/PlayScene.h"
#include "UI/Vip/VIPRoomScene.h"

namespace casino {

void SceneControl::replaceToScene(std::string_view name, int themeId) {
    preSceneName_ = std::exchange(curSceneName_, std::string(name));
    if (curSceneName_ == SCENE_NAME::VIP_ROOM)
        create<VIPRoomScene>()->run();
    else if (curSceneName_ == SCENE_NAME::PLAY)
        create<PlayScene>(themeId)->run();
}

}
