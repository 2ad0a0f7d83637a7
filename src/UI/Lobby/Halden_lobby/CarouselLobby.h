#pragma once

#include "UI/Lobby/LobbyMain.h"

namespace casino {

/// The machines as one endless row of cards.
class CarouselLobby final : public LobbyMain {
public:
    explicit CarouselLobby(LobbyThemeControl& catalogue) : LobbyMain(catalogue) {}

    void loadTheme() override;

private:
    void init() override;
    void addEdgeShades();

    Ref<Node> container_;
};

}
