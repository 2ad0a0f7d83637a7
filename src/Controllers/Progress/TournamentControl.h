#pragma once

#include "Controllers/Lobby/LobbyControl.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

/// The spin controller of a tournament.
// TODO(tournaments): not built yet; behaves as a closed feature.
class TournamentControl : public ThemeControl {
public:
    TournamentControl(const Value& tournamentId, Theme& machine) : ThemeControl(machine) {}

    /// Runs a new `TourLobbyScene`; the main lobby while there is none.
    static void runLobbyScene() { LobbyControl::getInstance().initScene(); }
};

}
