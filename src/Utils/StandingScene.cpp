#include "Utils/StandingScene.h"

#include "UI/Slot/PlayScene.h"
#include "Utils/Timers.h"

namespace casino::quor {

bool sceneStands() {
    const Ref<Scene> current = Scene::current();
    if (!current) return false;
    if (!current.as<PlayScene>()) return true;
    // The loading view, or the ranking that a tournament shows in its place.
    return !current->layer()->findChild("loading") && !current->layer()->findChild("rankPreview");
}

void whenSceneStands(Callback<> then) {
    if (!then) return;
    if (sceneStands()) return then();
    laterCall(0, TimerCallFunc::getInstance().call([then] { whenSceneStands(then); }));
}

void afterSceneChange(Callback<> then) {
    // Not inside the change itself, while the scene that goes may still be the running one.
    if (then) laterCall(0, TimerCallFunc::getInstance().call([then] { whenSceneStands(then); }));
}

}
