#include "Controllers/Lobby/LobbyControl.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/User.h"
#include "UI/common/Scene.h"
#include "Utils/Socket.h"

namespace casino {

// TODO(lobby): just enough to let loading end; the lobby is an empty scene.

void LobbyControl::sendcmd() {
    if (!quor::potp().hasHandler(ENTER_LOBBY))
        quor::potp().registerCmd(ENTER_LOBBY, call([] { LoginControl::getInstance().onLoginData({}, {}); }));
    quor::potp().send(ENTER_LOBBY, Value::map());
}

void LobbyControl::initScene(std::string_view) {
    const auto scene = create<Scene>();
    scene->sceneName = "LobbyScene";
    scene->run();
    User::getInstance().neverEnterLobby = false;
    LoginControl::getInstance().downloadLobbyFile();
}

}
