/*
 * Sets up the carousel form of the lobby: `init` adds an empty container and two edge shades, and
 * `loadTheme` replaces whatever the container holds with a new card ring that fades in.
 */
#include "UI/Lobby/Halden_lobby/CarouselLobby.h"

#include "UI/Lobby/Halden_lobby/LobbyScrollView.h"
#include "UI/Screen.h"

namespace casino {

void CarouselLobby::init() {
    LobbyMain::init();
    // Comes before the shades, so that rings loaded later still lie beneath them.
    container_ = add<Node>();
    addEdgeShades();
}

void CarouselLobby::loadTheme() {
    container_->removeAllChildren();
    const auto ring = container_->add<LobbyScrollView>(ctl);
    // Without cascading, the fade would not reach the cards inside the ring.
    quor::setEnableRecursiveCascading(*ring, true);
    ring->setOpacity(0);
    ring->run(act::fadeIn(0.5));
}

void CarouselLobby::addEdgeShades() {
    constexpr const char* kShade = "lobby/card/lobbyMask.png";
    const double y = quor::layoutCenter().y;
    add<Sprite>({.anchor = anchors::left, .position = {-quor::winFixX(), y}}, kShade);
    add<Sprite>({.anchor = anchors::right, .position = {quor::resSize.width + quor::winFixX(), y}}, kShade)
        ->setFlippedX(true);
}

}
