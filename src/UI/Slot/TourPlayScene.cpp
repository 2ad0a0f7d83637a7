#include "UI/Slot/TourPlayScene.h"

#include "Controllers/Progress/TournamentControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "UI/Header/Header.h"

namespace casino {

TourPlayScene::TourPlayScene(const Value& tournament)
    : PlayScene(tournament["theme_id"].asInt()), tournamentId_(tournament["tournament_id"]) {}

// The tournament's controller sends an entry command of its own.
Owned<ThemeControl> TourPlayScene::openControl(Theme& theme) {
    Owned<ThemeControl> control = create<TournamentControl>(tournamentId_, theme);
    ThemeRankControl::getInstance().setHasRankStatus(false);
    return control;
}

void TourPlayScene::setUpHeader(Header& header) {
    header.enterTheme();
    header.setLobbyAction(call(TournamentControl::runLobbyScene));
}

}
