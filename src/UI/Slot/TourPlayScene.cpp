/*
 * Plays a machine under a tournament controller: openControl builds it from the stored id, onEnter
 * registers its status command again on a return, and the destructor cleans it up.
 */
#include "UI/Slot/TourPlayScene.h"

#include "Controllers/Progress/TournamentControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "UI/Header/Header.h"

namespace casino {

TourPlayScene::TourPlayScene(const Value& tournament)
    : PlayScene(tournament["theme_id"].asInt()), tournamentId_(tournament["tournament_id"]) {}

TourPlayScene::~TourPlayScene() {
    // The cast of a null pointer gives null, so a scene that never opened a controller skips this.
    if (auto* tournament = dynamic_cast<TournamentControl*>(ctl.get())) tournament->cleanup();
}

void TourPlayScene::onEnter() {
    // Read before the base call, so that a controller made during the first entry doesn't count as
    // a return.
    const bool again = static_cast<bool>(ctl);
    PlayScene::onEnter();
    if (!again) return;
    if (auto* tournament = dynamic_cast<TournamentControl*>(ctl.get())) tournament->registerStatusCmd();
}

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
