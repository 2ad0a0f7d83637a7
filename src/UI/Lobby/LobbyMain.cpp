/*
 * Picks the lobby view by the edition's game id, the carousel for family 5 and the paged lobby
 * otherwise, and ties the view to the catalogue from `init` until `onExit`.
 */
#include "UI/Lobby/LobbyMain.h"

#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Edition.h"
#include "UI/Lobby/Halden_lobby/CarouselLobby.h"
#include "UI/Lobby/PagedLobby.h"

namespace casino {

Owned<LobbyMain> LobbyMain::make(LobbyThemeControl& catalogue) {
    constexpr int kCarouselFamily = 5;
    if (edition().GAME_ID == kCarouselFamily) return create<CarouselLobby>(catalogue);
    return makePaged(catalogue);
}

Owned<LobbyMain> LobbyMain::makePaged(LobbyThemeControl& catalogue) {
    return create<PagedLobby>(catalogue);
}

void LobbyMain::init() {
    setName("LobbyMain");
    ctl.setUI(*this);
}

void LobbyMain::onExit() {
    ctl.closeUI(*this);
}

}
