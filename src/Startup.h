#pragma once

#include "Controllers/Controller.h"

namespace casino {

class LoginView;

struct GameServerAddress {
    std::string host;
    int port = 0;
};

/// The game server of this edition, or the one that the developer's settings name.
GameServerAddress chooseGameServer();

/// Leads from the launch screen through the hot update to the first connection.
class Startup : public Singleton<Startup> {
public:
    void showLaunchScene();

private:
    void enterGame();

    Ref<LoginView> view_;
};

}
